// Prints what the core's web interface answers natively, for the node
// tests to hold the WebAssembly module against: for each input line, a
// request of the page (one JSON object, as core.js writes it), the output
// of dv_plan (JSON), a line with the controller's settings of dv_settings
// for each controller (a JSON list, the calculator's connection, axis Z),
// then a line "--".
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

extern "C" {
char16_t* dv_input(std::uint32_t units);
const char16_t* dv_output();
std::uint32_t dv_output_length();
void dv_plan();
void dv_settings();
}

namespace {

// UTF-8 to UTF-16 for the Basic Multilingual Plane, which the table keeps to.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += c;
            i += 1;
        } else if (c < 0xE0) {
            out += static_cast<char16_t>((c & 0x1F) << 6 | (s[i + 1] & 0x3F));
            i += 2;
        } else {
            out += static_cast<char16_t>((c & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
            i += 3;
        }
    }
    return out;
}

std::string Utf8(std::u16string_view s) {
    std::string out;
    for (const char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void Put(const std::u16string& request) {
    std::copy(request.begin(), request.end(), dv_input(static_cast<std::uint32_t>(request.size())));
}

std::string Answer() { return Utf8(std::u16string_view(dv_output(), dv_output_length())); }

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::u16string request = Utf16(line);
        if (request.size() < 2 || request.front() != u'{' || request.back() != u'}') {
            std::cerr << "expected a request, one JSON object: " << line << '\n';
            return 2;
        }
        Put(request);
        dv_plan();
        std::cout << Answer() << "\n[";
        for (int controller = 0; controller < 7; ++controller) {
            // The same request, with the controller's choice: axis Z, the calculator's connection.
            Put(request.substr(0, request.size() - 1) + u",\"column\":-1,\"axis\":2,\"controller\":" +
                char16_t(u'0' + controller) + u'}');
            dv_settings();
            std::cout << (controller ? "," : "") << Answer();
        }
        std::cout << "]\n--\n";
    }
    return 0;
}
