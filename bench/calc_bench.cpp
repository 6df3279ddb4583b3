// One recalculation pass, as run on every keystroke, beside its floor: the
// same pass done with the standard library on doubles (from_chars, the
// formulas, to_chars), which is what any exact pass costs at the least. The
// ratio of the two ends the run (goal: at most 2.5). Then the software
// extended type under the pass, beside the hardware long double where that
// is the x87 (to see what the portable arithmetic costs). Then the fit of
// a maker's curve and a keystroke that changes it.
#include "calc/number/extended.h"
#include "calc/recalculation.h"
#include "calc/plan/plan_entries.h"
#include "calc/number/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Texts = std::array<std::u16string, 6>;

void BM_PassDefaults(benchmark::State& state) {
    const Texts texts = {u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"};
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateLines(texts, 0, u','));
}
BENCHMARK(BM_PassDefaults);

// The floor: the defaults' pass with the standard library on doubles.
std::u16string Wide(const char* prefix, const char* number, const char* end, const char* suffix, char16_t separator) {
    std::u16string out;
    for (const char* c = prefix; *c; ++c)
        out += static_cast<unsigned char>(*c);
    for (const char* c = number; c != end; ++c)
        out += *c == '.' ? separator : char16_t(*c);
    for (const char* c = suffix; *c; ++c)
        out += static_cast<unsigned char>(*c);
    return out;
}

std::array<std::u16string, 5> FloorPass(const Texts& texts, char16_t separator) {
    double v[6] = {};
    for (int i = 0; i < 6; ++i) {
        char narrow[64];
        std::size_t n = 0;
        for (char16_t c : texts[i])
            if (n < sizeof narrow)
                narrow[n++] = c == separator ? '.' : static_cast<char>(c);
        if (std::from_chars(narrow, narrow + n, v[i]).ec != std::errc())
            v[i] = 0;
    }
    const double U = v[0], L = v[1] / 1000, R = v[2], angle = v[3], I = v[4], shifting = v[5];
    const double V = 60 * U / (L * I * 3.141592653589793 / 2 * 360 / angle);
    const double VR = (U - I * R) * 60 / (L * I * 360 / angle);
    const double working = V < VR ? V : VR;
    char a[64], b[64];
    auto general = [&a](double x) { return std::to_chars(a, a + sizeof a, x, std::chars_format::general, 15).ptr; };
    auto fixed = [](char* buffer, double x) { return std::to_chars(buffer, buffer + 64, x, std::chars_format::fixed, 2).ptr; };
    std::array<std::u16string, 5> lines;
    lines[0] = Wide("L: ", a, general(L * 1000), " mH", separator);
    lines[1] = Wide("R: ", a, general(R), " Ohm", separator);
    lines[2] = Wide("RMS ", a, fixed(a, I), "", separator) + Wide(" A / Peak ", b, fixed(b, I * 1.414213562373), " A", separator);
    lines[3] = Wide("V: ", a, fixed(a, working), " rpm", separator);
    lines[4] = Wide("S: ", a, fixed(a, working * shifting), " mm/min", separator);
    return lines;
}

void BM_PassFloor(benchmark::State& state) {
    const Texts texts = {u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"};
    for (auto _ : state)
        benchmark::DoNotOptimize(FloorPass(texts, u','));
}
BENCHMARK(BM_PassFloor);

// What builders type: 12-80 V drivers, NEMA 17-34 motors, screws and belts,
// half-typed and mistyped values.
void BM_PassRealisticEntries(benchmark::State& state) {
    const std::vector<std::pair<Texts, int>> entries = {
        {{u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"}, 0},
        {{u"36", u"2,8", u"1,1", u"1,8", u"2", u"40"}, 2},
        {{u"48", u"4,5", u"0,75", u"0,9", u"4,2", u"10"}, 5},
        {{u"12", u"12", u"4,2", u"7,5", u"0,8", u"8"}, 1},
        {{u"80", u"6,8", u"0,45", u"1,8", u"6", u"2"}, 4},
        {{u"24", u"3,", u"0,5", u"1,8", u"", u"5"}, 0},
        {{u"24", u"1e-2", u" 0,5 ", u"1.8", u"3", u"5"}, 3},
        {{u"-24", u"3,5", u"0,5", u"0", u"3", u"1,25"}, -1},
    };
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [texts, index] = entries[i++ % entries.size()];
        benchmark::DoNotOptimize(CalculateLines(texts, index, u','));
    }
}
BENCHMARK(BM_PassRealisticEntries);

// A 32,767-character paste into the inductance field (a line edit's limit).
void BM_PassLongField(benchmark::State& state) {
    Texts texts = {u"24", u"", u"0,5", u"1,8", u"3", u"5"};
    texts[1] = u"3," + std::u16string(32765, u'5');
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateLines(texts, 0, u','));
}
BENCHMARK(BM_PassLongField)->Unit(benchmark::kMicrosecond);

// The operations of one pass on model-sized operands.
template <class T>
void ExtendedOps(benchmark::State& state) {
    T a = 0.0035, b = 3, c = 1.8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(a * b / c + b - c);
    }
}
BENCHMARK(ExtendedOps<TExtended>)->Name("BM_ExtendedMulDivAddSub/software");
BENCHMARK(ExtendedOps<long double>)->Name("BM_ExtendedMulDivAddSub/long_double");

void BM_DecimalToExtended(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecimalToExtended(false, "436539", 3));
}
BENCHMARK(BM_DecimalToExtended);

void BM_ExtendedToDecimal18(benchmark::State& state) {
    const TExtended x = TExtended(436.5392) * TExtended(5.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtendedToDecimal18(x));
}
BENCHMARK(BM_ExtendedToDecimal18);

// The maker's curve: fitting κ to a sheet's 15 points, and what a change
// of the curve costs a keystroke (ReadLimits fits it again), beside the
// same keystroke elsewhere, which keeps the last fit (goal: a change of the
// curve under 5 ms).
TTorqueSetup Sheet() {
    TTorqueSetup s;
    s.Entries = {48, 0.0016, 1.0, 3.0, 1.8, 8, 0};
    s.HoldingTorque = 0.8;
    s.CurrentRms = 3;
    s.Microsteps = 1;
    return s;
}
std::vector<TTorquePoint> SheetPoints() {
    TTorqueSetup s = Sheet();
    s.ReactanceFactor = 1.93;
    std::vector<TTorquePoint> points;
    for (double rpm = 200; rpm <= 3000; rpm += 200)
        points.push_back({rpm, EstimateTorque(s, rpm).High});
    return points;
}
void BM_FitReactanceFactor(benchmark::State& state) {
    const TTorqueSetup sheet = Sheet();
    const std::vector<TTorquePoint> points = SheetPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(FitReactanceFactor(sheet, points));
}
BENCHMARK(BM_FitReactanceFactor)->Unit(benchmark::kMillisecond);

TLimitTexts CurveTexts() {
    TLimitTexts t;
    t.Target = u"1000";
    t.TargetInRpm = true;
    t.HoldingTorque = u"0,8";
    t.Thrust = u"100";
    t.CurveSupply = u"48";
    t.CurveCurrent = u"3";
    t.CurveCurrentRms = true;
    t.CurveMicrosteps = 1;
    for (const TTorquePoint& p : SheetPoints())
        t.CurvePoints += FloatToStrGeneral(p.Rpm, u',') + u"\t" + FloatToStrGeneral(p.Torque, u',') + u"\n";
    return t;
}
void BM_KeystrokeInTheCurve(benchmark::State& state) {
    const TMotorParameters entries = Sheet().Entries;
    TLimitTexts texts = CurveTexts();
    TCurveFitCache fits;
    TLimitNotes notes;
    const std::u16string points = texts.CurvePoints;
    bool other = false;
    for (auto _ : state) {
        texts.CurvePoints = (other = !other) ? points : points + u"3200\t0,3\n";  // a change of the curve each time
        benchmark::DoNotOptimize(ReadLimits(texts, entries, u',', notes, &fits));
    }
}
BENCHMARK(BM_KeystrokeInTheCurve)->Unit(benchmark::kMillisecond);
void BM_KeystrokeBesideTheCurve(benchmark::State& state) {
    const TMotorParameters entries = Sheet().Entries;
    TLimitTexts texts = CurveTexts();
    TCurveFitCache fits;
    TLimitNotes notes;
    bool other = false;
    for (auto _ : state) {
        texts.Thrust = (other = !other) ? u"100" : u"101";  // another entry: the fit is kept
        benchmark::DoNotOptimize(ReadLimits(texts, entries, u',', notes, &fits));
    }
}
BENCHMARK(BM_KeystrokeBesideTheCurve)->Unit(benchmark::kMillisecond);

}  // namespace

// Keeps each benchmark's time per iteration for the ratio at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0)
                Seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto pass = reporter.Seconds.find("BM_PassDefaults"), floor = reporter.Seconds.find("BM_PassFloor");
    if (pass != reporter.Seconds.end() && floor != reporter.Seconds.end())
        std::printf("pass / floor: %.2f (goal <= 2.5)\n", pass->second / floor->second);
    const auto curve = reporter.Seconds.find("BM_KeystrokeInTheCurve"),
               beside = reporter.Seconds.find("BM_KeystrokeBesideTheCurve");
    if (curve != reporter.Seconds.end() && beside != reporter.Seconds.end())
        std::printf("a change of the curve: %.2f ms (goal < 5), %.0f times a keystroke beside it\n",
                    curve->second * 1000, curve->second / beside->second);
    benchmark::Shutdown();
    return 0;
}
