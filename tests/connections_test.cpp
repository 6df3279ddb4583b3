/*
 * Checks the drive model by feeding it window-style text entries and comparing the results with
 * worked tables and with direct passes. The entries go through ReadEntries into a
 * TMotorParameters, which the tests hand to CompareConnections, MinimumSupplyVoltage,
 * SpeedOverVoltage and EstimateDrive. Table values are compared as text with two decimals, while
 * agreement between two routes through the model is checked for exact equality. The tests share
 * only the helpers at the top and keep no state between them.
 */
#include "calc/motor/connections.h"
#include "calc/number/number_text.h"
#include "calc/recalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Texts = std::array<std::u16string, 6>;  // Edit1 .. Edit6

// The window's entries: voltage, inductance (mH), resistance, step angle,
// current, travel.
TMotorParameters Entries(int index, std::u16string voltage = u"24", std::u16string current = u"3") {
    // The decimal comma in these texts has to match the separator passed to ReadEntries below; a
    // point would set a mark, as the last test shows.
    const Texts texts = {voltage, u"3,5", u"0,5", u"1,8", current, u"5"};
    // Needed only as an output argument; the marks are dropped, so a mistyped entry here would
    // show up only as wrong numbers later.
    std::array<bool, 7> marks;
    return ReadEntries(texts, index, u',', marks);
}

// Formatting first keeps the expected values readable and hides digits beyond the second decimal.
std::string Text(TExtended value) {
    const std::u16string text = FloatToStrFixed(value, u',');
    return {text.begin(), text.end()};  // the digits, sign and comma are ASCII
}

// The strings are compared character for character with the output of Text, so they need a decimal
// comma and both decimals.
struct Row {
    int index;
    const char* speed;     // working speed, об/мин
    bool inductiveBinds;
    const char* minimum;   // minimum supply voltage, В
    bool fastest;
};

struct Case {
    const char* name;
    TMotorParameters entries;
    std::vector<Row> rows;
};

// The selection only picks the group of rows: 0 gives row 0, 1 or 2 gives rows 1 and 2, and 3 to 5
// give rows 3 to 5. An index outside 0 to 5 gives no rows.
TEST(CompareConnections, RowsForTheLeadCountOfTheSelection) {
    // The working speed is the lower of two limits. For row 3 at 2 V the drop is 3 A * 0,5 = 1,5
    // V, and the remaining 0,5 V gives a resistive limit of 14,29, below the inductive one. At 24
    // V the inductive limit binds instead and grows in proportion to voltage, hence 436,54
    // doubling to 873,08 at 48 V.
    const Case cases[] = {
        {"4-lead", Entries(0), {{0, "436,54", true, "1,50", true}}},
        {"6-lead from the half winding", Entries(1),
         {{1, "436,54", true, "1,50", true}, {2, "109,13", true, "3,00", false}}},
        {"6-lead from series", Entries(2),
         {{1, "436,54", true, "1,50", true}, {2, "109,13", true, "3,00", false}}},
        // Parallel ties the half winding: both limits use the entered current.
        {"8-lead defaults", Entries(4),
         {{3, "436,54", true, "1,50", true}, {4, "109,13", true, "3,00", false},
          {5, "436,54", true, "0,75", true}}},
        {"8-lead at 48 V", Entries(5, u"48"),
         {{3, "873,08", true, "1,50", true}, {4, "218,27", true, "3,00", false},
          {5, "873,08", true, "0,75", true}}},
        // 2 V: the resistive limits bind; parallel has the smallest drop.
        {"8-lead at 2 V", Entries(3, u"2"),
         {{3, "14,29", false, "1,50", false}, {4, "-7,14", false, "3,00", false},
          {5, "35,71", false, "0,75", true}}},
        // Below every drop nothing is fast.
        {"8-lead at 0,5 V", Entries(3, u"0,5"),
         {{3, "-28,57", false, "1,50", false}, {4, "-17,86", false, "3,00", false},
          {5, "-7,14", false, "0,75", false}}},
        {"no selection", Entries(-1), {}},
        {"past the last option", Entries(6), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TConnectionEstimate> rows = CompareConnections(c.entries);
        // Stops this test on a size mismatch, because the loop indexes both vectors with the same
        // k.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(rows[k].WiringIndex, c.rows[k].index);
            EXPECT_EQ(Text(rows[k].Estimate.WorkingSpeed), c.rows[k].speed);
            EXPECT_EQ(rows[k].InductiveLimitBinds, c.rows[k].inductiveBinds);
            EXPECT_EQ(Text(rows[k].MinimumVoltage), c.rows[k].minimum);
            EXPECT_EQ(rows[k].Fastest, c.rows[k].fastest);
        }
    }
}

// Uses 17 V and 2,9 A rather than the defaults, and exact comparison, so a row must come from the
// same arithmetic as a separate EstimateDrive call with that row's index.
TEST(CompareConnections, EachRowIsThePassForThatConnection) {
    for (const int selected : {0, 1, 2, 3, 4, 5}) {
        for (const TConnectionEstimate& row : CompareConnections(Entries(selected, u"17", u"2,9"))) {
            TMotorParameters p = Entries(row.WiringIndex, u"17", u"2,9");
            const TDriveEstimate e = EstimateDrive(p);
            EXPECT_EQ(row.Estimate.Inductance, e.Inductance);
            EXPECT_EQ(row.Estimate.CurrentPeak, e.CurrentPeak);
            EXPECT_EQ(row.Estimate.V, e.V);
            EXPECT_EQ(row.Estimate.VR, e.VR);
            EXPECT_EQ(row.Estimate.LinearSpeed, e.LinearSpeed);
            // At the minimum supply voltage the resistive limit is gone.
            p.U = row.MinimumVoltage.ToDouble();
            EXPECT_EQ(EstimateDrive(p).VR, 0) << row.WiringIndex;
        }
    }
}

// With 3 A and 0,5 the plain drop is 1,5 V; index 4 doubles it and index 5 halves it.
TEST(MinimumSupplyVoltage, IsTheResistiveDropOfTheConnection) {
    EXPECT_EQ(MinimumSupplyVoltage(Entries(0)).ToDouble(), 1.5);
    EXPECT_EQ(MinimumSupplyVoltage(Entries(4)).ToDouble(), 3);
    EXPECT_EQ(MinimumSupplyVoltage(Entries(5)).ToDouble(), 0.75);
    EXPECT_EQ(MinimumSupplyVoltage(Entries(-1)).ToDouble(), 1.5);  // factors 1, 1, 1
}

TEST(SpeedOverVoltage, StepsFromZeroWithTheMinimumAndTheBendBetween) {
    const std::vector<TSpeedPoint> points = SpeedOverVoltage(Entries(0), 48, 4);
    // The bend is the voltage where both limits are equal. Here it falls between the 1,5 V minimum
    // and the 12 V step, which fixes its place in the expected list.
    const double bend = LimitsCrossingVoltage(Entries(0)).ToDouble();
    EXPECT_NEAR(bend, 4.1279, 1e-4);
    // Four steps over 48 V give five points 12 V apart, and the two extra voltages are merged in
    // ascending order, making seven.
    const double u[] = {0, 1.5, bend, 12, 24, 36, 48};
    ASSERT_EQ(points.size(), std::size(u));
    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(points[k].U, u[k]);
        TMotorParameters p = Entries(0);
        p.U = u[k];
        const TDriveEstimate e = EstimateDrive(p);
        EXPECT_EQ(points[k].V, e.V);
        EXPECT_EQ(points[k].VR, e.VR);
        EXPECT_EQ(points[k].WorkingSpeed, e.WorkingSpeed);
    }
    // Below the minimum voltage the resistive limit is negative and is not clamped to zero.
    EXPECT_EQ(Text(points[0].VR), "-42,86");
    EXPECT_EQ(points[1].VR, 0);
    EXPECT_EQ(Text(points[2].V), "75,08");  // the limits meet at the bend
    EXPECT_EQ(Text(points[2].VR), "75,08");
    EXPECT_EQ(Text(points[3].VR), "300,00");
    EXPECT_EQ(Text(points[3].WorkingSpeed), "218,27");
    EXPECT_EQ(Text(points[4].WorkingSpeed), "436,54");
}

TEST(SpeedOverVoltage, EdgeCases) {
    // The minimum on a step is not repeated.
    EXPECT_EQ(SpeedOverVoltage(Entries(0), 3, 2).size(), 3u);
    // A negative drop lies outside the range.
    EXPECT_EQ(SpeedOverVoltage(Entries(0, u"24", u"-3"), 48, 4).size(), 5u);
    // A drop above the range is not drawn either.
    EXPECT_EQ(SpeedOverVoltage(Entries(0), 1, 4).size(), 5u);
    // The last step is the range's end exactly.
    EXPECT_EQ(SpeedOverVoltage(Entries(0), 0.7, 3).back().U, 0.7);
    // A range that is zero, negative, infinite or NaN, or a step count of zero, yields an empty
    // vector, so callers must check before using front or back.
    EXPECT_TRUE(SpeedOverVoltage(Entries(0), 0, 4).empty());
    EXPECT_TRUE(SpeedOverVoltage(Entries(0), -48, 4).empty());
    EXPECT_TRUE(SpeedOverVoltage(Entries(0), INFINITY, 4).empty());
    EXPECT_TRUE(SpeedOverVoltage(Entries(0), NAN, 4).empty());
    EXPECT_TRUE(SpeedOverVoltage(Entries(0), 48, 0).empty());
}

TEST(ReadEntries, TheModelsInputWithThePassMarks) {
    const Texts defaults = {u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"};
    std::array<bool, 7> marks;
    // Starting from all true proves that ReadEntries clears the marks of good entries instead of
    // only setting bad ones.
    marks.fill(true);
    const TMotorParameters p = ReadEntries(defaults, 3, u',', marks);
    EXPECT_EQ(marks, (std::array<bool, 7>{}));
    EXPECT_EQ(p.U, 24);
    // The inductance is entered in millihenries and stored in henries: 3,5 becomes 0.0035.
    EXPECT_EQ(p.L, 0.0035);
    EXPECT_EQ(p.R, 0.5);
    EXPECT_EQ(p.I, 3);
    EXPECT_EQ(p.StepAngle, 1.8);
    EXPECT_EQ(p.Shifting, 5);
    EXPECT_EQ(p.WiringIndex, 3);

    Texts texts = defaults;
    texts[3] = u"1.8";
    const TMotorParameters q = ReadEntries(texts, 9, u',', marks);
    // The first six marks follow the order of the texts and the seventh belongs to the selection,
    // so the point in the step angle sets mark 3 and index 9 sets mark 6.
    EXPECT_EQ(marks, (std::array<bool, 7>{false, false, false, true, false, false, true}));
    EXPECT_EQ(q.StepAngle, 1.8);
    // CalculateLines must report the same marks for the same input.
    EXPECT_EQ(marks, CalculateLines(texts, 9, u',').Marks);
}

}  // namespace
