#pragma once

// Torque at speed: what a connection still pulls when the driver's supply
// limits the current, the axis thrust that gives, and where the torque
// falls to a needed value. The arithmetic runs in TExtended, so every
// platform gives the same bits; inputs and results are doubles.
//
// A phase of connection c, with the wiring factors LK, RK, IK of
// WiringFactorsFor, s = Entries.WiringIndex (the connection the holding
// torque is given for), the set RMS current CurrentRms and the reactance
// factor k = ReactanceFactor:
//   Nr = 90 / StepAngle electrical cycles per revolution (50 at 1.8 deg),
//   wm = 2 pi rpm / 60, we = Nr wm,
//   R = Entries.R RK_c, X = k we Entries.L LK_c,
//   I_basis = HoldingCurrent where it is above 0, else Entries.I,
//   K = HoldingTorque / (sqrt2 I_basis IK_s) sqrt(LK_c / LK_s)  (N m per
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
// The reactance factor is empirical: the datasheet's inductance is a
// small-signal figure, measured at 1 kHz and standstill, and a loaded
// phase at speed behaves as a larger reactance. DefaultReactanceFactor,
// 1.5, is the smallest k on a 0.05 grid at which High / 1.5 (the default
// margin's promise) is at or below at least 95 % of the published curves
// in tests/data/torque-measured; k = 1 is the inductance as it is.
//
// Both give 0 when HoldingTorque, StepAngle, I_basis IK_s, Entries.U,
// CurrentRms or ReactanceFactor is not a finite positive number, when
// HoldingCurrent is negative or not finite, when L or R is negative or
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
#include "calc/motor/torque_band.h"

#include <optional>
#include <vector>

constexpr double DefaultReactanceFactor = 1.5;
struct TTorqueSetup {
    TMotorParameters Entries;   // as the pass read them; WiringIndex is the connection HoldingTorque is given for
    double HoldingTorque = 0;   // N·m, both phases on, at HoldingCurrent (or Entries.I) in Entries.WiringIndex
    int Connection = 0;         // the connection evaluated, 0..5
    double CurrentRms = 0;      // A RMS per phase that the driver is set to for Connection
    double Microsteps = 0;  // the driver's steps per full step: 1 full step, 2 half step, 4..256 microstepping; 0: not given
    double ReactanceFactor = 1;  // κ: the phase's reactance is κ·ωe·L·LK; 1 is the datasheet's inductance as it is
    double HoldingCurrent = 0;   // A RMS per phase in Entries.WiringIndex at which HoldingTorque is given; 0: Entries.I
};

// A sine current of amplitude sqrt2 CurrentRms at the supply U, whatever
// Microsteps says.
double PullOutTorque(const TTorqueSetup& setup, double rpm);   // N·m
double InPhaseTorque(const TTorqueSetup& setup, double rpm);   // N·m, the in-phase estimate

// The estimate with the driver's stepping mode, n = Microsteps. From
// n the current's fundamental amplitude a, the supply's v, the current
// held at standstill h and the share c where adjacent static torque
// curves cross:
//   n not a finite positive number: exactly {InPhaseTorque, PullOutTorque};
//   full step, n <= 1: the phase current and, once the chopper runs out of
//     voltage, the bridge switch as square waves; their fundamentals:
//     a = (4 / pi) CurrentRms, v = (4 / pi) U, h = CurrentRms, c = 1;
//   a sine table, n > 1 (4n positions a cycle): a = sqrt2 CurrentRms,
//     v = U, h = a, c = cos(pi / (4n));
//   where R > 0, h = min(h, U / R).
// High is the pull-out torque of the fundamental, K max Re(i) over
// |i| <= a and |(R + jX) i + E| <= v (at speed the rotor's inertia
// smooths the ripple). Low = min(K h c, K i), with i the in-phase current
// for a and v; a rotor that follows each step gets only the torque where
// the static curves cross: K CurrentRms (0.707 of the holding torque at
// the rated current) in full step, 0.924 of the peak at 1/2, 0.981 at
// 1/4. Low never exceeds High. Both are 0 where PullOutTorque is.
// Worked example: the LDO-42STH60-3004AH, 4-lead (index 0), 0.8 N m,
// 3.0 A, 1.0 ohm, 1.6 mH, 1.8 deg, full step at 3.0 A and 48 V:
//   0 .. 1500 rpm -> {0.566, 0.720};  2000 rpm -> {0.498, 0.648}
//   the same at 1/16, 1000 rpm -> {0.799, 0.800};  Microsteps 0 -> {0.800, 0.800}
TTorqueBand EstimateTorque(const TTorqueSetup& setup, double rpm);  // N·m

// Exactly EstimateTorque at each speed, with the phase's constants worked
// out once: for a chart's points.
std::vector<TTorqueBand> EstimateTorques(const TTorqueSetup& setup, const std::vector<double>& rpm);

// The largest speed in whole hundredths of an rpm (n / 100.0) at which
// EstimateTorque(setup, rpm).High >= torque; past it the torque stays
// below. nullopt when torque is not a finite positive number or exceeds
// the torque at 0 rpm (which includes every setup whose torques are 0).
std::optional<double> SpeedForTorque(const TTorqueSetup& setup, double torque);  // rpm

// A measured pull-out point: motor rpm, N·m.
struct TTorquePoint {
    double Rpm = 0;
    double Torque = 0;
    friend bool operator==(const TTorquePoint&, const TTorquePoint&) = default;
};

// The κ in [0.5, 4] that best fits EstimateTorque(conditions with κ).High to the points: the least sum of
// ((High - Torque) / Torque)² over the points with a finite Rpm >= 0 and a finite Torque > 0, to within
// 0.005 of the minimiser. nullopt with fewer than 3 such points.
// It is searched on a grid of 0.05, then of 0.01 and of 0.001 around the
// best, in TExtended, so that every platform gives the same κ, a multiple of 0.001;
// a fit at 0.5 or 4 says that the points do not match the motor's
// constants. Also nullopt where the conditions give no torque at any κ
// (EstimateTorque's zero cases, with conditions.ReactanceFactor ignored).
//   points made by EstimateTorque(conditions with κ 1.93).High at 200 ..
//   3000 rpm -> 1.93;  two points -> nullopt
std::optional<double> FitReactanceFactor(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points);

// The median of |High / Torque - 1| over the points FitReactanceFactor
// uses, with High = EstimateTorque(conditions, Rpm).High as given (with
// conditions.ReactanceFactor); 0 without such points.
//   a point at exactly High and one 10 % below it -> 0.0555...
double MedianFitError(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points);

// Whether the High end of an estimate covers a needed torque: at least it,
// and above 0 (no thrust still needs the motor to turn).
//   CoversLoad(0.7, 0.66) -> true;  CoversLoad(0, 0) -> false
bool CoversLoad(double high, double needed);

// The smallest supply, in whole hundredths of a volt, at which
// EstimateTorque(setup with that U, rpm).High covers torque (CoversLoad);
// the torque grows with the supply. nullopt when none up to 10 000 V
// does, or torque or rpm is negative or not finite.
//   the worked example below EstimateTorque, full step, 2000 rpm, 0.6 N m -> 43.91
std::optional<double> SupplyForTorque(const TTorqueSetup& setup, double rpm, double torque);  // V

// The axis force a torque gives through a screw or belt of travelMm per
// revolution at efficiency 0..1: 2 pi torque efficiency / (travelMm / 1000).
// 0 when travelMm or efficiency is not a finite positive number, or torque
// is not finite.
//   AxisThrust(0.5, 5, 0.9) -> 565.486...
double AxisThrust(double torque, double travelMm, double efficiency);  // N
