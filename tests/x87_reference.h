#pragma once

// The hardware x87 type beside TExtended, for the differential checks.
// Only where long double is that type and the C library reads and prints it
// exactly: x86 Linux with GCC or clang.
#include <cfloat>

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__)) && defined(__linux__)
#define DRAVOLIN_HAVE_X87 1

#include "calc/number/extended.h"

#include <cmath>
#include <cstdint>
#include <cstring>

inline long double ToHardware(TExtended x) {
    long double v = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &signExponent, 2);
    return v;
}

inline TExtended FromHardware(long double v) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return TExtended::FromBits(signExponent, significand);
}

// The same bits, or both NaN: NaN payloads are not compared.
inline bool SameAsHardware(TExtended got, long double expected) {
    if (std::isnan(expected))
        return got.IsNaN();
    const TExtended want = FromHardware(expected);
    return got.SignExponent() == want.SignExponent() && got.Significand() == want.Significand();
}

#endif
