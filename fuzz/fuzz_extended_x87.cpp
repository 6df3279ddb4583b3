// Two extended operands and an operation from the input, against the x87:
// +, -, *, /, the rounding to double and the 18 digits must give the
// hardware's bits. Unnormals and pseudo-denormals, which the x87 rejects or
// reads in its own way and nothing here produces, are skipped.
#include "tests/x87_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef DRAVOLIN_HAVE_X87

namespace {

bool Canonical(TExtended x) {
    const int field = x.SignExponent() & 0x7FFF;
    const bool integerBit = (x.Significand() >> 63) != 0;
    return field == 0 ? !integerBit : integerBit;
}

TExtended Operand(const std::uint8_t* data) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    return TExtended::FromBits(signExponent, significand);
}

void Check(bool same) {
    if (!same)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 21)
        return 0;
    const TExtended a = Operand(data), b = Operand(data + 10);
    if (!Canonical(a) || !Canonical(b))
        return 0;
    const long double ha = ToHardware(a), hb = ToHardware(b);
    switch (data[20] % 6) {
    case 0: Check(SameAsHardware(a + b, ha + hb)); break;
    case 1: Check(SameAsHardware(a - b, ha - hb)); break;
    case 2: Check(SameAsHardware(a * b, ha * hb)); break;
    case 3: Check(SameAsHardware(a / b, ha / hb)); break;
    case 4: {
        const double got = a.ToDouble(), want = static_cast<double>(ha);
        Check(std::isnan(want) ? std::isnan(got) : std::memcmp(&got, &want, 8) == 0);
        break;
    }
    default: {
        if (!a.IsFinite() || a.IsZero())
            return 0;
        const TDecimal18 d = ExtendedToDecimal18(a);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(ha));
        const std::string s = buf;
        const std::size_t e = s.find('e');
        Check(std::string(d.Digits, d.Count) == s.substr(0, 1) + s.substr(2, e - 2));
        Check(d.Exponent == std::stoi(s.substr(e + 1)) + 1);
        break;
    }
    }
    return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

#endif
