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

// Both writers take any extended value. Infinities and NaNs, which no pass
// produces, are written "INF", "-INF" and "NAN" in both forms.
// Both round twice, as the platform's writer did: the value's decimal
// expansion is first cut to 18 significant digits (correctly rounded),
// and those 18 digits are then rounded to the digits shown with halves
// away from zero. So a value just below a half that reads as the half at
// 18 digits rounds up: 0.1249999999999999999 (sixteen nines after the 4) is
// "0,125" at 18 digits, shown as "0,13" in the fixed form.

// General form: 15 significant digits (of the 18), trailing zeros dropped, positional
// for exponents -3..15 of 0.d1d2... x 10^e, scientific otherwise.
// With ',':  3.5 -> "3,5"   14 -> "14"   0.0001 -> "0,0001"
//            0.00001 -> "1E-5"   1e15 -> "1E15"   -0.0 -> "0"
std::u16string FloatToStrGeneral(TExtended value, char16_t separator);

// Fixed form: two decimals, at most nine significant digits (of the 18); ten or more
// integer digits switch to the scientific text of the general form.
// With ',':  3 -> "3,00"   4.2426 -> "4,24"   0.005 -> "0,01"
//            0.004 -> "0,00"   -0.001 -> "0,00"   1.5e9 -> "1,5E9"
//            12345678.987 -> "12345679,00"
std::u16string FloatToStrFixed(TExtended value, char16_t separator);

// A positive value with at least two significant digits: the fixed form
// down to 0,1, more decimals below. With ',':
//   1.5625 -> "1,56"   0.0048828125 -> "0,0049"   0.0999 -> "0,10"   0 -> "0,00"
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
