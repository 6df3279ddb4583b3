#include "calc/speed_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The window's default entries.
TMotorParameters Defaults(int index = 0) {
    TMotorParameters p;
    p.U = 24;
    // The estimate reports inductance a thousand times larger, so this entry comes back as 3.5.
    p.L = 0.0035;
    p.R = 0.5;
    p.I = 3;
    p.StepAngle = 1.8;
    p.Shifting = 5;
    p.WiringIndex = index;
    return p;
}

// The model stores a figure as the nearest double, a result that is not
// finite as 0.
TEST(FiniteOrZero, StoresWhatIsFinite) {
    EXPECT_EQ(FiniteOrZero(TExtended(3) / 2), 1.5);
    EXPECT_EQ(FiniteOrZero(TExtended(1) / 0), 0);
    EXPECT_EQ(FiniteOrZero(TExtended(0) / 0), 0);
    // Twice DBL_MAX is still finite in TExtended, whose exponent range is wider, and becomes
    // infinite only as a double. The finiteness test therefore has to apply to the narrowed value.
    EXPECT_EQ(FiniteOrZero(TExtended(DBL_MAX) * 2), 0);  // beyond the double range
    EXPECT_EQ(FiniteOrZero(TExtended(-2.5)), -2.5);
}

TEST(WiringFactors, TableRowsAndInvalidIndexes) {
    struct Row {
        const char* name;
        int index;
        bool valid;
        double LK, RK, IK;
    };
    const Row rows[] = {
        {"four lead", 0, true, 1, 1, 1},
        {"six lead half winding", 1, true, 1, 1, 1},
        {"six lead series", 2, true, 4, 2, 0.70710678118654757},
        {"eight lead half winding", 3, true, 1, 1, 1},
        {"eight lead series", 4, true, 4, 2, 0.70710678118654757},
        {"eight lead parallel", 5, true, 1, 0.5, 1.4142135623730951},
        {"nothing selected", -1, false, 1, 1, 1},
        {"past the last option", 6, false, 1, 1, 1},
        {"far out", 1 << 30, false, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects 7, so a call that left a factor unwritten would show. An invalid index
        // must return false and still set all three factors to 1.
        TWiringFactors f{7, 7, 7};
        EXPECT_EQ(WiringFactorsFor(row.index, f), row.valid);
        EXPECT_EQ(f.LK, row.LK);
        EXPECT_EQ(f.RK, row.RK);
        EXPECT_EQ(f.IK, row.IK);
    }
}

// Bits are compared because dividing 1 by the double root two gives a result one unit lower,
// ending in BCC. The two patterns differ only in the exponent, as root two is twice its inverse.
TEST(WiringFactors, CurrentFactorsAreTheDoublesNearestRootTwoAndItsInverse) {
    TWiringFactors series, parallel;
    WiringFactorsFor(2, series);
    WiringFactorsFor(5, parallel);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(series.IK), 0x3FE6A09E667F3BCDu);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(parallel.IK), 0x3FF6A09E667F3BCDu);
}

TEST(EstimateDrive, DefaultsForEachConnection) {
    struct Row {
        const char* name;
        int index;
        double inductance, resistance, rms, peak, V, VR;
    };
    const Row rows[] = {
        {"four lead", 0, 3.5, 0.5, 3, 4.242640687119, 436.5392, 642.8571},
        {"six lead half winding", 1, 3.5, 0.5, 3, 4.242640687119, 436.5392, 642.8571},
        {"six lead series", 2, 14, 1, 2.1213203435596, 2.9999999999993, 109.1348, 150},
        {"eight lead half winding", 3, 3.5, 0.5, 3, 4.242640687119, 436.5392, 642.8571},
        {"eight lead series", 4, 14, 1, 2.1213203435596, 2.9999999999993, 109.1348, 150},
        {"eight lead parallel", 5, 3.5, 0.25, 4.2426406871193, 6.0000000000, 436.5392, 664.2857},
        {"invalid index counts as four lead", -1, 3.5, 0.5, 3, 4.242640687119, 436.5392,
         642.8571},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TDriveEstimate e = EstimateDrive(Defaults(row.index));
        EXPECT_NEAR(e.Inductance.ToDouble(), row.inductance, 1e-12);
        EXPECT_NEAR(e.Resistance.ToDouble(), row.resistance, 1e-12);
        EXPECT_NEAR(e.CurrentRms.ToDouble(), row.rms, 1e-12);
        EXPECT_NEAR(e.CurrentPeak.ToDouble(), row.peak, 1e-10);
        EXPECT_NEAR(e.V, row.V, 1e-4);
        EXPECT_NEAR(e.VR, row.VR, 1e-4);
        // V is below VR in every row, so this covers one branch of the choice only.
        EXPECT_EQ(e.WorkingSpeed, e.V);
        EXPECT_NEAR(e.LinearSpeed.ToDouble(), 5 * row.V, 5e-4);  // five times the speed of the table
    }
}

TEST(EstimateDrive, PeakUsesTheThirteenDigitFactorNotRootTwo) {
    // 3 * 0.70710678118654757 * 1.414213562373 lies just under 3; with the
    // double sqrt(2) it would round to 3 or above.
    const TDriveEstimate e = EstimateDrive(Defaults(2));
    // The product is about 2.9999999999998, so both bounds hold only while the peak stays
    // unrounded to 3.
    EXPECT_LT(e.CurrentPeak, 3.0);
    EXPECT_GT(e.CurrentPeak, 2.999999999999);
}

// Both connections have LK = 1, which makes V exactly equal. VR would differ, since parallel
// halves the resistance: 664.29 against 642.86.
TEST(EstimateDrive, LimitsUseTheEnteredCurrent) {
    // Parallel doubles the driver current but not the current in the limits.
    EXPECT_EQ(EstimateDrive(Defaults(5)).V, EstimateDrive(Defaults(0)).V);
}

TEST(EstimateDrive, WorkingSpeedIsTheSmallerLimitAndMayBeNegative) {
    TMotorParameters low = Defaults();
    low.U = 2;
    TDriveEstimate e = EstimateDrive(low);
    // With 2 V, V = 2 * 0.3 / 0.0105 / 1.5708 = 36.378, while the drop of 3 * 0.5 = 1.5 leaves 0.5
    // V for VR, or 14.2857.
    EXPECT_NEAR(e.V, 36.378, 1e-3);
    EXPECT_NEAR(e.VR, 14.2857, 1e-4);
    EXPECT_EQ(e.WorkingSpeed, e.VR);

    low.U = 1;  // the resistive drop exceeds the supply
    e = EstimateDrive(low);
    EXPECT_NEAR(e.VR, -14.2857, 1e-4);
    EXPECT_EQ(e.WorkingSpeed, e.VR);
    EXPECT_NEAR(e.LinearSpeed.ToDouble(), -71.4286, 1e-4);
}

TEST(EstimateDrive, ZeroResistanceMakesTheResistiveLimitPiOverTwoTimesTheInductive) {
    TMotorParameters p = Defaults();
    p.R = 0;
    const TDriveEstimate e = EstimateDrive(p);
    EXPECT_NEAR(e.VR / e.V, std::numbers::pi / 2, 1e-15);
}

TEST(EstimateDrive, DivisionByZeroGivesZeroLimits) {
    struct Row {
        const char* name;
        TMotorParameters p;
    };
    // Each call changes a fresh copy of the defaults, so the rows stay independent.
    auto with = [](auto change) {
        TMotorParameters p = Defaults();
        change(p);
        return p;
    };
    const Row rows[] = {
        {"step angle zero", with([](auto& p) { p.StepAngle = 0; })},
        {"step angle negative zero", with([](auto& p) { p.StepAngle = -0.0; })},
        {"inductance zero", with([](auto& p) { p.L = 0; })},
        {"current zero", with([](auto& p) { p.I = 0; })},
        {"zero over zero", with([](auto& p) { p.I = 0; p.U = 0; })},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TDriveEstimate e = EstimateDrive(row.p);
        EXPECT_EQ(e.V, 0);
        EXPECT_EQ(e.VR, 0);
        // Negative zero also equals 0, so only the sign bit can tell it apart.
        EXPECT_FALSE(std::signbit(e.VR));
        EXPECT_EQ(e.WorkingSpeed, 0);  // 0 < 0 fails, VR is taken
        EXPECT_EQ(e.LinearSpeed, 0.0);
    }
    EXPECT_EQ(EstimateDrive(with([](auto& p) { p.L = 0; })).Inductance, 0.0);
}

TEST(EstimateDrive, OneLimitBeyondTheDoubleRangeLeavesTheOtherAlone) {
    // With L = I = 1, R = 0 and 360 degrees a step: VR = 60 U, V = VR / (pi/2).
    TMotorParameters p = Defaults();
    p.L = 1;
    p.I = 1;
    p.R = 0;
    p.StepAngle = 360;

    p.U = DBL_MAX / 60 * 0.9;  // both fit
    TDriveEstimate e = EstimateDrive(p);
    EXPECT_NEAR(e.VR / DBL_MAX, 0.9, 1e-12);
    EXPECT_NEAR(e.V / DBL_MAX, 0.9 / (std::numbers::pi / 2), 1e-12);

    // VR would be 1.2 times DBL_MAX, but V is only about 0.76 times it.
    p.U = DBL_MAX / 60 * 1.2;  // VR overflows when stored, V still fits
    e = EstimateDrive(p);
    EXPECT_EQ(e.VR, 0);
    EXPECT_NEAR(e.V / DBL_MAX, 1.2 / (std::numbers::pi / 2), 1e-12);
    EXPECT_EQ(e.WorkingSpeed, 0);  // V < VR fails, so VR is taken
    EXPECT_EQ(e.LinearSpeed, 0.0);
}

}  // namespace
