/*
 * Turns motor entries and drive limits into a ready-to-draw torque-over-speed view, and answers
 * readings on it. TorqueChart plans the connections, keeps those with torque at standstill, sizes
 * both axes from them, the target, the maker's points and the needed torque, then fills ticks,
 * guides, curves and the spoken summary. When it cannot plot, it returns early with a Note.
 * TorqueReading takes the finished chart with the same entries and limits and runs the model again
 * at one speed, using the connection and current kept in each curve.
 */
#include "calc/views/torque_chart.h"

#include "calc/views/comparison_table.h"
#include "calc/plan/plan_entries.h"
#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps from 0 to RpmMax: the curves are smooth, this draws them well.
constexpr int SpeedSteps = 24;
constexpr int ReadingSteps = 64;

// Note and Summary get the same text, so a screen reader hears the reason too. Everything else
// keeps its defaults: no curves, and both axes end at 1.
TTorqueChartData WithNote(std::u16string why) {
    TTorqueChartData chart;
    chart.Summary = chart.Note = std::move(why);
    return chart;
}

TTorqueSetup Setup(const TMotorParameters& entries, const TDriveLimits& limits, const TConnectionPlan& plan) {
    return PlanSetup(entries, limits, plan.Row.WiringIndex, plan.Row.Estimate.CurrentRms.ToDouble());
}

std::u16string SpeedAt(double rpm, double shifting, char16_t separator) {
    std::u16string text = FloatToStrGeneral(rpm, separator) + u" об/мин";
    if (shifting > 0)
        text += u", " + FloatToStrGeneral(TExtended(rpm) * shifting, separator) + u" мм/мин";
    return text;
}

// The plan's columns with their currents, without the load's rows, which
// the view does not need.
std::vector<TConnectionPlan> Connections(const TMotorParameters& entries, TDriveLimits limits) {
    // The limits come by value, so this clears only the copy; the caller's holding torque stays
    // for Setup.
    limits.HoldingTorque.reset();
    return PlanConnections(entries, limits);
}

}  // namespace

std::u16string TrustText(const TDriveLimits& limits, char16_t separator) {
    // The maker's text appears only while the factor in use equals the fitted one. A curve without
    // a fit, or another factor in use, gets the default text.
    if (limits.MakerCurve && limits.MakerCurve->Fitted && limits.ReactanceFactor == limits.MakerCurve->Fitted)
        return u"Полоса — модель с " + MakerCurveFitText(*limits.MakerCurve, separator) + u".";
    return u"Полоса — модель с κ = " + FloatToStrGeneral(DefaultReactanceFactor, separator) +
           u": на опубликованных кривых её обещание (верх полосы / 1" + separator + u"5) было выше измеренного "
           u"момента в " + FloatToStrGeneral(ModelPromiseAbovePercent, separator) +
           u" % точек. Кривая производителя из паспорта уточнит её.";
}

TTorqueChartData TorqueChart(const TMotorParameters& entries, const TDriveLimits& limits, char16_t separator) {
    if (const std::u16string blocker = ComparisonBlocker(entries); !blocker.empty())
        return WithNote(blocker);
    if (!limits.HoldingTorque)
        return WithNote(u"Задайте момент удержания: график момента строится по нему.");
    const std::vector<TConnectionPlan> plans = Connections(entries, limits);
    std::vector<const TConnectionPlan*> shown;
    // The speed axis: twice the fastest working speed, where the torque has
    // fallen to about a third; the curves' own speeds, no search.
    double top = 0, far = 0;
    for (const TConnectionPlan& plan : plans) {
        // High at 0 rpm is the curve's standstill torque. The negated test also drops a NaN, which
        // would otherwise spoil the axis.
        const double standstill = EstimateTorque(Setup(entries, limits, plan), 0).High;
        if (!(standstill > 0))
            continue;
        // These pointers look into plans, which must stay alive and unchanged until the curves are
        // built.
        shown.push_back(&plan);
        top = std::max(top, standstill);
        far = std::max(far, 2 * plan.Row.Estimate.WorkingSpeed);
    }
    if (shown.empty() || !(far > 0))
        return WithNote(u"Ни одно подключение не даёт момента при " + FloatToStrGeneral(entries.U, separator) + u" В.");
    TTorqueChartData chart;
    // A target past the axis but under 5 times its length stretches it to 10 % beyond the target:
    // far 1000, target 1200 gives 1320. A farther one leaves the axis alone, so the curves are not
    // squeezed.
    if (limits.TargetRpm && *limits.TargetRpm > far && *limits.TargetRpm < 5 * far)
        far = (TExtended(*limits.TargetRpm) * 1.1).ToDouble();
    // The maker's points widen the axes as far as the target may.
    if (limits.MakerCurve) {
        // Held fixed so that one point cannot raise the speed limit for the next: with 1000, a
        // point at 4000 rpm widens the axis, yet one at 15000 is still measured against 5000.
        const double reach = far;
        for (const TTorquePoint& p : limits.MakerCurve->Points) {
            if (p.Rpm > far && p.Rpm < 5 * reach)
                far = p.Rpm;
            if (p.Torque > top && p.Torque < 5 * top)
                top = p.Torque;
        }
    }
    const std::optional<double> needed = NeededTorque(entries, limits);
    const double highest = needed && *needed > top && *needed < 5 * top ? *needed : top;
    const double rpmStep = RoundStep(far, 6), torqueStep = RoundStep(highest, 5);
    // Rounded up to a whole step, so the axis ends on a tick: far 1320 with step 200 gives 7
    // steps, 1400.
    chart.RpmMax = (TExtended(std::ceil((TExtended(far) / rpmStep).ToDouble())) * rpmStep).ToDouble();
    // The 5 % keeps the highest value off the upper edge even when it falls on a step: 3 with step
    // 0.5 gives 3.15, so 3.5 rather than 3.
    chart.TorqueMax = (TExtended(std::ceil((TExtended(highest) * 1.05 / torqueStep).ToDouble())) * torqueStep).ToDouble();
    if (!UsableStep(rpmStep, chart.RpmMax) || !UsableStep(torqueStep, chart.TorqueMax))
        return WithNote(u"Для таких значений график не строится.");
    chart.RpmTicks = AxisTicks(rpmStep, chart.RpmMax, u" об/мин", separator);
    if (entries.Shifting > 0)
        chart.AxisTicks = AxisTicks(rpmStep, chart.RpmMax, u" мм/мин", separator, entries.Shifting);
    chart.TorqueTicks = AxisTicks(torqueStep, chart.TorqueMax, u" Н·м", separator);
    // RpmMax 1500 gives 23.4, so 23 rpm a key press. A short axis would round to 0 and the key
    // would not move, hence at least 1.
    chart.KeyStep = std::max(1.0, std::round((TExtended(chart.RpmMax) / ReadingSteps).ToDouble()));
    if (limits.TargetRpm && *limits.TargetRpm <= chart.RpmMax)
        chart.Target = TChartTick{*limits.TargetRpm, u"цель " + FloatToStrFixed(*limits.TargetRpm, separator) + u" об/мин"};
    if (needed && *needed <= chart.TorqueMax) {
        std::u16string label = u"нужно " + FloatToStrFixed(*needed, separator) + u" Н·м";
        if (limits.MarginPercent && *limits.MarginPercent > 0)
            label += u" (с запасом " + FloatToStrGeneral(*limits.MarginPercent, separator) + u" %)";
        chart.Needed = TChartTick{*needed, label};
    }

    chart.Trust = TrustText(limits, separator);
    if (limits.MakerCurve) {
        const TMakerCurve& sheet = *limits.MakerCurve;
        TMakerCurveView maker;
        maker.Name = u"Кривая производителя: " + FloatToStrGeneral(sheet.Supply, separator) + u" В, " +
                     FloatToStrFixed(sheet.CurrentRms, separator) + u" A RMS";
        // The cast to int is reached only for a whole number; a fractional one is written out as
        // it is.
        if (sheet.Microsteps > 0)
            maker.Name += u", " + (sheet.Microsteps == std::round(sheet.Microsteps)
                                       ? MicrostepName(static_cast<int>(sheet.Microsteps))
                                       : u"микрошаг " + FloatToStrGeneral(sheet.Microsteps, separator));
        for (const TTorquePoint& p : sheet.Points)
            if (p.Rpm <= chart.RpmMax && p.Torque <= chart.TorqueMax)
                maker.Points.push_back(p);
        // Both ends count, so there are 25 speeds; multiplying before dividing puts the last
        // exactly on RpmMax.
        for (int k = 0; k <= SpeedSteps; ++k)
            maker.Rpm.push_back((TExtended(chart.RpmMax) * k / SpeedSteps).ToDouble());
        for (const TTorqueBand& band : EstimateTorques(MakerCurveSetup(entries, limits), maker.Rpm))
            maker.High.push_back(band.High);
        chart.Maker = std::move(maker);
    }

    // Built after the guides, the trust text and the maker's view, because it quotes their labels.
    chart.Summary = u"Оценка момента от скорости при " + FloatToStrGeneral(entries.U, separator) +
                    u" В, от 0 до " + SpeedAt(chart.RpmMax, entries.Shifting, separator) + u".";
    if (chart.Needed)
        chart.Summary += u" Линия: " + chart.Needed->Label + u".";
    chart.Summary += u" " + chart.Trust;
    if (chart.Maker)
        chart.Summary += u" Точки: " + chart.Maker->Name + u".";
    for (const TConnectionPlan* plan : shown) {
        TPlanColumn column;
        column.WiringIndex = plan->Row.WiringIndex;
        column.ReducedPeak = plan->ReducedPeak;
        const TTorqueSetup setup = Setup(entries, limits, *plan);
        TTorqueCurve curve{plan->Row.WiringIndex, ColumnName(column, separator), setup.CurrentRms, {}, {}};
        // The first speed must be 0: the summary below reads Bands.front() as the standstill
        // torque.
        for (int k = 0; k <= SpeedSteps; ++k)
            curve.Rpm.push_back((TExtended(chart.RpmMax) * k / SpeedSteps).ToDouble());
        curve.Bands = EstimateTorques(setup, curve.Rpm);
        chart.Summary += u" " + curve.Name + u": " + FloatToStrFixed(curve.Bands.front().High, separator) +
                         u" Н·м в покое";
        // Asks the limits, not chart.Target, so a target beyond the axis is still spoken although
        // its guide is not drawn.
        if (limits.TargetRpm)
            chart.Summary += u", на цели " + BandText(EstimateTorque(setup, *limits.TargetRpm), separator) + u" Н·м";
        chart.Summary += u".";
        chart.Curves.push_back(std::move(curve));
    }
    return chart;
}

double ReadingSpeed(const TTorqueChartData& chart, double rpm) {
    // RpmMax may be fractional, and clamping to it would give a reading that is not whole: with
    // 2.5, a speed of 9 becomes 2.
    const double most = std::floor(chart.RpmMax);
    return std::clamp(std::round(rpm), 0.0, most);
}

// The speed is used as given; rounding and clamping belong to ReadingSpeed. Rows starts with the
// heading, so Bands[i] goes with Rows[i + 1]. Without a holding torque the reading is empty,
// without even the heading.
TTorqueReading TorqueReading(const TTorqueChartData& chart, const TMotorParameters& entries, const TDriveLimits& limits,
                             double rpm, char16_t separator) {
    TTorqueReading reading;
    if (!limits.HoldingTorque)
        return reading;
    reading.Rows.push_back(u"При " + SpeedAt(rpm, entries.Shifting, separator) + u":");
    reading.Spoken = reading.Rows.back();
    // Each curve carries its connection and current: no plan to work out again.
    for (const TTorqueCurve& curve : chart.Curves) {
        const TTorqueBand band = EstimateTorque(PlanSetup(entries, limits, curve.WiringIndex, curve.CurrentRms), rpm);
        const std::u16string said = curve.Name + u": " + BandText(band, separator) + u" Н·м";
        reading.Rows.push_back(said);
        reading.Spoken += u" " + said + u".";
        reading.Bands.push_back(band);
    }
    return reading;
}
