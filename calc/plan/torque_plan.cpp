/*
 * Works out the torque side of a drive plan for one connection: what the load asks of the motor,
 * what the model says the motor gives, and what is left over. PlanTorque builds one setup and
 * hands it to the torque model, while LoadTorque and NeededTorque turn the thrust and a wanted
 * acceleration into a torque at the motor shaft. HasLoad gates both of them, so a plan without a
 * load gets no verdict. LoadAcceleration goes the other way, from a torque to an acceleration. No
 * state is kept between calls.
 */
#include "calc/plan/torque_plan.h"

#include "calc/plan/drive_plan.h"

#include <cmath>
#include <limits>

namespace {

// Travel of 5 mm per revolution gives 0.005 / 6.2832 = 0.00079577 m/rad. The result is also used
// as a divisor, so callers need a travel above 0.
TExtended LeadPerRadian(double shifting) { return TExtended(shifting) / 1000 / (TExtended(2) * ExtendedPi); }  // m/rad

}  // namespace

bool HasLoad(const TMotorParameters& entries, const TDriveLimits& limits) {
    // A wanted acceleration counts by being given, even at 0, whereas a thrust must exceed 0.
    return limits.HoldingTorque && ((limits.Thrust && *limits.Thrust > 0) || limits.WantedAcceleration) &&
           limits.Efficiency && entries.Shifting > 0;
}

TTorqueSetup PlanSetup(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms) {
    TTorqueSetup setup;
    setup.Entries = entries;
    // Here and below, 0 stands for a value that was not given.
    setup.HoldingTorque = limits.HoldingTorque.value_or(0);
    setup.Connection = connection;
    setup.CurrentRms = currentRms;
    setup.Microsteps = limits.Microsteps.value_or(0);
    setup.ReactanceFactor = limits.ReactanceFactor.value_or(DefaultReactanceFactor);
    setup.HoldingCurrent = limits.HoldingCurrent.value_or(0);
    return setup;
}

TTorqueSetup MakerCurveSetup(const TMotorParameters& entries, const TDriveLimits& limits) {
    // The plan's setup is taken first and then overridden; the supply is changed in the setup's
    // own copy of the entries.
    TTorqueSetup setup = PlanSetup(entries, limits, entries.WiringIndex, limits.MakerCurve->CurrentRms);
    setup.Entries.U = limits.MakerCurve->Supply;
    setup.Microsteps = limits.MakerCurve->Microsteps;
    return setup;
}

std::optional<double> LoadTorque(const TMotorParameters& entries, const TDriveLimits& limits) {
    if (!HasLoad(entries, limits))
        return std::nullopt;
    // With only an acceleration wanted the thrust may be absent. It then counts as 0, and the
    // result is 0 rather than nothing, so NeededTorque still adds the inertia's part.
    return FiniteOrZero(TExtended(limits.Thrust.value_or(0)) * LeadPerRadian(entries.Shifting) / *limits.Efficiency);
}

namespace {

// J: the rotor's, the screw's and the mass's inertia, the mass reflected through the lead, kg·m².
TExtended LoadInertia(const TMotorParameters& entries, const TDriveLimits& limits) {
    const TExtended leadPerRadian = LeadPerRadian(entries.Shifting);
    // A missing inertia counts as 0 here; callers that cannot accept that must check first, as
    // PlanTorque does for the rotor.
    TExtended j = TExtended(limits.RotorInertia.value_or(0)) + limits.ScrewInertia.value_or(0);
    if (limits.MovingMass)
        j = j + TExtended(*limits.MovingMass) * leadPerRadian * leadPerRadian;
    return j;
}

}  // namespace

std::optional<double> NeededTorque(const TMotorParameters& entries, const TDriveLimits& limits) {
    const std::optional<double> load = LoadTorque(entries, limits);
    if (!load)
        return std::nullopt;
    // With 300 N, 5 mm, 90 %, J = 5.117e-5 and 2000 mm/s²: α = 2 / 0.00079577 = 2513 rad/s², J·α =
    // 0.1286, and (0.2653 + 0.1286) x 1.5 = 0.5908 N·m. The efficiency divides the thrust's part
    // alone.
    TExtended torque = *load;
    if (limits.WantedAcceleration)  // J·α, α = acceleration / (lead / 2π)
        torque = torque + LoadInertia(entries, limits) * (TExtended(*limits.WantedAcceleration) / 1000) /
                              LeadPerRadian(entries.Shifting);
    return FiniteOrZero(torque * MarginFactor(limits));
}

TExtended MarginFactor(const TDriveLimits& limits) {
    return limits.MarginPercent ? TExtended(1) + TExtended(*limits.MarginPercent) / 100 : TExtended(1);
}

TTorquePlan PlanTorque(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms, double workingSpeed) {
    TTorquePlan plan;
    if (!limits.HoldingTorque)
        return plan;
    const TTorqueSetup setup = PlanSetup(entries, limits, connection, currentRms);
    const bool travel = entries.Shifting > 0;

    if (workingSpeed > 0)
        plan.AtSpeed = EstimateTorque(setup, workingSpeed);
    if (limits.TargetRpm) {
        plan.AtTarget = EstimateTorque(setup, *limits.TargetRpm);
        if (travel && limits.Efficiency)
            plan.ThrustAtTarget = TTorqueBand{AxisThrust(plan.AtTarget->Low, entries.Shifting, *limits.Efficiency),
                                              AxisThrust(plan.AtTarget->High, entries.Shifting, *limits.Efficiency)};
    }
    plan.LoadTorque = LoadTorque(entries, limits);
    plan.NeededTorque = NeededTorque(entries, limits);
    if (plan.NeededTorque) {
        // This can be 0 despite a load: a wanted acceleration of 0 without a thrust passes
        // HasLoad.
        const double needed = *plan.NeededTorque;
        // No thrust needs a torque above 0 (CoversLoad): the smallest one.
        plan.SpeedForThrust = SpeedForTorque(setup, needed > 0 ? needed : std::numeric_limits<double>::denorm_min());
        plan.NoSpeedForThrust = !plan.SpeedForThrust;
        if (plan.SpeedForThrust && *plan.SpeedForThrust > ModelMostRpm) {
            plan.SpeedForThrust = ModelMostRpm;
            plan.SpeedForThrustBeyondModel = true;
        }
        plan.CountedOn = plan.AtTarget ? plan.AtTarget->High : EstimateTorque(setup, 0).High;
        plan.ThrustBeyondTorque = !CoversLoad(plan.CountedOn, needed);
    }
    if (plan.AtTarget && travel && (limits.RotorInertia || limits.ScrewInertia || limits.MovingMass)) {
        // This return leaves out whatever follows the block, so a new step that does not depend on
        // inertia belongs above it.
        if (!limits.RotorInertia) {
            plan.NoRotorInertia = true;
            return plan;
        }
        plan.Acceleration = LoadAcceleration(entries, limits, plan.AtTarget->High);
        plan.NoAcceleration = !plan.Acceleration;
    }
    return plan;
}

std::optional<double> LoadAcceleration(const TMotorParameters& entries, const TDriveLimits& limits, double high) {
    // What the margin leaves once the thrust is pulled (a wanted
    // acceleration is what this is held to, not a part of it).
    const double needed = FiniteOrZero(TExtended(LoadTorque(entries, limits).value_or(0)) * MarginFactor(limits));
    // In the header's example 0.6392 - 0.3979 leaves 0.2413, and over 1.5 that is 0.1609 N·m.
    const TExtended left = (TExtended(high) - needed) / MarginFactor(limits);
    if (!CoversLoad(high, needed) || !(left > 0))
        return std::nullopt;
    // Torque over inertia is rad/s², the lead turns it into m/s², and 1000 into mm/s².
    return FiniteOrZero(left / LoadInertia(entries, limits) * LeadPerRadian(entries.Shifting) * 1000);
}
