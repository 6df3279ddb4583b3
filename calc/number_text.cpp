#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// ---------------------------------------------------------------- reading

// Significant digits kept from a field. Every halfway point between two
// long doubles in the range that can still reach a double has fewer than
// 1000 significant digits, so the first 1200 plus one sticky non-zero
// digit for whatever follows round exactly like the whole text.
constexpr int KeptDigits = 1200;

// Decimal exponents (of 0.d1d2... x 10^e) outside this window need no
// arithmetic: above it the value is beyond the double range, below it the
// value rounds to zero even through long double.
constexpr std::int64_t OverflowExponent = 310;
constexpr std::int64_t UnderflowExponent = -400;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// ---------------------------------------------------------------- writing

// A finite value as 0.d1d2...dCount x 10^Exp; Count 0 means zero.
struct TDecimal {
    char Digits[18];
    int Count = 0;
    int Exp = 0;
    bool Negative = false;
};

// The exact value correctly rounded to 18 significant digits.
TDecimal ToDecimal18(long double value) {
    TDecimal d;
    d.Negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    // "d.ddddddddddddddddde+XX": always 18 digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 17);
    const char* p = buf;
    d.Digits[d.Count++] = *p++;
    ++p;  // the point
    while (*p != 'e')
        d.Digits[d.Count++] = *p++;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    d.Exp = exponent + 1;
    return d;
}

// Rounds to `keep` significant digits, halves away from zero, and drops
// trailing zeros. `keep` may be zero or negative: the value then rounds to
// one unit of the digit above d1, or to zero.
void RoundHalfAway(TDecimal& d, int keep) {
    if (d.Count == 0 || keep >= d.Count) {
        // nothing to round
    } else if (keep < 0) {
        d.Count = 0;
    } else {
        const bool up = d.Digits[keep] >= '5';
        d.Count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.Digits[i] == '9')
                --i;
            if (i < 0) {  // carry into a new leading digit
                d.Digits[0] = '1';
                d.Count = 1;
                ++d.Exp;
            } else {
                ++d.Digits[i];
                d.Count = i + 1;
            }
        }
    }
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
}

void AppendInt(std::u16string& out, int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
}

// d1[,d2...]E[-]x; the caller has rounded and checked for zero.
std::u16string Scientific(const TDecimal& d, char16_t separator) {
    std::u16string out;
    if (d.Negative)
        out += u'-';
    out += static_cast<char16_t>(d.Digits[0]);
    if (d.Count > 1) {
        out += separator;
        out.append(d.Digits + 1, d.Digits + d.Count);
    }
    out += u'E';
    AppendInt(out, d.Exp - 1);
    return out;
}

}  // namespace

bool TryStrToFloat(std::u16string_view text, char16_t separator, double& value) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // value = 0.digits x 10^pointPos, leading zeros not kept.
    char digits[KeptDigits + 1];
    int count = 0;
    bool sticky = false;
    std::int64_t pointPos = 0;
    std::size_t consumed = 0;

    auto take = [&](char16_t c) {
        if (count < KeptDigits)
            digits[count++] = static_cast<char>(c);
        else if (c != u'0')
            sticky = true;
    };
    for (; i < n && IsDigit(text[i]); ++i, ++consumed) {
        if (count == 0 && text[i] == u'0')
            continue;
        take(text[i]);
        ++pointPos;
    }
    if (i < n && text[i] == separator) {
        ++i;
        ++consumed;
        for (; i < n && IsDigit(text[i]); ++i, ++consumed) {
            if (count == 0 && text[i] == u'0')
                --pointPos;
            else
                take(text[i]);
        }
    }
    if (consumed == 0)
        return false;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        while (i < n && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return false;

    const std::int64_t e = pointPos + exponent;
    if (count == 0 || e < UnderflowExponent) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    if (e > OverflowExponent)
        return false;

    if (sticky)
        digits[count++] = '1';
    // "0.<digits>e<e>" for the standard, locale-free reader.
    char buf[KeptDigits + 32];
    char* p = buf;
    *p++ = '0';
    *p++ = '.';
    for (int k = 0; k < count; ++k)
        *p++ = digits[k];
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, e).ptr;

    long double extended = 0;
    if (std::from_chars(buf, p, extended).ec != std::errc{})
        return false;
    const double stored = static_cast<double>(extended);
    if (std::isinf(stored))
        return false;
    value = negative ? -stored : stored;
    return true;
}

std::u16string FloatToStrGeneral(long double value, char16_t separator) {
    TDecimal d = ToDecimal18(value);
    RoundHalfAway(d, 15);
    if (d.Count == 0)
        return u"0";
    if (d.Exp < -3 || d.Exp > 15)
        return Scientific(d, separator);

    std::u16string out;
    if (d.Negative)
        out += u'-';
    if (d.Exp <= 0) {
        out += u'0';
        out += separator;
        out.append(static_cast<std::size_t>(-d.Exp), u'0');
        out.append(d.Digits, d.Digits + d.Count);
    } else if (d.Count <= d.Exp) {
        out.append(d.Digits, d.Digits + d.Count);
        out.append(static_cast<std::size_t>(d.Exp - d.Count), u'0');
    } else {
        out.append(d.Digits, d.Digits + d.Exp);
        out += separator;
        out.append(d.Digits + d.Exp, d.Digits + d.Count);
    }
    return out;
}

std::u16string FloatToStrFixed(long double value, char16_t separator) {
    TDecimal d = ToDecimal18(value);
    RoundHalfAway(d, std::min(d.Exp + 2, 9));
    if (d.Count == 0)
        return std::u16string(u"0") + separator + u"00";
    if (d.Exp > 9)
        return Scientific(d, separator);

    std::u16string out;
    if (d.Negative)
        out += u'-';
    // Digit k (0-based) of 0.d1d2... x 10^Exp, '0' past the kept ones.
    auto digit = [&](int k) -> char16_t {
        return k >= 0 && k < d.Count ? static_cast<char16_t>(d.Digits[k]) : u'0';
    };
    if (d.Exp <= 0)
        out += u'0';
    for (int k = 0; k < d.Exp; ++k)
        out += digit(k);
    out += separator;
    out += digit(d.Exp);
    out += digit(d.Exp + 1);
    return out;
}
