#include "calc/views/comparison_table.h"
#include "calc/views/field_hints.h"
#include "calc/number/number_text.h"
#include "calc/views/speed_chart.h"
#include "calc/views/torque_chart.h"

#include <gtest/gtest.h>

namespace {

TMotorParameters Defaults(int index = 0, double U = 24) { return {U, 0.0035, 0.5, 3, 1.8, 5, index}; }
// The builder's 8-lead NEMA 23 at 48 V with a 10 mm screw.
TMotorParameters Builders(int index = 4, double U = 48, double I = 2.8) { return {U, 0.0026, 0.9, I, 1.8, 10, index}; }

std::vector<std::u16string> Row(const std::vector<TPlanColumn>& columns, TQuantityRow row) {
    std::vector<std::u16string> cells;
    for (const TPlanColumn& c : columns)
        cells.push_back(c.Cells[row]);
    return cells;
}

using Cells = std::vector<std::u16string>;

TDriveLimits Read(const TLimitTexts& texts, const TMotorParameters& entries = Builders()) {
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
    EXPECT_EQ(notes.Marks, (std::array<bool, LimitMarkCount>{})) << "the test's own entries are readable";
    return limits;
}

TEST(PlanColumns, TheEightLeadDefaultsWithoutLimits) {
    const auto columns = PlanColumns(Defaults(4), {}, u',');
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].WiringIndex, 4);
    EXPECT_EQ(Row(columns, QInductance), (Cells{u"3,5", u"14", u"3,5"}));
    EXPECT_EQ(Row(columns, QCurrentPeak), (Cells{u"4,24", u"3,00", u"6,00"}));
    EXPECT_EQ(Row(columns, QWorkingSpeed), (Cells{u"436,54", u"109,13", u"436,54"}));
    EXPECT_EQ(Row(columns, QLimit), Cells(3, u"предел по индуктивности"));
    EXPECT_EQ(Row(columns, QMinimumVoltage), (Cells{u"1,50", u"3,00", u"0,75"}));
    EXPECT_EQ(Row(columns, QVoltageForTarget), Cells(3, u"—"));
    EXPECT_EQ(Row(columns, QPulseRate), Cells(3, u"—"));
    EXPECT_EQ(Row(columns, QDriver), Cells(3, u"—"));
    EXPECT_EQ(Row(columns, QMarks), (Cells{u"самое быстрое", u"выбрано", u"самое быстрое"}));
}

// The builder's example: 10 000 mm/min wanted, a 50 V / 4.2 A driver and
// 1/16 at 100 kHz. Parallel needs 5,60 A: refused, and once more at the
// driver's 4,20 A, where the lower current makes it the fastest.
TEST(PlanColumns, TheDrivePlanExample) {
    const TDriveLimits limits = Read({u"10000", false, u"50", u"4,2", 16, u"100", u""});
    const auto columns = PlanColumns(Builders(), limits, u',');
    EXPECT_EQ(Row(columns, QVoltageForTarget), (Cells{u"38,12", u"152,48", u"38,12", u"28,59"}));
    EXPECT_EQ(Row(columns, QPulseRate), (Cells{u"67,16", u"16,79", u"67,16", u"89,55"}));
    EXPECT_EQ(Row(columns, QPulseRateAtTarget), Cells(4, u"53,33"));
    EXPECT_EQ(Row(columns, QCurrentPeak), (Cells{u"3,96", u"2,80", u"5,60", u"4,20"}));
    EXPECT_EQ(Row(columns, QDriver), (Cells{u"подходит", u"нужно 152,48 В, драйвер до 50 В",
                                           u"драйвер даёт до 4,20 A (пик)", u"подходит"}));
    EXPECT_EQ(Row(columns, QMarks), (Cells{u"", u"выбрано", u"", u"ток снижен до 4,20 A (пик), самое быстрое"}));
    EXPECT_EQ(ColumnName(columns[3], u','), u"Параллельное включение при 4,20 A (пик)");
    EXPECT_EQ(ColumnName(columns[3], u',', true), u"8-и выводной мотор. Параллельное включение, ток снижен до 4,20 A (пик)");
}

// Each of these once gave a plan that contradicted itself.
TEST(PlanColumns, APlanNeverContradictsItself) {
    struct Case {
        const char* name;
        TMotorParameters entries;
        TLimitTexts texts;
        TQuantityRow row;
        Cells cells;
    };
    const Case cases[] = {
        {"a target beyond the controller is reached at no voltage", Builders(4),
         {u"1000", true, u"60", u"", 16, u"40", u""}, QVoltageForTarget,
         Cells(3, u"не достигается: контроллер до 750,00 об/мин")},
        {"... and is refused, so nothing is the fastest", Builders(4), {u"1000", true, u"60", u"", 16, u"40", u""},
         QDriver, Cells(3, u"цель 1000,00 об/мин, контроллер до 750,00 об/мин")},
        {"... nor marked so", Builders(4), {u"1000", true, u"60", u"", 16, u"40", u""}, QMarks,
         (Cells{u"", u"выбрано", u""})},
        {"a target the controller reaches keeps its voltage", Builders(4), {u"700", true, u"60", u"", 16, u"40", u""},
         QVoltageForTarget, (Cells{u"26,69", u"106,74", u"26,69"})},
        {"a supply above the driver's maximum is refused", Builders(4, 80), {u"", false, u"36", u"", 0, u"", u""},
         QDriver, Cells(3, u"питание 80 В, драйвер до 36 В")},
        {"a peak that reads as the driver's maximum is within it", Builders(3, 48, 2.97),
         {u"", false, u"", u"4,2", 0, u"", u""}, QDriver,
         (Cells{u"подходит", u"подходит", u"драйвер даёт до 4,20 A (пик)", u"подходит"})},
        {"... and reads so", Builders(3, 48, 2.97), {u"", false, u"", u"4,2", 0, u"", u""}, QCurrentPeak,
         (Cells{u"4,20", u"2,97", u"5,94", u"4,20"})},
        {"below the turning voltage nothing turns", Builders(4, 2), {}, QWorkingSpeed,
         (Cells{u"не вращается (ниже 2,52 В)", u"не вращается (ниже 5,04 В)", u"30,49"})},
        {"... nor the axis", Builders(4, 2), {}, QAxisSpeed,
         (Cells{u"не вращается (ниже 2,52 В)", u"не вращается (ниже 5,04 В)", u"304,95"})},
        {"... and no pulse rate is shown for it", Builders(4, 2), {u"", false, u"", u"", 16, u"", u""}, QPulseRate,
         (Cells{u"—", u"—", u"1,63"})},
        {"... and it is refused", Builders(4, 2), {}, QDriver,
         (Cells{u"не вращается: нужно больше 2,52 В", u"не вращается: нужно больше 5,04 В", u"—"})},
        {"a pulse rate without microstepping is not applied", Builders(4), {u"", false, u"", u"", 0, u"40", u""},
         QWorkingSpeed, (Cells{u"1259,25", u"314,81", u"1259,25"})},
        {"pulses per revolution set the microstepping", Builders(4), {u"", false, u"", u"", 0, u"40", u"3200"},
         QWorkingSpeed, (Cells{u"750,00", u"314,81", u"750,00"})},
        {"no travel: no axis speed", {48, 0.0026, 0.9, 2.8, 1.8, 0, 4}, {}, QAxisSpeed, Cells(3, u"—")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLimitNotes notes;
        const auto columns = PlanColumns(c.entries, ReadLimits(c.texts, c.entries, u',', notes), u',');
        EXPECT_EQ(Row(columns, c.row), c.cells);
        for (const TPlanColumn& column : columns)
            EXPECT_FALSE(column.Fastest && !column.Served);
    }
}

TEST(ComparisonBlocker, NamesTheEntryAndStopsTheNumbers) {
    struct Case {
        TMotorParameters entries;
        std::u16string cause;
    };
    const Case cases[] = {
        {Defaults(), u""},
        {Defaults(0, 0), u""},  // at 0 V nothing turns, and the columns say so
        {{24, 0, 0.5, 3, 1.8, 5, 0}, u"Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0."},
        {{24, 0.0035, 0.5, 0, 1.8, 5, 0}, u"Скорость равна 0 при любом напряжении: рабочий ток (пункт 4) равен 0."},
        {{24, 0.0035, 0.5, 3, 0, 5, 0}, u"Скорость равна 0 при любом напряжении: угловой шаг (пункт 5) равен 0."},
        {{-24, 0.0035, 0.5, 3, 1.8, 5, 0}, u"Сравнение не строится: напряжение питания (пункт 1) меньше 0."},
        {{24, -0.0035, 0.5, 3, 1.8, 5, 0}, u"Сравнение не строится: индуктивность (пункт 2) меньше 0."},
        {{24, 0.0035, -0.5, 3, 1.8, 5, 0}, u"Сравнение не строится: сопротивление (пункт 3) меньше 0."},
        {{24, 0.0035, 0.5, -3, 1.8, 5, 0}, u"Сравнение не строится: рабочий ток (пункт 4) меньше 0."},
        {{24, 0.0035, 0.5, 3, -1.8, 5, 0}, u"Сравнение не строится: угловой шаг (пункт 5) меньше 0."},
        {{24, 0.0035, 0.5, 3, 1.8, -5, 0}, u"Сравнение не строится: перемещение за 1 оборот (пункт 7) меньше 0."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComparisonBlocker(c.entries), c.cause);
        EXPECT_EQ(PlanColumns(c.entries, {}, u',').empty(), !c.cause.empty());
        EXPECT_EQ(SpeedChart(c.entries, {}, u',').Note.empty(), c.cause.empty() && c.entries.U > 0);
    }
}

TEST(ReadLimits, MarksAndSaysWhyEachEntryIsNotApplied) {
    struct Case {
        const char* name;
        TLimitTexts texts;
        double shifting;
        TLimitMark entry;
        bool marked;
        std::u16string reason;
    };
    const Case cases[] = {
        {"unreadable", {u"1.5", false, u"", u"", 0, u"", u""}, 10, MTarget, true,
         u"Текст не читается как число («.» вместо десятичного разделителя «,»)."},
        {"zero", {u"", false, u"", u"0", 0, u"", u""}, 10, MDriverCurrent, true, u"Должно быть больше 0."},
        {"negative", {u"", false, u"", u"", 16, u"-40", u""}, 10, MPulseRate, true, u"Должно быть больше 0."},
        {"a zero target", {u"0", true, u"", u"", 0, u"", u""}, 10, MTarget, true, u"Должно быть больше 0."},
        {"a pulse rate without microstepping", {u"", false, u"", u"", 0, u"40", u""}, 10, MPulseRate, false,
         u"Не учитывается: не задан микрошаг."},
        {"an axis target with no travel", {u"600", false, u"", u"", 0, u"", u""}, 0, MTarget, false,
         u"Не учитывается: перемещение за 1 оборот (пункт 7) равно 0."},
        {"the choice beside pulses per revolution", {u"", false, u"", u"", 8, u"", u"1600"}, 10, MMicrosteps, false,
         u"Не учитывается: задано число импульсов на оборот."},
        {"fewer pulses than full steps", {u"", false, u"", u"", 0, u"", u"100"}, 10, MPulsesPerRevolution, true,
         u"Меньше числа полных шагов на оборот (200)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLimitNotes notes;
        TMotorParameters entries = Builders();
        entries.Shifting = c.shifting;
        const TDriveLimits limits = ReadLimits(c.texts, entries, u',', notes);
        EXPECT_EQ(notes.Marks[c.entry], c.marked);
        EXPECT_EQ(notes.Reasons[c.entry], c.reason);
        for (int other = 0; other < LimitMarkCount; ++other) {
            if (other != c.entry) {
                EXPECT_EQ(notes.Reasons[other], u"") << other;
            }
        }
        EXPECT_FALSE(limits.TargetRpm || limits.DriverMaxCurrent || limits.MaxPulseRate);
    }
    // Applied: an axis target through the travel, a separator of any kind,
    // pulses per revolution as microsteps.
    TLimitNotes notes;
    const TDriveLimits limits =
        ReadLimits({u" 600 ", false, u"36", u"4\u066B2", 0, u"0\u066B5", u"1000"}, Builders(), u'\u066B', notes);
    EXPECT_EQ(limits.TargetRpm, 60);
    EXPECT_EQ(limits.DriverMaxVoltage, 36);
    EXPECT_EQ(limits.DriverMaxCurrent, 4.2);
    EXPECT_EQ(limits.Microsteps, 5);
    EXPECT_EQ(limits.MaxPulseRate, 500);
    EXPECT_EQ(notes.Marks, (std::array<bool, LimitMarkCount>{}));
}

TEST(FieldHints, WhatToTypeAndWhyNot) {
    const TFieldHint voltage = FieldHint(MarkEdit1, u"24", u',');
    EXPECT_EQ(voltage.Tip, u"Напряжение питания драйвера, вольты (В).\nДесятичный разделитель: «,». Пример: 24.");
    EXPECT_EQ(voltage.Unit, u"вольты (В)");
    EXPECT_EQ(voltage.Why, u"");
    // The current's example, in the field's own separator.
    EXPECT_EQ(FieldHint(MarkEdit5, u"2.8", u',').Why,
              u"Текст не читается как число («.» вместо десятичного разделителя «,»). Ожидается число вида «2,8».");
    EXPECT_EQ(FieldHint(MarkEdit4, u"", u'\u066B').Why,
              u"Текст не читается как число (поле пустое). Ожидается число вида «1\u066B8».");
    EXPECT_EQ(PlanEntryTip(MPulseRate, u',', u""), u"Наибольшая частота импульсов шага, которую выдаёт контроллер, "
                                                    u"кГц. Больше 0 и не больше 100000.\nДесятичный разделитель: «,». "
                                                    u"Пустое поле не учитывается.");
    EXPECT_EQ(PlanEntryTip(MMicrosteps, u',', u"Не учитывается: задано число импульсов на оборот."),
              u"Деление шага, заданное на драйвере: импульсов шага на полный шаг.\n"
              u"Не учитывается: задано число импульсов на оборот.");
}

TEST(PlanEntries, MicrostepChoicesAsDriversOfferThem) {
    std::vector<int> choices(MicrostepChoices().begin(), MicrostepChoices().end());
    EXPECT_EQ(choices, (std::vector<int>{0, 1, 2, 4, 5, 8, 10, 16, 20, 25, 32, 40, 50, 64, 100, 125, 128, 200, 250, 256}));
    EXPECT_EQ(MicrostepName(0), u"микрошаг —");
    EXPECT_EQ(MicrostepName(1), u"полный шаг");
    EXPECT_EQ(MicrostepName(125), u"микрошаг 1/125");
    EXPECT_EQ(PlanLine({u" 10000 ", false, u"50", u"4,2", 16, u"100", u""}, {}),
              u"План: цель 10000 мм/мин; драйвер до 50 В, до 4,2 A (пик); контроллер микрошаг 1/16, до 100 кГц");
    EXPECT_EQ(PlanLine({u"", false, u"", u"", 16, u"", u"1600"}, {}), u"План: контроллер 1600 имп/об");
    EXPECT_EQ(PlanLine({}, {}), u"");
}

// A link written in one language opens alike in another.
TEST(LinkTexts, NumbersTravelWithAFullStop) {
    struct Case {
        std::u16string field;
        char16_t from;
        std::u16string link;
        char16_t to;
        std::u16string opened;
    };
    const Case cases[] = {
        {u"3,5", u',', u"3.5", u'.', u"3.5"},
        {u"3.5", u'.', u"3.5", u',', u"3,5"},
        {u"24", u',', u"24", u'.', u"24"},
        {u"-0,5e-1", u',', u"-0.5e-1", u'\u066B', u"-0\u066B5e-1"},
        {u"3.5", u',', u"~3.5", u',', u"3.5"},  // unreadable where typed: kept, and marked again
        {u"abc", u'.', u"~abc", u',', u"abc"},
        {u"", u',', u"", u'.', u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkNumberText(c.field, c.from), c.link);
        EXPECT_EQ(FieldTextFromLink(c.link, c.to), c.opened);
    }
    // Links that older pages wrote with their own separator still open.
    EXPECT_EQ(FieldTextFromLink(u"3,5", u'.'), u"3.5");
    EXPECT_EQ(FieldTextFromLink(u"1,2,3", u'.'), u"1,2,3");
}

TEST(Names, OfTheConnections) {
    EXPECT_EQ(ConnectionShortName(5), u"Параллельное включение");
    EXPECT_EQ(ConnectionShortName(3), u"Включение одного плеча каждой обмотки");
    EXPECT_EQ(ConnectionShortName(0), u"4-х выводной мотор");
    EXPECT_EQ(LeadCountName(2), u"6-и выводной мотор");
    EXPECT_EQ(LeadCountName(0), u"4-х выводной мотор");
    EXPECT_EQ(ConnectionShortName(6), u"");
    EXPECT_EQ(ConnectionOptionText(-1), u"");
}

TEST(SpeedChart, ScalesGuidesAndTheSummary) {
    const TSpeedChartData chart = SpeedChart(Defaults(0), {}, u',');
    EXPECT_EQ(chart.Note, u"");
    EXPECT_EQ(chart.UMax, 48);
    EXPECT_EQ(chart.SpeedMax, 1000);
    ASSERT_EQ(chart.VoltageTicks.size(), 5u);
    EXPECT_EQ(chart.VoltageTicks[1].Label, u"10 В");
    EXPECT_EQ(chart.SpeedTicks.back().Label, u"1000 об/мин");
    EXPECT_EQ(chart.Summary, u"От 0 до 48 В, отметка на 24 В. 4-х выводной мотор: от 1,50 В, при 24 В 436,54 об/мин.");
    // The controller's cap holds the summary down as it holds the table.
    const TDriveLimits capped = Read({u"1000", true, u"60", u"", 16, u"40", u""});
    const TSpeedChartData eight = SpeedChart(Builders(3), capped, u',');
    EXPECT_EQ(eight.Summary,
              u"От 0 до 96 В, отметка на 48 В. Включение одного плеча каждой обмотки: от 2,52 В, при 48 В 750,00 "
              u"об/мин. Последовательное включение: от 5,04 В, при 48 В 314,81 об/мин. Параллельное включение: от "
              u"1,26 В, при 48 В 750,00 об/мин.");
    ASSERT_TRUE(eight.Controller && eight.DriverVoltage && eight.Target);
    EXPECT_EQ(eight.Controller->Label, u"контроллер 750,00 об/мин");
    EXPECT_EQ(eight.DriverVoltage->Label, u"драйвер до 60 В");
    EXPECT_EQ(SpeedChart(Defaults(0, 0), {}, u',').Note, u"График строится для напряжения питания больше 0 В.");
}

TEST(SpeedChart, ReadingsInBothUnitsWithWhatLimitsIt) {
    const TMotorParameters entries{48, 0.0035, 0.5, 2.8, 1.8, 10, 3};
    EXPECT_EQ(SpeedReading(entries, {}, 24, u','), u"467,72 об/мин, 4677,21 мм/мин (предел по индуктивности)");
    EXPECT_EQ(SpeedReading(entries, {}, 2, u','), u"18,37 об/мин, 183,67 мм/мин (предел по сопротивлению)");
    EXPECT_EQ(SpeedReading(entries, {}, 1.4, u','), u"не вращается");  // the drop I R is 1.4 V: 0 rpm
    const TDriveLimits controller = Read({u"", false, u"", u"", 16, u"40", u""}, entries);
    EXPECT_EQ(SpeedReading(entries, controller, 48, u','), u"750,00 об/мин, 7500,00 мм/мин (контроллер)");
    const TSpeedChartData chart = SpeedChart(entries, controller, u',');
    EXPECT_EQ(ReadingVoltage(chart, 23.96), 24);
    EXPECT_EQ(ReadingVoltage(chart, -3), 0);
    EXPECT_EQ(ReadingVoltage(chart, 1e9), 96);
    const TChartReading reading = ChartReading(chart, entries, controller, 48, u',');
    EXPECT_EQ(reading.Rows.front(), u"При 48 В:");
    EXPECT_EQ(reading.Speeds, (std::vector<double>{750, EstimateDrive({48, 0.0035, 0.5, 2.8, 1.8, 10, 4}).WorkingSpeed, 750}));
    EXPECT_TRUE(reading.Spoken.starts_with(u"При 48 В: Включение одного плеча каждой обмотки: 750,00 об/мин"));
}

TEST(PlainText, TabSeparatedAndAligned) {
    EXPECT_EQ(AlignColumns(u"a\t1\nlonger\t22\n"), u"a        1\nlonger  22\n");
    EXPECT_EQ(AlignColumns(u"Ток\t\nR, Ом\t0,25\n"), u"Ток\nR, Ом  0,25\n");
    const auto columns = PlanColumns(Defaults(0), {}, u',');
    const std::u16string tsv = PlanTsv(columns, u',');
    EXPECT_TRUE(tsv.starts_with(u"Подключение\tL, мГн\tR, Ом\tТок RMS, A\tТок пиковый, A\t"));
    EXPECT_EQ(tsv.substr(tsv.find(u'\n') + 1, 26), u"4-х выводной мотор. \t3,5\t0");
    const TLimitTexts plan{u"600", true, u"", u"", 0, u"", u""};
    const std::u16string text = PlanPlainText(u"setup", true, plan, {}, PlanColumns(Builders(), {}, u','), u"", u',');
    EXPECT_TRUE(text.starts_with(u"setup\n\nПлан: цель 600 об/мин\n\n8-и выводной мотор  "));
    const std::u16string heading = text.substr(text.find(u"8-и"), text.find(u'\n', text.find(u"8-и")) - text.find(u"8-и"));
    EXPECT_LT(heading.find(u"Включение одного плеча"), heading.find(u"Последовательное включение"));
    EXPECT_TRUE(heading.ends_with(u"  Параллельное включение"));
    EXPECT_NE(text.find(u"\nРабочая скорость, об/мин  "), std::u16string::npos);
    EXPECT_EQ(PlanPlainText(u"setup", true, {}, {}, {}, u"why", u','), u"setup\n\nwhy\n");
    // An entry not read: the calculator's lines say nothing, not the fallback's 0,00.
    const std::u16string unread = PlanPlainText(
        u"4. Рабочий ток обмотки RMS: abc A\n\nL\nR\nТок: RMS 0,00 A / Peak 0,00 A\nСкорость: 0,00\nОсь: 0,00", false, {}, {}, {},
        u"why", u',');
    EXPECT_EQ(unread, u"4. Рабочий ток обмотки RMS: abc A\n\nИтоговая (расчетная) индуктивность: — мГн\n"
                      u"Итоговое (расчетное) сопротивление: — Ом\n"
                      u"Ток, задаваемый на драйвере (расчетный): RMS — A / Peak — A\n"
                      u"Максимальная рабочая скорость: — об/мин.\nСкорость линейного перемещения: — мм/мин.\n\nwhy\n");
}

}  // namespace

namespace {

// The worked example's NEMA 23 (2,6 mH, 0,9 Ω, 2,8 A, 1,89 N·m given for
// parallel) at 48 V on a 5 mm ball screw.
TMotorParameters Nema23(int index = 5) { return {48, 0.0026, 0.9, 2.8, 1.8, 5, index}; }

TLimitTexts Load(std::u16string target, std::u16string thrust, std::u16string inertia = u"",
                 std::u16string mass = u"") {
    TLimitTexts texts;
    texts.Target = std::move(target);
    texts.TargetInRpm = true;
    texts.Microsteps = 16;
    texts.HoldingTorque = u"1,89";
    texts.Thrust = std::move(thrust);
    texts.RotorInertia = std::move(inertia);
    texts.MovingMass = std::move(mass);
    return texts;
}

TEST(PlanColumns, TheLoadRowsAsTheWindowShowsThem) {
    const TMotorParameters entries = Nema23();
    const auto columns = PlanColumns(entries, Read(Load(u"600", u"300", u"480", u"5"), entries), u',');
    ASSERT_EQ(columns.size(), 3u);
    // Half winding, series, parallel at 1/16: the band from Low to High;
    // half winding's low end is where the static curves cross, cos(pi/64).
    EXPECT_EQ(Row(columns, QTorqueAtTarget), (Cells{u"1,14–1,27", u"0,29–0,64", u"1,16–1,30"}));
    EXPECT_EQ(Row(columns, QThrustAtTarget), (Cells{u"1290,54–1432,72", u"326,51–722,96", u"1316,62–1470,15"}));
    EXPECT_EQ(Row(columns, QSpeedForThrust), (Cells{u"1928,65", u"964,32", u"1961,37"}));
    EXPECT_EQ(Row(columns, QAcceleration), (Cells{u"9009,37", u"2502,40", u"9352,44"}));
    EXPECT_EQ(Row(columns, QStepsPerMm), Cells(3, u"640,00"));
    EXPECT_EQ(Row(columns, QMicronsPerStep), Cells(3, u"1,56"));
    EXPECT_EQ(Row(columns, QDriver), Cells(3, u"подходит"));
    EXPECT_EQ(ShownRows(columns).size(), std::size_t(QuantityCount));
    EXPECT_EQ(Row(columns, QVoltageForTarget), (Cells{u"16,04", u"30,47", u"15,24"}));
    EXPECT_EQ(Row(columns, QVoltageForFullCurrent), (Cells{u"22,88", u"91,49", u"22,88"}));

    // Without a holding torque the load's rows are not shown; without the
    // microstepping neither are the steps per mm.
    TLimitTexts none = Load(u"600", u"");
    none.HoldingTorque.clear();
    none.Microsteps = 0;
    const auto plain = PlanColumns(entries, Read(none, entries), u',');
    const std::vector<TQuantityRow> rows = ShownRows(plain);
    EXPECT_EQ(rows.size(), std::size_t(QuantityCount - 8));
    EXPECT_EQ(std::find(rows.begin(), rows.end(), QTorqueAtTarget), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), QStepsPerMm), rows.end());
    EXPECT_EQ(rows.back(), QMarks);
}

TEST(PlanColumns, AConnectionThatCannotPullTheThrustIsRefused) {
    const struct {
        const char* Case;
        TLimitTexts Texts;
        Cells Verdicts, Acceleration;
    } cases[] = {
        // 800 N needs 0,71 N·m; with 50 % 1,06: series lacks it at 600 rpm
        // at 48 V and has it from 78,65 V, which no driver's limit refuses.
        {"at the target", Load(u"600", u"800", u"480"),
         {u"подходит", u"подходит от 78,65 В", u"подходит"},
         {u"2274,30", u"нет: момент уходит на усилие", u"2640,00"}},
        {"nor at standstill", Load(u"600", u"3000"),
         {u"на цели до 1,27 Н·м, нужно 3,98 Н·м с запасом 50 %; не хватит ни при каком напряжении до 10000 В",
          u"на цели до 0,64 Н·м, нужно 3,98 Н·м с запасом 50 %; не хватит ни при каком напряжении до 10000 В",
          u"на цели до 1,30 Н·м, нужно 3,98 Н·м с запасом 50 %; не хватит ни при каком напряжении до 10000 В"},
         Cells(3, u"—")},
    };
    const TMotorParameters entries = Nema23();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const auto columns = PlanColumns(entries, Read(c.Texts, entries), u',');
        EXPECT_EQ(Row(columns, QDriver), c.Verdicts);
        EXPECT_EQ(Row(columns, QAcceleration), c.Acceleration);
        for (const TPlanColumn& column : columns) {
            EXPECT_EQ(column.Served, Row(columns, QDriver)[&column - columns.data()].rfind(u"подходит", 0) == 0);
            EXPECT_FALSE(column.Fastest && !column.Served) << "only a served connection is the fastest";
        }
    }
    // A margin of 0 is no margin, and the refusal says none; a 100 V
    // driver refuses what takes 117,20 V.
    TLimitTexts noMargin = Load(u"600", u"1800");
    noMargin.Margin = u"0";
    EXPECT_EQ(Row(PlanColumns(entries, Read(noMargin, entries), u','), QDriver)[1], u"подходит от 117,20 В");
    noMargin.DriverVoltage = u"100";
    EXPECT_EQ(Row(PlanColumns(entries, Read(noMargin, entries), u','), QDriver)[1],
              u"нужно 117,20 В, драйвер до 100 В; на цели до 0,64 Н·м, нужно 1,59 Н·м");
    EXPECT_EQ(Row(PlanColumns(entries, Read(Load(u"600", u"3000"), entries), u','), QSpeedForThrust),
              Cells(3, u"не хватает и в покое"));
}

TEST(PlanColumns, TheReducedCurrentColumnCarriesTheLoad) {
    // A 4,2 A driver: parallel (5,60 A) is refused and shown again at 4,20 A,
    // with less torque and higher speed limits.
    TLimitTexts texts = Load(u"600", u"300");
    texts.DriverCurrent = u"4,2";
    const TMotorParameters entries = Nema23();
    const auto columns = PlanColumns(entries, Read(texts, entries), u',');
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].WiringIndex, 5);
    EXPECT_EQ(Row(columns, QCurrentPeak)[3], u"4,20");
    EXPECT_EQ(Row(columns, QTorqueAtTarget)[3], u"1,16–1,30");
    EXPECT_EQ(Row(columns, QMarks)[3], u"ток снижен до 4,20 A (пик), самое быстрое");
    EXPECT_EQ(Row(columns, QDriver)[2], u"драйвер даёт до 4,20 A (пик)");
    EXPECT_EQ(Row(columns, QDriver)[3], u"подходит");
    EXPECT_TRUE(columns[2].Selected && !columns[3].Selected);
}

TEST(ReadLimits, TheLoadsEntries) {
    const struct {
        const char* Case;
        void (*Change)(TLimitTexts&);
        double Shifting;
        TLimitMark Entry;
        bool Marked;
        std::u16string_view Reason;
    } cases[] = {
        {"an unreadable torque", [](TLimitTexts& t) { t.HoldingTorque = u"1.89"; }, 5, MHoldingTorque, true,
         u"Текст не читается как число («.» вместо десятичного разделителя «,»)."},
        {"a zero torque", [](TLimitTexts& t) { t.HoldingTorque = u"0"; }, 5, MHoldingTorque, true,
         u"Должно быть больше 0."},
        {"an efficiency above 100", [](TLimitTexts& t) { t.Efficiency = u"120"; }, 5, MEfficiency, true,
         u"Должно быть больше 0 и не больше 100."},
        {"a zero efficiency", [](TLimitTexts& t) { t.Efficiency = u"0"; }, 5, MEfficiency, true,
         u"Должно быть больше 0 и не больше 100."},
        {"a negative margin", [](TLimitTexts& t) { t.Margin = u"-5"; }, 5, MMargin, true, u"Не может быть меньше 0."},
        {"a negative mass", [](TLimitTexts& t) { t.MovingMass = u"-2"; }, 5, MMovingMass, true,
         u"Должно быть больше 0."},
        {"a thrust without the torque", [](TLimitTexts& t) { t.HoldingTorque.clear(); }, 5, MThrust, false,
         u"Не учитывается: не задан момент удержания."},
        {"a thrust without travel", [](TLimitTexts&) {}, 0, MThrust, false,
         u"Не учитывается: перемещение за 1 оборот (пункт 7) равно 0."},
        {"a thrust without efficiency", [](TLimitTexts& t) { t.Efficiency.clear(); }, 5, MThrust, false,
         u"Не учитывается: не задан КПД винта."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TLimitTexts texts = Load(u"", u"300");
        c.Change(texts);
        TMotorParameters entries = Nema23();
        entries.Shifting = c.Shifting;
        TLimitNotes notes;
        ReadLimits(texts, entries, u',', notes);
        EXPECT_EQ(notes.Marks[c.Entry], c.Marked);
        EXPECT_EQ(notes.Reasons[c.Entry], c.Reason);
    }
    // Read with the separator in force, in SI units.
    TLimitTexts texts = Load(u"", u"300", u"480", u"5\u066B5");
    texts.HoldingTorque = u"1\u066B89";
    texts.Margin = u"0";
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(texts, Nema23(), u'\u066B', notes);
    EXPECT_EQ(limits.HoldingTorque, 1.89);
    EXPECT_EQ(limits.Efficiency, 0.9);
    EXPECT_EQ(limits.Thrust, 300);
    EXPECT_DOUBLE_EQ(*limits.RotorInertia, 4.8e-5);
    EXPECT_EQ(limits.MovingMass, 5.5);
    EXPECT_EQ(limits.MarginPercent, 0);
    EXPECT_EQ(PlanLine(texts, notes), u"План: контроллер микрошаг 1/16; нагрузка момент удержания 1\u066B89 Н·м, КПД 90 %, "
                               u"усилие 300 Н, ротор 480 г·см², масса 5\u066B5 кг, запас 0 %");
}

}  // namespace

namespace {

TEST(TorqueChart, ScalesGuidesReadingsAndTheSummary) {
    const TMotorParameters entries = Nema23();
    const TDriveLimits limits = Read(Load(u"600", u"300"), entries);
    const TTorqueChartData chart = TorqueChart(entries, limits, u',');
    ASSERT_EQ(chart.Note, u"");
    ASSERT_EQ(chart.Curves.size(), 3u);
    EXPECT_EQ(chart.Curves[2].Name, u"Параллельное включение");
    EXPECT_EQ(chart.RpmTicks[1].Label, u"500 об/мин");
    EXPECT_EQ(chart.AxisTicks[1].Label, u"2500 мм/мин");
    EXPECT_EQ(chart.TorqueTicks.back().Label, u"2 Н·м");
    EXPECT_EQ(chart.Target->Label, u"цель 600,00 об/мин");
    EXPECT_EQ(chart.Needed->Label, u"нужно 0,40 Н·м (с запасом 50 %)");
    // Each drawn point is the model's own estimate at that speed.
    for (const TTorqueCurve& curve : chart.Curves)
        for (std::size_t k = 0; k < curve.Rpm.size(); k += 6) {
            const TTorqueBand band =
                EstimateTorque(PlanSetup(entries, limits, curve.WiringIndex, curve.CurrentRms), curve.Rpm[k]);
            EXPECT_EQ(curve.Bands[k].Low, band.Low);
            EXPECT_EQ(curve.Bands[k].High, band.High);
        }
    EXPECT_EQ(ReadingSpeed(chart, 599.6), 600);
    EXPECT_EQ(ReadingSpeed(chart, -3), 0);
    EXPECT_EQ(ReadingSpeed(chart, 1e9), chart.RpmMax);
    const TTorqueReading reading = TorqueReading(chart, entries, limits, 600, u',');
    EXPECT_EQ(reading.Rows, (std::vector<std::u16string>{u"При 600 об/мин, 3000 мм/мин:",
                                                           u"Включение одного плеча каждой обмотки: 1,14–1,27 Н·м",
                                                           u"Последовательное включение: 0,29–0,64 Н·м",
                                                           u"Параллельное включение: 1,16–1,30 Н·м"}));
    EXPECT_EQ(reading.Spoken.substr(0, 29), u"При 600 об/мин, 3000 мм/мин: ");
    EXPECT_NE(chart.Summary.find(u"Последовательное включение: 1,89 Н·м в покое, на цели 0,29–0,64 Н·м."),
              std::u16string::npos);

    // Notes instead of curves.
    TLimitTexts none = Load(u"600", u"300");
    none.HoldingTorque.clear();
    EXPECT_EQ(TorqueChart(entries, Read(none, entries), u',').Note,
              u"Задайте момент удержания: график момента строится по нему.");
    TMotorParameters stopped = entries;
    stopped.U = 0;
    EXPECT_EQ(TorqueChart(stopped, limits, u',').Note, u"Ни одно подключение не даёт момента при 0 В.");
}

}  // namespace
