// The extended type's decimal conversions: a decimal text's exact value
// rounded once to the extended type, and the 18 correctly rounded digits of
// an extended value, both through a small bignum.
#include "calc/number/extended.h"
#include "calc/number/extended_parts.h"

#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace ExtendedParts;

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
