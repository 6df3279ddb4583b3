#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// ---------------------------------------------------------------- reading

// Significant digits kept from a field. Every halfway point between two
// extended values in the range that can still reach a double has fewer
// than 1000 significant digits, so the first 1200 plus one sticky non-zero
// digit for whatever follows round exactly like the whole text.
constexpr int KeptDigits = 1200;

// Decimal exponents (of 0.d1d2... x 10^e) outside this window need no
// arithmetic on the way to a double: above it the value is beyond the
// double range, below it the value rounds to zero even through extended.
constexpr std::int64_t OverflowExponent = 310;
constexpr std::int64_t UnderflowExponent = -400;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A field's number as the text gives it: (Negative ? -1 : 1) x
// 0.Digits x 10^Exponent, leading zeros dropped, Count 0 for zero.
struct TFieldNumber {
    char Digits[KeptDigits + 1];
    int Count = 0;
    std::int64_t Exponent = 0;
    bool Negative = false;
};

// The field grammar; false for any text it does not accept. Linear in the
// text's length. With `anyExponent` the exponent takes all its digits, so
// that a diagnosis can tell a long exponent from other extra characters.
bool ParseField(std::u16string_view text, char16_t separator, TFieldNumber& number,
                bool anyExponent = false) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number.Negative = text[i++] == u'-';

    bool sticky = false;
    std::int64_t pointPos = 0;
    std::size_t consumed = 0;
    auto take = [&](char16_t c) {
        if (number.Count < KeptDigits)
            number.Digits[number.Count++] = static_cast<char>(c);
        else if (c != u'0')
            sticky = true;
    };
    for (; i < n && IsDigit(text[i]); ++i, ++consumed) {
        if (number.Count == 0 && text[i] == u'0')
            continue;
        take(text[i]);
        ++pointPos;
    }
    if (i < n && text[i] == separator) {
        ++i;
        ++consumed;
        for (; i < n && IsDigit(text[i]); ++i, ++consumed) {
            if (number.Count == 0 && text[i] == u'0')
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
        for (; i < n && IsDigit(text[i]) && (exponent < 500 || anyExponent); ++i)
            if (exponent < 500)
                exponent = exponent * 10 + (text[i] - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return false;

    if (sticky)
        number.Digits[number.Count++] = '1';
    number.Exponent = pointPos + exponent;
    return true;
}

TExtended ToExtended(const TFieldNumber& number) {
    return DecimalToExtended(number.Negative, std::string_view(number.Digits, number.Count),
                             number.Exponent);
}

// ---------------------------------------------------------------- writing

// Rounds to `keep` significant digits, halves away from zero, and drops
// trailing zeros. `keep` may be zero or negative: the value then rounds to
// one unit of the digit above d1, or to zero.
void RoundHalfAway(TDecimal18& d, int keep) {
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
                ++d.Exponent;
            } else {
                ++d.Digits[i];
                d.Count = i + 1;
            }
        }
    }
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
        --d.Count;
}

// "INF", "-INF" or "NAN" for a value that is not finite.
std::u16string NonFinite(TExtended value) {
    if (value.IsNaN())
        return u"NAN";
    return value.SignBit() ? u"-INF" : u"INF";
}

void AppendInt(std::u16string& out, int n) {
    if (n < 0)
        out += u'-';
    AppendWhole(out, static_cast<unsigned long long>(n < 0 ? -static_cast<long long>(n) : n));
}

// d1[,d2...]E[-]x, or with `letter` for E; without E0 where `bareZero`.
// The caller has rounded and checked for zero.
void AppendScientific(std::u16string& out, const TDecimal18& d, char16_t separator, char16_t letter = u'E',
                      bool bareZero = false) {
    if (d.Negative)
        out += u'-';
    out += static_cast<char16_t>(d.Digits[0]);
    if (d.Count > 1) {
        out += separator;
        out.append(d.Digits + 1, d.Digits + d.Count);
    }
    if (bareZero && d.Exponent == 1)
        return;
    out += letter;
    AppendInt(out, d.Exponent - 1);
}

// 0.d1d2... x 10^Exponent written out, with at least `decimals` decimals
// (zeros past the digits); the caller has checked for zero.
void AppendPositional(std::u16string& out, const TDecimal18& d, char16_t separator, int decimals) {
    if (d.Negative)
        out += u'-';
    // Digit k (0-based) of 0.d1d2... x 10^Exp, '0' past the kept ones.
    auto digit = [&](int k) -> char16_t {
        return k >= 0 && k < d.Count ? static_cast<char16_t>(d.Digits[k]) : u'0';
    };
    if (d.Exponent <= 0)
        out += u'0';
    for (int k = 0; k < d.Exponent; ++k)
        out += digit(k);
    const int shown = std::max(decimals, d.Count - d.Exponent);
    if (shown <= 0)
        return;
    out += separator;
    for (int k = d.Exponent; k < d.Exponent + shown; ++k)
        out += digit(k);
}

}  // namespace

bool TryStrToFloat(std::u16string_view text, char16_t separator, double& value) {
    TFieldNumber number;
    if (!ParseField(text, separator, number))
        return false;
    if (number.Count == 0 || number.Exponent < UnderflowExponent) {
        value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    if (number.Exponent > OverflowExponent)
        return false;
    const double stored = ToExtended(number).ToDouble();
    if (std::isinf(stored))
        return false;
    value = stored;
    return true;
}

bool TryStrToExtended(std::u16string_view text, char16_t separator, TExtended& value) {
    TFieldNumber number;
    if (!ParseField(text, separator, number))
        return false;
    const TExtended extended = ToExtended(number);
    if (!extended.IsFinite())
        return false;
    value = extended;
    return true;
}

std::u16string DecimalText(TExtended value, TDecimalForm form, char16_t separator, int decimals, int shift) {
    if (!value.IsFinite())
        return NonFinite(value);
    TDecimal18 d = ExtendedToDecimal18(value);
    std::u16string out;
    switch (form) {
    case TDecimalForm::General:
        RoundHalfAway(d, 15);
        if (d.Count == 0)
            return u"0";
        if (d.Exponent < -3 || d.Exponent > 15)
            AppendScientific(out, d, separator);
        else
            AppendPositional(out, d, separator, 0);
        return out;
    case TDecimalForm::Fixed:
        RoundHalfAway(d, std::min(d.Exponent + 2, 9));
        if (d.Count == 0)
            return std::u16string(u"0") + separator + u"00";
        if (d.Exponent > 9)
            AppendScientific(out, d, separator);
        else
            AppendPositional(out, d, separator, 2);
        return out;
    case TDecimalForm::Significant:
        // Below 0,1 (0.0d... x 10^0 and less): two significant digits, and
        // as many decimals as they need; 0,0999 rounds to 0,10.
        if (d.Count == 0 || d.Exponent >= 0 || d.Negative)
            return DecimalText(value, TDecimalForm::Fixed, separator);
        // Below 0,0001, as the general form, in the scientific text.
        RoundHalfAway(d, 2);
        if (d.Exponent < -3)
            AppendScientific(out, d, separator);
        else
            AppendPositional(out, d, separator, 2 - d.Exponent);
        return out;
    case TDecimalForm::Decimals:
    case TDecimalForm::DecimalsDown:
        if (form == TDecimalForm::DecimalsDown) {
            RoundHalfAway(d, 15);
            d.Count = std::clamp(d.Exponent + decimals, 0, d.Count);
            while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
                --d.Count;
        } else {
            RoundHalfAway(d, d.Exponent + decimals);
        }
        if (d.Count == 0)
            return u"0";
        d.Exponent += shift;
        AppendPositional(out, d, separator, 0);
        return out;
    case TDecimalForm::AllDigits:
        while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
            --d.Count;
        if (d.Count == 0)
            return u"0";
        AppendScientific(out, d, separator, u'e', true);
        return out;
    }
    return out;
}

void AppendWhole(std::u16string& out, unsigned long long n) {
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n);
    while (count)
        out += digits[--count];
}

std::u16string FloatToStrGeneral(TExtended value, char16_t separator) {
    return DecimalText(value, TDecimalForm::General, separator);
}

std::u16string FloatToStrFixed(TExtended value, char16_t separator) {
    return DecimalText(value, TDecimalForm::Fixed, separator);
}

std::u16string SignificantText(TExtended value, char16_t separator) {
    return DecimalText(value, TDecimalForm::Significant, separator);
}

namespace {

// The full stop or comma that stands where the separator should, if the
// text reads with it as the separator and has nothing else wrong; else 0.
char16_t SeparatorStandIn(std::u16string_view text, char16_t separator) {
    for (const char16_t other : {u'.', u','}) {
        if (other == separator || text.find(other) == std::u16string_view::npos)
            continue;
        std::u16string swapped(text);
        std::replace(swapped.begin(), swapped.end(), other, separator);
        TFieldNumber number;
        if (ParseField(swapped, separator, number, true))
            return other;
    }
    return 0;
}

}  // namespace

std::u16string TrimBlanks(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

TTextFault DiagnoseFieldText(std::u16string_view text, char16_t separator) {
    double value = 0;
    if (TryStrToFloat(text, separator, value))
        return TTextFault::None;
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return TTextFault::Empty;
    if (first == text.find_last_not_of(u' ') && (text[first] == u'+' || text[first] == u'-'))
        return TTextFault::SignWithoutDigits;
    TFieldNumber number;
    if (ParseField(text, separator, number, true))
        return TTextFault::OutOfRange;  // the grammar holds; the value does not fit
    if (SeparatorStandIn(text, separator))
        return TTextFault::WrongSeparator;
    return TTextFault::ExtraCharacters;
}

std::u16string TextFaultReason(std::u16string_view text, char16_t separator) {
    switch (DiagnoseFieldText(text, separator)) {
    case TTextFault::None:
        return {};
    case TTextFault::Empty:
        return u"поле пустое";
    case TTextFault::SignWithoutDigits:
        return u"знак без цифр";
    case TTextFault::OutOfRange:
        return u"число вне допустимого диапазона";
    case TTextFault::WrongSeparator:
        return std::u16string(u"«") + SeparatorStandIn(text, separator) +
               u"» вместо десятичного разделителя «" + separator + u"»";
    case TTextFault::ExtraCharacters:
        break;
    }
    return u"лишние знаки";
}
