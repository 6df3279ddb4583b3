#include "calc/comparison_table.h"

#include <gtest/gtest.h>

namespace {

TMotorParameters Defaults(int index = 0, double U = 24) { return {U, 0.0035, 0.5, 3, 1.8, 5, index}; }

std::vector<std::u16string> Row(const std::vector<TPlanColumn>& columns, TQuantityRow row) {
    std::vector<std::u16string> cells;
    for (const TPlanColumn& c : columns)
        cells.push_back(c.Cells[row]);
    return cells;
}

using Cells = std::vector<std::u16string>;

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

// The builder's example: an 8-lead motor at 48 V with a 10 mm screw,
// 10 000 mm/min wanted, a 50 V / 4.2 A driver and 1/16 at 100 kHz.
TEST(PlanColumns, TheDrivePlanExample) {
    const TMotorParameters entries{48, 0.0035, 0.5, 2.8, 1.8, 10, 4};
    std::array<bool, LimitMarkCount> marks;
    const TDriveLimits limits = ReadLimits({u"10000", false, u"50", u"4,2", 16, u"100"}, 10, u',', marks);
    EXPECT_EQ(marks, (std::array<bool, LimitMarkCount>{}));
    const auto columns = PlanColumns(entries, limits, u',');
    EXPECT_EQ(Row(columns, QVoltageForTarget), (Cells{u"51,32", u"205,26", u"51,32"}));
    EXPECT_EQ(Row(columns, QPulseRate), (Cells{u"49,89", u"12,47", u"49,89"}));
    EXPECT_EQ(Row(columns, QPulseRateAtTarget), Cells(3, u"53,33"));
    EXPECT_EQ(Row(columns, QDriver), (Cells{u"нужно 51,32 В, драйвер до 50 В", u"нужно 205,26 В, драйвер до 50 В",
                                           u"драйвер даёт до 4,20 A (пик); нужно 51,32 В, драйвер до 50 В"}));
    for (const TPlanColumn& c : columns)
        EXPECT_FALSE(c.Served || c.Fastest);
    // A controller that gives 40 kHz caps the low-inductance rows at 750 rpm.
    const auto capped = PlanColumns(entries, ReadLimits({u"", false, u"", u"", 16, u"40"}, 10, u',', marks), u',');
    EXPECT_EQ(Row(capped, QWorkingSpeed), (Cells{u"750,00", u"233,86", u"750,00"}));
    EXPECT_EQ(Row(capped, QLimit), (Cells{u"контроллер", u"предел по индуктивности", u"контроллер"}));
    EXPECT_EQ(Row(capped, QAxisSpeed), (Cells{u"7500,00", u"2338,60", u"7500,00"}));
    EXPECT_EQ(Row(capped, QDriver), Cells(3, u"—"));
}

TEST(SpeedReading, InBothUnitsWithWhatLimitsIt) {
    const TMotorParameters entries{48, 0.0035, 0.5, 2.8, 1.8, 10, 3};
    std::array<bool, LimitMarkCount> marks;
    EXPECT_EQ(SpeedReading(entries, {}, 24, u','), u"467,72 об/мин, 4677,21 мм/мин (предел по индуктивности)");
    EXPECT_EQ(SpeedReading(entries, {}, 2, u','), u"18,37 об/мин, 183,67 мм/мин (предел по сопротивлению)");
    EXPECT_EQ(SpeedReading(entries, {}, 1, u','), u"не вращается");
    EXPECT_EQ(SpeedReading(entries, {}, 1.4, u','), u"не вращается");  // the drop I R is 1.4 V: 0 rpm
    const TDriveLimits controller = ReadLimits({u"", false, u"", u"", 16, u"40"}, 10, u',', marks);
    EXPECT_EQ(SpeedReading(entries, controller, 48, u','), u"750,00 об/мин, 7500,00 мм/мин (контроллер)");
    EXPECT_EQ(SpeedReading(entries, controller, 24, u','), u"467,72 об/мин, 4677,21 мм/мин (предел по индуктивности)");
}

TEST(ReadLimits, EmptyIsNotAppliedAndUnreadableIsMarked) {
    std::array<bool, LimitMarkCount> marks;
    TDriveLimits limits = ReadLimits({u" ", false, u"", u"", 0, u""}, 10, u',', marks);
    EXPECT_FALSE(limits.TargetRpm || limits.DriverMaxVoltage || limits.DriverMaxCurrent || limits.Microsteps ||
                 limits.MaxPulseRate);
    EXPECT_EQ(marks, (std::array<bool, LimitMarkCount>{}));

    limits = ReadLimits({u"1.5", false, u"abc", u"4,2", 8, u"-"}, 10, u',', marks);
    EXPECT_EQ(marks, (std::array<bool, LimitMarkCount>{true, true, false, true}));
    EXPECT_FALSE(limits.TargetRpm || limits.DriverMaxVoltage || limits.MaxPulseRate);
    EXPECT_EQ(limits.DriverMaxCurrent, 4.2);
    EXPECT_EQ(limits.Microsteps, 8);

    EXPECT_EQ(ReadLimits({u"600", true, u"", u"", 0, u"0\u066B5"}, 10, u'\u066B', marks).TargetRpm, 600);
    EXPECT_EQ(ReadLimits({u"600", true, u"", u"", 0, u"0\u066B5"}, 10, u'\u066B', marks).MaxPulseRate, 500);
    EXPECT_EQ(ReadLimits({u"600", false, u"", u"", 0, u""}, 10, u',', marks).TargetRpm, 60);
    // No travel per revolution: an axis speed says nothing of the motor's.
    EXPECT_FALSE(ReadLimits({u"600", false, u"", u"", 0, u""}, 0, u',', marks).TargetRpm);
    EXPECT_FALSE(marks[MTarget]);
}

TEST(ZeroSpeedCause, NamesTheEntry) {
    struct Row {
        TMotorParameters entries;
        std::u16string cause;
    };
    const Row rows[] = {
        {Defaults(), u""},
        {{24, 0, 0.5, 3, 1.8, 5, 0}, u"Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0."},
        {{24, 0.0035, 0.5, 0, 1.8, 5, 0}, u"Скорость равна 0 при любом напряжении: рабочий ток (пункт 4) равен 0."},
        {{24, 0.0035, 0.5, 3, 0, 5, 0}, u"Скорость равна 0 при любом напряжении: угловой шаг (пункт 5) равен 0."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZeroSpeedCause(row.entries), row.cause);
}

TEST(PlainText, TabSeparatedAndAligned) {
    EXPECT_EQ(AlignColumns(u"a\t1\nlonger\t22\n"), u"a        1\nlonger  22\n");
    EXPECT_EQ(AlignColumns(u"Ток\t\nR, Ом\t0,25\n"), u"Ток\nR, Ом  0,25\n");
    const auto columns = PlanColumns(Defaults(0), {}, u',');
    const std::u16string tsv = PlanTsv(columns, {u"4-х выводной мотор. "});
    EXPECT_TRUE(tsv.starts_with(u"Подключение\tL, мГн\tR, Ом\tТок RMS, A\tТок пиковый, A\t"));
    EXPECT_EQ(tsv.substr(tsv.find(u'\n') + 1, 26), u"4-х выводной мотор. \t3,5\t0");
}

}  // namespace
