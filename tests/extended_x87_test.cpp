// TExtended against the hardware it stands in for: every operation and
// conversion, bit for bit, with x86's long double (the x87 at 64-bit
// precision control). Random operands plus the hard ones: ties at the 64th
// bit, subnormals, the ends of the double and extended ranges, carries into
// a new binade, zeros of both signs. NaN results are compared as NaN, not
// by payload. Elsewhere this file has nothing to run.
#include "tests/x87_reference.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#ifdef DRAVOLIN_HAVE_X87

#include <clocale>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

std::string Hex(TExtended x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04X:%016llX", x.SignExponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return buf;
}

// Same bits, or both NaN, with both sides in hex when not.
::testing::AssertionResult Same(TExtended got, long double expected) {
    if (SameAsHardware(got, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Hex(got) << ", x87 " << Hex(FromHardware(expected));
}

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

const TExtended Specials[] = {
    TExtended(0.0),
    TExtended(-0.0),
    TExtended(1.0),
    TExtended(-1.0),
    TExtended(DBL_MAX),
    TExtended(DBL_MIN),
    TExtended(std::numeric_limits<double>::denorm_min()),
    TExtended(std::numeric_limits<double>::infinity()),
    TExtended(-std::numeric_limits<double>::infinity()),
    TExtended::FromBits(0x7FFE, ~std::uint64_t{0}),  // largest extended
    TExtended::FromBits(0x0001, Top),                // smallest normal
    TExtended::FromBits(0x0000, 1),                  // smallest subnormal
    TExtended::FromBits(0x0000, Top - 1),            // largest subnormal
    TExtended::FromBits(0x3FFF, ~std::uint64_t{0}),  // just under 2
    TExtended::FromBits(0x3FFF, Top | 1),            // just over 1
    TExtended::FromBits(0xFFFF, 0xC000000000000000), // the default NaN
};

// Significands with the structure that makes carries and ties: all ones,
// a lone low bit, short runs at either end.
std::uint64_t Significand(Random& r) {
    const int k = r.Below(64);
    switch (r.Below(6)) {
    case 0: return ~std::uint64_t{0};
    case 1: return Top | (r.Next() & ((std::uint64_t{1} << k) - 1));
    case 2: return (r.Next() | Top) & ~((std::uint64_t{1} << k) - 1);
    case 3: return Top | (std::uint64_t{1} << k);
    default: return r.Next() | Top;
    }
}

TExtended RandomExtended(Random& r) {
    const std::uint16_t sign = r.Below(2) ? 0x8000 : 0;
    switch (r.Below(10)) {
    case 0: return Specials[r.Below(std::size(Specials))];
    case 1: {  // any double, subnormals and infinities included
        std::uint64_t bits = r.Next();
        double d;
        std::memcpy(&d, &bits, 8);
        return TExtended(d);
    }
    case 2:  // a subnormal extended value
        return TExtended::FromBits(sign, Significand(r) >> (1 + r.Below(63)));
    case 3:  // anywhere in the range
        return TExtended::FromBits(static_cast<std::uint16_t>(sign | (1 + r.Below(0x7FFE))), Significand(r));
    case 4:  // near the ends of the range
        return TExtended::FromBits(
            static_cast<std::uint16_t>(sign | (r.Below(2) ? 1 + r.Below(70) : 0x7FFE - r.Below(70))),
            Significand(r));
    default:  // where the model's values live
        return TExtended::FromBits(static_cast<std::uint16_t>(sign | (16383 - 100 + r.Below(200))),
                                   Significand(r));
    }
}

// A second operand, often close in exponent to the first so that sums
// align, cancel and tie.
TExtended Partner(Random& r, TExtended a) {
    if (r.Below(2) || !a.IsFinite() || (a.SignExponent() & 0x7FFF) == 0)
        return RandomExtended(r);
    const int field = (a.SignExponent() & 0x7FFF) + r.Below(141) - 70;
    if (field < 1 || field > 0x7FFE)
        return RandomExtended(r);
    const std::uint16_t sign = r.Below(2) ? 0x8000 : 0;
    std::uint64_t s = Significand(r);
    if (r.Below(4) == 0)
        s = a.Significand();  // equal magnitudes: exact cancellation
    return TExtended::FromBits(static_cast<std::uint16_t>(sign | field), s);
}

constexpr int Pairs = 600000;  // four operations each

TEST(ExtendedAgainstX87, ArithmeticBitForBit) {
    Random r(1);
    int failures = 0;
    for (int i = 0; i < Pairs && failures < 10; ++i) {
        const TExtended a = RandomExtended(r), b = Partner(r, a);
        const long double ha = ToHardware(a), hb = ToHardware(b);
        struct {
            const char* op;
            TExtended got;
            long double want;
        } const results[] = {
            {"+", a + b, ha + hb},
            {"-", a - b, ha - hb},
            {"*", a * b, ha * hb},
            {"/", a / b, ha / hb},
        };
        for (const auto& result : results) {
            const auto same = Same(result.got, result.want);
            if (!same) {
                ADD_FAILURE() << Hex(a) << ' ' << result.op << ' ' << Hex(b) << ": " << same.message();
                ++failures;
            }
        }
    }
}

TEST(ExtendedAgainstX87, SquareRootBitForBit) {
    Random r(11);
    int failures = 0;
    for (int i = 0; i < Pairs && failures < 10; ++i) {
        TExtended a = RandomExtended(r);
        if (i % 3 == 0)  // exact squares and their neighbours, where rounding is closest
            a = [&] {
                const TExtended root = TExtended::FromBits(
                    static_cast<std::uint16_t>(16383 - 60 + r.Below(120)), Significand(r) & ~std::uint64_t{0xFFFFFFFF});
                const TExtended square = root * root;
                const std::uint64_t near = square.Significand() + static_cast<std::uint64_t>(r.Below(3)) - 1;
                return (near & Top) != 0 ? TExtended::FromBits(square.SignExponent(), near) : square;
            }();
        const auto same = Same(Sqrt(a), sqrtl(ToHardware(a)));
        if (!same) {
            ADD_FAILURE() << "sqrt " << Hex(a) << ": " << same.message();
            ++failures;
        }
    }
}

TEST(ExtendedAgainstX87, ComparisonsAgree) {
    Random r(2);
    for (int i = 0; i < Pairs / 4; ++i) {
        const TExtended a = RandomExtended(r), b = r.Below(8) ? Partner(r, a) : a;
        const long double ha = ToHardware(a), hb = ToHardware(b);
        ASSERT_EQ(a == b, ha == hb) << Hex(a) << " == " << Hex(b);
        ASSERT_EQ(a < b, ha < hb) << Hex(a) << " < " << Hex(b);
        ASSERT_EQ(a > b, ha > hb) << Hex(a) << " > " << Hex(b);
    }
}

TEST(ExtendedAgainstX87, ConversionsFromAndToDouble) {
    Random r(3);
    for (int i = 0; i < Pairs; ++i) {
        std::uint64_t bits = r.Next();
        if (r.Below(4) == 0)
            bits &= 0x800FFFFFFFFFFFFFu;  // a subnormal double
        double d;
        std::memcpy(&d, &bits, 8);
        ASSERT_TRUE(Same(TExtended(d), static_cast<long double>(d))) << bits;

        // Extended to double: every rounding, overflow and underflow.
        TExtended x = RandomExtended(r);
        if (r.Below(2)) {  // near and inside the double's subnormal range
            x = TExtended::FromBits(static_cast<std::uint16_t>((r.Below(2) ? 0x8000 : 0) |
                                                               (16383 - 1022 - r.Below(70))),
                                    Significand(r));
        } else if (r.Below(4) == 0) {  // near DBL_MAX
            x = TExtended::FromBits(static_cast<std::uint16_t>(16383 + 1023), ~std::uint64_t{0} - r.Below(4096));
        }
        const double got = x.ToDouble(), want = static_cast<double>(ToHardware(x));
        if (std::isnan(want)) {
            ASSERT_TRUE(std::isnan(got)) << Hex(x);
        } else {
            std::uint64_t gotBits, wantBits;
            std::memcpy(&gotBits, &got, 8);
            std::memcpy(&wantBits, &want, 8);
            ASSERT_EQ(gotBits, wantBits) << Hex(x);
        }
    }
}

// "0.<digits>e<exponent>" read by the C library, which rounds correctly,
// subnormals included, whatever locale another test has set.
long double HardwareRead(const std::string& digits, long exponent) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string text = "0." + digits + "e" + std::to_string(exponent);
    return strtold_l(text.c_str(), nullptr, c);
}

// The exact decimal of a long double (at most ~16,500 digits) as
// significant digits and the exponent of 0.d1d2... x 10^e.
void ExactDecimal(long double v, std::string& digits, long& exponent) {
    std::vector<char> buf(20000);
    std::snprintf(buf.data(), buf.size(), "%.17000Le", std::fabs(v));
    std::string s = buf.data();
    const std::size_t e = s.find('e');
    exponent = std::stol(s.substr(e + 1)) + 1;
    digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// a + b for two digit strings of 0.d x 10^e, exactly.
std::string AddDecimal(const std::string& a, long ea, const std::string& b, long eb, long& e) {
    e = std::max(ea, eb) + 1;
    const std::size_t length = std::max(e - ea + a.size(), e - eb + b.size());
    std::string sum(length, 0);
    auto add = [&](const std::string& d, long ed) {
        for (std::size_t i = 0; i < d.size(); ++i)
            sum[e - ed + i] += d[i] - '0';
    };
    add(a, ea);
    add(b, eb);
    for (std::size_t i = length; i-- > 1;)
        if (sum[i] >= 10) {
            sum[i] -= 10;
            ++sum[i - 1];
        }
    for (char& c : sum)
        c += '0';
    return sum;
}

TEST(ExtendedAgainstX87, DecimalToExtendedRoundsLikeTheCLibrary) {
    Random r(4);
    for (int i = 0; i < 100000; ++i) {
        std::string digits(1 + (r.Below(10) ? r.Below(25) : r.Below(1300)), '0');
        for (char& c : digits)
            c = static_cast<char>('0' + r.Below(10));
        long exponent;
        switch (r.Below(5)) {
        case 0: exponent = r.Below(9900) - 4960; break;                             // the whole range
        case 1: exponent = r.Below(2) ? 4925 + r.Below(10) : -4955 + r.Below(12); break;  // its ends
        case 2: exponent = static_cast<long>(digits.size()) + r.Below(61) - 30; break;  // short texts
        default: exponent = r.Below(700) - 350; break;                              // the double range
        }
        ASSERT_TRUE(Same(DecimalToExtended(false, digits, exponent), HardwareRead(digits, exponent)))
            << "0." << digits << "e" << exponent;
    }
}

TEST(ExtendedAgainstX87, DecimalTiesBetweenExtendedValues) {
    Random r(5);
    for (int i = 0; i < 8000; ++i) {
        // x and half its last unit, exactly, then a hair above and below.
        const TExtended x = TExtended::FromBits(static_cast<std::uint16_t>(16383 - 1100 + r.Below(2200)),
                                                Significand(r));
        const int exponent = (x.SignExponent() & 0x7FFF) - 16383;
        std::string xd, hd;
        long xe, he, te;
        ExactDecimal(ToHardware(x), xd, xe);
        ExactDecimal(std::ldexp(1.0L, exponent - 64), hd, he);
        const std::string tie = AddDecimal(xd, xe, hd, he, te);
        for (const std::string& digits : {tie, tie + "0000000001"}) {
            ASSERT_TRUE(Same(DecimalToExtended(false, digits, te), HardwareRead(digits, te)))
                << "0." << digits << "e" << te;
        }
        // Just under the tie: x's decimal plus a half unit less a little.
        std::string under = tie;
        std::size_t k = under.find_last_not_of('0');
        --under[k];
        under += "9999999999";
        ASSERT_TRUE(Same(DecimalToExtended(false, under, te), HardwareRead(under, te)))
            << "0." << under << "e" << te;
    }
}

// The 18 digits glibc prints, correctly rounded to nearest, ties to even.
std::string HardwareDigits18(long double v, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));
    const std::string s = buf;
    const std::size_t e = s.find('e');
    exponent = std::stoi(s.substr(e + 1)) + 1;
    return s.substr(0, 1) + s.substr(2, e - 2);
}

TEST(ExtendedAgainstX87, EighteenDigitsLikeTheCLibrary) {
    Random r(6);
    for (int i = 0; i < 100000; ++i) {
        TExtended x = RandomExtended(r);
        if (r.Below(3) == 0) {
            // An integer of 19 or 20 digits, exactly halfway at the 18th.
            std::uint64_t n = 1000000000000000000u + r.Next() % (~std::uint64_t{0} - 1000000000000000000u);
            n = n >= 10000000000000000000u ? n - n % 100 + 50 : n - n % 10 + 5;
            x = FromHardware(static_cast<long double>(n));
        }
        if (!x.IsFinite() || (i > 20000 && (x.SignExponent() & 0x7FFF) < 16383 - 2000))
            continue;  // the far tiny end is slow to print; a few thousand suffice
        const TDecimal18 d = ExtendedToDecimal18(x);
        if (x.IsZero()) {
            ASSERT_EQ(d.Count, 0);
            continue;
        }
        int exponent;
        const std::string want = HardwareDigits18(ToHardware(x), exponent);
        ASSERT_EQ(std::string(d.Digits, d.Count), want) << Hex(x);
        ASSERT_EQ(d.Exponent, exponent) << Hex(x);
        ASSERT_EQ(d.Negative, x.SignBit());
    }
}

}  // namespace

#endif
