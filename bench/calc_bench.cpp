// One recalculation pass, as run on every keystroke, and the software
// extended type under it, beside the hardware long double where that is the
// x87 (to see what the portable arithmetic costs).
#include "calc/extended.h"
#include "calc/recalculation.h"

#include <benchmark/benchmark.h>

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

}  // namespace
