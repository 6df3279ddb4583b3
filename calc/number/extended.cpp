#include "calc/number/extended.h"
#include "calc/number/extended_parts.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using namespace ExtendedParts;

// The x87's answer to an invalid operation.
constexpr TExtended DefaultNaN = TExtended::FromBits(0xFFFF, 0xC000000000000000);

TExtended Quiet(TExtended nan) {
    return TExtended::FromBits(nan.SignExponent(), nan.Significand() | (Top >> 1));
}

TExtended Add(TExtended a, TExtended b) {
    TUnpacked ua, ub;
    const TKind ka = Unpack(a, ua), kb = Unpack(b, ub);
    if (ka == TKind::NaN)
        return Quiet(a);
    if (kb == TKind::NaN)
        return Quiet(b);
    if (ka == TKind::Infinity || kb == TKind::Infinity) {
        if (ka == TKind::Infinity && kb == TKind::Infinity && ua.Negative != ub.Negative)
            return DefaultNaN;
        return ka == TKind::Infinity ? a : b;
    }
    if (ka == TKind::Zero && kb == TKind::Zero)
        return Zero(ua.Negative && ub.Negative);
    if (ka == TKind::Zero)
        return b;
    if (kb == TKind::Zero)
        return a;

    // |a| >= |b| from here on.
    if (ua.Exponent < ub.Exponent || (ua.Exponent == ub.Exponent && ua.Significand < ub.Significand))
        std::swap(ua, ub);
    std::uint64_t hi = ub.Significand, lo = 0;
    ShiftRightSticky(hi, lo, ua.Exponent - ub.Exponent);
    int exponent = ua.Exponent;

    if (ua.Negative == ub.Negative) {
        hi += ua.Significand;
        if (hi < ua.Significand) {  // carry into a new binade
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | Top;
            ++exponent;
        }
    } else {
        const std::uint64_t borrow = lo != 0;
        lo = 0 - lo;
        hi = ua.Significand - hi - borrow;
        if (hi == 0 && lo == 0)
            return Zero(false);
        const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (shift >= 64) {
            hi = lo << (shift - 64);
            lo = 0;
        } else if (shift > 0) {
            hi = (hi << shift) | (lo >> (64 - shift));
            lo <<= shift;
        }
        exponent -= shift;
    }
    return RoundPack(ua.Negative, exponent, hi, lo);
}

}  // namespace

namespace ExtendedParts {

// (u1 x 2^64 + u0) / v for a v with its top bit set and u1 < v: the
// 64-bit quotient and the remainder, from two steps of 64-bit division
// (Hacker's Delight, divlu), with no 128-bit division to call.
std::uint64_t DivideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v, std::uint64_t& remainder) {
    constexpr std::uint64_t Half = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = v >> 32, vn0 = v & 0xFFFFFFFF;
    const std::uint64_t un1 = u0 >> 32, un0 = u0 & 0xFFFFFFFF;
    std::uint64_t q1 = u1 / vn1, rhat = u1 - q1 * vn1;
    while (q1 >= Half || q1 * vn0 > (rhat << 32) + un1) {
        --q1;
        rhat += vn1;
        if (rhat >= Half)
            break;
    }
    const std::uint64_t un21 = (u1 << 32) + un1 - q1 * v;
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= Half || q0 * vn0 > (rhat << 32) + un0) {
        --q0;
        rhat += vn1;
        if (rhat >= Half)
            break;
    }
    remainder = (un21 << 32) + un0 - q0 * v;
    return (q1 << 32) + q0;
}

}  // namespace ExtendedParts

TExtended::TExtended(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        // Infinity, or a NaN with its payload kept and made quiet.
        signExponent_ = sign | MaxBiased;
        significand_ = Top | (fraction << 11) | (fraction != 0 ? Top >> 1 : 0);
    } else if (field == 0) {
        if (fraction == 0) {
            signExponent_ = sign;
        } else {  // a subnormal double is a normal extended value
            const int highest = 63 - std::countl_zero(fraction);
            signExponent_ = static_cast<std::uint16_t>(sign | (highest - 1074 + Bias));
            significand_ = fraction << (63 - highest);
        }
    } else {
        signExponent_ = static_cast<std::uint16_t>(sign | (field - 1023 + Bias));
        significand_ = ((std::uint64_t{1} << 52) | fraction) << 11;
    }
}

bool TExtended::IsNaN() const { return !IsFinite() && (significand_ << 1) != 0; }

double TExtended::ToDouble() const {
    TUnpacked u;
    std::uint64_t bits = 0;
    switch (Unpack(*this, u)) {
    case TKind::Zero:
        break;
    case TKind::Infinity:
        bits = std::uint64_t{0x7FF} << 52;
        break;
    case TKind::NaN:
        bits = (std::uint64_t{0xFFF} << 51) | ((significand_ << 1) >> 12);
        break;
    case TKind::Finite: {
        const bool subnormal = u.Exponent < -1022;
        const int drop = 11 + (subnormal ? -1022 - u.Exponent : 0);
        if (drop > 64)
            break;  // under half the smallest subnormal
        const std::uint64_t kept = drop == 64 ? 0 : u.Significand >> drop;
        const std::uint64_t rest = drop == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        std::uint64_t mantissa = kept + (rest > half || (rest == half && (kept & 1) != 0));
        if (subnormal) {
            bits = mantissa;  // a carry into bit 52 makes it the smallest normal
        } else {
            int exponent = u.Exponent;
            if (mantissa >> 53) {
                mantissa >>= 1;
                ++exponent;
            }
            bits = exponent > 1023 ? std::uint64_t{0x7FF} << 52
                                   : (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                                         (mantissa & ((std::uint64_t{1} << 52) - 1));
        }
        break;
    }
    }
    if (SignBit())
        bits |= Top;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double FiniteOrZero(TExtended value) {
    const double stored = value.ToDouble();
    return std::isfinite(stored) ? stored : 0;
}

TExtended operator+(TExtendedIn a, TExtendedIn b) { return Add(a, b); }

TExtended operator-(TExtendedIn a, TExtendedIn b) { return Add(a, -b); }

TExtended operator*(TExtendedIn a, TExtendedIn b) {
    TUnpacked ua, ub;
    const TKind ka = Unpack(a, ua), kb = Unpack(b, ub);
    const bool negative = ua.Negative != ub.Negative;
    if (ka == TKind::NaN)
        return Quiet(a);
    if (kb == TKind::NaN)
        return Quiet(b);
    if (ka == TKind::Infinity || kb == TKind::Infinity)
        return ka == TKind::Zero || kb == TKind::Zero ? DefaultNaN : Infinity(negative);
    if (ka == TKind::Zero || kb == TKind::Zero)
        return Zero(negative);

    std::uint64_t hi, lo;
    MultiplyWide(ua.Significand, ub.Significand, hi, lo);
    int exponent = ua.Exponent + ub.Exponent + 1;
    if ((hi & Top) == 0) {
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        --exponent;
    }
    return RoundPack(negative, exponent, hi, lo);
}

TExtended operator/(TExtendedIn a, TExtendedIn b) {
    TUnpacked ua, ub;
    const TKind ka = Unpack(a, ua), kb = Unpack(b, ub);
    const bool negative = ua.Negative != ub.Negative;
    if (ka == TKind::NaN)
        return Quiet(a);
    if (kb == TKind::NaN)
        return Quiet(b);
    if (ka == TKind::Infinity)
        return kb == TKind::Infinity ? DefaultNaN : Infinity(negative);
    if (kb == TKind::Infinity)
        return Zero(negative);
    if (kb == TKind::Zero)
        return ka == TKind::Zero ? DefaultNaN : Infinity(negative);
    if (ka == TKind::Zero)
        return Zero(negative);

    // 64 quotient bits, then the round bit, then whether anything remains.
    const std::uint64_t divisor = ub.Significand;
    int exponent = ua.Exponent - ub.Exponent;
#if defined(__SIZEOF_INT128__) && !defined(DRAVOLIN_PORTABLE_EXTENDED)
    std::uint64_t quotient, remainder;
    bool roundBit, sticky;
    if (ua.Significand >= divisor) {
        // 65 quotient bits, the last the round bit: a 2^64 / d is
        // 2^64 + (a - d) 2^64 / d, and a - d < d.
        const std::uint64_t low = DivideWide(ua.Significand - divisor, 0, divisor, remainder);
        quotient = Top | (low >> 1);
        roundBit = (low & 1) != 0;
        sticky = remainder != 0;
    } else {  // 64: the round bit is whether twice the remainder reaches d
        --exponent;
        quotient = DivideWide(ua.Significand, 0, divisor, remainder);
        roundBit = remainder >= divisor - remainder;
        sticky = roundBit ? remainder != divisor - remainder : remainder != 0;
    }
    const std::uint64_t lo = (roundBit ? Top : 0) | sticky;
#else
    // Long division, a bit at a time, where the compiler has no 128-bit
    // integer. The partial remainder has 65 bits.
    std::uint64_t remainder = ua.Significand;
    bool carry = false;
    if (remainder < divisor) {
        carry = (remainder & Top) != 0;
        remainder <<= 1;
        --exponent;
    }
    std::uint64_t quotient = 0;
    bool roundBit = false;
    for (int i = 0; i <= 64; ++i) {
        const bool bit = carry || remainder >= divisor;
        if (bit)
            remainder -= divisor;
        if (i < 64)
            quotient = (quotient << 1) | bit;
        else
            roundBit = bit;
        carry = (remainder & Top) != 0;
        remainder <<= 1;
    }
    const std::uint64_t lo = (roundBit ? Top : 0) | (remainder != 0 || carry);
#endif
    return RoundPack(negative, exponent, quotient, lo);
}

bool operator==(TExtendedIn a, TExtendedIn b) {
    if (a.IsNaN() || b.IsNaN())
        return false;
    if (a.IsZero() && b.IsZero())
        return true;
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(TExtendedIn a, TExtendedIn b) {
    if (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero()))
        return false;
    if (a.SignBit() != b.SignBit())
        return a.SignBit();
    // Same sign: order by magnitude, which the bits order as integers.
    const auto magnitudeLess = [](TExtended x, TExtended y) {
        const int ex = x.SignExponent() & 0x7FFF, ey = y.SignExponent() & 0x7FFF;
        return ex != ey ? ex < ey : x.Significand() < y.Significand();
    };
    return a.SignBit() ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

namespace {

#if defined(__SIZEOF_INT128__) && !defined(DRAVOLIN_PORTABLE_EXTENDED)
// The root of a finite positive value, correctly rounded.
TExtended RootOf(const TUnpacked& u) {
    // x = m x 2^(e - 63) = (m x 2^k) x 2^(e - 63 - k), with k = 63 or 64 so
    // that the power is even; the root of N = m x 2^k lies in [2^63, 2^64).
    using U128 = unsigned __int128;
    const std::uint64_t m = u.Significand;
    const int k = ((u.Exponent - 63 - 63) % 2 == 0) ? 63 : 64;
    const U128 n = static_cast<U128>(m) << k;
    // A double's root is good to about 2^11 units, one correction to one,
    // and the integer root q = floor(sqrt(N)) is then fixed exactly.
    const double estimate = std::sqrt(static_cast<double>(m) * (k == 64 ? 4.0 : 2.0)) * 2147483648.0;
    std::uint64_t q = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                          : static_cast<std::uint64_t>(estimate);
    if (q < Top)
        q = Top;
    // One correction from the exact residual n - q^2, which is small
    // beside q: (n - q^2) / 2q in doubles is good to a unit or two.
    {
        const U128 square = static_cast<U128>(q) * q;
        const bool above = square > n;
        const U128 residual = above ? square - n : n - square;
        const double step = (static_cast<double>(static_cast<std::uint64_t>(residual >> 64)) * 18446744073709551616.0 +
                             static_cast<double>(static_cast<std::uint64_t>(residual))) /
                            (2.0 * static_cast<double>(q));
        const std::uint64_t delta = step < 9.2e18 ? static_cast<std::uint64_t>(step) : 0;
        if (above)
            q = q - delta < Top ? Top : q - delta;
        else
            q = q + delta < q ? ~std::uint64_t{0} : q + delta;
    }
    while (static_cast<U128>(q) * q > n)
        --q;
    while (q != ~std::uint64_t{0} && static_cast<U128>(q + 1) * (q + 1) <= n)
        ++q;
    // sqrt(N) = q + f with 0 <= f < 1, and f is never 1/2: f > 1/2 exactly
    // when N - q^2 > q.
    const U128 rest = n - static_cast<U128>(q) * q;
    const std::uint64_t lo = rest > q ? Top | 1 : rest != 0;
    return RoundPack(false, 63 + (u.Exponent - 63 - k) / 2, q, lo);
}
#else
// A 128-bit unsigned integer for the square root's digit-by-digit loop,
// from two 64-bit halves so that every compiler has it.
struct TWide {
    std::uint64_t Hi = 0, Lo = 0;
};

TWide ShiftLeft(TWide x, int n) {  // 0 < n < 64
    return {(x.Hi << n) | (x.Lo >> (64 - n)), x.Lo << n};
}

bool NotLess(TWide a, TWide b) { return a.Hi != b.Hi ? a.Hi > b.Hi : a.Lo >= b.Lo; }

TWide Subtract(TWide a, TWide b) {
    return {a.Hi - b.Hi - (a.Lo < b.Lo), a.Lo - b.Lo};
}

// The root of a finite positive value, correctly rounded.
TExtended RootOf(const TUnpacked& u) {
    // x = m x 2^(e - 63) = (m x 2^s) x 2^(e - 63 - s), with s = 65 or 66 so
    // that the power is even. The integer root of the 130-bit radicand
    // m x 2^s has 65 bits: 64 for the result and the round bit; the
    // remainder says whether anything lies below.
    const std::uint64_t m = u.Significand;
    const int s = ((u.Exponent - 63 - 65) % 2 == 0) ? 65 : 66;
    const auto radicandBit = [&](int j) -> std::uint64_t {
        return j >= s && j - s < 64 ? (m >> (j - s)) & 1 : 0;
    };
    TWide remainder, root;
    for (int j = 129; j > 0; j -= 2) {
        remainder = ShiftLeft(remainder, 2);
        remainder.Lo |= (radicandBit(j) << 1) | radicandBit(j - 1);
        TWide trial = ShiftLeft(root, 2);
        trial.Lo |= 1;
        root = ShiftLeft(root, 1);
        if (NotLess(remainder, trial)) {
            remainder = Subtract(remainder, trial);
            root.Lo |= 1;
        }
    }
    // root is in [2^64, 2^65): hi is its top 64 bits, the last one rounds.
    const std::uint64_t hi = (root.Hi << 63) | (root.Lo >> 1);
    const std::uint64_t lo = ((root.Lo & 1) << 63) | (remainder.Hi != 0 || remainder.Lo != 0);
    return RoundPack(false, 64 + (u.Exponent - 63 - s) / 2, hi, lo);
}
#endif

}  // namespace

TExtended Sqrt(TExtended x) {
    TUnpacked u;
    switch (Unpack(x, u)) {
    case TKind::NaN:
        return Quiet(x);
    case TKind::Zero:
        return x;
    case TKind::Infinity:
        return u.Negative ? DefaultNaN : x;
    case TKind::Finite:
        break;
    }
    if (u.Negative)
        return DefaultNaN;

    return RootOf(u);
}
