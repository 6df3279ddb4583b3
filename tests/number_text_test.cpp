/*
 * Checks the conversions between field text and numbers in both directions: reading to double and
 * to extended precision, naming the reason a text is refused, and writing the general, fixed and
 * other decimal forms. The tests are mostly tables whose rows pass through a few helpers: one
 * turns a refused read into an empty optional, one parses decimal text into an extended value for
 * the writers, one brings UTF-16 results back to plain characters. Because the extended inputs of
 * the writer tables come from the reader, a fault in reading can also show up as a failed writer
 * row. A comma is the usual separator, and an uncommon one is passed where a hard-coded character
 * would otherwise go unnoticed. The tests share no changing state, so their order does not matter.
 */
#include "calc/number/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr char16_t Comma = u',';
// ARABIC DECIMAL SEPARATOR: a hard-coded comma or full stop shows at once.
constexpr char16_t Momayyez = u'\u066B';

// Starts from a marker value that no row expects, so each refusal read through this helper also
// proves that the output argument was left untouched.
std::optional<double> Read(std::u16string_view text, char16_t separator = Comma) {
    double value = -12345;
    if (TryStrToFloat(text, separator, value))
        return value;
    EXPECT_EQ(value, -12345) << "a rejected text must leave the value alone";
    return std::nullopt;
}

// Widens character by character, which is right for ASCII only; other bytes would not be decoded
// as UTF-8.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A decimal with a full stop, rounded once to extended precision.
TExtended Extended(const std::string& text) {
    TExtended value;
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A literal that
    // fails to read is reported with its text and the test goes on with whatever the value holds.
    EXPECT_TRUE(TryStrToExtended(Utf16(text), u'.', value)) << text;
    return value;
}

// Anything outside ASCII becomes '?', which no expected text contains, so a stray character makes
// the comparison fail instead of being lost in the narrowing.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST(TryStrToFloat, AcceptsTheFieldGrammar) {
    struct Row {
        const char* name;
        std::u16string text;
        double value;
    };
    // The expected doubles are exact, so these rows check rounding as well as grammar. Half the
    // smallest subnormal is about 2.47e-324, hence 2e-324 reads as 0. A one with 5000 zeros and
    // e-4999 is 10^5000 * 10^-4999 = 10: neither the digit count nor the exponent may be judged
    // out of range on its own.
    const Row rows[] = {
        {"integer", u"24", 24},
        {"blanks around", u"  24  ", 24},
        {"plus sign", u"+24", 24},
        {"minus sign", u"-24", -24},
        {"decimal", u"3,5", 3.5},
        {"separator without decimals", u"5,", 5},
        {"separator without integer", u",5", 0.5},
        {"lone separator is zero", u",", 0},
        {"leading zeros", u"000000000000000000000000001,50", 1.5},
        {"exponent", u"1e3", 1000},
        {"capital exponent with sign", u"25E-1", 2.5},
        {"exponent without digits", u"1e", 1},
        {"exponent with only a sign", u"1e+", 1},
        {"everything", u" -0,5e-1 ", -0.05},
        {"exponent with leading zeros", u"1e0000000000000002", 100},
        {"largest double", u"1,7976931348623157e308", DBL_MAX},
        {"just under the overflow halfway", u"1,7976931348623158e308", DBL_MAX},
        {"smallest subnormal", u"4,9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"below half the smallest subnormal", u"2e-324", 0},
        {"far below the double range", u"1e-400", 0},
        {"exponent 4999 on zero", u"0e4999", 0},
        {"exponent stops at 500", u"1e-500", 0},
        {"digits beyond the mantissa reach", u"1" + std::u16string(5000, u'0') + u"e-4999", 10},
        {"long zero tail", u"0," + std::u16string(32000, u'0') + u"1", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto value = Read(row.text);
        // Must be an ASSERT, because the next line dereferences the optional. It ends the whole
        // test, so rows after a refused one are not run.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, row.value);
    }
}

TEST(TryStrToFloat, NegativeZeroKeepsItsSign) {
    // -0.0 compares equal to 0.0, so an equality check would miss a lost sign. The second text
    // underflows to zero and must keep its minus too.
    EXPECT_TRUE(std::signbit(Read(u"-0").value()));
    EXPECT_TRUE(std::signbit(Read(u"-1e-999").value()));
}

// Every rejected text, with why it is not read.
TEST(TryStrToFloat, RejectsEverythingElseAndSaysWhy) {
    using F = TTextFault;
    struct Row {
        const char* name;
        std::u16string text;
        TTextFault fault;
    };
    // WrongSeparator is kept for texts with one misplaced separator that would otherwise read,
    // such as 1.8; with two full stops the fault is ExtraCharacters. Exponent length counts even
    // for zero: 0e4999 is read, 0e49999 is OutOfRange. The row with a nul passes its length of 3,
    // since a string built from the literal alone would end at the nul.
    const Row rows[] = {
        {"empty", u"", F::Empty},
        {"blanks only", u"   ", F::Empty},
        {"lone sign", u"-", F::SignWithoutDigits},
        {"lone plus between blanks", u" + ", F::SignWithoutDigits},
        {"sign then blank", u"- 24", F::ExtraCharacters},
        {"two signs", u"++1", F::ExtraCharacters},
        {"blank inside", u"2 4", F::ExtraCharacters},
        {"full stop where the separator is a comma", u"1.8", F::WrongSeparator},
        {"full stop in a signed exponent form", u"-0.5e3", F::WrongSeparator},
        {"two separators", u"1,2,3", F::ExtraCharacters},
        {"two full stops", u"1.2.3", F::ExtraCharacters},
        {"thousands separator", u"1 000", F::ExtraCharacters},
        {"tab is not a blank", u"24\t", F::ExtraCharacters},
        {"leading tab", u"\t24", F::ExtraCharacters},
        {"no-break space", u"24\u00A0", F::ExtraCharacters},
        {"exponent alone", u"e3", F::ExtraCharacters},
        {"blank before exponent", u"1 e3", F::ExtraCharacters},
        {"two exponent signs", u"1e+-2", F::ExtraCharacters},
        {"letter after", u"24a", F::ExtraCharacters},
        {"arabic-indic digits", u"\u0662\u0664", F::ExtraCharacters},
        {"fullwidth digits", u"\uFF12\uFF14", F::ExtraCharacters},
        {"lone surrogate", std::u16string(1, char16_t(0xD800)), F::ExtraCharacters},
        {"beyond the double range", u"1e400", F::OutOfRange},
        {"over the overflow halfway", u"1,7976931348623159e308", F::OutOfRange},
        {"exponent 4999", u"1e4999", F::OutOfRange},
        {"exponent digits left over", u"0e49999", F::OutOfRange},
        {"exponent digits left over after 500", u"1e-5000", F::OutOfRange},
        {"nul inside", std::u16string(u"24\0", 3), F::ExtraCharacters},
        {"32767 nines", std::u16string(32767, u'9'), F::OutOfRange},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(Read(row.text).has_value());
        // The diagnosis is a separate call from the read, so both are checked on the same text: a
        // refusal must come with its fault and with a reason that is not empty.
        EXPECT_EQ(DiagnoseFieldText(row.text, Comma), row.fault);
        EXPECT_FALSE(TextFaultReason(row.text, Comma).empty());
    }
    // The opposite direction, on texts that look doubtful but are read: a lone separator, a signed
    // zero between blanks and an underflow to zero must not be given a fault.
    for (const char16_t* text : {u"3,5", u",", u" -0 ", u"1e-400"})
        EXPECT_EQ(DiagnoseFieldText(text, Comma), F::None);
}

TEST(TrimBlanks, OnlyTheBlanksAFieldSkips) {
    EXPECT_EQ(TrimBlanks(u"  24 "), u"24");
    // A text of blanks alone trims to nothing, without running past either end.
    EXPECT_EQ(TrimBlanks(u"   "), u"");
    EXPECT_EQ(TrimBlanks(u"\t2 4\t"), u"\t2 4\t");  // a tab is no blank here
}

TEST(TextFaultReason, NamesTheCharactersInTheirPlace) {
    // A readable text gives an empty reason, so emptiness can stand for "no fault". The other
    // texts are compared word for word, and a change of wording has to be made here as well.
    EXPECT_EQ(TextFaultReason(u"3,5", Comma), u"");
    EXPECT_EQ(TextFaultReason(u"", Comma), u"поле пустое");
    EXPECT_EQ(TextFaultReason(u"-", Comma), u"знак без цифр");
    EXPECT_EQ(TextFaultReason(u"1e400", Comma), u"число вне допустимого диапазона");
    EXPECT_EQ(TextFaultReason(u"2 4", Comma), u"лишние знаки");
    EXPECT_EQ(TextFaultReason(u"1.8", Comma), u"«.» вместо десятичного разделителя «,»");
    EXPECT_EQ(TextFaultReason(u"1,8", u'.'), u"«,» вместо десятичного разделителя «.»");
    // Either stands in for an unusual separator.
    EXPECT_EQ(TextFaultReason(u"1,8", Momayyez), u"«,» вместо десятичного разделителя «\u066B»");
    EXPECT_EQ(TextFaultReason(u"1.8", Momayyez), u"«.» вместо десятичного разделителя «\u066B»");
}

TEST(TryStrToFloat, SeparatorIsAParameter) {
    // The separator passed in replaces the comma and the full stop rather than joining them: each
    // of the two is refused as soon as another separator is in force.
    EXPECT_EQ(Read(u"3\u066B5", Momayyez), 3.5);
    EXPECT_EQ(Read(u"\u066B", Momayyez), 0);
    EXPECT_FALSE(Read(u"3,5", Momayyez).has_value());
    EXPECT_FALSE(Read(u"3.5", Momayyez).has_value());
    EXPECT_EQ(Read(u"3.5", u'.'), 3.5);
    EXPECT_FALSE(Read(u"3,5", u'.').has_value());
}

// Reading rounds twice, to the 64-bit significand of extended precision and then to the 53 bits of
// a double, with ties going to even both times. The cases are picked where this differs from a
// single rounding, or where a far digit decides, so a direct conversion to double would fail here.
TEST(TryStrToFloat, RoundsTheExactValueThroughExtended) {
    {
        // 1 + 2^-53 + 2^-64: a tie between two long doubles, which goes to
        // the even one, 1 + 2^-53, itself a tie between doubles: 1.
        const std::u16string tie = u"1,0000000000000001110765125711399292640635394491255283355712890625";
        EXPECT_EQ(Read(tie), 1.0);
        // The same plus a digit far past the kept ones: now above the long
        // double tie, so 1 + 2^-53 + 2^-63, and above the double tie.
        const double up = Read(tie + std::u16string(3000, u'0') + u"1").value();
        // 1 + DBL_EPSILON is 1 + 2^-52, the next double above 1. The digit 3000 zeros further on
        // must still count, or the result would fall back to 1.
        EXPECT_EQ(up, 1.0 + DBL_EPSILON);
        // 1 + 2^-53 plus a tiny tail: a direct rounding to double would go
        // up, the long double in between lands on the tie and goes even.
        EXPECT_EQ(Read(u"1,00000000000000011102230246251565404236316680908203125000000001"), 1.0);
    }
}

TEST(FloatToStrGeneral, PositionalAndScientificForms) {
    struct Row {
        const char* name;
        const char* value;  // read at extended precision
        const char* text;
    };
    // Fifteen significant digits are kept and trailing zeros dropped. The layout is chosen after
    // rounding: 999999999999999.5 becomes 10^15, which needs a sixteenth digit, so it is written
    // 1E15. Values are held as text because a double would already have rounded them, and could
    // not hold 1e600 at all.
    const Row rows[] = {
        {"decimal", "3.5", "3,5"},
        {"integer", "14", "14"},
        {"zero", "0", "0"},
        {"negative zero", "-0", "0"},
        {"negative", "-0.25", "-0,25"},
        {"smallest positional", "0.0001", "0,0001"},
        {"first scientific below", "0.00001", "1E-5"},
        {"leading zeros kept", "0.00012345", "0,00012345"},
        {"fifteen integer digits", "999999999999999", "999999999999999"},
        {"first scientific above", "1e15", "1E15"},
        {"carry into a sixteenth digit", "999999999999999.5", "1E15"},
        {"fifteen significant digits", "123456789012345.67", "123456789012346"},
        {"halves away from zero", "1.000000000000005", "1,00000000000001"},
        {"halves away below zero", "-1.000000000000005", "-1,00000000000001"},
        {"just under a half stays", "1.0000000000000049", "1"},
        {"scientific with decimals", "1.5e20", "1,5E20"},
        {"negative exponent", "-2.5e-7", "-2,5E-7"},
        {"tiny", "1.23456789012345678e-300", "1,23456789012346E-300"},
        {"beyond the double range", "1e600", "1E600"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Narrow(FloatToStrGeneral(Extended(row.value), Comma)), row.text);
    }
}

TEST(FloatToStrFixed, TwoDecimalsAndTheNineDigitSwitch) {
    struct Row {
        const char* name;
        const char* value;  // read at extended precision
        const char* text;
    };
    // At most nine significant digits survive, and the two decimals are then filled with zeros.
    // 10000000.126 has eight integer digits, so one decimal is left: 10000000.1, written
    // 10000000,10. 12345678.987 becomes 12345679.0 at nine digits, written 12345679,00.
    // 999999999.995 carries to ten integer digits and so switches to 1E9. A value that rounds to
    // zero loses its minus.
    const Row rows[] = {
        {"integer", "3", "3,00"},
        {"zero", "0", "0,00"},
        {"negative zero", "-0", "0,00"},
        {"rounded down", "4.2426", "4,24"},
        {"half a cent rounds up", "0.005", "0,01"},
        {"under half a cent", "0.004", "0,00"},
        {"rounds to zero without a sign", "-0.004", "0,00"},
        {"negative half a cent", "-0.005", "-0,01"},
        {"halves away, not to even", "0.125", "0,13"},
        {"first digit rounds up", "0.0096", "0,01"},
        {"far under a cent", "0.0005", "0,00"},
        {"carry into the integer", "99.996", "100,00"},
        {"carry into a second integer digit", "9.995", "10,00"},
        {"negative", "-1234.5", "-1234,50"},
        {"seven integer digits", "1234567.891", "1234567,89"},
        {"eight integer digits keep one decimal", "10000000.126", "10000000,10"},
        {"nine integer digits keep none", "12345678.987", "12345679,00"},
        {"nine digits exactly", "999999999.4", "999999999,00"},
        {"carry into a tenth digit", "999999999.995", "1E9"},
        {"ten integer digits", "1.5e9", "1,5E9"},
        {"nine significant digits in scientific", "12345678912", "1,23456789E10"},
        {"huge", "-1e300", "-1E300"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Narrow(FloatToStrFixed(Extended(row.value), Comma)), row.text);
    }
}

TEST(NumberTexts, EveryExtendedValueHasAText) {
    struct Row {
        const char* name;
        TExtended value;
        const char* general;
        const char* fixed;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // FromBits takes the sign and exponent word, then the significand: 0x7FFE with all bits set is
    // the largest finite value, 0x8000 with 1 the negative subnormal nearest zero. The fixed form
    // rounds the largest to nine digits, 1,18973150, and drops the last zero. Both NaN rows expect
    // one text, so the sign of a NaN must not show.
    const Row rows[] = {
        {"infinity", TExtended(inf), "INF", "INF"},
        {"minus infinity", TExtended(-inf), "-INF", "-INF"},
        {"NaN", TExtended(0.0) / TExtended(0.0), "NAN", "NAN"},
        {"NaN with the sign clear", -(TExtended(0.0) / TExtended(0.0)), "NAN", "NAN"},
        {"largest extended", TExtended::FromBits(0x7FFE, ~0ull), "1,18973149535723E4932",
         "1,1897315E4932"},
        {"smallest subnormal", TExtended::FromBits(0x8000, 1), "-3,64519953188247E-4951", "0,00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Narrow(FloatToStrGeneral(row.value, Comma)), row.general);
        EXPECT_EQ(Narrow(FloatToStrFixed(row.value, Comma)), row.fixed);
    }
}

TEST(TryStrToExtended, ReadsTheWholeExtendedRange) {
    TExtended value = 7.0;
    EXPECT_TRUE(TryStrToExtended(u"1,18973149535723176502e4932", Comma, value));
    // Compared with the bit pattern, not with another parsed text, so the reader is not checked
    // against itself.
    EXPECT_EQ(value, TExtended::FromBits(0x7FFE, ~0ull));
    EXPECT_TRUE(TryStrToExtended(u"3,6451995318824746025e-4951", Comma, value));
    EXPECT_EQ(value, TExtended::FromBits(0, 1));
    EXPECT_TRUE(TryStrToExtended(u"-1e-4999", Comma, value));
    EXPECT_TRUE(value.IsZero() && value.SignBit());

    // The reads above have overwritten the value, so it is set again before the refusals; the last
    // check then covers both of them.
    value = 7.0;
    EXPECT_FALSE(TryStrToExtended(u"1,2e4932", Comma, value));  // past the largest, after rounding
    EXPECT_FALSE(TryStrToExtended(u"1.5", Comma, value));
    EXPECT_EQ(value, TExtended(7.0)) << "a rejected text must leave the value alone";
}

TEST(NumberTexts, WriteTheSeparatorPassedIn) {
    // Each writer is tried with a positional and a scientific text, because a fixed character
    // could hide in either layout.
    EXPECT_EQ(FloatToStrGeneral(3.5, Momayyez), u"3\u066B5");
    EXPECT_EQ(FloatToStrGeneral(1.5e20, Momayyez), u"1\u066B5E20");
    EXPECT_EQ(FloatToStrFixed(3, Momayyez), u"3\u066B00");
    EXPECT_EQ(FloatToStrFixed(1.5e9, Momayyez), u"1\u066B5E9");
    EXPECT_EQ(FloatToStrFixed(0, u'.'), u"0.00");
}

TEST(NumberTexts, WrittenTextsReadBack) {
    for (double v : {3.5, 0.0001, 123456.789, 1e-300, 1e300, -2.5e-7}) {
        SCOPED_TRACE(v);
        const auto back = Read(FloatToStrGeneral(v, Momayyez), Momayyez);
        ASSERT_TRUE(back.has_value());
        // Fifteen digits do not restore every double. Rounding to them is off by at most 5e-15 of
        // the value, so a relative limit of 1e-14 leaves room; an absolute one could not serve
        // both 1e-300 and 1e300.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}

}  // namespace

namespace {

// The two roundings: to 18 digits, then to the digits shown, halves away
// from zero; a value just under a half that is the half at 18 digits rounds up.
TEST(NumberTexts, RoundTwiceAsThePlatformDid) {
    // At 18 digits the first value becomes 0.125, a half at two decimals, which goes up to 0,13.
    // The second is still below the half after that step and goes to 0,12.
    EXPECT_EQ(FloatToStrFixed(Extended("0.1249999999999999999"), Comma), u"0,13");
    EXPECT_EQ(FloatToStrFixed(Extended("0.12499999999999999"), Comma), u"0,12");
}

}  // namespace

namespace {

// Every form of the one writer, on the values where the forms part:
// rounding at their digits, carries, zeros, signs and the switch to the
// scientific text.
TEST(DecimalText, EachFormRoundsAndLaysOutItsOwnWay) {
    using F = TDecimalForm;
    // Significant keeps two digits and picks its layout after rounding: 0.000099996 becomes
    // 0,00010, not a scientific text. Decimals drops trailing zeros, while DecimalsDown cuts
    // instead of rounding. The double nearest 7.84 lies slightly below it, so a cut of its exact
    // value would give 7,83; the row demands 7,84. AllDigits shows up to 18 digits, enough to
    // reveal that 0.1 is not exact.
    const struct {
        F Form;
        // Rounding comes before the shift by powers of ten: 2.828427 with 2 decimals is 2.83, and
        // shifted by 3 it is 2830, not 2828. In the same way 0.004 is already 0 before the shift.
        int Decimals, Shift;
        // Initialised from double literals, unlike the tables above that parse text. That is why
        // 9.995 gives 9,99 here but 10,00 when it is read at extended precision.
        TExtended Value;
        const char16_t* Text;
    } cases[] = {
        {F::General, 0, 0, 3.5, u"3,5"},
        {F::General, 0, 0, 0.00001, u"1E-5"},
        {F::General, 0, 0, -0.0, u"0"},
        {F::Fixed, 0, 0, 9.995, u"9,99"},  // 9.99499... as a double
        {F::Fixed, 0, 0, 9.9951, u"10,00"},
        {F::Fixed, 0, 0, -0.004, u"0,00"},
        {F::Significant, 0, 0, 0.0999, u"0,10"},
        {F::Significant, 0, 0, 0.00999, u"0,010"},
        {F::Significant, 0, 0, 0.00012, u"0,00012"},
        {F::Significant, 0, 0, 0.000099996, u"0,00010"},
        {F::Significant, 0, 0, 0.0000314, u"3,1E-5"},
        {F::Significant, 0, 0, 3.125e-303, u"3,1E-303"},
        {F::Significant, 0, 0, 0, u"0,00"},
        {F::Decimals, 6, 0, 629.92125984, u"629,92126"},
        {F::Decimals, 6, 0, 0.9999996, u"1"},
        {F::Decimals, 6, 0, -0.0000001, u"0"},
        {F::Decimals, 0, 0, 0.5, u"1"},
        {F::Decimals, 2, 3, 2.828427, u"2830"},
        {F::Decimals, 2, 3, 0.004, u"0"},
        {F::DecimalsDown, 2, 0, 7.84, u"7,84"},
        {F::DecimalsDown, 2, 0, 7.849, u"7,84"},
        {F::DecimalsDown, 0, 0, 0.99, u"0"},
        {F::AllDigits, 0, 0, 0.1, u"1,00000000000000006e-1"},
        {F::AllDigits, 0, 0, 1e-7, u"9,99999999999999955e-8"},
        {F::AllDigits, 0, 0, -2.5, u"-2,5"},
        {F::AllDigits, 0, 0, 0, u"0"},
    };
    // These rows have no names, so a failure prints the number of the form and the value instead.
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.Value, c.Form, Comma, c.Decimals, c.Shift), c.Text)
            << int(c.Form) << " " << Narrow(FloatToStrGeneral(c.Value, u'.'));
    // Values that are not numbers read as such in every form.
    for (const F form : {F::General, F::Fixed, F::Significant, F::Decimals, F::DecimalsDown, F::AllDigits}) {
        EXPECT_EQ(DecimalText(TExtended(std::numeric_limits<double>::quiet_NaN()), form, Comma), u"NAN");
        EXPECT_EQ(DecimalText(TExtended(-std::numeric_limits<double>::infinity()), form, Comma), u"-INF");
    }
}

}  // namespace
