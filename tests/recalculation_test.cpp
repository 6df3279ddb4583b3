/*
 * Checks the recalculation that turns six field texts, an option index and a decimal separator
 * into five result lines and a set of marks for unread entries, and the texts made around it. One
 * table of cases drives most of it and runs twice, under the process's current C locale and under
 * a Russian one, with the same expectations. Rows are built from the default texts by replacing
 * one field through an index that also addresses the marks. The remaining tests cover linear speed
 * precision, very long fields, the note on unread entries, the copied setup text and the captions
 * per connection.
 */
#include "calc/recalculation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using Texts = std::array<std::u16string, 6>;  // Edit1 .. Edit6
using Marks = std::array<bool, 7>;            // Edit1 .. Edit6, RadioGroup1

// voltage, inductance, resistance, step angle, current, travel
const Texts Defaults = {u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"};

// Works on a copy, so Defaults stays intact for the other rows. The index is not checked and must
// be U to Travel; Group addresses Marks only and lies past the end of Texts.
Texts With(int field, std::u16string text) {
    Texts t = Defaults;
    t[field] = std::move(text);
    return t;
}

// The order must stay that of Edit1 to Edit6 and then RadioGroup1, because the values index Texts
// and Marks directly. It is not the order of the numbered captions, where Edit5 is item 4 and
// Edit4 is item 5.
enum { U, L, R, StepAngle, I, Travel, Group };

// These prefixes must stay above the Default lines further down, which are built from them when
// the program starts, in order of definition.
const std::u16string InductancePrefix = u"Итоговая (расчетная) индуктивность: ";
const std::u16string ResistancePrefix = u"Итоговое (расчетное) сопротивление: ";
const std::u16string CurrentPrefix = u"Ток, задаваемый на драйвере (расчетный): RMS ";
const std::u16string SpeedPrefix = u"Максимальная рабочая скорость: ";
const std::u16string LinearPrefix = u"Скорость линейного перемещения: ";

// Rows fill this by position, so a new field in the middle shifts the meaning of all that follow.
// The marks are compared in each row. Lines needs five entries, since the runner reads indexes 0
// to 4 unchecked; a line that must come out empty cannot be expressed here.
struct Case {
    const char* name;
    Texts texts;
    int index;
    // Used both to read the fields and to write the results.
    char16_t separator;
    Marks marks;
    // Expected lines; an empty one is not checked.
    std::vector<std::u16string> lines;
};

const Marks None{};
Marks Marked(std::initializer_list<int> which) {
    // The braces set all seven marks to false; without them the unlisted ones would be
    // indeterminate.
    Marks m{};
    for (int i : which)
        m[i] = true;
    return m;
}

// The peak is the RMS value times the square root of 2: 3 A gives 4.24 A.
const std::u16string DefaultCurrent = CurrentPrefix + u"3,00 A / Peak 4,24 A";
const std::u16string DefaultSpeed = SpeedPrefix + u"436,54 об/мин.";
const std::u16string DefaultLinear = LinearPrefix + u"2182,70 мм/мин.";

// The connection rows show how the winding scales. In series, inductance goes from 3.5 to 14 and
// resistance from 0.5 to 1, while the current falls to 3 / sqrt(2) = 2.12 A; four times the
// inductance leaves a quarter of the speed, 109.13. In parallel, inductance and speed stay,
// resistance halves to 0.25 and the current rises to 4.24 A.
std::vector<Case> MainTable() {
    // An unreadable inductance counts as 0, and the speed is then 0 as well. Speeds are not
    // clamped at 0: with 1 V against a drop of 3 A * 0.5 ohm = 1.5 V, the result is -0.5 * 60 /
    // 2.1 = -14.29.
    return {
        {"defaults", Defaults, 0, u',', None,
         {InductancePrefix + u"3,5 мГн", ResistancePrefix + u"0,5 Ом", DefaultCurrent,
          DefaultSpeed, DefaultLinear}},
        {"series connection", Defaults, 2, u',', None,
         {InductancePrefix + u"14 мГн", ResistancePrefix + u"1 Ом",
          CurrentPrefix + u"2,12 A / Peak 3,00 A", SpeedPrefix + u"109,13 об/мин.",
          LinearPrefix + u"545,67 мм/мин."}},
        {"parallel connection", Defaults, 5, u',', None,
         {InductancePrefix + u"3,5 мГн", ResistancePrefix + u"0,25 Ом",
          CurrentPrefix + u"4,24 A / Peak 6,00 A", DefaultSpeed, {}}},
        {"half winding changes nothing", Defaults, 3, u',', None,
         {InductancePrefix + u"3,5 мГн", ResistancePrefix + u"0,5 Ом", DefaultCurrent,
          DefaultSpeed, DefaultLinear}},
        {"empty current", With(I, u""), 0, u',', Marked({I}),
         {{}, {}, CurrentPrefix + u"0,00 A / Peak 0,00 A", SpeedPrefix + u"0,00 об/мин.",
          LinearPrefix + u"0,00 мм/мин."}},
        {"unreadable step angle falls back to 1.8", With(StepAngle, u"abc"), 0, u',',
         Marked({StepAngle}), {{}, {}, {}, DefaultSpeed, DefaultLinear}},
        {"full stop in the step angle", With(StepAngle, u"1.8"), 0, u',', Marked({StepAngle}),
         {{}, {}, {}, DefaultSpeed, DefaultLinear}},
        {"blanks around the voltage", With(U, u" 24 "), 0, u',', None,
         {{}, {}, {}, DefaultSpeed, DefaultLinear}},
        // U falls back to 0: V is 0, VR is -1.5 * 60 / 2.1 and the smaller.
        {"blank inside the voltage", With(U, u"2 4"), 0, u',', Marked({U}),
         {{}, {}, {}, SpeedPrefix + u"-42,86 об/мин.", LinearPrefix + u"-214,29 мм/мин."}},
        {"plus sign", With(U, u"+24"), 0, u',', None, {{}, {}, {}, DefaultSpeed, {}}},
        {"inductance in exponent form", With(L, u"1e3"), 0, u',', None,
         {InductancePrefix + u"1000 мГн", {}, {}, {}, {}}},
        {"inductance beyond the double range", With(L, u"1e400"), 0, u',', Marked({L}),
         {InductancePrefix + u"0 мГн", {}, {}, SpeedPrefix + u"0,00 об/мин.", {}}},
        {"tiny inductance in scientific form", With(L, u"0,00001"), 0, u',', None,
         {InductancePrefix + u"1E-5 мГн", {}, {}, {}, {}}},
        {"small inductance positional", With(L, u"0,0001"), 0, u',', None,
         {InductancePrefix + u"0,0001 мГн", {}, {}, {}, {}}},
        {"supply below the resistive drop", With(U, u"1"), 0, u',', None,
         {{}, {}, {}, SpeedPrefix + u"-14,29 об/мин.", LinearPrefix + u"-71,43 мм/мин."}},
        {"negative voltage", With(U, u"-24"), 0, u',', None,
         {{}, {}, {}, SpeedPrefix + u"-728,57 об/мин.", {}}},
        {"no option selected", Defaults, -1, u',', Marked({Group}),
         {InductancePrefix + u"3,5 мГн", ResistancePrefix + u"0,5 Ом", DefaultCurrent,
          DefaultSpeed, DefaultLinear}},
        {"full stop separator on the comma defaults", Defaults, 0, u'.',
         Marked({L, R, StepAngle}),
         {InductancePrefix + u"0 мГн", ResistancePrefix + u"0 Ом", CurrentPrefix + u"3.00 A / Peak 4.24 A",
          SpeedPrefix + u"0.00 об/мин.", LinearPrefix + u"0.00 мм/мин."}},
        {"every field unreadable", Texts{u"x", u"x", u"x", u"x", u"x", u"x"}, 7, u',',
         Marked({U, L, R, StepAngle, I, Travel, Group}),
         {InductancePrefix + u"0 мГн", ResistancePrefix + u"0 Ом",
          CurrentPrefix + u"0,00 A / Peak 0,00 A", SpeedPrefix + u"0,00 об/мин.",
          LinearPrefix + u"0,00 мм/мин."}},
        // ARABIC DECIMAL SEPARATOR in and out: a hard-coded comma shows here.
        {"unusual separator", Texts{u"24", u"3\u066B5", u"0\u066B5", u"1\u066B8", u"3", u"5"}, 0,
         u'\u066B', None,
         {InductancePrefix + u"3\u066B5 мГн", ResistancePrefix + u"0\u066B5 Ом",
          CurrentPrefix + u"3\u066B00 A / Peak 4\u066B24 A", SpeedPrefix + u"436\u066B54 об/мин.",
          LinearPrefix + u"2182\u066B70 мм/мин."}},
        {"huge travel switches to scientific", With(Travel, u"1e300"), 0, u',', None,
         {{}, {}, {}, {}, LinearPrefix + u"4,36539272E302 мм/мин."}},
    };
}

void RunMainTable() {
    for (const Case& c : MainTable()) {
        // Adds the row's name to any failure in this pass of the loop, as the checks themselves do
        // not say which row they belong to.
        SCOPED_TRACE(c.name);
        const TPassResult r = CalculateLines(c.texts, c.index, c.separator);
        EXPECT_EQ(r.Marks, c.marks);
        for (int k = 0; k < 5; ++k) {
            if (!c.lines[k].empty()) {
                // A mismatch reports the line's number, not the two texts.
                EXPECT_TRUE(r.Lines[k] == c.lines[k]) << "line " << k;
            }
        }
    }
}

TEST(CalculateLines, MainTable) { RunMainTable(); }

// The window's toolkit switches the C library to the user's locale, which
// for a Russian user reads and writes a decimal comma. Nothing may change.
TEST(CalculateLines, MainTableUnderARussianCLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed call returns null and leaves the locale as it was, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "locale ru_RU.UTF-8 is not generated here (the test setup makes it with localedef)";
    RunMainTable();
    // The locale belongs to the whole process, so later tests would otherwise run under the
    // Russian one.
    std::setlocale(LC_ALL, saved.c_str());
}

// The default travel of 5 would not tell the two ways apart: 436.5392 * 5 = 2182.696 and 436.54 *
// 5 = 2182.70 both print as 2182,70.
TEST(CalculateLines, LinearSpeedIsTheExactSpeedTimesTheTravelNotTheRoundedLine) {
    // 436.5392... * 40 is formatted from the extended product: 17461,57.
    // Multiplying the rounded speed line would give 436.54 * 40 = 17461,60.
    const TPassResult r = CalculateLines(With(Travel, u"40"), 0, u',');
    EXPECT_TRUE(r.Lines[3] == DefaultSpeed);
    EXPECT_TRUE(r.Lines[4] == LinearPrefix + u"17461,57 мм/мин.");
}

// Each text is 32767 characters long. The sevens exceed the double range, and the lone surrogates,
// blanks and separators are no numbers, so those four fields are marked. The tiny current and the
// row of zeros still read as numbers and stay unmarked.
TEST(CalculateLines, LongFieldsStillGiveAnAnswer) {
    const std::u16string digits(32767, u'7');
    std::u16string surrogates(32767, char16_t(0xDC00));
    Texts t = {digits, surrogates, std::u16string(32767, u' '), std::u16string(32767, u','),
               u"0," + std::u16string(32764, u'0') + u"1", std::u16string(32767, u'0')};
    const TPassResult r = CalculateLines(t, 0, u',');
    EXPECT_EQ(r.Marks, Marked({U, L, R, StepAngle}));
    EXPECT_TRUE(r.Lines[0] == InductancePrefix + u"0 мГн");
}

}  // namespace

// Items are listed by caption number, not by mark index: marks 4, 5 and 6 are items 4, 7 and 6,
// and come out as 4, 6, 7. A single item takes the singular word, several the plural, and no marks
// give an empty note.
TEST(UnreadEntriesNote, NamesTheItemsInTheWindowsOrder) {
    struct Row {
        Marks marks;
        char16_t separator;
        std::u16string note;
    };
    // Marks left out of a row's braces are false.
    const Row rows[] = {
        {{}, u',', u""},
        {{false, false, false, true}, u',', u"Значения главного окна не читаются (пункт 5). Десятичный разделитель: «,»."},
        {{false, true, true, true}, u'.',
         u"Значения главного окна не читаются (пункты 2, 3, 5). Десятичный разделитель: «.»."},
        // Edit5 is item 4, the option group 6 and Edit6 item 7.
        {{false, false, false, false, true, true, true}, u'\u066B',
         u"Значения главного окна не читаются (пункты 4, 6, 7). Десятичный разделитель: «\u066B»."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UnreadEntriesNote(row.marks, row.separator), row.note);
}

// The option goes in as item 6, between the fifth and sixth entries, and its empty unit adds no
// trailing blank. An empty text keeps the blanks on both sides, hence the two before the unit in
// item 4. One empty line separates the entries from the results, and no line break ends the text.
TEST(SetupText, EntriesInTheOrderOfTheirItemsThenTheLines) {
    const std::array<TSetupEntry, 6> entries = {{{u"1. Напряжение питания ", u"24", u"В"},
                                                 {u"\u00A02. Индуктивность", u"3,5", u"мГн"},
                                                 {u"3. Сопротивление\n", u" 0,5", u"Ом"},
                                                 {u"4. Ток", u"", u"А"},
                                                 {u"5. Шаг", u"1,8", u"°"},
                                                 {u"7. Перемещение", u"5", u"мм"}}};
    const std::array<std::u16string, 5> lines = {u"a", u"b", u"c", u"d", u"e"};
    // Captions and the option trimmed; the texts as typed, an empty one too.
    EXPECT_EQ(SetupText(entries, {u"\t6. Подключение ", u" Последовательное включение ", u""}, lines),
              u"1. Напряжение питания: 24 В\n2. Индуктивность: 3,5 мГн\n3. Сопротивление:  0,5 Ом\n4. Ток:  А\n"
              u"5. Шаг: 1,8 °\n6. Подключение: Последовательное включение\n7. Перемещение: 5 мм\n\na\nb\nc\nd\ne");
}

TEST(ConnectionCaptions, TheWholeWindingOnlyForTheFourLeadMotor) {
    // The trailing blanks are part of the expected captions, as the comparison is exact.
    const std::array<std::u16string_view, 3> whole = {u"2. Индуктивность обмотки ", u"3. Сопротивление обмотки ",
                                                      u"4. Рабочий ток обмотки RMS "};
    const std::array<std::u16string_view, 3> half = {u"2. Индуктивность одного плеча обмотки",
                                                     u"3. Сопротивление одного плеча обмотки",
                                                     u"4. Рабочий ток для униполярного включения RMS"};
    EXPECT_EQ(ConnectionCaptions(0), whole);
    // No selection, -1, gets the same captions as indexes 1 to 5.
    for (const int index : {1, 2, 3, 4, 5, -1})
        EXPECT_EQ(ConnectionCaptions(index), half) << index;
}
