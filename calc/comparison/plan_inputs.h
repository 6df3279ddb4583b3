#pragma once

// The drive plan's inputs beside the motor's entries: what the driver and
// the controller can do, the speed wanted, and the load. At the bottom of
// the comparison: the plan (drive_plan.h), the torque plan (torque_plan.h)
// and the entries (plan_entries.h) all take them from here.

#include <optional>
#include <string>
#include <vector>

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
    std::optional<double> HoldingTorque{};   // N·m, for entries.WiringIndex at its current
    std::optional<double> Efficiency{};      // of the screw, 0 < e <= 1
    std::optional<double> Thrust{};          // N, that the axis needs
    std::optional<double> RotorInertia{};    // kg·m²
    std::optional<double> MovingMass{};      // kg
    std::optional<double> MarginPercent{};   // %, >= 0; none is no margin
    std::optional<double> ScrewInertia{};    // kg·m², of a steel screw from its diameter and length
    // The checks that entries given but not read or not applied leave
    // unmade, each with why: "усилие не проверено: КПД не прочитан". A
    // plan with any is served nowhere, and its verdict says them.
    std::vector<std::u16string> Unchecked{};
    // Why the acceleration is not worked out, where an entry it needs was
    // given but not read: "инерция ротора не прочитана"; "" otherwise.
    std::u16string AccelerationUnread{};
};
