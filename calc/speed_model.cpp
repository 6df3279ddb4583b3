#include "calc/speed_model.h"

#include <cmath>

namespace {

constexpr TWiringFactors WiringTable[6] = {
    {1, 1, 1},                     // 4-lead
    {1, 1, 1},                     // 6-lead, one half of each winding
    {4, 2, 0.70710678118654757},   // 6-lead, series
    {1, 1, 1},                     // 8-lead, one half of each winding
    {4, 2, 0.70710678118654757},   // 8-lead, series
    {1, 0.5, 1.4142135623730951},  // 8-lead, parallel
};

// Stores a limit as a double; a zero divisor, 0/0 or a quotient beyond
// the double range gives 0.
double StoreLimit(TExtended dividend, TExtended divisor) {
    if (divisor.IsZero() || !divisor.IsFinite())
        return 0;
    return FiniteOrZero(dividend / divisor);
}

}  // namespace

bool WiringFactorsFor(int index, TWiringFactors& factors) {
    if (index < 0 || index > 5) {
        factors = TWiringFactors{};
        return false;
    }
    factors = WiringTable[index];
    return true;
}

TDriveEstimate EstimateDrive(const TMotorParameters& p) {
    TWiringFactors f;
    WiringFactorsFor(p.WiringIndex, f);

    const TExtended U = p.U, L = p.L, R = p.R, I = p.I;
    const TExtended StepAngle = p.StepAngle;
    const TExtended LK = f.LK, RK = f.RK, IK = f.IK;

    TDriveEstimate e;
    e.Inductance = L * LK * 1000;
    e.Resistance = R * RK;
    e.CurrentRms = I * IK;
    e.CurrentPeak = I * IK * PeakFactor;

    // Evaluated left to right as written; 360 / StepAngle is the number of
    // full steps per revolution (a zero step angle is a division by zero).
    if (!StepAngle.IsZero()) {
        e.V = StoreLimit(60 * U, L * LK * I * ExtendedPi / 2 * 360 / StepAngle);
        e.VR = StoreLimit((U - MinimumSupplyVoltage(p)) * 60, L * LK * I * 360 / StepAngle);
    }
    e.WorkingSpeed = InductiveLimitBinds(e.V, e.VR) ? e.V : e.VR;
    e.LinearSpeed = TExtended(e.WorkingSpeed) * p.Shifting;
    return e;
}

TExtended MinimumSupplyVoltage(const TMotorParameters& p) {
    TWiringFactors f;
    WiringFactorsFor(p.WiringIndex, f);
    return TExtended(p.I) * p.R * f.RK;
}

TExtended LimitsCrossingVoltage(const TMotorParameters& p) {
    return MinimumSupplyVoltage(p) * ExtendedPi / (ExtendedPi - 2);
}
