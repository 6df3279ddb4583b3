#pragma once

// The load's figures for one connection of the drive plan: the torque the
// model estimates at the working speed and at the target, the thrust that
// gives, where the torque falls to what the thrust needs, the acceleration
// left at the target, and whether the connection pulls the load at all.
// The torque is an estimate (torque.h): a band from Low to High, with the
// driver's stepping mode; decisions take High over (1 + margin), through
// the one needed torque, NeededTorque.

#include "calc/plan/plan_inputs.h"
#include "calc/motor/torque.h"

#include <optional>

struct TTorquePlan {
    std::optional<TTorqueBand> AtSpeed;         // N·m at the working speed, where it turns
    std::optional<TTorqueBand> AtTarget;        // N·m at the target
    std::optional<TTorqueBand> ThrustAtTarget;  // N: AxisThrust of AtTarget, with travel and efficiency
    std::optional<double> LoadTorque;           // N·m the thrust needs: thrust lead / (2 pi efficiency)
    std::optional<double> NeededTorque;         // N·m: LoadTorque (1 + margin), what decisions compare with
    std::optional<double> SpeedForThrust;       // rpm: where High falls to NeededTorque, at most ModelMostRpm
    bool SpeedForThrustBeyondModel = false;     // it falls there only above ModelMostRpm: SpeedForThrust is that
    bool NoSpeedForThrust = false;              // not even at standstill
    std::optional<double> Acceleration;         // mm/s² at the target, with the load
    bool NoAcceleration = false;                // the load takes all the torque the margin leaves
    bool NoRotorInertia = false;                // no acceleration: the rotor's inertia is not given
    // With a load: High at the target, or at standstill without a target,
    // the torque the verdict counts on; beyond the torque when it does not
    // cover NeededTorque (CoversLoad).
    double CountedOn = 0;
    bool ThrustBeyondTorque = false;
};

// Whether a plan has a load: the holding torque, a thrust above 0 or a
// wanted acceleration, the screw's efficiency and the travel per
// revolution all given and read. A thrust of 0 with no wanted
// acceleration is an axis that only moves: no load, as an empty thrust.
// With a load the torque decides the plan's verdicts; without one the
// speed model does.
bool HasLoad(const TMotorParameters& entries, const TDriveLimits& limits);

// The fastest the torque model is read at for «Усилия хватает до»:
// hybrid steppers are not run beyond it, and no measured curve we have
// goes past 4000 rpm.
inline constexpr double ModelMostRpm = 6000;

// The setup the plan evaluates `connection` in, at `currentRms`, with the
// plan's microstepping (limits.Microsteps, 0 without), its reactance
// factor (limits.ReactanceFactor, DefaultReactanceFactor without) and the
// holding torque's current (limits.HoldingCurrent, entries.I without).
TTorqueSetup PlanSetup(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms);

// The setup of the maker's curve: the calculator's connection at the
// sheet's supply, current and stepping mode, with the plan's holding
// torque and reactance factor. Precondition: limits.MakerCurve.
TTorqueSetup MakerCurveSetup(const TMotorParameters& entries, const TDriveLimits& limits);

// For `connection` with the driver set to `currentRms` per phase; nothing
// without limits.HoldingTorque. The acceleration, in mm/s², is
//   a = (High - needed) / (1 + margin) / J x lead / 2 pi,
//   J = J rotor + J screw + m (lead / 2 pi)^2,
// lead in metres: what the margin leaves once the load is pulled; it
// needs a target, the travel and the rotor's inertia (NoRotorInertia
// without it: no made-up figure from a mass alone).
// The worked example of torque.h, series at 1.98 A, working speed 233.86,
// a 5 mm ball screw (90 %), 300 N, 480 g·cm², 5 kg, margin 50 %, target
// 600 rpm, no microstepping given, the default reactance factor:
//   AtTarget {0.2886..., 0.6392...}, ThrustAtTarget {326.51..., 722.95...},
//   LoadTorque 0.2652..., NeededTorque 0.3978..., SpeedForThrust 964.32,
//   Acceleration 2502.40..., not refused.
TTorquePlan PlanTorque(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms, double workingSpeed);

// The acceleration, in mm/s², that the load leaves where the motor gives
// `high` N·m (the estimate's upper torque), by PlanTorque's formula;
// nothing where `high` does not cover NeededTorque or nothing is left.
// Preconditions: entries.Shifting > 0 and limits.RotorInertia given.
//   the worked example above, high 0.6392... at the target -> 2502.40...
std::optional<double> LoadAcceleration(const TMotorParameters& entries, const TDriveLimits& limits, double high);

// The torque the needed thrust takes at the motor: thrust lead / (2 pi
// efficiency), lead in metres; nothing without a load (HasLoad).
//   300 N, 5 mm, 90 % -> 0.26525...
std::optional<double> LoadTorque(const TMotorParameters& entries, const TDriveLimits& limits);

// The one needed torque, (LoadTorque + J·α) (1 + MarginPercent / 100),
// with J·α only for a wanted acceleration (J the rotor's, the screw's and
// the mass's inertia through the lead, α = 2π acceleration / lead): what
// the verdict, the chart's guide, «Усилия хватает до» and the voltage for
// the target compare High with.
//   300 N, 5 mm, 90 %, margin 50 % -> 0.39788...
//   the same with 480 g·cm², 5 kg and 2000 mm/s² wanted -> 0.59078...
std::optional<double> NeededTorque(const TMotorParameters& entries, const TDriveLimits& limits);

// The margin as a factor: 1 + MarginPercent / 100; 1 without one.
TExtended MarginFactor(const TDriveLimits& limits);
