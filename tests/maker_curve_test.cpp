// The maker's curve and the holding torque's current in the plan: the
// entries as read (units, bad lines, too few points, a fit at a bound),
// the fit kept until its inputs change, the plan and the view decided by
// the fitted factor, and the default factor when none is given.
#include "calc/views/comparison_table.h"
#include "calc/views/torque_chart.h"
#include "calc/number/number_text.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The LDO-42STH60-3004AH as a 4-lead motor in the calculator: 3 A, 1 ohm,
// 1,6 mH, 1,8°, 0,8 N·m, on an 8 mm lead.
TMotorParameters Ldo(double u = 24) { return {u, 0.0016, 1.0, 3.0, 1.8, 8, 0}; }

// Points the model gives at the sheet's conditions (48 V, 3 A RMS, full
// step) at a factor, written in a unit: rpm and N·m per unit.
std::u16string SheetPoints(double kappa, double rpmPerUnit, double newtonMetresPerUnit, char16_t decimal = u'.',
                           const char16_t* between = u"\t", double microsteps = 1) {
    // These conditions mirror the ones Sheet() enters as text (48 V, 3 A RMS, 0,8 N·m). A change
    // to one of the two without the other gives the fit points from a different motor state, and
    // it would no longer return the factor the points were made with.
    TTorqueSetup s;
    s.Entries = Ldo(48);
    s.HoldingTorque = 0.8;
    s.CurrentRms = 3;
    s.Microsteps = microsteps;
    s.ReactanceFactor = kappa;
    std::u16string text;
    // From 150 to 3000 in steps of 150 gives 20 points, the count the expected remarks quote as
    // «20 точек». A change to the range or the step must be carried into those strings.
    for (double rpm = 150; rpm <= 3000; rpm += 150) {
        // Both divisions turn model units into the sheet's, so the reader has to multiply back. At
        // 0,3 rpm per full step per second, 150 rpm is written as 500.
        const double torque = EstimateTorque(s, rpm).High / newtonMetresPerUnit;
        std::u16string a = FloatToStrGeneral(rpm / rpmPerUnit, decimal), b = FloatToStrGeneral(torque, decimal);
        // The newline ends the last point too, so a test can append a further line to the text
        // without joining it to this one.
        text += a + between + b + u"\n";
    }
    return text;
}

// Fills in a complete set of curve entries, so that a test can clear or change one of them and see
// the effect of that entry alone. The units stay at their defaults, which the tests pair with
// points written in rpm and N·m.
TLimitTexts Sheet(std::u16string points) {
    TLimitTexts t;
    t.HoldingTorque = u"0,8";
    t.CurveSupply = u"48";
    t.CurveCurrent = u"3";
    t.CurveCurrentRms = true;
    t.CurveMicrosteps = 1;
    t.CurvePoints = std::move(points);
    return t;
}

// Each row damages or converts one aspect of a good sheet, then checks three results together: the
// factor the plan uses, the mark on the points' entry and the words beside it.
TEST(MakerCurve, TheEntriesAsRead) {
    // 1 full step per second is 0,3 rpm at 1,8°; 1 pulse at 1/4 is 0,075.
    TLimitTexts ozIn = Sheet(SheetPoints(1.93, 0.3, 0.00706155181422, u','));
    ozIn.CurveSpeedUnit = int(TCurveSpeedUnit::FullStepsPerSecond);
    ozIn.CurveTorqueUnit = int(TCurveTorqueUnit::OunceInch);
    TLimitTexts pulses = Sheet(SheetPoints(1.93, 0.075, 0.01, u'.', u"; ", 4));
    pulses.CurveSpeedUnit = int(TCurveSpeedUnit::PulsesPerSecond);
    pulses.CurveTorqueUnit = int(TCurveTorqueUnit::NewtonCentimetre);
    // With no stepping mode chosen, the mode has to come from the pulses per revolution: 360 / 1,8
    // = 200 full steps, and 800 / 200 = 4 microsteps, the mode SheetPoints was given.
    pulses.CurveMicrosteps = 0;
    pulses.CurvePulses = u"800";  // 1/4 at 1,8°
    // Six faulty lines stand before 20 good ones, so the line numbers in the reason run from 1 to
    // 6. The last fault is a limit set by the motor: 2 N·m is above twice the holding torque, 2 ×
    // 0,8 = 1,60. The good lines must still give 1,93.
    TLimitTexts bad = Sheet(u"100\n200 0,5 1\nabc 0,5\n-5 0,5\n300 0\n400 2\n" + SheetPoints(1.93, 1, 1));
    TLimitTexts two = Sheet(u"100 0,8\n200 0,7\n");
    TLimitTexts wrong = Sheet(SheetPoints(1.5, 1, 1));  // N·m read as N·cm: too little torque
    wrong.CurveTorqueUnit = int(TCurveTorqueUnit::NewtonCentimetre);
    // Copied after the pulses per revolution were set, so clearing them here leaves neither source
    // of the stepping mode, and pulses per second cannot be turned into rpm.
    TLimitTexts noStepping = pulses;
    noStepping.CurvePulses.clear();
    TLimitTexts noHolding = Sheet(SheetPoints(1.93, 1, 1));
    noHolding.HoldingTorque.clear();
    TLimitTexts noConditions = Sheet(SheetPoints(1.93, 1, 1));
    noConditions.CurveSupply.clear();
    const struct {
        const char* Case;
        TLimitTexts Texts;
        double Kappa;  // the plan's, within 0.005; 0: the default
        bool Marked;
        std::u16string Said;  // the start of the points' reason, or else their remark
    } rows[] = {
        {"full steps per second and oz·in, decimal commas", ozIn, 1.93, false,
         u"κ = 1,93 по кривой производителя: 20 точек, медианная ошибка 0 %."},
        {"pulses per second at 800 per revolution, N·cm, semicolons", pulses, 1.93, false, u"κ = 1,93"},
        {"bad lines are said, the rest used", bad, 1.93, true,
         u"Строка 1: не пара чисел. Строка 2: не пара чисел. Строка 3: не пара чисел. Строка 4: скорость меньше 0. "
         u"Строка 5: момент не больше 0. Строка 6: момент больше двух моментов удержания (1,60 Н·м)."},
        {"two points keep the default", two, 0, false, u"Не учитывается: меньше 3 точек, κ = 1,5 по умолчанию."},
        {"a curve in the wrong unit fits at a bound and is not applied", wrong, 0, true, u"κ = 4 на границе 0,5–4"},
        {"pulses per second with no stepping mode", noStepping, 0, false,
         u"Не учитывается: для имп/с задайте режим шага кривой"},
        {"no holding torque", noHolding, 0, false, u"Не учитывается: не задан момент удержания."},
        {"no sheet's supply", noConditions, 0, false,
         u"Не учитывается: не заданы напряжение и ток, при которых снята кривая."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        TLimitNotes notes;
        const TDriveLimits limits = ReadLimits(row.Texts, Ldo(), u',', notes);
        const double kappa = PlanSetup(Ldo(), limits, 0, 3).ReactanceFactor;
        // Rows with 0 expect the default factor, which covers both points that were not used and a
        // fit that was rejected at its bound.
        EXPECT_NEAR(kappa, row.Kappa > 0 ? row.Kappa : DefaultReactanceFactor, 0.005);
        EXPECT_EQ(notes.Marks[MCurvePoints], row.Marked);
        // A reason takes precedence over a remark: the row with bad lines has both a usable fit
        // and something to complain of, and the complaint is what the row expects.
        const std::u16string& said = notes.Reasons[MCurvePoints].empty() ? notes.Remarks[MCurvePoints]
                                                                         : notes.Reasons[MCurvePoints];
        // Compares the opening words alone, so a row may leave out the tail of a long message.
        EXPECT_EQ(said.substr(0, row.Said.size()), row.Said) << std::string(said.begin(), said.end());
    }
}

TEST(MakerCurve, FittedOnceUntilItsInputsChange) {
    // The cache belongs to the caller and outlives the single reads. Its counter shows whether a
    // read fitted again or took the kept result.
    TCurveFitCache fits;
    TLimitTexts texts = Sheet(SheetPoints(1.93, 1, 1));
    TLimitNotes notes;
    ReadLimits(texts, Ldo(), u',', notes, &fits);
    // Thrust and target are not inputs of the fit, so the second read must leave the counter at 1.
    texts.Thrust = u"100";
    texts.Target = u"1000";
    ReadLimits(texts, Ldo(), u',', notes, &fits);
    EXPECT_EQ(fits.Fits(), 1) << "a keystroke elsewhere fitted again";
    texts.CurvePoints += u"3300 0,1\n";
    ReadLimits(texts, Ldo(), u',', notes, &fits);
    EXPECT_EQ(fits.Fits(), 2);
    TMotorParameters other = Ldo();
    other.L = 0.0018;  // the motor's constants are the fit's too
    ReadLimits(texts, other, u',', notes, &fits);
    EXPECT_EQ(fits.Fits(), 3);
}

TEST(MakerCurve, TheViewDrawsThePointsAndSaysWhatTheBandRestsOn) {
    // The axis runs at 24 V while the sheet was taken at 48 V. The 48 V expected below therefore
    // proves that the maker's curve is drawn at the sheet's conditions and not at the entered
    // supply.
    const TMotorParameters entries = Ldo();
    TLimitNotes notes;
    TLimitTexts texts = Sheet(SheetPoints(1.93, 1, 1));
    const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
    const TTorqueChartData chart = TorqueChart(entries, limits, u',');
    ASSERT_TRUE(chart.Maker.has_value());
    EXPECT_EQ(chart.Maker->Name, u"Кривая производителя: 48 В, 3,00 A RMS, полный шаг");
    EXPECT_FALSE(chart.Maker->Points.empty());
    EXPECT_EQ(chart.Maker->Rpm.size(), chart.Maker->High.size());
    // The line is the fitted model at the sheet's conditions.
    const TTorqueSetup sheet = MakerCurveSetup(entries, limits);
    // An exact comparison: the fitted factor has to be the very double 1.93, not just a value near
    // it.
    EXPECT_EQ(sheet.ReactanceFactor, 1.93);
    EXPECT_EQ(sheet.Entries.U, 48);
    for (std::size_t k = 0; k < chart.Maker->Rpm.size(); k += 5)
        EXPECT_EQ(chart.Maker->High[k], EstimateTorque(sheet, chart.Maker->Rpm[k]).High);
    EXPECT_EQ(chart.Trust, u"Полоса — модель с κ = 1,93 по кривой производителя: 20 точек, медианная ошибка 0 %.");
    // The sheet's supply and current stay filled in. Without points there is still no maker's
    // curve, and the trust line falls back to the default factor.
    texts.CurvePoints.clear();
    const TTorqueChartData plain = TorqueChart(entries, ReadLimits(texts, entries, u',', notes), u',');
    EXPECT_FALSE(plain.Maker.has_value());
    EXPECT_EQ(plain.Trust, u"Полоса — модель с κ = 1,5: на опубликованных кривых её обещание (верх полосы / 1,5) "
                           u"было выше измеренного момента в 4 % точек. Кривая производителя из паспорта уточнит её.");
}

TEST(HoldingCurrent, TheTorqueScalesWithTheCurrentItIsGivenAt) {
    // A 3D-printer builder's 1,2 A running current, the sheet's 0,42 N·m at 2,5 A.
    const TMotorParameters entries{24, 0.0028, 1.5, 1.2, 1.8, 40, 0};
    TLimitTexts texts;
    texts.HoldingTorque = u"0,42";
    TLimitNotes notes;
    // With no current given for it, the holding torque is taken to hold at the motor's own 1,2 A,
    // so the full 0,42 N·m is expected at standstill.
    const double without = EstimateTorque(PlanSetup(entries, ReadLimits(texts, entries, u',', notes), 0, 1.2), 0).High;
    texts.HoldingCurrent = u"2,5";
    const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
    EXPECT_EQ(limits.HoldingCurrent, 2.5);
    EXPECT_NEAR(without, 0.42, 1e-12);
    // Torque is proportional to current here: 0,42 × 1,2 / 2,5 = 0,2016 N·m, less than half of the
    // figure without the entry.
    EXPECT_NEAR(EstimateTorque(PlanSetup(entries, limits, 0, 1.2), 0).High, 0.42 * 1.2 / 2.5, 1e-12);
    // Unread, with a thrust: the torque check is not made, and says why.
    texts.HoldingCurrent = u"abc";
    texts.Thrust = u"50";
    const TDriveLimits unread = ReadLimits(texts, entries, u',', notes);
    EXPECT_TRUE(notes.Marks[MHoldingCurrent]);
    ASSERT_EQ(unread.Unchecked.size(), 1u);
    EXPECT_EQ(unread.Unchecked[0], u"усилие не проверено: ток момента удержания не прочитан");
}

TEST(DriverCurrent, AsRmsOrAsPeak) {
    // The 8-lead NEMA 23 at 2,8 A: parallel 3,96 A RMS, 5,60 A peak.
    const TMotorParameters entries{48, 0.0026, 0.9, 2.8, 1.8, 5, 5};
    // The parallel current is 2,8 × √2 = 3,9598 A RMS, so 3,96 just covers it and 3,95 just
    // misses. Read as a peak, the same 3,96 is compared with 5,60 and refused.
    const struct {
        const char16_t* Current;
        bool Rms;
        bool ParallelRefused;
        const char16_t* Why;
    } rows[] = {
        {u"3,96", true, false, u""},
        {u"3,95", true, true, u"драйвер даёт до 3,95 A (RMS)"},
        {u"5,6", false, false, u""},
        {u"3,96", false, true, u"драйвер даёт до 3,96 A (пик)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.Rms ? "RMS " : "peak ") << (&row - rows));
        TLimitTexts texts;
        texts.DriverCurrent = row.Current;
        texts.DriverCurrentRms = row.Rms;
        TLimitNotes notes;
        const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
        const std::vector<TConnectionPlan> plans = PlanConnections(entries, limits);
        // The parallel connection is the third plan, so its index must exist before it is used.
        ASSERT_GE(plans.size(), 3u);
        EXPECT_EQ(plans[2].CurrentBeyondDriver, row.ParallelRefused);
        EXPECT_EQ(DriverRefusal(plans[2], entries, limits, u','), row.Why);
        if (row.ParallelRefused && row.Rms) {
            // A connection refused for its current is followed by a further plan at the driver's
            // current, appended after the three ordinary ones. Its estimate is in RMS, hence 3,95
            // unchanged.
            ASSERT_EQ(plans.size(), 4u);
            EXPECT_NEAR(plans[3].Row.Estimate.CurrentRms.ToDouble(), 3.95, 1e-12);
        }
    }
}

// Over random loaded plans: with no factor given the plan decides exactly
// as with the default one.
TEST(ReactanceFactorProperties, NoFactorIsTheDefault) {
    Random r(3701);
    for (int k = 0; k < 150; ++k) {
        const auto between = [&](double low, double high) { return low + (high - low) * r.Unit(); };
        // Braces evaluate the draws from left to right, so a given seed gives the same motors.
        // Adding or moving a draw shifts the random values that follow it.
        const TMotorParameters entries{between(12, 80), between(0.0008, 0.012), between(0.2, 4), between(0.5, 6), 1.8,
                                       between(2, 40), r.Below(6)};
        // The limits are filled directly, bypassing the text reader, so the efficiency is a
        // fraction (0,9) and not the 90 % a user types. The reactance factor is deliberately left
        // unset.
        TDriveLimits limits;
        limits.TargetRpm = between(50, 3000);
        limits.HoldingTorque = between(0.2, 8);
        limits.Efficiency = 0.9;
        // About a quarter of the plans have a thrust of 0, so the property also covers axes that
        // carry no load.
        limits.Thrust = r.Below(4) == 0 ? 0 : between(10, 2000);
        limits.MarginPercent = 50;
        limits.Microsteps = r.Below(2) ? 16 : 1;
        // Copied once the other limits are set, which leaves the factor as the sole difference
        // between the two plans.
        TDriveLimits given = limits;
        given.ReactanceFactor = DefaultReactanceFactor;
        const auto plain = PlanConnections(entries, limits), set = PlanConnections(entries, given);
        ASSERT_EQ(plain.size(), set.size());
        for (std::size_t c = 0; c < plain.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "plan " << k << " column " << c);
            // No tolerance is allowed: an unset factor must lead to the same arithmetic as the
            // default one. Optional figures also have to be absent in both plans or present in
            // both.
            EXPECT_EQ(plain[c].Served(), set[c].Served());
            EXPECT_EQ(plain[c].VoltageForTarget, set[c].VoltageForTarget);
            EXPECT_EQ(plain[c].Torque.SpeedForThrust, set[c].Torque.SpeedForThrust);
            EXPECT_EQ(plain[c].Torque.CountedOn, set[c].Torque.CountedOn);
            EXPECT_EQ(plain[c].Fastest, set[c].Fastest);
        }
    }
}

}  // namespace
