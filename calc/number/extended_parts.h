#pragma once

// The pieces of the extended type that its arithmetic (extended.cpp) and
// its decimal conversions (extended_decimal.cpp) share. Not for use
// elsewhere.

#include "calc/number/extended.h"

#include <bit>
#include <cstdint>

// Every operation unpacks, rounds and most multiply: inlined into each, so
// that a size-optimised build (the web edition's) does not pay a call and
// a trip through memory for them.
#if defined(__GNUC__) || defined(__clang__)
#define DRAVOLIN_HOT [[gnu::always_inline]]
#else
#define DRAVOLIN_HOT
#endif

namespace ExtendedParts {

constexpr int Bias = 16383;
constexpr int MaxBiased = 0x7FFF;
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

enum class TKind { Zero, Finite, Infinity, NaN };

// A finite non-zero value as Significand x 2^(Exponent - 63), the
// significand's top bit set (subnormals are normalized here).
struct TUnpacked {
    bool Negative = false;
    int Exponent = 0;
    std::uint64_t Significand = 0;
};

DRAVOLIN_HOT inline TKind Unpack(TExtended x, TUnpacked& u) {
    u.Negative = x.SignBit();
    const int field = x.SignExponent() & 0x7FFF;
    std::uint64_t s = x.Significand();
    if (field == MaxBiased)
        return (s << 1) == 0 ? TKind::Infinity : TKind::NaN;
    if (s == 0)
        return TKind::Zero;
    // A subnormal's unit is that of the smallest normal exponent.
    int exponent = (field == 0 ? 1 : field) - Bias;
    const int shift = std::countl_zero(s);
    u.Significand = s << shift;
    u.Exponent = exponent - shift;
    return TKind::Finite;
}

constexpr TExtended Infinity(bool negative) {
    return TExtended::FromBits(negative ? 0xFFFF : 0x7FFF, Top);
}

constexpr TExtended Zero(bool negative) { return TExtended::FromBits(negative ? 0x8000 : 0, 0); }

// Shifts hi:lo right, folding every bit shifted out into the lowest bit.
DRAVOLIN_HOT inline void ShiftRightSticky(std::uint64_t& hi, std::uint64_t& lo, int shift) {
    if (shift <= 0)
        return;
    if (shift >= 128) {
        lo = (hi | lo) != 0;
        hi = 0;
    } else if (shift >= 64) {
        const int s = shift - 64;
        const bool sticky = lo != 0 || (s > 0 && (hi << (64 - s)) != 0);
        lo = (s == 0 ? hi : hi >> s) | sticky;
        hi = 0;
    } else {
        const bool sticky = (lo << (64 - shift)) != 0;
        lo = (lo >> shift) | (hi << (64 - shift)) | sticky;
        hi >>= shift;
    }
}

// (hi + lo / 2^64) x 2^(exponent - 63), hi's top bit set, rounded to
// nearest (ties to even) into the extended format, with gradual underflow.
// lo carries the round bit on top and a non-zero rest below it.
DRAVOLIN_HOT inline TExtended RoundPack(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
    int biased = exponent + Bias;
    if (biased <= 0) {
        ShiftRightSticky(hi, lo, 1 - biased);
        biased = 0;
    }
    if (lo > Top || (lo == Top && (hi & 1) != 0)) {
        if (++hi == 0) {
            hi = Top;
            ++biased;
        } else if (biased == 0 && (hi & Top) != 0) {
            biased = 1;  // rounded up into the smallest normal
        }
    }
    if (biased >= MaxBiased)
        return Infinity(negative);
    return TExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), hi);
}

// (u1 x 2^64 + u0) / v, v with its top bit set and u1 < v: the quotient,
// and the remainder in `remainder`.
std::uint64_t DivideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v, std::uint64_t& remainder);

// a x b as 128 bits, hi:lo.
#if defined(__SIZEOF_INT128__) && !defined(DRAVOLIN_PORTABLE_EXTENDED)
DRAVOLIN_HOT inline void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    hi = static_cast<std::uint64_t>(product >> 64);
    lo = static_cast<std::uint64_t>(product);
}
#else
// From 32-bit halves, where the compiler has no 128-bit integer.
DRAVOLIN_HOT inline void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    lo = (middle << 32) | (p00 & 0xFFFFFFFF);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}
#endif

}  // namespace ExtendedParts
