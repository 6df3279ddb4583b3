// The charts' scales and readings, as both editions take them from the core.

#include "calc/views/chart_labels.h"
#include "calc/views/chart_scale.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// NaN has two uses here: a bad number that the scale functions must refuse, and the sign for "no
// reading yet", passed to KeyReading as Now and returned by KeptReading.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// RoundStep goes up from the exact part to the next round number: 48 / 6 = 8 gives 10, 0.9 / 6 =
// 0.15 gives 0.2. The comparison is exact, so a step off by one bit fails. A range that is zero,
// negative or not finite has no step.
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
    // The next tick, 50, would lie beyond the end at 48, so the ticks stop at 40. The end gets a
    // tick of its own when whole steps reach it, as in the next two cases.
    EXPECT_EQ(labels(AxisTicks(10, 48, u" В", u',')),
              (std::vector<std::u16string>{u"0 В", u"10 В", u"20 В", u"30 В", u"40 В"}));
    EXPECT_EQ(labels(AxisTicks(0.5, 1, u" Н·м", u',')), (std::vector<std::u16string>{u"0 Н·м", u"0,5 Н·м", u"1 Н·м"}));
    // In doubles 3 * 0.1 comes out slightly above 0.3, so a plain comparison with the end would
    // lose the last tick. The expected 0.3 label needs a count that tolerates this rounding.
    EXPECT_EQ(labels(AxisTicks(0.1, 0.3, u" Н·м", u'.')),
              (std::vector<std::u16string>{u"0 Н·м", u"0.1 Н·м", u"0.2 Н·м", u"0.3 Н·м"}));
    // The second axis is the first one's values scaled.
    const std::vector<TChartTick> axis = AxisTicks(500, 1000, u" мм/мин", u',', 5);
    EXPECT_EQ(labels(axis), (std::vector<std::u16string>{u"0 мм/мин", u"2500 мм/мин", u"5000 мм/мин"}));
    // The factor 5 changes the label alone (500 * 5 = 2500); Value stays in the first axis's
    // units.
    EXPECT_EQ(axis[2].Value, 1000);
    // Never more than MostTicks steps, however small the step.
    EXPECT_EQ(AxisTicks(1, 1e9, u"", u',').size(), std::size_t(MostTicks + 1));
    // A step is usable while at most 20 of them fit the axis: 200 / 10 = 20 passes, 201 / 10 =
    // 20.1 does not.
    EXPECT_TRUE(UsableStep(10, 48));
    EXPECT_TRUE(UsableStep(10, 200));
    EXPECT_FALSE(UsableStep(10, 201));
    for (const double step : {0.0, -1.0, Infinity, NaN})
        EXPECT_FALSE(UsableStep(step, 48)) << step;
    EXPECT_FALSE(UsableStep(1, Infinity));
}

// Start matters only while Now is NaN. Results are held to the axis: 0.2 - 0.5 = -0.3 becomes 0,
// and 47.8 + 0.5 = 48.3 becomes 48.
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

// Both ends belong to the axis, so 0 and 1500 survive. A reading past the end is dropped, not
// pulled back to the end as KeyReading would do.
TEST(ChartScale, AReadingIsKeptOnlyWhereTheNewAxisStillHasIt) {
    EXPECT_EQ(KeptReading(1200, 1500, true), 1200);
    EXPECT_EQ(KeptReading(1500, 1500, true), 1500);
    EXPECT_EQ(KeptReading(0, 1500, true), 0);
    for (const auto& [reading, max, drawn] : {std::tuple{1800.0, 1500.0, true}, std::tuple{1200.0, 1500.0, false},
                                              std::tuple{NaN, 1500.0, true}, std::tuple{-1.0, 1500.0, true}})
        EXPECT_TRUE(std::isnan(KeptReading(reading, max, drawn))) << reading << " on " << max;
}

}  // namespace

namespace {

// The header's examples, on a chart 200 x 100 with ascent 10 and descent 3.
TEST(ChartLabels, PlacedInsideAndApart) {
    // A line is 10 + 3 = 13 high, hence 20 + 13 = 33 for a line lower and 97 - 13 = 84 at the
    // foot. Neighbours stand 5 apart: a label ending at 40 sends the next to 45, and one from 150
    // to 198 sends it to 150 - 5 - 30 = 115. The guide's label would start at 60 - 40 = 20, left
    // of the plot's edge at 30, so it goes to 68.
    const TLabelFrame frame{200, 100, 10, 3};
    using A = TLabelAnchor;
    const struct {
        const char* Case;
        std::vector<TChartLabel> Labels;
        std::vector<TPlacedLabel> Placed;
    } cases[] = {
        {"kept inside", {{190, 20, 30}}, {{true, 169, 20}}},
        {"anchored", {{100, 20, 30, A::Middle}, {100, 60, 30, A::End}}, {{true, 85, 20}, {true, 70, 60}}},
        {"after the one it meets", {{10, 20, 30}, {20, 20, 30}}, {{true, 10, 20}, {true, 45, 20}}},
        {"before it, where after is full", {{150, 20, 48}, {160, 20, 30}}, {{true, 150, 20}, {true, 115, 20}}},
        {"a line lower", {{10, 20, 180}, {10, 20, 180}}, {{true, 10, 20}, {true, 10, 33}}},
        {"a line higher, at the foot", {{10, 97, 180}, {10, 97, 180}}, {{true, 10, 97}, {true, 10, 84}}},
        {"a tick that would meet is left out",
         {{50, 90, 20, A::Middle, true}, {60, 90, 20, A::Middle, true}, {90, 90, 20, A::Middle, true}},
         {{true, 40, 90}, {false, 50, 90}, {true, 80, 90}}},
        {"before a guide, or after it where it would cross the plot's edge",
         {{60, 50, 40, A::End, false, 30}, {160, 20, 40, A::End, false, 30}},
         {{true, 68, 50}, {true, 120, 20}}},
        {"from the plot's edge where there is no room after the guide", {{190, 50, 160, A::End, false, 30}},
         {{true, 30, 50}}},
        {"nothing free: it stays", {{0, 50, 198}, {0, 37, 198}, {0, 63, 198}, {0, 50, 198}},
         {{true, 1, 50}, {true, 1, 37}, {true, 1, 63}, {true, 1, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::vector<TPlacedLabel> placed = PlaceChartLabels(c.Labels, frame);
        ASSERT_EQ(placed.size(), c.Placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].Shown, c.Placed[i].Shown) << i;
            // A label left out keeps its place in the result, so indexes match the input, but its
            // position is not compared.
            if (placed[i].Shown) {
                EXPECT_EQ(placed[i].Left, c.Placed[i].Left) << i;
                EXPECT_EQ(placed[i].Baseline, c.Placed[i].Baseline) << i;
            }
        }
    }
}

// Random labels that fit across: every one shown lies inside across, and
// none meets one placed before it unless it stayed where it asked to be.
TEST(ChartLabels, NoneCoversAnotherWhereThereIsRoom) {
    Random r(20270104);
    const TLabelFrame frame{480, 300, 14, 5};
    for (int round = 0; round < 300; ++round) {
        std::vector<TChartLabel> labels;
        for (int k = 0, n = 2 + r.Below(12); k < n; ++k)
            labels.push_back({r.Unit() * 480, 14 + r.Unit() * 280, 10 + r.Unit() * 120, TLabelAnchor(r.Below(3)),
                              r.Below(2) == 0});
        const std::vector<TPlacedLabel> placed = PlaceChartLabels(labels, frame);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i].Shown) {
                EXPECT_TRUE(labels[i].Tick);
                continue;
            }
            const double right = placed[i].Left + labels[i].Width;
            EXPECT_GE(placed[i].Left, 1);
            EXPECT_LE(right, 479);
            const bool moved = placed[i].Baseline != labels[i].Baseline;
            for (std::size_t j = 0; j < i; ++j) {
                if (!placed[j].Shown)
                    continue;
                // Two labels meet when their spans, widened by LabelGap, overlap and their
                // baselines are closer than 19, the frame's 14 + 5. Exactly 19 apart is the next
                // line and allowed.
                const bool meets = placed[i].Left < placed[j].Left + labels[j].Width + LabelGap &&
                                   placed[j].Left < right + LabelGap &&
                                   std::abs(placed[i].Baseline - placed[j].Baseline) < 19;
                if (meets) {
                    EXPECT_FALSE(labels[i].Tick || moved) << round << " " << i << " meets " << j;
                }
            }
        }
    }
}

TEST(ChartLabels, TheReadingsBoxBesideTheReading) {
    // The box keeps 8 from the reading: 100 + 8 = 108. At 280 it would end at 338, past the plot's
    // end at 300, so it goes to 280 - 8 - 50 = 222. At 20 the same step gives -38, which is raised
    // to 2.
    EXPECT_EQ(ReadingBoxLeft(100, 50, 300, 320), 108);  // after it
    EXPECT_EQ(ReadingBoxLeft(280, 50, 300, 320), 222);  // before it, at the plot's end
    EXPECT_EQ(ReadingBoxLeft(20, 50, 30, 60), 2);       // inside the chart whatever else
    EXPECT_EQ(ReadingBoxLeft(5, 400, 300, 320), 2);     // wider than the chart: from its left
}

}  // namespace
