// Prints what the core's web interface answers natively, for the node
// tests to hold the WebAssembly module against: for each input line
// "separator TAB index TAB target-in-rpm TAB microsteps TAB six field texts
// TAB the plan's texts and choices as dv_plan takes them" (a backslash and
// an n stand for a line break), the output of dv_plan (JSON), a line with the
// controller's settings of dv_settings for each controller (a JSON list,
// the calculator's connection, axis Z), then a line "--".
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

extern "C" {
char16_t* dv_input(std::uint32_t units);
std::uint32_t* dv_lengths();
const char16_t* dv_output();
std::uint32_t dv_output_length();
void dv_plan(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps);
void dv_settings(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                 std::int32_t column, std::int32_t controller, std::uint32_t axis);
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

std::vector<std::u16string> Split(const std::u16string& line) {
    std::vector<std::u16string> parts(1);
    for (const char16_t c : line) {
        if (c == u'\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::u16string> parts = Split(Utf16(line));
        constexpr int MostTexts = 30;  // six fields, the plan's 19 texts and 5 choices
        const int texts = static_cast<int>(parts.size()) - 4;
        if (texts < 6 || texts > MostTexts) {
            std::cerr << "expected separator, index, target unit, microsteps and 6 to 30 texts: " << line << '\n';
            return 2;
        }
        std::u16string whole;
        for (int i = 0; i < texts; ++i) {
            std::u16string& text = parts[std::size_t(4 + i)];
            std::u16string lines;
            for (std::size_t k = 0; k < text.size(); ++k) {
                const bool lineBreak = text[k] == u'\\' && k + 1 < text.size() && text[k + 1] == u'n';
                lines += lineBreak ? u'\n' : text[k];
                k += lineBreak;
            }
            text = lines;
            whole += text;
        }
        std::copy(whole.begin(), whole.end(), dv_input(static_cast<std::uint32_t>(whole.size())));
        for (int i = 0; i < 40; ++i)  // and nothing more
            dv_lengths()[i] = i < texts ? static_cast<std::uint32_t>(parts[std::size_t(4 + i)].size()) : 0;
        const int index = std::stoi(Utf8(parts[1])), inRpm = std::stoi(Utf8(parts[2])), microsteps = std::stoi(Utf8(parts[3]));
        dv_plan(index, parts[0].at(0), inRpm, microsteps);
        std::cout << Utf8(std::u16string_view(dv_output(), dv_output_length())) << "\n[";
        for (int controller = 0; controller < 7; ++controller) {
            dv_settings(index, parts[0].at(0), inRpm, microsteps, -1, controller, u'Z');
            std::cout << (controller ? "," : "") << Utf8(std::u16string_view(dv_output(), dv_output_length()));
        }
        std::cout << "]\n--\n";
    }
    return 0;
}
