/*
 * Works out what supply voltage a target speed needs and which motor connections a given driver
 * and controller can serve. PlanConnections is the centre: it takes the rows of
 * CompareConnections, caps each speed by the step pulse rate, finds the voltage for the target and
 * sets one flag per reason for refusal. DriverRefusal and VerdictText then turn those flags into
 * the window's words, and they must be given the same entries and limits the plan was made from,
 * because they read the figures behind the flags again. The voltage search works in whole
 * hundredths of a volt and lets the drive model confirm its answer.
 */
#include "calc/plan/drive_plan.h"

#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Hundredths of a volt as the voltage a user reads: k / 100.
double Hundredths(double k) { return (TExtended(k) / 100).ToDouble(); }

// The next whole number of hundredths above k, or the next double where
// whole numbers are no longer apart.
double Up(double k) { return k + 1 == k ? std::nextafter(k, std::numeric_limits<double>::infinity()) : k + 1; }
// The mirror of Up. At 1e17, where k - 1 rounds back to k, the step is one double down, so the
// search below still moves.
double Down(double k) { return k - 1 == k ? std::nextafter(k, -std::numeric_limits<double>::infinity()) : k - 1; }

}  // namespace

std::optional<double> SupplyVoltageFor(const TMotorParameters& entries, double rpm) {
    // Written as !(rpm > 0) so that NaN is turned away together with 0 and negative speeds.
    if (!(rpm > 0) || !std::isfinite(rpm) || entries.StepAngle == 0)
        return std::nullopt;
    TWiringFactors f;
    WiringFactorsFor(entries.WiringIndex, f);
    const TExtended StepAngle = entries.StepAngle;
    // The divisors of V and VR, as EstimateDrive forms them.
    const TExtended inductive = TExtended(entries.L) * f.LK * entries.I * ExtendedPi / 2 * 360 / StepAngle;
    const TExtended resistive = TExtended(entries.L) * f.LK * entries.I * 360 / StepAngle;
    if (!(resistive > 0) || !resistive.IsFinite() || !inductive.IsFinite())
        return std::nullopt;  // no speed at all, or one that falls as U rises

    // V = 60 U / inductive and VR = (U - I R RK) 60 / resistive: the larger
    // of the two voltages reaches both.
    const TExtended forV = TExtended(rpm) * inductive / 60;
    // With the header's defaults at 1000 rpm, forV is 54.98 and forVR is 35 + 1.5 = 36.5, so V
    // decides. At 10 rpm they are 0.55 and 1.85, and VR decides.
    const TExtended forVR = TExtended(rpm) * resistive / 60 + MinimumSupplyVoltage(entries);
    const TExtended needed = forV < forVR ? forVR : forV;
    // Rounded up, because a hundredth below the exact voltage would miss the speed: 54.978 V
    // becomes k = 5498.
    double k = std::ceil((needed * 100).ToDouble());
    if (!std::isfinite(k) || !std::isfinite(Hundredths(k)))
        return std::nullopt;

    // One copy serves all the probes: each call of reaches overwrites its U, and the caller's
    // entries stay as they are.
    TMotorParameters p = entries;
    auto reaches = [&p, rpm](double hundredths) {
        p.U = Hundredths(hundredths);
        return std::isfinite(p.U) && EstimateDrive(p).WorkingSpeed >= rpm;
    };
    // The closed form is within a rounding of the answer; the model decides.
    for (int step = 0; step < 8 && !reaches(k); ++step)
        k = Up(k);
    // Goes down while the next lower hundredth still reaches the speed, which makes k the smallest
    // one and not just one that works.
    for (int step = 0; step < 8 && reaches(Down(k)); ++step)
        k = Down(k);
    // Either loop may have stopped on its count of 8, so both halves of the promise are tested
    // again before k is returned.
    if (!reaches(k) || reaches(Down(k)))
        return std::nullopt;
    return Hundredths(k);
}

double StepPulseRate(double rpm, double stepAngle, double microsteps) {
    if (stepAngle == 0)
        return 0;
    // In steps: 600 rpm is 10 revolutions a second, 2000 full steps at 1.8 degrees, and 32000
    // pulses at 16 microsteps.
    return FiniteOrZero(TExtended(rpm) / 60 * 360 / stepAngle * microsteps);
}

double SpeedAtPulseRate(double pulsesPerSecond, double stepAngle, double microsteps) {
    if (!(microsteps > 0) || !std::isfinite(microsteps))
        return 0;
    // The step angle multiplies here, so 0 needs no check of its own and gives a speed of 0.
    return FiniteOrZero(TExtended(pulsesPerSecond) / microsteps * stepAngle / 360 * 60);
}

std::optional<double> ControllerMaxSpeed(const TDriveLimits& limits, double stepAngle) {
    if (!limits.Microsteps || !limits.MaxPulseRate)
        return std::nullopt;
    // A step angle of 0 gives a maximum of 0 and not nullopt, so PlanConnections then finds any
    // positive target beyond the controller.
    return SpeedAtPulseRate(*limits.MaxPulseRate, stepAngle, *limits.Microsteps);
}

std::optional<double> ControllerSpeed(const TDriveLimits& limits, double stepAngle, double rpm) {
    const std::optional<double> most = ControllerMaxSpeed(limits, stepAngle);
    // Both limits have values once most has one, so they can be dereferenced. A rate equal to the
    // maximum is not capped.
    if (!most || !(StepPulseRate(rpm, stepAngle, *limits.Microsteps) > *limits.MaxPulseRate))
        return std::nullopt;
    return most;
}

std::optional<double> TargetRpmFromAxis(double mmPerMin, double shifting) {
    if (shifting == 0)
        return std::nullopt;
    const double rpm = (TExtended(mmPerMin) / shifting).ToDouble();
    // A very small shifting can take the quotient out of the double range; that counts as no
    // target speed.
    return std::isfinite(rpm) ? std::optional<double>(rpm) : std::nullopt;
}

double AsShown(TExtended value) {
    double shown = 0;
    // The same u'.' writes and reads the text, so the result does not depend on the separator the
    // window uses.
    if (!TryStrToFloat(FloatToStrFixed(value, u'.'), u'.', shown))
        return value.ToDouble();  // not finite
    return shown;
}

std::vector<TConnectionPlan> PlanConnections(const TMotorParameters& entries, const TDriveLimits& limits) {
    std::vector<TConnectionPlan> plans;
    const std::optional<double> controllerMost = ControllerMaxSpeed(limits, entries.StepAngle);
    const bool loaded = HasLoad(entries, limits);
    // Dereferenced below in the loaded branch, which relies on NeededTorque giving a value
    // whenever HasLoad is true.
    const std::optional<double> needed = NeededTorque(entries, limits);
    // p: the entries with the row's connection and the current it runs at.
    const auto planRow = [&](const TConnectionEstimate& row, const TMotorParameters& p) {
        TConnectionPlan plan;
        plan.Row = row;
        // The mark from CompareConnections takes no account of the limits; it is set anew at the
        // end, among served rows.
        plan.Row.Fastest = false;
        const TDriveEstimate& e = row.Estimate;
        const double currentRms = FiniteOrZero(e.CurrentRms);
        const bool fullCurrent = e.WorkingSpeed > 0;  // the speed model's: it turns
        plan.Speed = e.WorkingSpeed;
        // With a load the test is the torque at standstill, speed 0, at the entered supply.
        plan.Turns = loaded ? EstimateTorque(PlanSetup(entries, limits, row.WiringIndex, currentRms), 0).High > 0
                            : fullCurrent;
        plan.Limit = row.InductiveLimitBinds ? TSpeedLimit::Inductive : TSpeedLimit::Resistive;
        if (limits.Microsteps) {
            if (fullCurrent)
                plan.PulseRate = StepPulseRate(e.WorkingSpeed, entries.StepAngle, *limits.Microsteps);
            if (limits.TargetRpm)
                plan.PulseRateAtTarget = StepPulseRate(*limits.TargetRpm, entries.StepAngle, *limits.Microsteps);
            if (const std::optional<double> cap = ControllerSpeed(limits, entries.StepAngle, e.WorkingSpeed)) {
                plan.Speed = *cap;
                plan.Limit = TSpeedLimit::Controller;
            }
        }
        // Has to follow the cap: 750 rpm with 10 mm per revolution is 7500 mm/min, whatever the
        // motor alone could do.
        plan.AxisSpeed = TExtended(plan.Speed) * entries.Shifting;
        if (limits.TargetRpm) {
            // On this path no voltage is looked for and TargetUnreached stays false, so the
            // refusal names the controller and not the supply as well.
            if (controllerMost && *limits.TargetRpm > *controllerMost) {
                plan.TargetBeyondController = true;  // no voltage gives the pulses
            } else if (loaded) {
                plan.VoltageForFullCurrent = SupplyVoltageFor(p, *limits.TargetRpm);
                plan.VoltageForTarget =
                    SupplyForTorque(PlanSetup(entries, limits, row.WiringIndex, currentRms), *limits.TargetRpm, *needed);
                plan.TargetUnreached = !plan.VoltageForTarget;
            } else {
                plan.VoltageForTarget = SupplyVoltageFor(p, *limits.TargetRpm);
                plan.TargetUnreached = !plan.VoltageForTarget;
            }
        }
        // An RMS limit goes first and is compared with the RMS current. Rounding as shown keeps a
        // motor of 2.97 A RMS, 4.2002 A peak, within a 4.2 A driver.
        plan.CurrentBeyondDriver = limits.DriverMaxCurrentRms ? AsShown(e.CurrentRms) > *limits.DriverMaxCurrentRms
                                                              : limits.DriverMaxCurrent &&
                                                                    AsShown(e.CurrentPeak) > *limits.DriverMaxCurrent;
        plan.SupplyBeyondDriver = limits.DriverMaxVoltage && entries.U > *limits.DriverMaxVoltage;
        plan.VoltageBeyondDriver =
            limits.DriverMaxVoltage && plan.VoltageForTarget && *plan.VoltageForTarget > *limits.DriverMaxVoltage;
        // The same for all rows: a single check left unmade keeps every connection from being
        // served.
        plan.Unchecked = !limits.Unchecked.empty();
        // Uses the capped speed, so it comes after the controller's limit; a row the speed model
        // does not turn is planned at 0.
        plan.Torque = PlanTorque(entries, limits, row.WiringIndex, currentRms, fullCurrent ? plan.Speed : 0);
        return plan;
    };
    for (const TConnectionEstimate& row : CompareConnections(entries)) {
        TMotorParameters p = entries;
        p.WiringIndex = row.WiringIndex;
        plans.push_back(planRow(row, p));
        if (!plans.back().CurrentBeyondDriver)
            continue;
        // The same connection with the driver at its most: the entered
        // current scaled so that the peak is the driver's.
        TWiringFactors f;
        WiringFactorsFor(row.WiringIndex, f);
        // Undoes the wiring factor, since p.I is the entered current and not the one in the
        // winding. With I 2.8 the parallel row peaks at 5.60 A, so a 4.2 A driver gives p.I = 2.1.
        p.I = limits.DriverMaxCurrentRms ? FiniteOrZero(TExtended(*limits.DriverMaxCurrentRms) / f.IK)
                                         : FiniteOrZero(TExtended(*limits.DriverMaxCurrent) / (PeakFactor * f.IK));
        // The estimate, the minimum voltage and the binding limit all depend on the current, so
        // the row is rebuilt rather than copied from the rated one.
        TConnectionEstimate reduced;
        reduced.WiringIndex = row.WiringIndex;
        reduced.Estimate = EstimateDrive(p);
        reduced.MinimumVoltage = MinimumSupplyVoltage(p);
        reduced.InductiveLimitBinds = InductiveLimitBinds(reduced.Estimate.V, reduced.Estimate.VR);
        TConnectionPlan plan = planRow(reduced, p);
        // Without this, rounding could flag the row again: a limit of 4.206 A is shown as 4.21,
        // which is above it.
        plan.CurrentBeyondDriver = false;  // at the driver's current by construction
        plan.ReducedPeak = limits.DriverMaxCurrent;
        plans.push_back(plan);
    }
    // The fastest: by the speed without a load, by how far the torque
    // holds the thrust with one.
    const auto reach = [loaded](const TConnectionPlan& plan) {
        // A loaded row without a SpeedForThrust counts as 0 and so cannot be the fastest.
        return loaded ? plan.Torque.SpeedForThrust.value_or(0) : plan.Speed;
    };
    double fastest = 0;
    for (const TConnectionPlan& plan : plans)
        if (plan.Served())
            fastest = std::max(fastest, reach(plan));
    // A second pass, as the maximum must be known first. Rows that tie are all marked, and none is
    // when the best reach is 0.
    for (TConnectionPlan& plan : plans)
        plan.Fastest = plan.Row.Fastest = fastest > 0 && plan.Served() && reach(plan) == fastest;
    return plans;
}

std::u16string DriverRefusal(const TConnectionPlan& plan, const TMotorParameters& entries, const TDriveLimits& limits,
                             char16_t separator) {
    std::u16string why;
    if (plan.Served())
        return why;
    // Puts "; " before each reason but the first, so the calls below decide the order in the text.
    auto add = [&why](const std::u16string& reason) { why += (why.empty() ? u"" : u"; ") + reason; };
    const bool loaded = HasLoad(entries, limits);
    if (!plan.Turns && loaded)
        add(u"не вращается при " + FloatToStrGeneral(entries.U, separator) + u" В");
    else if (!plan.Turns)
        add(u"не вращается: нужно больше " + FloatToStrFixed(plan.Row.MinimumVoltage, separator) + u" В");
    // The flag is set only where one of the two limits has a value, so the one chosen here can be
    // dereferenced.
    if (plan.CurrentBeyondDriver)
        add(limits.DriverMaxCurrentRms
                ? u"драйвер даёт до " + FloatToStrFixed(*limits.DriverMaxCurrentRms, separator) + u" A (RMS)"
                : u"драйвер даёт до " + FloatToStrFixed(*limits.DriverMaxCurrent, separator) + u" A (пик)");
    if (plan.SupplyBeyondDriver)
        add(u"питание " + FloatToStrGeneral(entries.U, separator) + u" В, драйвер до " +
            FloatToStrGeneral(*limits.DriverMaxVoltage, separator) + u" В");
    if (plan.VoltageBeyondDriver)
        add(u"нужно " + FloatToStrFixed(*plan.VoltageForTarget, separator) + u" В, драйвер до " +
            FloatToStrGeneral(*limits.DriverMaxVoltage, separator) + u" В");
    if (plan.TargetBeyondController)
        add(u"цель " + FloatToStrFixed(*limits.TargetRpm, separator) + u" об/мин, контроллер до " +
            FloatToStrFixed(*ControllerMaxSpeed(limits, entries.StepAngle), separator) + u" об/мин");
    // A motor that does not turn has already been refused above, so its lack of torque is not
    // given as a second reason.
    const bool shortOfTorque = plan.Turns && plan.Torque.ThrustBeyondTorque;
    // When the torque is short as well, the same fact is added to the torque figures below, so it
    // is not said twice.
    if (plan.TargetUnreached && !(loaded && shortOfTorque))
        add(loaded ? u"момента на цели не хватит ни при каком напряжении до 10000 В"
                   : u"цель не достигается ни при каком напряжении");
    if (shortOfTorque) {
        std::u16string need = (plan.Torque.AtTarget ? u"на цели до " : u"в покое до ") +
                              FloatToStrFixed(plan.Torque.CountedOn, separator) + u" Н·м, нужно " +
                              FloatToStrFixed(*plan.Torque.NeededTorque, separator) + u" Н·м";
        // A margin of 0 is a valid entry but adds nothing to the needed torque, so it is not
        // mentioned.
        if (limits.MarginPercent && *limits.MarginPercent > 0)
            need += u" с запасом " + FloatToStrGeneral(*limits.MarginPercent, separator) + u" %";
        if (plan.TargetUnreached)
            need += u"; не хватит ни при каком напряжении до 10000 В";
        add(need);
    }
    for (const std::u16string& unchecked : limits.Unchecked)
        add(unchecked);
    return why;
}

std::u16string VerdictText(const TConnectionPlan& plan, const TMotorParameters& entries, const TDriveLimits& limits,
                           char16_t separator) {
    // Comes first because a refused row can have a VoltageForTarget too, and must not be reported
    // as suitable from that voltage.
    if (!plan.Served())
        return DriverRefusal(plan, entries, limits, separator);
    if (plan.VoltageForTarget && *plan.VoltageForTarget > entries.U)
        return u"подходит от " + FloatToStrFixed(*plan.VoltageForTarget, separator) + u" В";
    return u"подходит";
}
