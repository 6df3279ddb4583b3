#pragma once

#include <string>
#include <string_view>

#include "calc/number/extended.h"

// Number texts of the calculator, in both directions. The decimal
// separator is always a parameter: nothing here reads the C locale.

// Reads a field text. Accepted, left to right: blanks (U+0020 only), an
// optional sign, digits, optionally the separator and digits (at least one
// digit or the separator in all), optionally "E"/"e" with an optional sign
// and digits (taken while the exponent is below 500), blanks, the end.
// The exact value is rounded to the extended type, then to double: the two
// roundings the x87 makes. Returns false (and leaves `value` alone) for any
// other text and for a value beyond the double range; a value below it
// becomes 0 or a subnormal.
// With ',' as the separator:
//   " 24 " -> 24      "3,5" -> 3.5     "," -> 0      "5," -> 5
//   "1e3"  -> 1000    "1e"  -> 1       "-0,5e-1" -> -0.05
//   ""  " "  "-"  "2 4"  "1.8"  "1,2,3"  "1e400"  "1e5000" -> false
bool TryStrToFloat(std::u16string_view text, char16_t separator, double& value);

// The same grammar, rounded once, to the nearest extended value. False for
// a value beyond the extended range (about 1.19e4932); one below it becomes
// 0 or a subnormal. The first 1200 significant digits and whether any
// non-zero digit follows decide the result, which is therefore exact down
// to about 1e-400, where halfway points need more digits.
//   "1,000000000000005" -> FromBits(0x3FFF, 0x800000000000B425)
//   "1e4000" -> 1e4000 (rounded)     "1e5000" -> false
bool TryStrToExtended(std::u16string_view text, char16_t separator, TExtended& value);

// One decimal writer, with a form for each kind of number text. It takes
// any extended value. Infinities and NaNs, which no pass produces, are
// written "INF", "-INF" and "NAN" in every form.
// Every form rounds twice, as the platform's writer did: the value's
// decimal expansion is first cut to 18 significant digits (correctly
// rounded), and those 18 digits are then rounded to the digits shown with
// halves away from zero. So a value just below a half that reads as the
// half at 18 digits rounds up: 0.1249999999999999999 (sixteen nines after
// the 4) is "0,125" at 18 digits, shown as "0,13" in the fixed form.
enum class TDecimalForm {
    // 15 significant digits, trailing zeros dropped, positional for
    // exponents -3..15 of 0.d1d2... x 10^e, scientific ("1E-5") otherwise.
    General,
    // Two decimals, at most nine significant digits; ten or more integer
    // digits switch to the scientific text of the general form.
    Fixed,
    // At least two significant digits: the fixed form down to 0,1, more
    // decimals below, and below 0,0001 (as the general form) the
    // scientific text with two. Meant for values of at least zero.
    Significant,
    // At most `decimals` decimals, trailing zeros dropped, never scientific,
    // "0" for what rounds to zero (no sign).
    Decimals,
    // The same, but cut towards zero, after a first rounding to 15
    // significant digits (so that the double nearest 7.84 is cut to 7.84,
    // not to 7.839999).
    DecimalsDown,
    // All 18 digits, trailing zeros dropped, d.ddd with "e" and the
    // exponent unless it is 0; what JSON reads back as the same double.
    AllDigits,
};
// `decimals` and `shift` are for Decimals and DecimalsDown only: at most
// that many decimals, and the rounded value times 10^shift.
// With ',' unless said:
//   General:      3.5 -> "3,5"   0.0001 -> "0,0001"   0.00001 -> "1E-5"   1e15 -> "1E15"   -0.0 -> "0"
//   Fixed:        3 -> "3,00"   0.005 -> "0,01"   -0.001 -> "0,00"   1.5e9 -> "1,5E9"
//   Significant:  1.5625 -> "1,56"   0.0048828125 -> "0,0049"   0.0999 -> "0,10"   3.125e-303 -> "3,1E-303"
//   Decimals, '.', 6:        629.92125984 -> "629.92126"   -0.0000001 -> "0"
//   DecimalsDown, '.', 2:    7.84 -> "7.84"   7.849 -> "7.84"
//   Decimals, '.', 2, 3:     2.828427 -> "2830" (A to two decimals, as mA)
//   AllDigits, '.':          0.1 -> "1.00000000000000006e-1"   -2.5 -> "-2.5"   1e-7 -> "9.99999999999999955e-8"
std::u16string DecimalText(TExtended value, TDecimalForm form, char16_t separator, int decimals = 0, int shift = 0);

// A whole number's digits, appended to `out`: the quick writer of counts,
// which the Decimals form at 0 decimals gives too.   0 -> "0"   1066 -> "1066"
void AppendWhole(std::u16string& out, unsigned long long n);

// The general form with `separator`.
//   3.5 -> "3,5"   14 -> "14"   0.0001 -> "0,0001"   0.00001 -> "1E-5"
std::u16string FloatToStrGeneral(TExtended value, char16_t separator);

// The fixed form with `separator`.
//   3 -> "3,00"   4.2426 -> "4,24"   0.004 -> "0,00"   12345678.987 -> "12345679,00"
std::u16string FloatToStrFixed(TExtended value, char16_t separator);

// The significant form with `separator`.
//   1.5625 -> "1,56"   0.0048828125 -> "0,0049"   0.00012 -> "0,00012"   0 -> "0,00"
std::u16string SignificantText(TExtended value, char16_t separator);

// The text without the blanks (U+0020, the only ones a field skips) at its
// ends.   "  24 " -> "24"    "   " -> ""
std::u16string TrimBlanks(std::u16string_view text);

// Why TryStrToFloat does not read a text; None when it does. In this
// order: Empty (nothing but blanks), SignWithoutDigits (a lone "+" or
// "-"), OutOfRange (the grammar holds, but the value is beyond the double
// range or the exponent has digits over), WrongSeparator (it would read
// with the full stop or comma in it as the separator), ExtraCharacters.
// With ',':
//   "3,5" -> None    "" "  " -> Empty    " - " -> SignWithoutDigits
//   "1e400" "1e-5000" -> OutOfRange    "1.8" "-0.5e3" -> WrongSeparator
//   "2 4" "1,2,3" "abc" -> ExtraCharacters
enum class TTextFault { None, Empty, SignWithoutDigits, OutOfRange, WrongSeparator, ExtraCharacters };
TTextFault DiagnoseFieldText(std::u16string_view text, char16_t separator);

// The diagnosis in the window's words, "" for a readable text. With ',':
//   "" -> "поле пустое"    "-" -> "знак без цифр"
//   "1e400" -> "число вне допустимого диапазона"
//   "1.8" -> "«.» вместо десятичного разделителя «,»"    "2 4" -> "лишние знаки"
std::u16string TextFaultReason(std::u16string_view text, char16_t separator);
