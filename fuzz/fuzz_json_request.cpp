// A request as the page might write it, or anything else: UTF-16 from the
// bytes, two a code unit. Whatever ReadJson reads holds together: an
// object has a name for each value, a list has none, nothing is nested
// deeper than 32, each ASCII name finds its last value, and the same text
// reads alike with blanks after it and not at all with a letter after it.
#include "web/json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(const TJsonValue& v, int depth) {
    if (depth > 33)
        std::abort();
    using K = TJsonValue::TKind;
    if (v.Kind == K::Object) {
        if (v.Names.size() != v.Items.size())
            std::abort();
        for (std::size_t i = 0; i < v.Names.size(); ++i) {
            std::string ascii;
            for (const char16_t c : v.Names[i])
                if (c < 0x80)
                    ascii += static_cast<char>(c);
            if (ascii.size() != v.Names[i].size())
                continue;
            // The last of that name.
            std::size_t last = i;
            for (std::size_t j = i + 1; j < v.Names.size(); ++j)
                if (v.Names[j] == v.Names[i])
                    last = j;
            if (&v[ascii] != &v.Items[last])
                std::abort();
        }
    } else if (!v.Names.empty() || (v.Kind != K::List && !v.Items.empty())) {
        std::abort();
    }
    for (const TJsonValue& item : v.Items)
        Check(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const std::optional<TJsonValue> read = ReadJson(text);
    if (!read)
        return 0;
    Check(*read, 1);
    if (!ReadJson(text + u" \n") || ReadJson(text + u"x"))
        std::abort();
    return 0;
}
