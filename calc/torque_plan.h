#pragma once

// The load's figures for one connection of the drive plan: the torque the
// model estimates at the working speed and at the target, the thrust that
// gives, where the torque falls to what the thrust needs, the acceleration
// left at the target, and whether the connection pulls the load at all.
// The torque is an estimate (torque.h): the band from the in-phase to the
// pull-out torque; decisions take the pull-out torque over (1 + margin).

#include "calc/torque_band.h"

struct TDriveLimits;  // drive_plan.h

#include <optional>

struct TTorquePlan {
    std::optional<TTorqueBand> AtSpeed;         // N·m at the working speed, where it turns
    std::optional<TTorqueBand> AtTarget;        // N·m at the target
    std::optional<TTorqueBand> ThrustAtTarget;  // N: AxisThrust of AtTarget, with travel and efficiency
    std::optional<double> LoadTorque;           // N·m the thrust needs: thrust lead / (2 pi efficiency)
    std::optional<double> SpeedForThrust;       // rpm: where PullOut / (1 + margin) falls to LoadTorque
    bool NoSpeedForThrust = false;              // not even at standstill
    std::optional<double> Acceleration;         // mm/s² at the target, with the load
    bool NoAcceleration = false;                // the load takes more than the margin leaves
    bool ThrustBeyondTorque = false;            // PullOut at the target < LoadTorque (1 + margin)
};

// For `connection` with the driver set to `currentRms` per phase; nothing
// without limits.HoldingTorque. The acceleration, in mm/s², is
//   a = (PullOut / (1 + margin) - load) / (J + m (lead / 2 pi)^2) x lead / 2 pi
// with J the rotor's inertia, m the moving mass and the lead in metres; it
// needs a target, the travel and an inertia or a mass.
// The worked example of torque.h, series at 1.98 A, working speed 233.86,
// a 5 mm ball screw (90 %), 300 N, 480 g·cm², 5 kg, margin 50 %, target
// 600 rpm:
//   AtTarget {0.418..., 0.942...}, ThrustAtTarget {472.80..., 1065.41...},
//   LoadTorque 0.2652..., SpeedForThrust 1422.22, Acceleration 5641.94...,
//   not refused.
TTorquePlan PlanTorque(const TMotorParameters& entries, const TDriveLimits& limits, int connection,
                       double currentRms, double workingSpeed);

// The torque the needed thrust takes at the motor: thrust lead / (2 pi
// efficiency), lead in metres; nothing without the holding torque, the
// thrust, the efficiency or a travel per revolution.
//   300 N, 5 mm, 90 % -> 0.26525...
std::optional<double> LoadTorque(const TMotorParameters& entries, const TDriveLimits& limits);

// The margin as a factor: 1 + MarginPercent / 100; 1 without one.
TExtended MarginFactor(const TDriveLimits& limits);
