// Any UTF-16 text (two input bytes a unit) and any separator: reading must
// terminate, and an accepted value must be finite and write back as a text
// that reads again.
#include "calc/number/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    char16_t separator;
    std::memcpy(&separator, data, 2);
    std::u16string text((size - 2) / 2, u'\0');
    std::memcpy(text.data(), data + 2, text.size() * 2);

    double value = 0;
    if (!TryStrToFloat(text, separator, value))
        return 0;
    if (!std::isfinite(value))
        std::abort();
    // Digits, signs and 'E' as separators make texts that mean something
    // else; the round trip only holds for an ordinary one.
    if ((separator >= u'0' && separator <= u'9') || separator == u'E' || separator == u'e' ||
        separator == u'+' || separator == u'-' || separator == u' ')
        return 0;
    double back = 0;
    const std::u16string fixed = FloatToStrFixed(value, separator);
    if (!TryStrToFloat(fixed, separator, back) && std::fabs(value) < 1e300)
        std::abort();
    const std::u16string general = FloatToStrGeneral(value, separator);
    if (!TryStrToFloat(general, separator, back) && std::fabs(value) < 1e300)
        std::abort();
    if (std::fabs(value) < 1e300 && std::fabs(back - value) > std::fabs(value) * 1e-14)
        std::abort();
    return 0;
}
