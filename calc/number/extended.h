#pragma once

#include <cstdint>
#include <string_view>

class TExtended;
// How the operations take their operands: by reference for wasm32, whose
// ABI copies every by-value aggregate to the stack (a sixth of the web
// module's size); by value elsewhere, in two registers.
#if defined(__wasm__)
using TExtendedIn = const TExtended&;
#else
using TExtendedIn = TExtended;
#endif

// The x87 80-bit extended type, in software, so that every platform and
// compiler gets the same bits: a sign, a 15-bit exponent (bias 16383) and a
// 64-bit significand with an explicit integer bit, with gradual underflow.
// +, -, *, / and the conversions round to nearest, ties to even, and give
// exactly what the x87 gives with 64-bit precision control and every
// exception masked: a beyond-range result is infinity, a tiny one a
// subnormal or zero, an invalid one (0/0, inf - inf, 0 * inf) the x87's
// default NaN (sign set, significand C000000000000000). A NaN operand
// gives a NaN; its payload is not specified.
class TExtended {
public:
    // +0.
    constexpr TExtended() = default;
    // Exact: every double is an extended value. Not explicit, so that the
    // model's constants and doubles mix with extended values as with
    // long double.
    //   TExtended(0.1).Significand() == 0xCCCCCCCCCCCCD000
    //   TExtended(0.1).SignExponent() == 0x3FFB
    TExtended(double value);  // NOLINT(google-explicit-constructor)

    // The bits as the x87 stores them (little-endian bytes 0-7 are the
    // significand, 8-9 the sign and exponent).
    // Everything above holds for the encodings the x87 itself produces:
    // zeros, subnormals (exponent 0, integer bit clear), normals (integer
    // bit set), infinities and NaNs. For the encodings it treats as invalid
    // operands (pseudo-denormals, unnormals, pseudo-infinities and
    // pseudo-NaNs), FromBits keeps the bits, but what the operations and
    // conversions give for them is not specified: they do not give the
    // x87's default NaN. No conversion or operation produces them.
    //   TExtended::FromBits(0x4000, 0xC90FDAA22168C235) is pi, 3.14159265358979323851
    static constexpr TExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        TExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // Nearest double, ties to even, with the double's own subnormals;
    // beyond DBL_MAX (after rounding) it is infinity.
    //   TExtended(1) + TExtended::FromBits(0x3FCA, 1ull << 63)  (1 + 2^-53)  -> 1.0
    double ToDouble() const;

    bool IsZero() const { return (signExponent_ & 0x7FFF) == 0 && significand_ == 0; }
    bool IsFinite() const { return (signExponent_ & 0x7FFF) != 0x7FFF; }
    bool IsNaN() const;
    bool SignBit() const { return (signExponent_ & 0x8000) != 0; }

    friend TExtended operator+(TExtendedIn a, TExtendedIn b);
    friend TExtended operator-(TExtendedIn a, TExtendedIn b);
    friend TExtended operator*(TExtendedIn a, TExtendedIn b);
    friend TExtended operator/(TExtendedIn a, TExtendedIn b);
    friend TExtended operator-(TExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000), a.significand_);
    }
    // IEEE comparisons: -0 == +0, and a NaN is unordered (every one false).
    friend bool operator==(TExtendedIn a, TExtendedIn b);
    friend bool operator<(TExtendedIn a, TExtendedIn b);
    friend bool operator>(TExtendedIn a, TExtendedIn b) { return b < a; }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The nearest double, or 0 where that is not finite (a beyond-range or
// invalid result): how the model stores a figure.
//   FiniteOrZero(TExtended(3) / 2) -> 1.5;   FiniteOrZero(TExtended(1) / 0) -> 0
double FiniteOrZero(TExtended value);

// The square root, correctly rounded (to nearest; a square root never
// lies exactly halfway), as the x87's FSQRT gives it: Sqrt(-0) is -0,
// Sqrt(+infinity) is +infinity, a negative operand (infinity included)
// gives the default NaN, a NaN a NaN.
//   Sqrt(4)  -> 2
//   Sqrt(2)  -> FromBits(0x3FFF, 0xB504F333F9DE6484), 1.41421356237309504876
//   Sqrt(-1) -> NaN
TExtended Sqrt(TExtended x);

// The exact value (negative ? -1 : 1) x 0.d1d2...dn x 10^exponent, rounded
// once to the nearest extended value, ties to even; infinity beyond the
// extended range, a subnormal or zero below it. `digits` holds '0'..'9'
// only (may be empty, which is zero).
// Preconditions: at most 1400 digits, and |exponent| < 2^40.
//   DecimalToExtended(false, "35", 1)      -> 3.5
//   DecimalToExtended(false, "5", -4950)   -> FromBits(0, 1), the smallest subnormal
//   DecimalToExtended(false, "1", -4950)   -> 0 (under half of it)
//   DecimalToExtended(true, "12", 5000)    -> -infinity
TExtended DecimalToExtended(bool negative, std::string_view digits, std::int64_t exponent);

// A finite value as 0.d1d2...d18 x 10^Exponent, the 18 digits correctly
// rounded (ties to even); Count is 18, or 0 for zero (either sign).
// Trailing zeros are kept.
//   3.5         -> "350000000000000000", Exponent 1
//   TExtended::FromBits(0x3FFF, 0x8000000000000001) (1 + 2^-63)
//               -> "100000000000000000", Exponent 1
// Precondition: value.IsFinite().
struct TDecimal18 {
    char Digits[18];
    int Count = 0;
    int Exponent = 0;
    bool Negative = false;
};
TDecimal18 ExtendedToDecimal18(TExtended value);
