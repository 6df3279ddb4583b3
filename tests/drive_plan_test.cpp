/*
 * Checks the voltage a motor needs for a wanted speed, the conversions between pulses and speed,
 * and the plan that compares motor connections under driver and controller limits. The voltage
 * tests run in a circle: an answer from SupplyVoltageFor goes back through the drive model, which
 * has to reach the speed there and miss it one hundredth of a volt lower. The plan tests share a
 * fixture whose limits they change before planning again, so a plan reflects the limits as they
 * stood at its call.
 */
#include "calc/plan/drive_plan.h"
#include "calc/number/number_text.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The fields go by position: supply voltage, inductance, resistance, current, step angle, travel
// per revolution and wiring index. The tables below spell out the same order when they zero or
// negate one of them.
TMotorParameters Defaults(int index = 0, double U = 24) { return {U, 0.0035, 0.5, 3, 1.8, 5, index}; }

// Divides in the extended type and narrows once at the end, so the result can be compared exactly
// with a returned voltage. For example, 5497 gives 54.97.
double Hundredths(double k) { return (TExtended(k) / 100).ToDouble(); }

// Takes the entries by value, so replacing the voltage leaves the caller's row as it was.
double SpeedAt(TMotorParameters p, double U) {
    p.U = U;
    return EstimateDrive(p).WorkingSpeed;
}

TEST(SupplyVoltageFor, Table) {
    struct Row {
        const char* name;
        TMotorParameters entries;
        double rpm;
        double volts;
    };
    // Where the inductive limit binds, the voltage grows in proportion to the speed: 54.98 V at
    // 1000 rpm becomes 0.55 V at 10 rpm. Series at 400 rpm takes 0.4 x 4 of the unrounded 54.978
    // V, which is 87.97 V. The first row feeds the model's own speed back and must return exactly
    // 24, not a hundredth more.
    const Row rows[] = {
        {"the speed the entered voltage gives", Defaults(), EstimateDrive(Defaults()).WorkingSpeed, 24},
        {"the inductive limit binds", Defaults(), 1000, 54.98},
        {"the resistive limit binds near standstill", Defaults(), 10, 1.85},
        {"series needs four times the voltage", Defaults(4), 400, 87.97},
        {"parallel: the same V, a lower drop", Defaults(5), 10, 1.1},
        {"no resistance", {24, 0.0035, 0, 3, 1.8, 5, 0}, 1000, 54.98},
        {"a negative resistance lowers the drop", {24, 0.0035, -1, 3, 1.8, 5, 0}, 10, 0.55},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> volts = SupplyVoltageFor(row.entries, row.rpm);
        ASSERT_TRUE(volts.has_value());
        EXPECT_DOUBLE_EQ(*volts, row.volts);
        EXPECT_GE(SpeedAt(row.entries, *volts), row.rpm);
        // The product with 100 may miss a whole number by a rounding error, so it is rounded
        // before one hundredth is taken off. At 54.97 V the second row falls just short of 1000
        // rpm.
        EXPECT_LT(SpeedAt(row.entries, Hundredths(std::round(*volts * 100) - 1)), row.rpm);
    }
}

TEST(SupplyVoltageFor, NoVoltageReachesTheSpeed) {
    struct Row {
        const char* name;
        TMotorParameters entries;
        double rpm;
    };
    // Each row must give an empty result, not zero, infinity or a voltage that the model would not
    // confirm.
    const Row rows[] = {
        {"no inductance", {24, 0, 0.5, 3, 1.8, 5, 0}, 100},
        {"no current", {24, 0.0035, 0.5, 0, 1.8, 5, 0}, 100},
        {"no step angle", {24, 0.0035, 0.5, 3, 0, 5, 0}, 100},
        {"a negative step angle: the speed falls as U rises", {24, 0.0035, 0.5, 3, -1.8, 5, 0}, 100},
        {"no speed wanted", Defaults(), 0},
        {"a negative speed", Defaults(), -5},
        {"an endless speed", Defaults(), Inf},
        {"not a number", Defaults(), NaN},
        {"a voltage beyond the double range", {24, 1, 0.5, 100, 1.8, 5, 0}, 1e306},
        {"L * I beyond the extended range", {24, 1e300, 0.5, 1e300, 1e-300, 5, 0}, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(SupplyVoltageFor(row.entries, row.rpm).has_value());
    }
}

// Random realistic motors: the model reaches the speed at the voltage
// returned, and not one hundredth below it.
TEST(SupplyVoltageFor, TheModelConfirmsEveryAnswer) {
    Random random(20261214);
    auto between = [&random](double lo, double hi) { return lo + (hi - lo) * random.Unit(); };
    for (int n = 0; n < 20000; ++n) {
        // The voltage is left at 0 because SpeedAt overwrites it. Inductance and current stay
        // above zero, since without either no voltage is found and the assertion below would fail.
        const TMotorParameters p{0, between(0.2, 20) / 1000, between(0, 10), between(0.2, 8),
                                 random.Below(2) ? 1.8 : 0.9, 5, static_cast<int>(random.Below(6))};
        const double rpm = between(1, 3000);
        const std::optional<double> volts = SupplyVoltageFor(p, rpm);
        ASSERT_TRUE(volts.has_value()) << n;
        // Whole hundredths, k / 100 as the extended type rounds it on every platform.
        const double k = std::round(*volts * 100);
        // Exact equality, not a tolerance: an answer of 54.981 would give k = 5498 and fail
        // against 54.98.
        ASSERT_EQ(Hundredths(k), *volts) << n;
        ASSERT_GE(SpeedAt(p, *volts), rpm) << n;
        ASSERT_LT(SpeedAt(p, Hundredths(k - 1)), rpm) << n;
    }
}

TEST(StepPulses, RateAndSpeedAreInverse) {
    // 600 rpm is 10 revolutions a second, each of 200 full steps x 16 microsteps: 32 000 pulses a
    // second.
    EXPECT_DOUBLE_EQ(StepPulseRate(600, 1.8, 16), 32000);
    EXPECT_DOUBLE_EQ(StepPulseRate(300, 0.9, 1), 2000);
    EXPECT_DOUBLE_EQ(SpeedAtPulseRate(32000, 1.8, 16), 600);
    EXPECT_DOUBLE_EQ(SpeedAtPulseRate(100000, 1.8, 16), 1875);
    // A zero step angle or zero microsteps gives 0 instead of a division by zero.
    EXPECT_EQ(StepPulseRate(600, 0, 16), 0);
    EXPECT_EQ(StepPulseRate(1e308, 1e-300, 256), 0);  // beyond the double range
    EXPECT_EQ(SpeedAtPulseRate(1000, 1.8, 0), 0);
    EXPECT_DOUBLE_EQ(SpeedAtPulseRate(50000, 1.8, 5), 3000);  // 1000 pulses per revolution
    // The last two limits are the microsteps and the pulse rate: 40 000 / 3200 x 60 = 750 rpm.
    // With the microsteps absent there is no cap to compute, so the result is empty.
    EXPECT_EQ(ControllerMaxSpeed({std::nullopt, std::nullopt, std::nullopt, 16.0, 40000.0}, 1.8), 750);
    EXPECT_FALSE(ControllerMaxSpeed({std::nullopt, std::nullopt, std::nullopt, std::nullopt, 40000.0}, 1.8));
    EXPECT_EQ(TargetRpmFromAxis(10000, 10), 1000);
    EXPECT_FALSE(TargetRpmFromAxis(10000, 0).has_value());
    EXPECT_FALSE(TargetRpmFromAxis(1e308, 1e-300).has_value());
}

// The 8-lead motor at 48 V with a 10 mm screw, 10 000 mm/min wanted, a
// 50 V / 4.2 A driver and 1/16 at 100 kHz.
class PlanConnectionsTest : public ::testing::Test {
protected:
    TMotorParameters Entries{48, 0.0035, 0.5, 2.8, 1.8, 10, 4};
    // The target is 10 000 / 10 = 1000 rpm. GoogleTest builds a new fixture for each test, so a
    // limit changed in one does not reach another.
    TDriveLimits Limits{TargetRpmFromAxis(10000, 10), 50.0, 4.2, 16.0, 100000.0};
};

TEST_F(PlanConnectionsTest, TheDriverRefusesWhatItCannotGive) {
    const auto plans = PlanConnections(Entries, Limits);
    ASSERT_EQ(plans.size(), 4u);  // parallel once more at the driver's current
    // Voltages are rounded up to the hundredth, or the target would be missed: about 51.313
    // becomes 51.32. Series needs four times the unrounded value, 205.251, hence 205.26 and not 4
    // x 51.32.
    EXPECT_EQ(plans[0].VoltageForTarget, 51.32);
    EXPECT_EQ(plans[1].VoltageForTarget, 205.26);
    EXPECT_EQ(plans[2].VoltageForTarget, 51.32);
    EXPECT_EQ(DriverRefusal(plans[0], Entries, Limits, u','), u"нужно 51,32 В, драйвер до 50 В");
    EXPECT_EQ(DriverRefusal(plans[1], Entries, Limits, u','), u"нужно 205,26 В, драйвер до 50 В");
    // Another decimal separator shows that the one passed in is used for the numbers in the text.
    EXPECT_EQ(DriverRefusal(plans[2], Entries, Limits, u'\u066B'),
              u"драйвер даёт до 4\u066B20 A (пик); нужно 51\u066B32 В, драйвер до 50 В");
    // At 4.2 A peak instead of 5.6 the speed limits rise: less voltage for the target.
    EXPECT_EQ(plans[3].Row.WiringIndex, 5);
    EXPECT_EQ(plans[3].ReducedPeak, 4.2);
    EXPECT_EQ(FloatToStrFixed(plans[3].Row.Estimate.CurrentPeak, u','), u"4,20");
    // The inductive voltage follows the current: 51.313 x 4.2 / 5.6 is about 38.485, rounded up to
    // 38.49, which the 50 V driver can give.
    EXPECT_EQ(plans[3].VoltageForTarget, 38.49);
    EXPECT_FALSE(plans[3].CurrentBeyondDriver);
    EXPECT_EQ(DriverRefusal(plans[3], Entries, Limits, u','), u"");
    EXPECT_TRUE(plans[3].Served() && plans[3].Fastest);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(plans[i].Served() || plans[i].Fastest);

    // A 60 V driver serves both low-inductance rows; parallel still needs
    // more current than it gives, and at the driver's current it is the fastest.
    Limits.DriverMaxVoltage = 60;
    const auto served = PlanConnections(Entries, Limits);
    EXPECT_TRUE(served[0].Served() && !served[0].Fastest);
    EXPECT_TRUE(served[1].VoltageBeyondDriver);
    EXPECT_TRUE(served[2].CurrentBeyondDriver && !served[2].VoltageBeyondDriver && !served[2].Fastest);
    EXPECT_TRUE(served[3].Served() && served[3].Fastest);
    EXPECT_EQ(DriverRefusal(served[0], Entries, Limits, u','), u"");
}

TEST_F(PlanConnectionsTest, TheControllerCapsTheSpeed) {
    Limits.MaxPulseRate = 40000;  // 750 rpm at 1/16 and 1.8°
    // With the driver's limits gone, only the pulse rate can hold a connection back.
    Limits.DriverMaxVoltage.reset();
    Limits.DriverMaxCurrent.reset();
    const auto plans = PlanConnections(Entries, Limits);
    EXPECT_EQ(plans[0].Limit, TSpeedLimit::Controller);
    EXPECT_DOUBLE_EQ(plans[0].Speed, 750);
    EXPECT_EQ(FloatToStrFixed(plans[0].AxisSpeed, u','), u"7500,00");
    // PulseRate is taken before the cap: about 935.4 rpm x 3200 / 60, although Speed is already
    // cut to 750.
    EXPECT_NEAR(*plans[0].PulseRate, 49890.2, 0.1);  // what the model's speed would need
    EXPECT_DOUBLE_EQ(*plans[0].PulseRateAtTarget, 53333.333333333336);
    EXPECT_EQ(plans[1].Limit, TSpeedLimit::Inductive);  // 233.86 rpm needs 12.5 kHz
    // 1000 rpm is beyond the controller's 750: no voltage reaches it.
    for (const TConnectionPlan& plan : plans)
        EXPECT_TRUE(plan.TargetBeyondController && !plan.VoltageForTarget && !plan.Served() && !plan.Fastest);
    Limits.TargetRpm = 700;
    const auto reached = PlanConnections(Entries, Limits);
    // Connections 0 and 2 are both capped at 750 rpm, and a tie marks both as fastest.
    EXPECT_TRUE(reached[0].Fastest && reached[2].Fastest && !reached[1].Fastest);
    EXPECT_TRUE(reached[0].VoltageForTarget.has_value());
    // Without microstepping nothing is known of the pulses.
    Limits.Microsteps.reset();
    EXPECT_FALSE(PlanConnections(Entries, Limits)[0].PulseRate.has_value());
    EXPECT_EQ(PlanConnections(Entries, Limits)[0].Limit, TSpeedLimit::Inductive);
}

// What the window shows decides: a peak that reads as the driver's
// maximum is within it.
TEST(AsShown, RoundsAsTheFixedFormWrites) {
    EXPECT_EQ(AsShown(TExtended(2.97) * TExtended::FromBits(0x3FFF, 0xB504F333F9D10406)), 4.2);
    EXPECT_EQ(AsShown(4.2049), 4.2);
    EXPECT_EQ(AsShown(4.205), 4.21);
    EXPECT_EQ(AsShown(-0.001), 0);
    // A large value must come through unchanged, without overflowing in the rounding.
    EXPECT_EQ(AsShown(1.5e9), 1.5e9);
}

TEST_F(PlanConnectionsTest, NoLimitsIsTheComparison) {
    const auto plans = PlanConnections(Entries, TDriveLimits{});
    const auto rows = CompareConnections(Entries);
    // Sizes must match before the loop indexes both lists; without a driver current there is no
    // additional reduced column.
    ASSERT_EQ(plans.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(plans[i].Speed, rows[i].Estimate.WorkingSpeed);
        EXPECT_EQ(plans[i].Fastest, rows[i].Fastest);
        EXPECT_FALSE(plans[i].VoltageForTarget.has_value());
    }
}

}  // namespace
