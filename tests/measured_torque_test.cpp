// The torque estimate against published measured curves (data/torque-
// measured/, with their sources in curves.csv): per curve, how many
// measured points lie inside the band, the band's median width, and how
// often High / 1,5 (what the default margin promises) is above what the
// motor gave. It prints the table the README shows:
//   DRAVOLIN_GOLDEN_FILE=tests/data/golden_passes.txt ./build/tests/calc_tests --gtest_filter='MeasuredTorque.*'
#include "calc/comparison/torque.h"
#include "tests/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

TEST(MeasuredTorque, TheBandHoldsTheMeasurements) {
    const std::string folder = BesideGoldenFile("torque-measured/");
    if (folder.empty())
        GTEST_SKIP() << "DRAVOLIN_GOLDEN_FILE is not set";
    const auto curves = ReadCsv(folder + "curves.csv");
    const auto points = ReadCsv(folder + "points.csv");
    ASSERT_EQ(curves.size(), 13u);
    ASSERT_EQ(points.size(), 183u);

    std::vector<TCurveResult> results;
    std::map<std::string, TTorqueSetup> setups;
    for (const auto& c : curves) {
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
        setups[c.at("curve")] = s;
        results.push_back({c.at("curve"), c.at("motor"), s.Entries.U, 0, 0, 0, {}});
    }
    TCurveResult all{"all", "", 0, 0, 0, 0, {}};
    for (const auto& p : points) {
        const std::string& curve = p.at("curve");
        const auto result = std::find_if(results.begin(), results.end(), [&](const TCurveResult& r) { return r.Curve == curve; });
        ASSERT_NE(result, results.end()) << curve;
        const double measured = Number(p, "torque_Nm");
        const TTorqueBand band = EstimateTorque(setups[curve], Number(p, "rpm"));
        for (TCurveResult* r : {&*result, &all}) {
            ++r->Points;
            r->Inside += band.Low <= measured && measured <= band.High;
            r->PromiseAbove += band.High / 1.5 > measured;
            r->Widths.push_back(band.High > 0 ? (band.High - band.Low) / band.High : 0);
        }
    }
    results.push_back(all);
    std::printf("| curve | motor | supply, V | points | inside the band | median width | High / 1,5 above |\n"
                "| --- | --- | --- | --- | --- | --- | --- |\n");
    for (const TCurveResult& r : results)
        std::printf("| %s | %s | %s | %d | %d | %.0f %% | %d |\n", r.Curve.c_str(), r.Motor.c_str(),
                    r.Supply > 0 ? std::to_string(int(r.Supply)).c_str() : "", r.Points, r.Inside,
                    100 * Median(r.Widths), r.PromiseAbove);
    EXPECT_EQ(all.Points, 183);
    EXPECT_GE(all.Inside, 91) << "fewer measured points inside the band";
}

}  // namespace
