#pragma once

// The pieces of the extended type that its arithmetic (extended.cpp) and
// its decimal conversions (extended_decimal.cpp) share. Not for use
// elsewhere.

#include "calc/extended.h"

#include <cstdint>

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

TKind Unpack(TExtended x, TUnpacked& u);

constexpr TExtended Infinity(bool negative) {
    return TExtended::FromBits(negative ? 0xFFFF : 0x7FFF, Top);
}

constexpr TExtended Zero(bool negative) { return TExtended::FromBits(negative ? 0x8000 : 0, 0); }

// (hi + lo / 2^64) x 2^(exponent - 63), hi's top bit set, rounded to
// nearest (ties to even) into the extended format, with gradual underflow.
// lo carries the round bit on top and a non-zero rest below it.
TExtended RoundPack(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo);

// (u1 x 2^64 + u0) / v, v with its top bit set and u1 < v: the quotient,
// and the remainder in `remainder`.
std::uint64_t DivideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v, std::uint64_t& remainder);

// a x b as 128 bits, hi:lo.
void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo);

}  // namespace ExtendedParts
