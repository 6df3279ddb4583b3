#pragma once

// UTF-8 and UTF-16 for the Basic Multilingual Plane, which the recorded
// files keep to, and their tab-separated fields, for the tests that read
// and write such files.
#include <cstdlib>
#include <string>
#include <vector>

// A file beside the recorded passes (DRAVOLIN_GOLDEN_FILE), by its name
// there; "" while that variable is not set.
inline std::string BesideGoldenFile(const std::string& name) {
    const char* golden = std::getenv("DRAVOLIN_GOLDEN_FILE");
    if (golden == nullptr)
        return {};
    const std::string path(golden);
    return path.substr(0, path.find_last_of("/\\") + 1) + name;
}

inline std::string Utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += b;
            i += 1;
        } else if (b < 0xE0) {
            out += static_cast<char16_t>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else {
            out += static_cast<char16_t>(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        }
    }
    return out;
}

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}
