#include "calc/extended.h"

#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int Bias = 16383;
constexpr int MaxBiased = 0x7FFF;
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// The x87's answer to an invalid operation.
constexpr TExtended DefaultNaN = TExtended::FromBits(0xFFFF, 0xC000000000000000);

enum class TKind { Zero, Finite, Infinity, NaN };

// A finite non-zero value as Significand x 2^(Exponent - 63), the
// significand's top bit set (subnormals are normalized here).
struct TUnpacked {
    bool Negative = false;
    int Exponent = 0;
    std::uint64_t Significand = 0;
};

TKind Unpack(TExtended x, TUnpacked& u) {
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

TExtended Quiet(TExtended nan) {
    return TExtended::FromBits(nan.SignExponent(), nan.Significand() | (Top >> 1));
}

// Shifts hi:lo right, folding every bit shifted out into the lowest bit.
void ShiftRightSticky(std::uint64_t& hi, std::uint64_t& lo, int shift) {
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
TExtended RoundPack(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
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

// 64 x 64 -> 128 bits from 32-bit halves, so that no platform needs a
// 128-bit integer type.
void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    lo = (middle << 32) | (p00 & 0xFFFFFFFF);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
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

TExtended operator+(TExtended a, TExtended b) { return Add(a, b); }

TExtended operator-(TExtended a, TExtended b) { return Add(a, -b); }

TExtended operator*(TExtended a, TExtended b) {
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

TExtended operator/(TExtended a, TExtended b) {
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

    // Long division, a bit at a time: 64 quotient bits, then the round
    // bit, then whether anything remains. The partial remainder has 65 bits.
    const std::uint64_t divisor = ub.Significand;
    std::uint64_t remainder = ua.Significand;
    bool carry = false;
    int exponent = ua.Exponent - ub.Exponent;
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
    return RoundPack(negative, exponent, quotient, lo);
}

bool operator==(TExtended a, TExtended b) {
    if (a.IsNaN() || b.IsNaN())
        return false;
    if (a.IsZero() && b.IsZero())
        return true;
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(TExtended a, TExtended b) {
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

// ------------------------------------------------------ decimal conversions

namespace {

// An unsigned integer of up to Capacity 32-bit limbs, least significant
// first. Enough for the largest the conversions build: about 16,600 bits
// (an extended value's integer or reciprocal scale times 10^18).
class TBig {
public:
    static constexpr int Capacity = 544;

    explicit TBig(std::uint64_t value = 0) { Set(value); }

    void Set(std::uint64_t value) {
        size_ = 0;
        while (value != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
    }
    bool IsZero() const { return size_ == 0; }
    int BitLength() const {
        return size_ == 0 ? 0 : 32 * size_ - std::countl_zero(limbs_[size_ - 1]);
    }
    std::uint64_t Low64() const {
        return (size_ > 0 ? limbs_[0] : 0) | (size_ > 1 ? std::uint64_t{limbs_[1]} << 32 : 0);
    }

    // this = this * factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            Push(static_cast<std::uint32_t>(carry));
    }

    // this *= base^power, in factors that fit a limb.
    void MultiplyPower(std::uint32_t base, int power) {
        std::uint32_t chunk = 1;
        int chunkPower = 0;
        while (chunk <= 0xFFFFFFFFu / base) {
            chunk *= base;
            ++chunkPower;
        }
        for (; power >= chunkPower; power -= chunkPower)
            MultiplyAdd(chunk, 0);
        for (; power > 0; --power)
            MultiplyAdd(base, 0);
    }

    void ShiftLeft(int bits) {
        if (size_ == 0 || bits == 0)
            return;
        const int limbs = bits / 32, rest = bits % 32;
        if (size_ + limbs + 1 > Capacity)
            std::abort();  // the callers' preconditions rule this out
        if (rest != 0) {
            limbs_[size_] = 0;
            for (int i = size_; i > 0; --i)
                limbs_[i] = (limbs_[i] << rest) | (limbs_[i - 1] >> (32 - rest));
            limbs_[0] <<= rest;
            ++size_;
        }
        if (limbs != 0) {
            std::memmove(limbs_ + limbs, limbs_, sizeof limbs_[0] * size_);
            std::memset(limbs_, 0, sizeof limbs_[0] * limbs);
            size_ += limbs;
        }
        Trim();
    }

    void ShiftRightOne() {
        for (int i = 0; i < size_; ++i)
            limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
        Trim();
    }

    // this -= other; precondition: this >= other.
    void Subtract(const TBig& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            std::int64_t t = std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0) - borrow;
            borrow = t < 0;
            limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        Trim();
    }

    friend int Compare(const TBig& a, const TBig& b) {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

    // Bits [from, from + 64) as an integer; bits below 0 are zero.
    std::uint64_t Bits64(int from) const {
        std::uint64_t out = 0;
        for (int k = 63; k >= 0; --k)
            out = (out << 1) | Bit(from + k);
        return out;
    }
    bool AnyBitBelow(int position) const {
        for (int i = 0; i < size_ && 32 * i < position; ++i) {
            const int bits = position - 32 * i;
            const std::uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
            if ((limbs_[i] & mask) != 0)
                return true;
        }
        return false;
    }

private:
    bool Bit(int position) const {
        if (position < 0 || position >= 32 * size_)
            return false;
        return (limbs_[position / 32] >> (position % 32)) & 1;
    }
    void Push(std::uint32_t limb) {
        if (size_ >= Capacity)
            std::abort();  // the callers' preconditions rule this out
        limbs_[size_++] = limb;
    }
    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    std::uint32_t limbs_[Capacity];
    int size_ = 0;
};

// Returns floor(dividend / divisor) and leaves the remainder in dividend.
// Precondition: the quotient is below 2^64.
std::uint64_t DivideSmallQuotient(TBig& dividend, const TBig& divisor) {
    const int shift = dividend.BitLength() - divisor.BitLength();
    if (shift < 0)
        return 0;
    assert(shift <= 64);
    TBig step = divisor;
    step.ShiftLeft(shift);
    std::uint64_t quotient = 0;
    for (int i = shift; i >= 0; --i) {
        if (Compare(dividend, step) >= 0) {
            dividend.Subtract(step);
            assert(i < 64);
            quotient |= std::uint64_t{1} << i;
        }
        step.ShiftRightOne();
    }
    return quotient;
}

// Where remainder / divisor lies against one half, as RoundPack's low word:
// the round bit on top and a sticky bit below it.
std::uint64_t RoundingWord(const TBig& remainder, const TBig& divisor) {
    if (remainder.IsZero())
        return 0;
    TBig twice = remainder;
    twice.ShiftLeft(1);
    const int c = Compare(twice, divisor);
    return c < 0 ? 1 : c == 0 ? Top : Top | 1;
}

// An integer below 2^64, exactly.
TExtended FromInteger(std::uint64_t n) {
    if (n == 0)
        return Zero(false);
    const int shift = std::countl_zero(n);
    return TExtended::FromBits(static_cast<std::uint16_t>(Bias + 63 - shift), n << shift);
}

// x * 2^power for a normal x whose result stays normal.
TExtended Scale(TExtended x, int power) {
    return TExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() + power), x.Significand());
}

// D x 10^k for D below 10^19 and |k| <= 27: D and 5^|k| are exact
// extended values, so one rounded product or quotient, scaled by 2^k, is
// the correctly rounded result.
TExtended SmallDecimalToExtended(bool negative, std::string_view digits, int k) {
    std::uint64_t d = 0;
    for (char c : digits)
        d = d * 10 + static_cast<std::uint64_t>(c - '0');
    std::uint64_t five = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i)
        five *= 5;
    const TExtended value = k >= 0 ? FromInteger(d) * FromInteger(five) : FromInteger(d) / FromInteger(five);
    return Scale(negative ? -value : value, k);
}

// Beyond these decimal exponents (of 0.d1d2... x 10^e) the value is beyond
// the extended range, or below half its smallest subnormal.
constexpr std::int64_t ExtendedOverflowExponent = 4933;
constexpr std::int64_t ExtendedUnderflowExponent = -4950;

}  // namespace

TExtended DecimalToExtended(bool negative, std::string_view digits, std::int64_t exponent) {
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
        --exponent;
    }
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    if (digits.empty() || exponent < ExtendedUnderflowExponent)
        return Zero(negative);
    if (exponent > ExtendedOverflowExponent)
        return Infinity(negative);

    const int k = static_cast<int>(exponent - static_cast<std::int64_t>(digits.size()));
    if (digits.size() <= 19 && k >= -27 && k <= 27)
        return SmallDecimalToExtended(negative, digits, k);

    // value = D x 10^k
    TBig d;
    std::size_t i = 0;
    for (; i + 9 <= digits.size(); i += 9) {
        std::uint32_t chunk = 0;
        for (std::size_t j = i; j < i + 9; ++j)
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
        d.MultiplyAdd(1000000000, chunk);
    }
    for (; i < digits.size(); ++i)
        d.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));

    if (k >= 0) {
        d.MultiplyPower(10, k);
        const int bits = d.BitLength();
        const std::uint64_t hi = d.Bits64(bits - 64);
        const std::uint64_t lo = d.Bits64(bits - 128) | d.AnyBitBelow(bits - 128);
        return RoundPack(negative, bits - 1, hi, lo);
    }

    // value = D / 5^m x 2^-m: a 64-bit quotient of D x 2^s by 5^m, scaled.
    const int m = -k;
    TBig five(1);
    five.MultiplyPower(5, m);
    int s = 63 + five.BitLength() - d.BitLength();  // quotient in [2^62, 2^64)
    if (s >= 0)
        d.ShiftLeft(s);
    else
        five.ShiftLeft(-s);
    std::uint64_t quotient = DivideSmallQuotient(d, five);
    if ((quotient & Top) == 0) {  // one more quotient bit
        d.ShiftLeft(1);
        const bool bit = Compare(d, five) >= 0;
        if (bit)
            d.Subtract(five);
        quotient = (quotient << 1) | bit;
        ++s;
    }
    return RoundPack(negative, 63 - s - m, quotient, RoundingWord(d, five));
}

TDecimal18 ExtendedToDecimal18(TExtended value) {
    TDecimal18 out;
    out.Negative = value.SignBit();
    TUnpacked u;
    if (Unpack(value, u) != TKind::Finite)
        return out;

    // 10^(e10 - 1) <= value < 10^(e10 + 1); 1292913986 / 2^32 is log10(2)
    // to within 1e-10, ample for binary exponents up to 16,500.
    int e10 = static_cast<int>((std::int64_t{u.Exponent} * 1292913986) >> 32) + 1;
    const int t = e10 - 18;  // value / 10^t lies in [10^17, 10^19)
    const int q = u.Exponent - 63;
    std::uint64_t digits, word;  // word: the rest, as RoundPack takes it
    if (q <= 0 && q > -128 && t <= 0 && t >= -19) {
        // The common case: value x 10^-t fits 128 bits and the division is
        // by a power of two.
        std::uint64_t scale = 1;
        for (int i = 0; i < -t; ++i)
            scale *= 10;
        std::uint64_t hi, lo;
        MultiplyWide(u.Significand, scale, hi, lo);
        const int s = -q;
        if (s == 0) {
            digits = lo;
            word = 0;
        } else if (s < 64) {
            digits = (hi << (64 - s)) | (lo >> s);
            word = lo << (64 - s);
        } else if (s == 64) {
            digits = hi;
            word = lo;
        } else {
            digits = hi >> (s - 64);
            word = (hi << (128 - s)) | (lo >> (s - 64)) | ((lo << (128 - s)) != 0);
        }
    } else {
        TBig x(u.Significand), y(1);
        if (q > 0)
            x.ShiftLeft(q);
        else
            y.ShiftLeft(-q);
        if (t > 0)
            y.MultiplyPower(10, t);
        else
            x.MultiplyPower(10, -t);
        digits = DivideSmallQuotient(x, y);
        word = RoundingWord(x, y);
    }

    constexpr std::uint64_t Ten18 = 1000000000000000000u;
    bool up;
    if (digits >= Ten18) {  // nineteen digits: the last one and the rest round
        const std::uint64_t last = digits % 10;
        digits /= 10;
        ++e10;
        up = last > 5 || (last == 5 && (word != 0 || (digits & 1) != 0));
    } else {
        up = word > Top || (word == Top && (digits & 1) != 0);
    }
    if (up && ++digits == Ten18) {
        digits /= 10;
        ++e10;
    }
    for (int k = 17; k >= 0; --k) {
        out.Digits[k] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    out.Count = 18;
    out.Exponent = e10;
    return out;
}
