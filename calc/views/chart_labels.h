#pragma once

// Where a chart's texts and its reading's box go, decided once for both
// editions from the widths the edition measured: each text lies whole
// inside the chart, and none covers another.

#include <vector>

// Which point of a text its x gives: its left end, its middle or its right end.
enum class TLabelAnchor { Start, Middle, End };

// A text as the chart asks for it.
struct TChartLabel {
    double X = 0, Baseline = 0;  // where it asks to be
    double Width = 0;            // its measured width
    TLabelAnchor Anchor = TLabelAnchor::Start;
    bool Tick = false;  // a tick's label: left out where it would meet another, its tick kept
    // Where it would begin left of Least (a plot's left edge), so crossing
    // the axis: one anchored at its end, as 4 px before an upright guide at
    // X + 4, begins 4 px after that guide where it then ends inside the
    // chart; any other, and one that would not end inside, begins at Least.
    double Least = -1e300;
};

// The chart's size, and its texts' extent above and below their baseline.
struct TLabelFrame {
    double Width = 0, Height = 0;
    double Ascent = 0, Descent = 0;
};

// Where a text goes: its box's left end and its baseline; not Shown for a
// tick's label left out.
struct TPlacedLabel {
    bool Shown = true;
    double Left = 0, Baseline = 0;
};

// Two texts on one line are at least this far apart across.
constexpr double LabelGap = 4;

// Places the labels in their order, each against those placed before it.
// A label's box is kept 1 px inside the chart across. One that would meet
// a box placed before it (overlapping lines, and nearer than LabelGap
// across) is left out if it is a tick's; any other is moved beside what it
// meets (after it, then before it), or a line lower, or a line higher,
// wherever that meets nothing and stays within the chart's height, and
// again from there; where nothing is free, it stays where it asked to be.
// On a chart 200 x 100 with ascent 10 and descent 3:
//   {X 190, Baseline 20, Width 30}                    -> Left 169, Baseline 20 (kept inside)
//   {X 10, 20, 30}, then {X 20, 20, 30}               -> Left 10, then Left 45 (after the first)
//   {X 50, 90, 20, Middle, tick}, {X 60, 90, 20, Middle, tick} -> Left 40, then left out
//   {X 10, 20, 180}, then {X 10, 20, 180}             -> Left 10, then Left 10, Baseline 33 (a line lower)
//   {X 60, 50, 40, End, Least 30}                     -> Left 68 (after the guide at 64)
//   {X 190, 50, 160, End, Least 30}                   -> Left 30 (no room after it)
std::vector<TPlacedLabel> PlaceChartLabels(const std::vector<TChartLabel>& labels, const TLabelFrame& frame);

// How an x scale's tick label is anchored under its tick: centred, except
// the one at the axis's start, which begins there, clear of the y scale's
// label at its foot.   0 -> Start    500 -> Middle
TLabelAnchor XTickAnchor(double value);

// The left end of a reading's box `width` wide, for a reading at x: 8 px
// after it where the box then ends before the plot's right end, else 8 px
// before it; kept 2 px inside a chart `chartWidth` wide.
//   (100, 50, 300, 320) -> 108    (280, 50, 300, 320) -> 222    (20, 50, 30, 60) -> 2
double ReadingBoxLeft(double x, double width, double plotRight, double chartWidth);
