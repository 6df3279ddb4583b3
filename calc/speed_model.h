#pragma once

// Speed model of a stepper drive: what the driver sees for a winding
// connection, and how fast the motor can turn before the driver can no
// longer force the required current through the windings.
//
// All arithmetic runs in TExtended, the x87 80-bit type in software, so
// every platform gives the same bits; only the values the model stores
// are doubles.

#include "calc/number/extended.h"

// The x87's own pi, 3.14159265358979323851, which the inductive limit uses.
inline constexpr TExtended ExtendedPi = TExtended::FromBits(0x4000, 0xC90FDAA22168C235);

// The peak factor is the 13-digit decimal 1.414213562373 at extended
// precision, not the double sqrt(2) of the parallel connection; the driver
// manuals quote it this way.
inline constexpr TExtended PeakFactor = TExtended::FromBits(0x3FFF, 0xB504F333F9D10406);

// Input record. Units: V, H, ohm, A, degree, mm.
struct TMotorParameters {
    double U = 0;          // supply voltage of the driver
    double L = 0;          // inductance of a winding (or of one half), henry
    double R = 0;          // resistance of a winding (or of one half)
    double I = 0;          // working RMS current of a winding
    double StepAngle = 0;  // full-step angle
    double Shifting = 0;   // linear travel of the axis per revolution
    int WiringIndex = 0;   // 0..5; anything else means no valid selection
};

// LK multiplies the inductance, RK the resistance, IK the current.
struct TWiringFactors {
    double LK = 1;
    double RK = 1;
    double IK = 1;
};

// Output record. The five shown values stay extended: they go to the
// number texts without a rounding to double in between. V, VR and
// WorkingSpeed are stored values and so doubles.
struct TDriveEstimate {
    TExtended Inductance;   // mH: L * LK * 1000
    TExtended Resistance;   // ohm: R * RK
    TExtended CurrentRms;   // A: I * IK
    TExtended CurrentPeak;  // A: I * IK * 1.414213562373
    double V = 0;           // rev/min, inductive limit (0 on a fault)
    double VR = 0;          // rev/min, resistive limit (0 on a fault)
    double WorkingSpeed = 0;  // rev/min: V if V < VR, else VR
    TExtended LinearSpeed;  // mm/min: WorkingSpeed * Shifting
};

// Fills `factors` with the row of the wiring table and returns true for
// 0..5; any other index gives 1, 1, 1 and false.
//   WiringFactorsFor(2, f)  -> true,  f = {4, 2, 0.70710678118654757}
//   WiringFactorsFor(5, f)  -> true,  f = {1, 0.5, 1.4142135623730951}
//   WiringFactorsFor(-1, f) -> false, f = {1, 1, 1}
bool WiringFactorsFor(int index, TWiringFactors& factors);

// Never fails; a limit that divides by zero, is 0/0 or does not fit a
// double is 0, each limit on its own. Negative entries flow through.
//   U 24, L 0.0035, R 0.5, I 3, StepAngle 1.8, Shifting 5, index 0
//     -> Inductance 3.5, CurrentPeak 4.2426..., V 436.539..., VR 642.857...,
//        WorkingSpeed = V, LinearSpeed 2182.69...
//   the same with StepAngle 0 -> V 0, VR 0, WorkingSpeed 0
TDriveEstimate EstimateDrive(const TMotorParameters& parameters);

// The smallest supply voltage at which the driver still pushes the current
// through the windings at standstill: the resistive drop I * R * RK, where
// the resistive limit VR is 0. EstimateDrive's VR subtracts this value.
//   the defaults above, index 0 -> 1.5;  index 4 -> 3;  index 5 -> 0.75
TExtended MinimumSupplyVoltage(const TMotorParameters& parameters);

// The supply voltage at which the two limits are equal, where the working
// speed bends from VR to V: I * R * RK * pi / (pi - 2), since V has the
// pi / 2 that VR lacks. Below it VR binds, above it V.
//   the defaults above, index 0 -> 4.1279...;  R 0 -> 0
TExtended LimitsCrossingVoltage(const TMotorParameters& parameters);

// Whether the inductive limit V sets the working speed; with equal limits
// it is VR that does.
//   V 436.5, VR 642.9 -> true;   V 36.4, VR 14.3 -> false;   V 0, VR 0 -> false
inline bool InductiveLimitBinds(double V, double VR) { return V < VR; }
