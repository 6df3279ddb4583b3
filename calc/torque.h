#pragma once

// Torque at speed: what a connection still pulls when the driver's supply
// limits the current, the axis thrust that gives, and where the torque
// falls to a needed value. The arithmetic runs in TExtended, so every
// platform gives the same bits; inputs and results are doubles.
//
// A phase of connection c, with the wiring factors LK, RK, IK of
// WiringFactorsFor, s = Entries.WiringIndex (the connection the holding
// torque is given for) and the set RMS current CurrentRms:
//   Nr = 90 / StepAngle electrical cycles per revolution (50 at 1.8 deg),
//   wm = 2 pi rpm / 60, we = Nr wm,
//   R = Entries.R RK_c, X = we Entries.L LK_c,
//   K = HoldingTorque / (sqrt2 Entries.I IK_s) sqrt(LK_c / LK_s)  (N m per
//       peak ampere; the turns scale as sqrt LK),
//   E = K wm (back-EMF amplitude), I^ = sqrt2 CurrentRms, V = Entries.U.
// PullOutTorque is K max Re(i) over the current phasors i with |i| <= I^
// and |(R + jX) i + E| <= V: the rightmost point of two discs' common part,
// the steady-state pull-out torque of a voltage-limited drive whose chopper
// limits the current, with the load angle free. InPhaseTorque holds the
// current in phase with the back-EMF, K i for the largest real i in [0, I^]
// with (R i + E)^2 + (X i)^2 <= V^2; it never exceeds PullOutTorque.
// At 0 rpm both are K min(I^, V / R), K I^ for R = 0.
//
// Both give 0 when HoldingTorque, StepAngle, Entries.I IK_s, Entries.U or
// CurrentRms is not a finite positive number, when L or R is negative or
// not finite, when rpm is negative or not finite, when either index is
// outside 0..5, and when no current pulls forward.
//
// Worked example: an 8-lead NEMA 23, 2.6 mH, 0.9 ohm and 2.8 A per half
// winding, holding 1.89 N m in parallel (Entries.WiringIndex 5), 48 V,
// 1.8 deg, each connection at its rated current (3: 2.8 A, 4: 1.98 A,
// 5: 3.96 A). Pull-out torque, N m, rounded to 3 decimals:
//   rpm            0      300    600    900    1200
//   parallel (5)   1.890  1.890  1.859  1.289  0.967
//   series (4)     1.890  1.834  0.942  0.629  0.472
//   half (3)       1.336  1.336  1.336  1.216  0.942
// In phase, series: 1.890, 1.676, 0.418, 0, 0.
// SpeedForTorque(series, 0.55) -> 1028.64 rpm; AxisThrust(0.629, 5, 0.9)
// -> 711.38... N.

#include "calc/speed_model.h"

#include <optional>

struct TTorqueSetup {
    TMotorParameters Entries;   // as the pass read them; WiringIndex is the connection HoldingTorque is given for
    double HoldingTorque = 0;   // N·m, both phases on, at the current Entries give for Entries.WiringIndex
    int Connection = 0;         // the connection evaluated, 0..5
    double CurrentRms = 0;      // A RMS per phase that the driver is set to for Connection
};

double PullOutTorque(const TTorqueSetup& setup, double rpm);   // N·m
double InPhaseTorque(const TTorqueSetup& setup, double rpm);   // N·m, the in-phase estimate

// The largest speed in whole hundredths of an rpm (n / 100.0) at which
// PullOutTorque >= torque; past it the torque stays below. nullopt when
// torque is not a finite positive number or exceeds the torque at 0 rpm
// (which includes every setup whose torques are 0).
std::optional<double> SpeedForTorque(const TTorqueSetup& setup, double torque);  // rpm

// The axis force a torque gives through a screw or belt of travelMm per
// revolution at efficiency 0..1: 2 pi torque efficiency / (travelMm / 1000).
// 0 when travelMm or efficiency is not a finite positive number, or torque
// is not finite.
//   AxisThrust(0.5, 5, 0.9) -> 565.486...
double AxisThrust(double torque, double travelMm, double efficiency);  // N
