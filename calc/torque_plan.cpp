/*
 * Works out what a connection can do with the load, starting from the torque model. PlanTorque
 * fills a plan step by step: torque at the two speeds, then the load's torque, then the speed and
 * acceleration that follow from both. Later steps read fields set by earlier ones, so their order
 * matters. A figure whose inputs are absent stays empty.
 */
#include "calc/torque_plan.h"

#include "calc/drive_plan.h"

#include <cmath>

namespace {

double Stored(TExtended x) {
    const double d = x.ToDouble();
    return std::isfinite(d) ? d : 0;
}

}  // namespace

namespace {

TExtended LeadPerRadian(double shifting) { return TExtended(shifting) / 1000 / (TExtended(2) * ExtendedPi); }  // m/rad

}  // namespace

std::optional<double> LoadTorque(const TMotorParameters& entries, const TDriveLimits& limits) {
    // Written as !(x > 0) so that a NaN travel is turned away along with zero and negative ones.
    if (!limits.HoldingTorque || !(entries.Shifting > 0) || !limits.Efficiency || !limits.Thrust)
        return std::nullopt;
    return Stored(TExtended(*limits.Thrust) * LeadPerRadian(entries.Shifting) / *limits.Efficiency);
}

TExtended MarginFactor(const TDriveLimits& limits) {
    return limits.MarginPercent ? TExtended(1) + TExtended(*limits.MarginPercent) / 100 : TExtended(1);
}

TTorquePlan PlanTorque(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms, double workingSpeed) {
    TTorquePlan plan;
    if (!limits.HoldingTorque)
        return plan;
    TTorqueSetup setup;
    setup.Entries = entries;
    setup.HoldingTorque = *limits.HoldingTorque;
    setup.Connection = connection;
    setup.CurrentRms = currentRms;
    const TExtended margin = MarginFactor(limits);
    const bool travel = entries.Shifting > 0;
    const TExtended leadPerRadian = LeadPerRadian(entries.Shifting);

    if (workingSpeed > 0)
        plan.AtSpeed = TorqueBandAt(setup, workingSpeed);
    if (limits.TargetRpm) {
        plan.AtTarget = TorqueBandAt(setup, *limits.TargetRpm);
        if (travel && limits.Efficiency)
            plan.ThrustAtTarget = TTorqueBand{AxisThrust(plan.AtTarget->InPhase, entries.Shifting, *limits.Efficiency),
                                              AxisThrust(plan.AtTarget->PullOut, entries.Shifting, *limits.Efficiency)};
    }
    plan.LoadTorque = LoadTorque(entries, limits);
    if (plan.LoadTorque) {
        const TExtended load = *plan.LoadTorque;
        // The margin raises the load instead of lowering the torque, which is the same condition:
        // 0.2653 N·m at 50 % needs 0.3979 N·m.
        const double needed = Stored(load * margin);
        plan.SpeedForThrust = SpeedForTorque(setup, needed);
        plan.NoSpeedForThrust = !plan.SpeedForThrust;
        if (plan.AtTarget)
            plan.ThrustBeyondTorque = TExtended(plan.AtTarget->PullOut) < load * margin;
    }
    const bool inertia = limits.RotorInertia || (travel && limits.MovingMass);
    if (plan.AtTarget && travel && inertia) {
        const TExtended rotor = limits.RotorInertia ? TExtended(*limits.RotorInertia) : TExtended(0);
        const TExtended mass = limits.MovingMass ? TExtended(*limits.MovingMass) : TExtended(0);
        // Without a load torque the whole torque after the margin is left. In the header's
        // example, 0.942 / 1.5 - 0.265 leaves about 0.363 N·m.
        const TExtended left = TExtended(plan.AtTarget->PullOut) / margin - TExtended(plan.LoadTorque.value_or(0));
        if (left > 0) {
            // The mass acts on the shaft as mass times lead per radian squared. Nothing is
            // converted here, so the inertia must be in kg·m² and the mass in kg.
            const TExtended j = rotor + mass * leadPerRadian * leadPerRadian;
            plan.Acceleration = Stored(left / j * leadPerRadian * 1000);
        } else {
            // Tells a load that uses up the torque from an acceleration left empty for want of
            // inputs.
            plan.NoAcceleration = true;
        }
    }
    return plan;
}
