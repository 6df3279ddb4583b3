#pragma once

// The drive plan's inputs beside the motor's entries: what the driver and
// the controller can do, the speed wanted, and the load. At the bottom of
// the comparison: the plan (drive_plan.h), the torque plan (torque_plan.h)
// and the entries (plan_entries.h) all take them from here.

#include "calc/motor/torque.h"

#include <optional>
#include <string>
#include <vector>

// The maker's pull-out curve as read: the sheet's conditions, the points
// in rpm and N·m, and the reactance factor fitted to them.
struct TMakerCurve {
    double Supply = 0;      // V, the sheet's
    double CurrentRms = 0;  // A RMS per phase, the sheet's
    double Microsteps = 0;  // the sheet's stepping mode, as TTorqueSetup::Microsteps; 0: not given
    std::vector<TTorquePoint> Points;  // the usable ones
    std::optional<double> Fitted;      // FitReactanceFactor of them; none with fewer than 3 points
    double MedianError = 0;            // at Fitted, MedianFitError
};

// What the driver and the controller can do, and the speed wanted. An
// empty one is not applied. ReadLimits (plan_entries.h) gives only
// finite positive values.
struct TDriveLimits {
    std::optional<double> TargetRpm;         // motor speed wanted
    std::optional<double> DriverMaxVoltage;  // V
    std::optional<double> DriverMaxCurrent;  // A, peak
    std::optional<double> Microsteps;        // microsteps per full step
    std::optional<double> MaxPulseRate;      // the controller's, pulses per second
    // The load, for the torque rows (torque_plan.h).
    std::optional<double> HoldingTorque{};   // N·m, for entries.WiringIndex at HoldingCurrent (or its current)
    std::optional<double> HoldingCurrent{};  // A RMS, as entries.I, at which HoldingTorque is given; none: entries.I
    std::optional<double> Efficiency{};      // of the screw, 0 < e <= 1
    std::optional<double> Thrust{};          // N, that the axis needs
    std::optional<double> RotorInertia{};    // kg·m²
    std::optional<double> MovingMass{};      // kg
    // %, >= 0. ReadLimits always gives one: an empty entry is DefaultMargin,
    // so a plan from the windows has a margin; only a TDriveLimits built by
    // hand without it counts on the torque with none (MarginFactor 1).
    std::optional<double> MarginPercent{};
    std::optional<double> ScrewInertia{};    // kg·m², of a steel screw from its diameter and length
    // κ of torque.h for every column and figure of the plan: fitted to the
    // maker's curve where one is given; none is DefaultReactanceFactor.
    std::optional<double> ReactanceFactor{};
    // The maker's curve where its supply, current and points were read
    // (with the holding torque); ReactanceFactor is its fit where that is
    // within (0.5, 4).
    std::optional<TMakerCurve> MakerCurve{};
    // The driver's current where it was entered as RMS, A: compared with
    // the RMS current as the table shows it; DriverMaxCurrent is its peak.
    std::optional<double> DriverMaxCurrentRms{};
    // The acceleration wanted at the target, mm/s²: with it the needed
    // torque takes J·α too, and the acceleration alone is a load.
    std::optional<double> WantedAcceleration{};
    // The checks that entries given but not read or not applied leave
    // unmade, each with why: "усилие не проверено: КПД не прочитан". A
    // plan with any is served nowhere, and its verdict says them.
    std::vector<std::u16string> Unchecked{};
    // Why the acceleration is not worked out, where an entry it needs was
    // given but not read: "инерция ротора не прочитана"; "" otherwise.
    std::u16string AccelerationUnread{};
};
