/*
 * Pure functions that give a chart its scale and move its reading, with no state between calls.
 * The step comes first: RoundStep proposes it, UsableStep tells whether it suits the range, and
 * AxisTicks, which counts on a positive step, lays the ticks. KeyReading and KeptReading work on
 * the reading alone, where NaN stands for none.
 */
#include "calc/views/chart_scale.h"

#include "calc/number/extended.h"
#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

double RoundStep(double range, int parts) {
    const TExtended raw = TExtended(range) / parts;
    // The negated test refuses NaN too. An infinite raw would never be less than power * 10, and
    // the first loop below would not end.
    if (!(raw > 0) || !raw.IsFinite())
        return std::numeric_limits<double>::quiet_NaN();
    TExtended power = 1;
    while (!(raw < power * 10))
        power = power * 10;
    while (raw < power)
        power = power / 10;
    // f lies from 1 up to 10. For 3000 / 5, raw is 600, power 100 and f 6, so the step is 10 × 100
    // = 1000.
    const TExtended f = raw / power;
    return ((f > 5 ? 10 : f > 2 ? 5 : f > 1 ? 2 : 1) * power).ToDouble();
}

std::vector<TChartTick> AxisTicks(double step, double max, const char16_t* unit, char16_t separator, double scale) {
    std::vector<TChartTick> ticks;
    for (int k = 0; k <= MostTicks && !(TExtended(max) * (1 + 1e-9) < TExtended(k) * step); ++k) {
        const double value = (TExtended(k) * step).ToDouble();
        ticks.push_back({value, FloatToStrGeneral(TExtended(value) * scale, separator) + unit});
    }
    return ticks;
}

bool UsableStep(double step, double range) {
    return step > 0 && std::isfinite(step) && std::isfinite(range) && !(TExtended(step) * MostTicks < range);
}

double KeyReading(TChartKey key, double now, double start, double step, double max) {
    const bool first = std::isnan(now);
    double to = max;
    switch (key) {
    case TChartKey::Left:
        to = first ? start : (TExtended(now) - step).ToDouble();
        break;
    case TChartKey::Right:
        to = first ? start : (TExtended(now) + step).ToDouble();
        break;
    case TChartKey::Home:
        to = 0;
        break;
    case TChartKey::End:
        break;
    }
    return std::clamp(to, 0.0, max);
}

double KeptReading(double reading, double max, bool drawn) {
    return drawn && reading >= 0 && reading <= max ? reading : std::numeric_limits<double>::quiet_NaN();
}
