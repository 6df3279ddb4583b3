// The torque model: the worked example, every case that gives 0, the
// speed search and the thrust, and properties over random motors checked
// against a brute-force search of the current phasors.
#include "calc/motor/torque.h"
#include "tests/random.h"
#include "tests/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <limits>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Root2 = 1.4142135623730951;

// The 8-lead NEMA 23 of the worked example, holding torque for parallel.
TTorqueSetup Nema23(int connection) {
    TTorqueSetup s;
    s.Entries = {48, 0.0026, 0.9, 2.8, 1.8, 5, 5};
    s.HoldingTorque = 1.89;
    s.Connection = connection;
    s.CurrentRms = connection == 4 ? 2.8 / Root2 : connection == 5 ? 2.8 * Root2 : 2.8;
    return s;
}

TEST(Sqrt, CorrectlyRoundedEverywhere) {
    EXPECT_TRUE(Sqrt(4) == TExtended(2));
    EXPECT_TRUE(Sqrt(2) == TExtended::FromBits(0x3FFF, 0xB504F333F9DE6484));
    EXPECT_TRUE(Sqrt(0.25) == TExtended(0.5));
    EXPECT_TRUE(Sqrt(-0.0).IsZero() && Sqrt(-0.0).SignBit());
    EXPECT_TRUE(Sqrt(-1).IsNaN());
    EXPECT_TRUE(Sqrt(-Inf).IsNaN());
    EXPECT_TRUE(Sqrt(Inf) == TExtended(Inf));
    EXPECT_TRUE(Sqrt(TExtended::FromBits(0, 1)) == TExtended::FromBits(0x1FE0, 0xB504F333F9DE6484));
    // Every square of a 32-bit integer comes back exactly.
    Random r(5);
    for (int i = 0; i < 1000; ++i) {
        const double n = static_cast<double>(r.Next() >> 32);
        EXPECT_TRUE(Sqrt(TExtended(n) * n) == TExtended(n)) << n;
    }
}

TEST(PullOutTorque, WorkedExample) {
    const struct {
        int Connection;
        double Torque[5];  // at 0, 300, 600, 900, 1200 rpm
        double InPhase[5];
    } rows[] = {
        {5, {1.890, 1.890, 1.859, 1.289, 0.967}, {1.890, 1.890, 1.729, 0.958, 0.441}},
        {4, {1.890, 1.834, 0.942, 0.629, 0.472}, {1.890, 1.676, 0.418, 0, 0}},
        {3, {1.336, 1.336, 1.336, 1.216, 0.942}, {1.336, 1.336, 1.336, 0.926, 0.418}},
    };
    const double speeds[] = {0, 300, 600, 900, 1200};
    for (const auto& row : rows) {
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(testing::Message() << "connection " << row.Connection << " at " << speeds[k]);
            EXPECT_NEAR(PullOutTorque(Nema23(row.Connection), speeds[k]), row.Torque[k], 0.0005);
            EXPECT_NEAR(InPhaseTorque(Nema23(row.Connection), speeds[k]), row.InPhase[k], 0.0005);
        }
    }
    // The exact bits, which every target and the web edition must share.
    EXPECT_EQ(PullOutTorque(Nema23(4), 300), 1.8335127736018997);
    EXPECT_EQ(InPhaseTorque(Nema23(5), 900), 0.95792387817048297);
}

TEST(PullOutTorque, AtStandstillTheSmallerOfCurrentAndSupplyLimit) {
    TTorqueSetup s = Nema23(5);
    // K = 1.89 / (sqrt2 * 3.96): the set current limits.
    EXPECT_NEAR(PullOutTorque(s, 0), 1.89, 1e-12);
    s.Entries.U = 2;  // V / R = 2 / 0.45 A, below the 5.6 A peak
    const double k = 1.89 / (Root2 * 2.8 * Root2);
    EXPECT_NEAR(PullOutTorque(s, 0), k * 2 / 0.45, 1e-12);
    EXPECT_NEAR(InPhaseTorque(s, 0), k * 2 / 0.45, 1e-12);
    s.Entries.R = 0;  // no resistance: the current alone
    EXPECT_NEAR(PullOutTorque(s, 0), 1.89, 1e-12);
    EXPECT_NEAR(InPhaseTorque(s, 0), 1.89, 1e-12);
    // No inductance and no resistance: the set current until E reaches V.
    s.Entries.L = 0;
    const double stall = 2 / k / (2 * 3.14159265358979323846 / 60);  // rpm where E = V
    EXPECT_NEAR(PullOutTorque(s, stall * 0.99), 1.89, 1e-12);
    EXPECT_EQ(PullOutTorque(s, stall * 1.01), 0);
    EXPECT_EQ(InPhaseTorque(s, stall * 1.01), 0);
}

TEST(PullOutTorque, EveryZeroCase) {
    const struct {
        const char* Case;
        void (*Change)(TTorqueSetup&, double&);
    } cases[] = {
        {"holding torque 0", [](TTorqueSetup& s, double&) { s.HoldingTorque = 0; }},
        {"holding torque negative", [](TTorqueSetup& s, double&) { s.HoldingTorque = -1; }},
        {"holding torque NaN", [](TTorqueSetup& s, double&) { s.HoldingTorque = NaN; }},
        {"holding torque infinite", [](TTorqueSetup& s, double&) { s.HoldingTorque = Inf; }},
        {"step angle 0", [](TTorqueSetup& s, double&) { s.Entries.StepAngle = 0; }},
        {"step angle negative", [](TTorqueSetup& s, double&) { s.Entries.StepAngle = -1.8; }},
        {"step angle infinite", [](TTorqueSetup& s, double&) { s.Entries.StepAngle = Inf; }},
        {"current 0", [](TTorqueSetup& s, double&) { s.Entries.I = 0; }},
        {"current negative", [](TTorqueSetup& s, double&) { s.Entries.I = -2.8; }},
        {"current NaN", [](TTorqueSetup& s, double&) { s.Entries.I = NaN; }},
        {"supply 0", [](TTorqueSetup& s, double&) { s.Entries.U = 0; }},
        {"supply negative", [](TTorqueSetup& s, double&) { s.Entries.U = -48; }},
        {"supply infinite", [](TTorqueSetup& s, double&) { s.Entries.U = Inf; }},
        {"set current 0", [](TTorqueSetup& s, double&) { s.CurrentRms = 0; }},
        {"set current negative", [](TTorqueSetup& s, double&) { s.CurrentRms = -1; }},
        {"set current NaN", [](TTorqueSetup& s, double&) { s.CurrentRms = NaN; }},
        {"inductance negative", [](TTorqueSetup& s, double&) { s.Entries.L = -0.0026; }},
        {"inductance infinite", [](TTorqueSetup& s, double&) { s.Entries.L = Inf; }},
        {"resistance negative", [](TTorqueSetup& s, double&) { s.Entries.R = -0.9; }},
        {"resistance NaN", [](TTorqueSetup& s, double&) { s.Entries.R = NaN; }},
        {"speed negative", [](TTorqueSetup&, double& rpm) { rpm = -300; }},
        {"speed NaN", [](TTorqueSetup&, double& rpm) { rpm = NaN; }},
        {"speed infinite", [](TTorqueSetup&, double& rpm) { rpm = Inf; }},
        {"given for index 6", [](TTorqueSetup& s, double&) { s.Entries.WiringIndex = 6; }},
        {"given for index -1", [](TTorqueSetup& s, double&) { s.Entries.WiringIndex = -1; }},
        {"evaluated for index 6", [](TTorqueSetup& s, double&) { s.Connection = 6; }},
        {"evaluated for index -1", [](TTorqueSetup& s, double&) { s.Connection = -1; }},
        {"back-EMF beyond the supply", [](TTorqueSetup& s, double& rpm) { s.Entries.U = 0.5; rpm = 1e4; }},
        {"reactance factor 0", [](TTorqueSetup& s, double&) { s.ReactanceFactor = 0; }},
        {"reactance factor negative", [](TTorqueSetup& s, double&) { s.ReactanceFactor = -1.5; }},
        {"reactance factor NaN", [](TTorqueSetup& s, double&) { s.ReactanceFactor = NaN; }},
        {"reactance factor infinite", [](TTorqueSetup& s, double&) { s.ReactanceFactor = Inf; }},
        {"holding current negative", [](TTorqueSetup& s, double&) { s.HoldingCurrent = -2.5; }},
        {"holding current NaN", [](TTorqueSetup& s, double&) { s.HoldingCurrent = NaN; }},
        {"holding current infinite", [](TTorqueSetup& s, double&) { s.HoldingCurrent = Inf; }},
    };
    for (const auto& c : cases) {
        TTorqueSetup s = Nema23(4);
        double rpm = 300;
        c.Change(s, rpm);
        EXPECT_EQ(PullOutTorque(s, rpm), 0) << c.Case;
        EXPECT_EQ(InPhaseTorque(s, rpm), 0) << c.Case;
    }
}

TEST(SpeedForTorque, LastHundredthAndRefusals) {
    EXPECT_EQ(SpeedForTorque(Nema23(4), 0.55), 1028.64);
    EXPECT_EQ(SpeedForTorque(Nema23(5), 0.55), 2110.70);
    EXPECT_EQ(SpeedForTorque(Nema23(3), 0.55), 2057.28);
    // The holding torque itself is reached up to where the plateau ends.
    const std::optional<double> plateau = SpeedForTorque(Nema23(5), PullOutTorque(Nema23(5), 0));
    ASSERT_TRUE(plateau.has_value());
    EXPECT_GT(*plateau, 300);
    EXPECT_EQ(PullOutTorque(Nema23(5), *plateau), PullOutTorque(Nema23(5), 0));

    const double refused[] = {0, -1, NaN, Inf, 1.8901};
    for (double torque : refused)
        EXPECT_EQ(SpeedForTorque(Nema23(5), torque), std::nullopt) << torque;
    TTorqueSetup noTorque = Nema23(5);
    noTorque.HoldingTorque = 0;
    EXPECT_EQ(SpeedForTorque(noTorque, 0.1), std::nullopt);
}

TEST(AxisThrust, ThroughTheScrew) {
    const struct {
        double Torque, Travel, Efficiency, Thrust;
    } rows[] = {
        {0.5, 5, 0.9, 565.48667764616278},
        {0.629, 5, 0.9, 711.38},
        {1, 10, 1, 628.31853071795865},
        {1, 0, 0.9, 0},
        {1, -5, 0.9, 0},
        {1, 5, 0, 0},
        {1, 5, -0.9, 0},
        {1, NaN, 0.9, 0},
        {NaN, 5, 0.9, 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(AxisThrust(row.Torque, row.Travel, row.Efficiency), row.Thrust, 0.01)
            << row.Torque << ' ' << row.Travel << ' ' << row.Efficiency;
    EXPECT_EQ(AxisThrust(0.5, 5, 0.9), 565.48667764616278);
}

// The LDO-42STH60-3004AH of EstimateTorque's example at 48 V, full step.
TTorqueSetup Ldo48() {
    TTorqueSetup s;
    s.Entries = {48, 0.0016, 1.0, 3.0, 1.8, 0, 5};
    s.HoldingTorque = 0.8;
    s.CurrentRms = 3.0;
    s.Microsteps = 1;
    return s;
}

// Points the model gives at a reactance factor, scaled by `unit` as a
// sheet in another unit would print them.
std::vector<TTorquePoint> ModelPoints(TTorqueSetup s, double kappa, double unit = 1) {
    s.ReactanceFactor = kappa;
    std::vector<TTorquePoint> points;
    for (double rpm = 200; rpm <= 3000; rpm += 200)
        points.push_back({rpm, EstimateTorque(s, rpm).High * unit});
    return points;
}

TEST(FitReactanceFactor, GivesBackTheFactorAndRefusesWhatItCannotFit) {
    const TTorqueSetup ldo = Ldo48();
    std::vector<TTorquePoint> garbage = ModelPoints(ldo, 1.93);
    garbage.insert(garbage.begin() + 3, {{-100, 0.5}, {NaN, 0.5}, {Inf, 0.5}, {600, 0}, {600, -1}, {600, NaN}, {700, Inf}});
    const std::vector<TTorquePoint> two(garbage.begin(), garbage.begin() + 2);
    const struct {
        const char* Case;
        std::vector<TTorquePoint> Points;
        std::optional<double> Kappa;  // within 0.005
    } rows[] = {
        {"the model at 1.93", ModelPoints(ldo, 1.93), 1.93},
        {"the model at 1", ModelPoints(ldo, 1), 1},
        {"the model at 3.2", ModelPoints(ldo, 3.2), 3.2},
        {"garbage among the points is skipped", garbage, 1.93},
        {"two points", two, std::nullopt},
        {"only garbage and two points", {{-1, 1}, {100, 0}, {NaN, 1}, {100, 0.7}, {200, 0.7}}, std::nullopt},
        {"no points", {}, std::nullopt},
        // N·cm read as N·m: a hundred times the torque, far above any κ.
        {"a curve in the wrong unit lands at the lower bound", ModelPoints(ldo, 1.5, 100), 0.5},
        {"a torque a tenth of the model's lands at the upper bound", ModelPoints(ldo, 1.5, 0.1), 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        const std::optional<double> kappa = FitReactanceFactor(ldo, row.Points);
        ASSERT_EQ(kappa.has_value(), row.Kappa.has_value());
        if (kappa) {
            EXPECT_NEAR(*kappa, *row.Kappa, 0.005);
        }
    }
    // The same bits on every platform: a multiple of 0.001.
    EXPECT_EQ(FitReactanceFactor(ldo, ModelPoints(ldo, 1.93)), 1.93);
    // Conditions that give no torque at any factor.
    TTorqueSetup none = ldo;
    none.HoldingTorque = 0;
    EXPECT_EQ(FitReactanceFactor(none, ModelPoints(ldo, 1.5)), std::nullopt);
    // The median error, as its contract's example says.
    TTorqueSetup at = ldo;
    at.ReactanceFactor = 1.5;
    const double high = EstimateTorque(at, 900).High;
    EXPECT_NEAR(MedianFitError(at, {{900, high}, {900, high * 0.9}}), 0.0555555, 1e-6);
    EXPECT_EQ(MedianFitError(at, {{-1, 1}}), 0);
}

// A motor in the ranges builders use, wired in any connection of its lead
// count, with the driver set somewhere around the rated current.
TTorqueSetup RandomMotor(Random& r) {
    const auto between = [&](double low, double high) { return low * std::pow(high / low, r.Unit()); };
    TTorqueSetup s;
    s.Entries.U = between(12, 80);
    s.Entries.L = between(0.0005, 0.02);
    s.Entries.R = r.Below(20) == 0 ? 0 : between(0.2, 5);
    s.Entries.I = between(0.4, 6);
    s.Entries.StepAngle = r.Below(2) ? 1.8 : 0.9;
    s.Entries.Shifting = 5;
    s.Entries.WiringIndex = r.Below(6);
    s.HoldingTorque = between(0.1, 8);
    const int first[] = {0, 1, 1, 3, 3, 3}, count[] = {1, 2, 2, 3, 3, 3};
    s.Connection = first[s.Entries.WiringIndex] + r.Below(count[s.Entries.WiringIndex]);
    TWiringFactors f;
    WiringFactorsFor(s.Connection, f);
    s.CurrentRms = s.Entries.I * f.IK * between(0.3, 1.5);
    return s;
}

// The phase of the model, in long double, for the brute force.
struct TBrutePhase {
    long double K, R, X, E, Amplitude, V;
};

TBrutePhase BrutePhase(const TTorqueSetup& s, double rpm) {
    TWiringFactors given, used;
    WiringFactorsFor(s.Entries.WiringIndex, given);
    WiringFactorsFor(s.Connection, used);
    const long double wm = 2 * 3.14159265358979323846L * rpm / 60;
    TBrutePhase p;
    const long double basis = s.HoldingCurrent > 0 ? s.HoldingCurrent : s.Entries.I;
    p.K = s.HoldingTorque / (std::sqrt(2.0L) * basis * given.IK) * std::sqrt((long double)used.LK / given.LK);
    p.R = (long double)s.Entries.R * used.RK;
    p.X = s.ReactanceFactor * 90.0L / s.Entries.StepAngle * wm * s.Entries.L * used.LK;
    p.E = p.K * wm;
    p.Amplitude = std::sqrt(2.0L) * s.CurrentRms;
    p.V = s.Entries.U;
    return p;
}

// The largest K Re(i) over phasors i that meet both limits, tried at
// `points` equal angles around each limit's circle: the maximum of Re over
// the two discs' common part lies on its boundary, so it is at most one
// angle step of the larger circle (`step`, as a distance) beyond the best
// point tried; where it is where the circles cross, the nearest point tried
// that meets both may be on either.
long double GridMaximum(const TBrutePhase& p, int points, long double& step) {
    const long double z2 = p.R * p.R + p.X * p.X;
    const long double cx = z2 > 0 ? -p.E * p.R / z2 : 0, cy = z2 > 0 ? p.E * p.X / z2 : 0;
    const long double b = z2 > 0 ? p.V / std::sqrt(z2) : 1e30L;
    const long double a = p.Amplitude;
    const long double twoPi = 2 * 3.14159265358979323846L;
    step = (b < 1e29L ? std::max(a, b) : a) * twoPi / points;
    const auto meets = [&](long double x, long double y) {
        const long double re = p.R * x - p.X * y + p.E, im = p.R * y + p.X * x;
        return x * x + y * y <= a * a * (1 + 1e-15L) && re * re + im * im <= p.V * p.V * (1 + 1e-15L);
    };
    long double best = 0;
    for (int k = 0; k < points; ++k) {
        const long double t = twoPi * k / points;
        if (meets(a * std::cos(t), a * std::sin(t)))
            best = std::max(best, a * std::cos(t));
        if (b < 1e29L && meets(cx + b * std::cos(t), cy + b * std::sin(t)))
            best = std::max(best, cx + b * std::cos(t));
    }
    return p.K * best;
}

// K i for the largest real i in [0, a] with (R i + E)^2 + (X i)^2 <= V^2,
// by bisection: the in-phase torque as its own definition gives it,
// without the pull-out estimate the model caps it with.
long double InPhaseByBisection(const TBrutePhase& p) {
    const auto meets = [&](long double i) {
        const long double re = p.R * i + p.E, im = p.X * i;
        return re * re + im * im <= p.V * p.V;
    };
    if (!meets(0))
        return 0;
    if (meets(p.Amplitude))
        return p.K * p.Amplitude;
    long double low = 0, high = p.Amplitude;
    for (int k = 0; k < 200; ++k)
        (meets((low + high) / 2) ? low : high) = (low + high) / 2;
    return p.K * low;
}

TEST(TorqueProperties, AgainstTheGridAndEachOther) {
    Random r(25);
    int compared = 0;
    for (int motor = 0; motor < 120; ++motor) {
        TTorqueSetup s = RandomMotor(r);
        // A reactance factor and a holding torque's own current now and then.
        if (r.Below(3) != 0)
            s.ReactanceFactor = 0.5 + 3.5 * r.Unit();
        if (r.Below(3) == 0)
            s.HoldingCurrent = s.Entries.I * (0.5 + r.Unit());
        SCOPED_TRACE(testing::Message() << "motor " << motor << ": U " << s.Entries.U << " L " << s.Entries.L
                                        << " R " << s.Entries.R << " I " << s.Entries.I << " H "
                                        << s.HoldingTorque << " at " << s.HoldingCurrent << " k "
                                        << s.ReactanceFactor << " index " << s.Entries.WiringIndex << " -> "
                                        << s.Connection << " at " << s.CurrentRms);
        const double top = PullOutTorque(s, 0);
        ASSERT_GT(top, 0);
        // Speeds up to where the torque has fallen far.
        const double far = SpeedForTorque(s, top / 20).value_or(1e5);
        double previous = top;
        for (int k = 1; k <= 24; ++k) {
            const double rpm = far * 1.5 * k / 24 * (0.97 + 0.06 * r.Unit());
            const double pull = PullOutTorque(s, rpm), inPhase = InPhaseTorque(s, rpm);
            SCOPED_TRACE(testing::Message() << rpm << " rpm");
            // The in-phase torque is its own bisection's, to rounding (never
            // above the pull-out torque, which is the larger maximum).
            const long double bisected = InPhaseByBisection(BrutePhase(s, rpm));
            EXPECT_NEAR(inPhase, bisected, 1e-12L * std::max(1.0L, bisected));
            const TTorqueBand band = EstimateTorque(s, rpm);
            EXPECT_EQ(band.High, pull);
            if (k % 8 == 0) {  // the brute force, on some of the speeds
                long double step;
                const TBrutePhase p = BrutePhase(s, rpm);
                const long double grid = GridMaximum(p, 5000, step);
                EXPECT_GE(pull, grid * (1 - 1e-12L) - 1e-15L) << "below the grid";
                EXPECT_LE(pull - grid, p.K * step) << "beyond the grid's step";
                ++compared;
            }
        }
        // The batch gives the same bits as one speed at a time.
        {
            std::vector<double> speeds;
            for (int k = 0; k <= 8; ++k)
                speeds.push_back(far * k / 8);
            const std::vector<TTorqueBand> bands = EstimateTorques(s, speeds);
            for (std::size_t k = 0; k < speeds.size(); ++k) {
                EXPECT_EQ(bands[k].High, PullOutTorque(s, speeds[k]));
                EXPECT_EQ(bands[k].Low, InPhaseTorque(s, speeds[k]));
            }
        }
        // Never rising with speed, on a fine sweep.
        previous = top;
        for (int k = 1; k <= 400; ++k) {
            const double pull = PullOutTorque(s, far * 1.5 * k / 400);
            EXPECT_LE(pull, previous) << "rises at " << far * 1.5 * k / 400;
            previous = pull;
        }
        // SpeedForTorque is the last hundredth that reaches the torque.
        const double wanted = top * (0.1 + 0.85 * r.Unit());
        const std::optional<double> speed = SpeedForTorque(s, wanted);
        ASSERT_TRUE(speed.has_value());
        const double n = std::round(*speed * 100);
        // Stored once, so that the i386's x87 does not compare its wider
        // quotient with the returned double.
        const volatile double hundredth = n / 100;
        EXPECT_EQ(*speed, static_cast<double>(hundredth));
        EXPECT_GE(PullOutTorque(s, n / 100), wanted);
        EXPECT_LT(PullOutTorque(s, (n + 1) / 100), wanted);
        EXPECT_LT(PullOutTorque(s, (n + 1) / 100 + *speed * r.Unit()), wanted);
    }
    EXPECT_GT(compared, 0);
}

// The figures of random motors at a reactance factor of 1, as the model
// gave them before it had one: one setup a line, its entries and then
// each result as the double's 64 bits in hexadecimal. Recorded with
// DRAVOLIN_WRITE_GOLDEN=1 at the commit before the factor came in;
// torque_before_reactance.txt beside DRAVOLIN_GOLDEN_FILE.
std::string RecordedFigures(const TTorqueSetup& s) {
    std::string line;
    const auto add = [&line](double x) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        if (!line.empty())
            line += ' ';
        for (int shift = 60; shift >= 0; shift -= 4)
            line += "0123456789abcdef"[(bits >> shift) & 0xF];
    };
    for (const double x : {s.Entries.U, s.Entries.L, s.Entries.R, s.Entries.I, s.Entries.StepAngle,
                           double(s.Entries.WiringIndex), s.HoldingTorque, double(s.Connection), s.CurrentRms,
                           s.Microsteps})
        add(x);
    const double top = EstimateTorque(s, 0).High;
    const double far = SpeedForTorque(s, top / 4).value_or(0);
    add(far);
    for (const double rpm : {far / 3, far, far * 2}) {
        const TTorqueBand band = EstimateTorque(s, rpm);
        add(band.Low);
        add(band.High);
        add(PullOutTorque(s, rpm));
        add(InPhaseTorque(s, rpm));
        add(SupplyForTorque(s, rpm, top / 3).value_or(-1));
    }
    return line;
}

// The setup a recorded line starts with.
TTorqueSetup RecordedSetup(const std::string& line) {
    std::vector<double> x;
    for (std::size_t at = 0; at + 16 <= line.size() && x.size() < 10; at += 17)
        x.push_back(std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(line.substr(at, 16), nullptr, 16))));
    TTorqueSetup s;
    if (x.size() < 10)
        return s;
    s.Entries.U = x[0];
    s.Entries.L = x[1];
    s.Entries.R = x[2];
    s.Entries.I = x[3];
    s.Entries.StepAngle = x[4];
    s.Entries.WiringIndex = static_cast<int>(x[5]);
    s.HoldingTorque = x[6];
    s.Connection = static_cast<int>(x[7]);
    s.CurrentRms = x[8];
    s.Microsteps = x[9];
    return s;
}

TEST(TorqueRecorded, FactorOneGivesTheFiguresRecordedBeforeIt) {
    const std::string path = BesideGoldenFile("torque_before_reactance.txt");
    if (path.empty())
        GTEST_SKIP() << "DRAVOLIN_GOLDEN_FILE is not set";
    if (std::getenv("DRAVOLIN_WRITE_GOLDEN") != nullptr) {
        Random r(37);
        std::ofstream out(path, std::ios::binary);
        for (int k = 0; k < 150; ++k) {
            TTorqueSetup s = RandomMotor(r);
            const double steps[] = {0, 1, 2, 10, 16, 256};
            s.Microsteps = steps[r.Below(6)];
            out << RecordedFigures(s) << '\n';
        }
        ASSERT_TRUE(out.good());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path;
    int k = 0;
    for (std::string line; std::getline(in, line); ++k)
        EXPECT_EQ(RecordedFigures(RecordedSetup(line)), line) << "setup " << k;
    EXPECT_EQ(k, 150);
}

}  // namespace
