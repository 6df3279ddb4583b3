// The torque estimate against published measured curves (data/torque-
// measured/, with their sources in curves.csv): per curve, how many
// measured points lie inside the band, the band's median width, and how
// often High / 1,5 (what the default margin promises) is above what the
// motor gave. It prints the table the README shows:
//   DRAVOLIN_GOLDEN_FILE=tests/data/golden_passes.txt ./build/tests/calc_tests --gtest_filter='MeasuredTorque.*'
#include "calc/motor/torque.h"
#include "calc/views/torque_chart.h"
#include "tests/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// One line of a CSV file: fields split at commas outside double quotes,
// "" inside quotes for a quote.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    if (!std::getline(in, line))
        return rows;
    const std::vector<std::string> names = CsvFields(line);
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = CsvFields(line);
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < names.size() && k < fields.size(); ++k)
            row[names[k]] = fields[k];
        rows.push_back(std::move(row));
    }
    return rows;
}

double Number(const std::map<std::string, std::string>& row, const char* name) {
    return std::strtod(row.at(name).c_str(), nullptr);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TCurveResult {
    std::string Curve, Motor;
    double Supply = 0;
    int Points = 0, Inside = 0, PromiseAbove = 0;
    std::vector<double> Widths;
};

// The shared curves: each one's conditions and measured points.
struct TMeasuredCurve {
    std::string Curve, Motor;
    TTorqueSetup Setup;
    std::vector<TTorquePoint> Points;
};

std::vector<TMeasuredCurve> MeasuredCurves(const std::string& folder) {
    std::vector<TMeasuredCurve> curves;
    for (const auto& c : ReadCsv(folder + "curves.csv")) {
        TTorqueSetup s;
        s.Entries.U = Number(c, "supply_V");
        s.Entries.L = Number(c, "inductance_mH") / 1000;
        s.Entries.R = Number(c, "resistance_ohm");
        s.Entries.I = Number(c, "rated_current_A");
        s.Entries.StepAngle = Number(c, "step_deg");
        s.Entries.WiringIndex = 0;  // the constants are the phase's, as a 4-lead motor's
        s.HoldingTorque = Number(c, "holding_torque_Nm");
        s.Connection = 0;
        s.CurrentRms = Number(c, "set_current_A");  // full step: the square wave's level
        s.Microsteps = Number(c, "microsteps");
        curves.push_back({c.at("curve"), c.at("motor"), s, {}});
    }
    for (const auto& p : ReadCsv(folder + "points.csv")) {
        const auto curve = std::find_if(curves.begin(), curves.end(),
                                        [&](const TMeasuredCurve& c) { return c.Curve == p.at("curve"); });
        if (curve != curves.end())
            curve->Points.push_back({Number(p, "rpm"), Number(p, "torque_Nm")});
    }
    return curves;
}

// How many points the promise High / 1,5 lies above at a reactance factor.
int PromiseAbove(const std::vector<TMeasuredCurve>& curves, double kappa) {
    int above = 0;
    for (const TMeasuredCurve& c : curves) {
        TTorqueSetup s = c.Setup;
        s.ReactanceFactor = kappa;
        for (const TTorquePoint& p : c.Points)
            above += EstimateTorque(s, p.Rpm).High / 1.5 > p.Torque;
    }
    return above;
}

class MeasuredTorque : public testing::Test {
protected:
    void SetUp() override {
        const std::string folder = BesideGoldenFile("torque-measured/");
        if (folder.empty())
            GTEST_SKIP() << "DRAVOLIN_GOLDEN_FILE is not set";
        curves = MeasuredCurves(folder);
        ASSERT_EQ(curves.size(), 13u);
        std::size_t points = 0;
        for (const TMeasuredCurve& c : curves)
            points += c.Points.size();
        ASSERT_EQ(points, 183u);
    }
    std::vector<TMeasuredCurve> curves;
};

// The table the README shows, at the default reactance factor.
TEST_F(MeasuredTorque, TheBandHoldsTheMeasurements) {
    std::vector<TCurveResult> results;
    TCurveResult all{"all", "", 0, 0, 0, 0, {}};
    for (const TMeasuredCurve& c : curves) {
        TTorqueSetup s = c.Setup;
        s.ReactanceFactor = DefaultReactanceFactor;
        TCurveResult result{c.Curve, c.Motor, s.Entries.U, 0, 0, 0, {}};
        for (const TTorquePoint& p : c.Points) {
            const TTorqueBand band = EstimateTorque(s, p.Rpm);
            for (TCurveResult* r : {&result, &all}) {
                ++r->Points;
                r->Inside += band.Low <= p.Torque && p.Torque <= band.High;
                r->PromiseAbove += band.High / 1.5 > p.Torque;
                r->Widths.push_back(band.High > 0 ? (band.High - band.Low) / band.High : 0);
            }
        }
        results.push_back(result);
    }
    results.push_back(all);
    std::printf("κ = %.2f\n| curve | motor | supply, V | points | inside the band | median width | High / 1,5 above |\n"
                "| --- | --- | --- | --- | --- | --- | --- |\n", DefaultReactanceFactor);
    for (const TCurveResult& r : results)
        std::printf("| %s | %s | %s | %d | %d | %.0f %% | %d |\n", r.Curve.c_str(), r.Motor.c_str(),
                    r.Supply > 0 ? std::to_string(int(r.Supply)).c_str() : "", r.Points, r.Inside,
                    100 * Median(r.Widths), r.PromiseAbove);
    EXPECT_EQ(all.Points, 183);
    EXPECT_GE(all.Inside, 87) << "fewer measured points inside the band";
    EXPECT_GE(all.Points - all.PromiseAbove, 175) << "the promise is above more measured points";
    // What the torque view says of the model is this share.
    EXPECT_EQ(std::lround(100.0 * all.PromiseAbove / all.Points), ModelPromiseAbovePercent);
}

// The rule that chose the factor: the smallest on a 0,05 grid whose
// promise holds at 95 % of the shared points or more.
TEST_F(MeasuredTorque, TheDefaultFactorIsTheSmallestThatKeepsThePromise) {
    double chosen = 0;
    for (int k = 20; k <= 80 && chosen == 0; ++k)
        if (183 - PromiseAbove(curves, k * 0.05) >= 0.95 * 183)
            chosen = k * 0.05;
    std::printf("smallest κ with the promise at >= 95 %%: %.2f (at 1: %d of 183 above)\n", chosen,
                PromiseAbove(curves, 1));
    EXPECT_NEAR(chosen, DefaultReactanceFactor, 1e-9);
}

// Fitted to one supply's curve of a motor, κ predicts its curves at the
// other supplies: the median error of High at the predicted curves.
TEST_F(MeasuredTorque, AFactorFittedAtOneSupplyPredictsTheOthers) {
    const struct {
        const char* Motor;
        double MostMedian;  // fail above it; 0: printed only
    } motors[] = {
        {"LDO-42STH60-3004AH(S37)", 0.10},
        {"17HA0403-44N", 0},
        {"17HA4401-05N", 0},
        {"17HA4402-16N", 0},
        {"17HA7402-06", 0},
    };
    std::printf("| motor | fitted on | κ | predicted | median error, fitted | median error, κ = 1,5 |\n"
                "| --- | --- | --- | --- | --- | --- |\n");
    for (const auto& motor : motors) {
        std::vector<const TMeasuredCurve*> same;
        for (const TMeasuredCurve& c : curves)
            if (c.Motor == motor.Motor)
                same.push_back(&c);
        ASSERT_GE(same.size(), 2u) << motor.Motor;
        for (const TMeasuredCurve* fitted : same) {
            const std::optional<double> kappa = FitReactanceFactor(fitted->Setup, fitted->Points);
            ASSERT_TRUE(kappa.has_value()) << fitted->Curve;
            for (const TMeasuredCurve* other : same) {
                if (other == fitted)
                    continue;
                TTorqueSetup s = other->Setup, plain = other->Setup;
                s.ReactanceFactor = *kappa;
                plain.ReactanceFactor = DefaultReactanceFactor;
                const double error = MedianFitError(s, other->Points), before = MedianFitError(plain, other->Points);
                std::printf("| %s | %s, %.0f V | %.3f | %s, %.0f V | %.1f %% | %.1f %% |\n", motor.Motor,
                            fitted->Curve.c_str(), fitted->Setup.Entries.U, *kappa, other->Curve.c_str(),
                            other->Setup.Entries.U, 100 * error, 100 * before);
                if (motor.MostMedian > 0) {
                    EXPECT_LE(error, motor.MostMedian) << fitted->Curve << " -> " << other->Curve;
                }
            }
        }
    }
}

}  // namespace
