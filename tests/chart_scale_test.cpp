// The charts' scales and readings, as both editions take them from the core.

#include "calc/views/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

TEST(ChartScale, RoundStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct TCase {
        double Range;
        int Parts;
        double Step;
    };
    for (const TCase& c : std::vector<TCase>{{48, 6, 10},       {3000, 5, 1000},   {1.8, 5, 0.5},
                                             {10, 5, 2},        {10, 10, 1},       {1e-3, 4, 0.0005},
                                             {2.5e7, 5, 5e6},  {1e20, 5, 2e19}, {4.4, 4, 2},
                                             {0.9, 6, 0.2},     {6, 6, 1},         {6.000001, 6, 2}})
        EXPECT_EQ(RoundStep(c.Range, c.Parts), c.Step) << c.Range << " / " << c.Parts;
    // The last two: a step that cuts exactly is kept, one a hair too short is not.
    for (const double range : {0.0, -5.0, Infinity, NaN})
        EXPECT_TRUE(std::isnan(RoundStep(range, 5))) << range;
}

TEST(ChartScale, TicksRunFromZeroToTheEndWithTheirLabels) {
    const auto labels = [](const std::vector<TChartTick>& ticks) {
        std::vector<std::u16string> texts;
        for (const TChartTick& tick : ticks)
            texts.push_back(tick.Label);
        return texts;
    };
    EXPECT_EQ(labels(AxisTicks(10, 48, u" В", u',')),
              (std::vector<std::u16string>{u"0 В", u"10 В", u"20 В", u"30 В", u"40 В"}));
    EXPECT_EQ(labels(AxisTicks(0.5, 1, u" Н·м", u',')), (std::vector<std::u16string>{u"0 Н·м", u"0,5 Н·м", u"1 Н·м"}));
    EXPECT_EQ(labels(AxisTicks(0.1, 0.3, u" Н·м", u'.')),
              (std::vector<std::u16string>{u"0 Н·м", u"0.1 Н·м", u"0.2 Н·м", u"0.3 Н·м"}));
    // The second axis is the first one's values scaled.
    const std::vector<TChartTick> axis = AxisTicks(500, 1000, u" мм/мин", u',', 5);
    EXPECT_EQ(labels(axis), (std::vector<std::u16string>{u"0 мм/мин", u"2500 мм/мин", u"5000 мм/мин"}));
    EXPECT_EQ(axis[2].Value, 1000);
    // Never more than MostTicks steps, however small the step.
    EXPECT_EQ(AxisTicks(1, 1e9, u"", u',').size(), std::size_t(MostTicks + 1));
    EXPECT_TRUE(UsableStep(10, 48));
    EXPECT_TRUE(UsableStep(10, 200));
    EXPECT_FALSE(UsableStep(10, 201));
    for (const double step : {0.0, -1.0, Infinity, NaN})
        EXPECT_FALSE(UsableStep(step, 48)) << step;
    EXPECT_FALSE(UsableStep(1, Infinity));
}

TEST(ChartScale, KeysMoveAReadingAlongTheAxisAndNeverOffIt) {
    struct TCase {
        TChartKey Key;
        double Now, Start, Step, Max, To;
    };
    for (const TCase& c : std::vector<TCase>{
             {TChartKey::Right, NaN, 24, 0.5, 48, 24},   // the first press reads at the start
             {TChartKey::Left, NaN, 24, 0.5, 48, 24},
             {TChartKey::Right, 24, 24, 0.5, 48, 24.5},  // later ones step
             {TChartKey::Left, 24, 24, 0.5, 48, 23.5},
             {TChartKey::Left, 0.2, 24, 0.5, 48, 0},     // not below 0
             {TChartKey::Right, 47.8, 24, 0.5, 48, 48},  // nor beyond the end
             {TChartKey::Right, NaN, 60, 0.5, 48, 48},   // a start beyond the end
             {TChartKey::Home, 30, 24, 0.5, 48, 0},
             {TChartKey::End, NaN, 24, 0.5, 48, 48},
             {TChartKey::Right, 0.1, 0, 0.1, 48, 0.2},   // 0.1 + 0.1 as the extended type rounds it
         })
        EXPECT_EQ(KeyReading(c.Key, c.Now, c.Start, c.Step, c.Max), c.To) << int(c.Key) << " at " << c.Now;
}

TEST(ChartScale, AReadingIsKeptOnlyWhereTheNewAxisStillHasIt) {
    EXPECT_EQ(KeptReading(1200, 1500, true), 1200);
    EXPECT_EQ(KeptReading(1500, 1500, true), 1500);
    EXPECT_EQ(KeptReading(0, 1500, true), 0);
    for (const auto& [reading, max, drawn] : {std::tuple{1800.0, 1500.0, true}, std::tuple{1200.0, 1500.0, false},
                                              std::tuple{NaN, 1500.0, true}, std::tuple{-1.0, 1500.0, true}})
        EXPECT_TRUE(std::isnan(KeptReading(reading, max, drawn))) << reading << " on " << max;
}

}  // namespace
