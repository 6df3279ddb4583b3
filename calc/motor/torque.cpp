#include "calc/motor/torque.h"
#include "calc/motor/torque_band.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

namespace {

// The two estimates share one phase: its impedance, back-EMF and limits.
// The template runs in TExtended for every result; SpeedForTorque also
// runs it in double to find where to look, and decides in TExtended.
double SquareRoot(double x) { return std::sqrt(x); }
TExtended SquareRoot(TExtended x) { return Sqrt(x); }

template <class TNumber>
struct TPhase {
    TNumber K;          // N·m per peak ampere
    TNumber R, X;       // ohm
    TNumber E;          // V, back-EMF amplitude
    TNumber Amplitude;  // A, the set current's peak
    TNumber V;          // V, the supply
};

bool PositiveFinite(double x) { return std::isfinite(x) && x > 0; }
bool NonNegativeFinite(double x) { return std::isfinite(x) && x >= 0; }
bool PositiveFinite(TExtended x) { return x.IsFinite() && TExtended(0) < x; }

template <class TNumber>
TNumber Pi();
template <>
double Pi<double>() { return 3.14159265358979323846; }
template <>
TExtended Pi<TExtended>() { return ExtendedPi; }

// The current the holding torque is given at, RMS per phase.
double HoldingBasis(const TTorqueSetup& s) { return s.HoldingCurrent > 0 ? s.HoldingCurrent : s.Entries.I; }

// False for the setups whose torques are 0 whatever the speed.
bool Usable(const TTorqueSetup& s, TWiringFactors& given, TWiringFactors& used) {
    const TMotorParameters& e = s.Entries;
    return WiringFactorsFor(e.WiringIndex, given) && WiringFactorsFor(s.Connection, used) &&
           PositiveFinite(s.HoldingTorque) && PositiveFinite(e.StepAngle) && NonNegativeFinite(s.HoldingCurrent) &&
           PositiveFinite(TExtended(HoldingBasis(s)) * given.IK) && PositiveFinite(e.U) &&
           PositiveFinite(s.CurrentRms) && PositiveFinite(s.ReactanceFactor) && NonNegativeFinite(e.L) &&
           NonNegativeFinite(e.R);
}

// The driver's stepping mode, as EstimateTorque's contract gives it.
enum class TStepping { SineNotGiven, FullStep, SineTable };

TStepping SteppingOf(double microsteps) {
    if (!PositiveFinite(microsteps))
        return TStepping::SineNotGiven;
    return microsteps <= 1 ? TStepping::FullStep : TStepping::SineTable;
}

// cos x for 0 <= x <= pi / 4 by its series to x^20 (the next term is
// below 2^-64), in Horner form with the coefficients (-1)^k / (2k)! as
// doubles, in the number's own operations: the same bits everywhere.
template <class TNumber>
TNumber CosSmall(TNumber x) {
    static constexpr double Coefficients[] = {
        -1.0 / 2,          1.0 / 24,           -1.0 / 720,          1.0 / 40320,          -1.0 / 3628800,
        1.0 / 479001600,   -1.0 / 87178291200, 1.0 / 20922789888000, -1.0 / 6402373705728000,
        1.0 / 2432902008176640000};
    const TNumber x2 = x * x;
    TNumber sum = 0;
    for (int k = 9; k >= 0; --k)
        sum = (sum + TNumber(Coefficients[k])) * x2;
    return sum + TNumber(1);
}

// What does not depend on the speed, worked out once.
template <class TNumber>
struct TMotorPhase {
    TNumber K, R, L, LK, Amplitude, V;
    TNumber Cycles;  // electrical cycles per revolution, 90 / StepAngle
    bool Crossing = false;  // the low end is capped at CrossingTorque
    TNumber CrossingTorque;  // K h c
    TNumber SupplyShare = 1;  // V = SupplyShare U: the fundamental's share of the supply
};

template <class TNumber>
TMotorPhase<TNumber> MotorPhase(const TTorqueSetup& s, const TWiringFactors& given, const TWiringFactors& used,
                                TStepping stepping = TStepping::SineNotGiven) {
    const TMotorParameters& e = s.Entries;
    const TNumber root2 = SquareRoot(TNumber(2));
    TMotorPhase<TNumber> m;
    m.K = TNumber(s.HoldingTorque) / (root2 * TNumber(HoldingBasis(s)) * TNumber(given.IK)) *
          SquareRoot(TNumber(used.LK) / TNumber(given.LK));
    m.R = TNumber(e.R) * TNumber(used.RK);
    m.L = TNumber(e.L) * TNumber(s.ReactanceFactor);  // exactly L at 1
    m.LK = used.LK;
    m.Amplitude = root2 * TNumber(s.CurrentRms);
    m.V = e.U;
    m.Cycles = TNumber(90) / TNumber(e.StepAngle);
    if (stepping == TStepping::SineNotGiven)
        return m;
    TNumber held = m.Amplitude, share = 1;
    if (stepping == TStepping::FullStep) {
        const TNumber fundamental = TNumber(4) / Pi<TNumber>();
        m.Amplitude = fundamental * TNumber(s.CurrentRms);
        m.SupplyShare = fundamental;
        m.V = fundamental * TNumber(e.U);
        held = s.CurrentRms;
    } else {
        share = CosSmall(Pi<TNumber>() / (TNumber(4) * TNumber(s.Microsteps)));
    }
    if (TNumber(0) < m.R && TNumber(e.U) / m.R < held)
        held = TNumber(e.U) / m.R;
    m.Crossing = true;
    m.CrossingTorque = m.K * held * share;
    return m;
}

template <class TNumber>
TPhase<TNumber> PhaseAt(const TMotorPhase<TNumber>& m, double rpm) {
    const TNumber wm = TNumber(2) * Pi<TNumber>() * TNumber(rpm) / TNumber(60);
    const TNumber we = m.Cycles * wm;
    return {m.K, m.R, we * m.L * m.LK, m.K * wm, m.Amplitude, m.V};
}

template <class TNumber>
TPhase<TNumber> PhaseAt(const TTorqueSetup& s, const TWiringFactors& given, const TWiringFactors& used,
                        double rpm) {
    return PhaseAt(MotorPhase<TNumber>(s, given, used), rpm);
}

template <class TNumber>
TNumber Smaller(TNumber a, TNumber b) { return b < a ? b : a; }

// K max Re(i) over |i| <= a and |i - c| <= b, c = -E / (R + jX),
// b = V / |R + jX|: the rightmost point of the discs' common part is A's
// rightmost point, or B's, or a point where the circles cross.
template <class TNumber>
TNumber PullOut(const TPhase<TNumber>& p) {
    const TNumber zero = 0;
    const TNumber a = p.Amplitude;
    const TNumber z2 = p.R * p.R + p.X * p.X;
    if (z2 == zero)
        return p.V < p.E ? zero : p.K * a;
    const TNumber cx = -(p.E * p.R / z2), cy = p.E * p.X / z2;
    const TNumber b = p.V / SquareRoot(z2);
    const TNumber d2 = cx * cx + cy * cy;
    TNumber best;
    if (d2 == zero) {
        best = Smaller(a, b);
    } else if ((a + b) * (a + b) < d2) {
        return zero;  // the discs do not meet
    } else if (!(b * b < (a - cx) * (a - cx) + cy * cy)) {
        best = a;
    } else if (!(a * a < (cx + b) * (cx + b) + cy * cy)) {
        best = cx + b;
    } else {
        const TNumber d = SquareRoot(d2);
        const TNumber x = (d2 + a * a - b * b) / (TNumber(2) * d);
        TNumber h2 = a * a - x * x;
        if (h2 < zero)
            h2 = zero;
        const TNumber absCy = cy < zero ? -cy : cy;
        best = (x * cx + SquareRoot(h2) * absCy) / d;
    }
    return zero < best ? p.K * best : zero;
}

// K i for the largest real i in [0, a] with (R i + E)^2 + (X i)^2 <= V^2;
// the root (V^2 - E^2) / (R E + sqrt(R^2 E^2 + |Z|^2 (V^2 - E^2))) has no
// cancellation.
template <class TNumber>
TNumber InPhase(const TPhase<TNumber>& p) {
    const TNumber zero = 0;
    if (!(p.E < p.V))
        return zero;
    const TNumber z2 = p.R * p.R + p.X * p.X;
    if (z2 == zero)
        return p.K * p.Amplitude;
    const TNumber room = p.V * p.V - p.E * p.E;
    const TNumber re = p.R * p.E;
    const TNumber i = room / (re + SquareRoot(re * re + z2 * room));
    return p.K * Smaller(p.Amplitude, i);
}

bool SpeedUsable(double rpm) { return NonNegativeFinite(rpm); }

}  // namespace

double PullOutTorque(const TTorqueSetup& setup, double rpm) {
    TWiringFactors given, used;
    if (!Usable(setup, given, used) || !SpeedUsable(rpm))
        return 0;
    return FiniteOrZero(PullOut(PhaseAt<TExtended>(setup, given, used, rpm)));
}

namespace {

// The in-phase current is one of the pull-out's candidates; taking the
// smaller keeps the low end below the high one in the last bit too.
TTorqueBand Band(const TMotorPhase<TExtended>& m, const TPhase<TExtended>& p) {
    const TExtended high = PullOut(p);
    TExtended low = Smaller(InPhase(p), high);
    if (m.Crossing)
        low = Smaller(low, m.CrossingTorque);
    return {FiniteOrZero(low), FiniteOrZero(high)};
}

}  // namespace

double InPhaseTorque(const TTorqueSetup& setup, double rpm) {
    TWiringFactors given, used;
    if (!Usable(setup, given, used) || !SpeedUsable(rpm))
        return 0;
    const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(setup, given, used);
    return Band(motor, PhaseAt(motor, rpm)).Low;
}

TTorqueBand EstimateTorque(const TTorqueSetup& setup, double rpm) {
    TWiringFactors given, used;
    if (!Usable(setup, given, used) || !SpeedUsable(rpm))
        return {};
    const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(setup, given, used, SteppingOf(setup.Microsteps));
    return Band(motor, PhaseAt(motor, rpm));
}

std::vector<TTorqueBand> EstimateTorques(const TTorqueSetup& setup, const std::vector<double>& rpm) {
    std::vector<TTorqueBand> bands(rpm.size());
    TWiringFactors given, used;
    if (!Usable(setup, given, used))
        return bands;
    const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(setup, given, used, SteppingOf(setup.Microsteps));
    for (std::size_t k = 0; k < rpm.size(); ++k)
        if (SpeedUsable(rpm[k]))
            bands[k] = Band(motor, PhaseAt(motor, rpm[k]));
    return bands;
}

namespace {

// The last whole number n in [0, Last] for which reaches(n) holds, where
// it holds up to a point and not beyond, searched from a guess.
// Precondition: reaches(0).
template <class TReaches>
std::int64_t LastReaching(std::int64_t guess, std::int64_t last, const TReaches& reaches) {
    std::int64_t lo = std::clamp<std::int64_t>(guess, 0, last), hi;
    if (reaches(lo)) {
        std::int64_t step = 1;
        while (lo + step <= last && reaches(lo + step)) {
            lo += step;
            step *= 2;
        }
        if (lo + step > last && reaches(last))
            return last;
        hi = lo + step > last ? last : lo + step;
    } else {
        hi = lo;
        std::int64_t step = 1;
        while (hi - step > 0 && !reaches(hi - step)) {
            hi -= step;
            step *= 2;
        }
        lo = hi - step > 0 ? hi - step : 0;
    }
    while (hi - lo > 1) {
        const std::int64_t middle = lo + (hi - lo) / 2;
        (reaches(middle) ? lo : hi) = middle;
    }
    return lo;
}

}  // namespace

std::optional<double> SpeedForTorque(const TTorqueSetup& setup, double torque) {
    TWiringFactors given, used;
    if (!PositiveFinite(torque) || !Usable(setup, given, used))
        return std::nullopt;
    const TStepping stepping = SteppingOf(setup.Microsteps);
    const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(setup, given, used, stepping);
    const auto reaches = [&](std::int64_t hundredths) {
        return FiniteOrZero(PullOut(PhaseAt(motor, static_cast<double>(hundredths) / 100))) >= torque;
    };
    if (!reaches(0))
        return std::nullopt;
    // Where the double model crosses the torque, found by bisection; then
    // the exact model decides the hundredth, stepping from there.
    const TMotorPhase<double> roughMotor = MotorPhase<double>(setup, given, used, stepping);
    const auto roughReaches = [&](double hundredths) {
        return PullOut(PhaseAt(roughMotor, hundredths / 100)) >= torque;
    };
    double low = 0, high = 1;
    constexpr double Farthest = 1e15;  // hundredths: beyond any motor
    while (roughReaches(high) && high < Farthest)
        high *= 2;
    for (int i = 0; i < 200 && high - low > 1; ++i) {
        const double middle = std::floor((low + high) / 2);
        (roughReaches(middle) ? low : high) = middle;
    }
    const std::int64_t n = LastReaching(static_cast<std::int64_t>(low), static_cast<std::int64_t>(Farthest), reaches);
    return static_cast<double>(n) / 100;
}

namespace {

std::vector<TTorquePoint> FitPoints(const std::vector<TTorquePoint>& points) {
    std::vector<TTorquePoint> usable;
    for (const TTorquePoint& p : points)
        if (NonNegativeFinite(p.Rpm) && PositiveFinite(p.Torque))
            usable.push_back(p);
    return usable;
}

}  // namespace

std::optional<double> FitReactanceFactor(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points) {
    const std::vector<TTorquePoint> usable = FitPoints(points);
    TTorqueSetup s = conditions;
    s.ReactanceFactor = 1;
    TWiringFactors given, used;
    if (usable.size() < 3 || !Usable(s, given, used))
        return std::nullopt;
    const TStepping stepping = SteppingOf(s.Microsteps);
    // The sum of squared relative errors at κ = thousandths / 1000.
    const auto cost = [&](int thousandths) {
        s.ReactanceFactor = (TExtended(thousandths) / 1000).ToDouble();
        const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(s, given, used, stepping);
        TExtended sum = 0;
        for (const TTorquePoint& p : usable) {
            const TExtended error = (TExtended(FiniteOrZero(PullOut(PhaseAt(motor, p.Rpm)))) - p.Torque) / p.Torque;
            sum = sum + error * error;
        }
        return sum;
    };
    constexpr int Least = 500, Most = 4000;
    const auto best = [&](int from, int to, int step) {
        int at = from;
        TExtended lowest = cost(from);
        for (int k = from + step; k <= to; k += step)
            if (const TExtended c = cost(k); c < lowest) {
                lowest = c;
                at = k;
            }
        return at;
    };
    // On a grid of 0.05, then of 0.01 and of 0.001 around the best.
    int at = best(Least, Most, 50);
    for (const int step : {10, 1})
        at = best(std::max(Least, at - 5 * step), std::min(Most, at + 5 * step), step);
    return (TExtended(at) / 1000).ToDouble();
}

double MedianFitError(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points) {
    std::vector<double> errors;
    for (const TTorquePoint& p : FitPoints(points))
        errors.push_back(std::fabs((TExtended(EstimateTorque(conditions, p.Rpm).High) / p.Torque - 1).ToDouble()));
    if (errors.empty())
        return 0;
    // A few points: sorted in place by insertion.
    for (std::size_t k = 1; k < errors.size(); ++k)
        for (std::size_t j = k; j > 0 && errors[j] < errors[j - 1]; --j)
            std::swap(errors[j], errors[j - 1]);
    const std::size_t n = errors.size();
    return n % 2 ? errors[n / 2] : (TExtended(errors[n / 2 - 1]) + errors[n / 2]).ToDouble() / 2;
}

bool CoversLoad(double high, double needed) { return high >= needed && high > 0; }

std::optional<double> SupplyForTorque(const TTorqueSetup& setup, double rpm, double torque) {
    constexpr std::int64_t Most = 1000000;  // hundredths of a volt: 10 000 V
    TTorqueSetup at = setup;
    at.Entries.U = 1;
    TWiringFactors given, used;
    if (!(torque >= 0) || !std::isfinite(torque) || !SpeedUsable(rpm) || !Usable(at, given, used))
        return std::nullopt;
    const TStepping stepping = SteppingOf(setup.Microsteps);
    // The phase at the speed is worked out once; only the supply changes,
    // as MotorPhase sets it: V = SupplyShare U.
    const TMotorPhase<TExtended> motor = MotorPhase<TExtended>(at, given, used, stepping);
    const TMotorPhase<double> roughMotor = MotorPhase<double>(at, given, used, stepping);
    TPhase<TExtended> phase = PhaseAt(motor, rpm);
    TPhase<double> rough = PhaseAt(roughMotor, rpm);
    // Whether k hundredths of a volt give the torque, exactly.
    const auto gives = [&](std::int64_t k) {
        phase.V = motor.SupplyShare * TExtended((TExtended(static_cast<double>(k)) / 100).ToDouble());
        return CoversLoad(FiniteOrZero(PullOut(phase)), torque);
    };
    if (!gives(Most))
        return std::nullopt;
    // A guess by bisection in double; then the exact model decides the
    // last hundredth that does not give it (0 V gives nothing).
    std::int64_t low = 0, high = Most;  // low does not give it, high does
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        rough.V = roughMotor.SupplyShare * (static_cast<double>(middle) / 100);
        (CoversLoad(PullOut(rough), torque) ? high : low) = middle;
    }
    const std::int64_t shortOf = LastReaching(low, Most - 1, [&](std::int64_t k) { return !gives(k); });
    return (TExtended(static_cast<double>(shortOf + 1)) / 100).ToDouble();
}

double AxisThrust(double torque, double travelMm, double efficiency) {
    if (!PositiveFinite(travelMm) || !PositiveFinite(efficiency) || !std::isfinite(torque))
        return 0;
    const TExtended thrust = TExtended(2) * ExtendedPi * torque * efficiency / (TExtended(travelMm) / 1000);
    return FiniteOrZero(thrust);
}
