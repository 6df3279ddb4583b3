#pragma once

// What both charts do alike with their scales and readings: a round step,
// the ticks on it, where a key moves a reading, and which reading a chart
// keeps when it is drawn anew. The steps and ticks are worked out in the
// extended type, with no libm, so that every target gives the same bits;
// the desktop window and the web page only draw them.

#include <string>
#include <vector>

struct TChartTick {
    double Value = 0;
    std::u16string Label;  // "24 В", "500 об/мин"
};

// A round step, 1, 2 or 5 times a power of ten, that cuts `range` into
// about `parts`; NaN where range / parts is not a positive finite number.
//   RoundStep(48, 6) -> 10;  RoundStep(3000, 5) -> 1000;  RoundStep(1.8, 5) -> 0.5
//   RoundStep(infinity, 5) -> NaN
double RoundStep(double range, int parts);

// The ticks 0, step, 2·step ... up to `max` (and a millionth of a percent
// beyond, for the rounding), at most MostTicks + 1 of them, each labelled
// value·scale in general format with `separator`, then `unit`.
// Precondition: step > 0.
//   AxisTicks(10, 48, u" В", u',')      -> 0 В, 10 В, 20 В, 30 В, 40 В
//   AxisTicks(0.5, 1, u" Н·м", u',')    -> 0 Н·м, 0,5 Н·м, 1 Н·м
//   AxisTicks(500, 1000, u" мм/мин", u',', 5) -> 0 мм/мин, 2500 мм/мин, 5000 мм/мин
inline constexpr int MostTicks = 20;
std::vector<TChartTick> AxisTicks(double step, double max, const char16_t* unit, char16_t separator,
                                  double scale = 1);

// Whether a step cuts `range` into at most MostTicks usable steps.
//   UsableStep(10, 48) -> true;  UsableStep(0, 48) -> false;  UsableStep(1, 1e9) -> false
bool UsableStep(double step, double range);

// The keys that move a reading along a chart's axis.
enum class TChartKey { Left, Right, Home, End };

// Where `key` moves a reading that is at `now` (NaN: none yet) on an axis
// from 0 to `max`: the first press of Left or Right reads at `start`, later
// ones a `step` away; Home reads at 0 and End at max; never off the axis.
//   Right, now NaN, start 24          -> 24
//   Right, now 24, step 0.5, max 48   -> 24.5
//   Left, now 0.2, step 0.5           -> 0
//   End, max 48                       -> 48
double KeyReading(TChartKey key, double now, double start, double step, double max);

// The reading a chart keeps when it is drawn anew: `reading` where it is
// still on the new axis 0..max, and none (NaN) where the axis has become
// shorter than it or the chart draws nothing (`drawn` false).
//   KeptReading(1200, 1500, true) -> 1200
//   KeptReading(1800, 1500, true) -> NaN
//   KeptReading(1200, 1500, false) -> NaN
double KeptReading(double reading, double max, bool drawn);
