#pragma once

// What the chart of the working speed over the supply voltage shows, the
// same for the desktop window and the web page, which only draw it: the
// scales with their tick texts, a line per connection, the guides (the
// target, the controller's cap, the driver's maximum voltage), the spoken
// summary, and the readings at a voltage.

#include "calc/views/chart_scale.h"
#include "calc/plan/drive_plan.h"

#include <optional>
#include <string>
#include <vector>

struct TChartLine {
    int WiringIndex = 0;
    std::u16string Name;             // ConnectionShortName
    std::vector<TSpeedPoint> Points;  // SpeedOverVoltage from 0 to UMax
    double From = 0;                 // where it starts to turn: the minimum supply voltage, or 0
};

struct TSpeedChartData {
    std::u16string Note;  // not empty: nothing is plotted, and this is said instead
    double EnteredU = 0;  // the marker
    double UMax = 0;      // the voltage axis runs from 0 to UMax
    double SpeedMax = 1;  // the speed axis from 0 to SpeedMax
    std::vector<TChartTick> VoltageTicks, SpeedTicks;
    std::vector<TChartLine> Lines;  // one per connection of the lead count
    std::optional<TChartTick> Target, Controller;  // speeds, drawn across
    std::optional<TChartTick> DriverVoltage;       // a voltage, drawn upright
    std::u16string EnteredLabel;                   // "U = 24 В"
    std::u16string Summary;                        // what a screen reader says of the chart
    double KeyStep = 0.1;                          // a keyboard reading's step, V
};

// The chart for the connections of the lead count of entries.WiringIndex.
// The voltage axis runs from 0 to twice the entered voltage, or to a little
// past the driver's maximum where that is near; the speed axis up to the
// fastest working speed, held down by the controller, or up to a target
// that is near. Ticks fall on round steps (1, 2 or 5 times a power of 10).
// With the defaults, index 0: UMax 48, ticks every 10 В, speeds to 900
// every 200 об/мин; summary "От 0 до 48 В, отметка на 24 В. 4-х выводной
// мотор: от 1,50 В, при 24 В 436,54 об/мин."
// A Note instead where ComparisonBlocker names a cause, the entered
// voltage is not above 0, no connection turns, or the steps cannot be
// formed.
TSpeedChartData SpeedChart(const TMotorParameters& entries, const TDriveLimits& limits, char16_t separator);

// One connection's speed at supply voltage u, as the chart reads it, with
// the controller's cap: "436,54 об/мин, 2182,70 мм/мин (предел по
// индуктивности)"; "не вращается" where the speed is not above 0.
std::u16string SpeedReading(TMotorParameters entries, const TDriveLimits& limits, double u, char16_t separator);

// The voltage a reading is taken at: u in steps of 0,1 В, within 0..UMax.
//   UMax 48: 23.96 -> 24;  -3 -> 0;  60 -> 48
double ReadingVoltage(const TSpeedChartData& chart, double u);

struct TChartReading {
    std::vector<std::u16string> Rows;  // "При 24 В:", then each line's name + ":" and its speeds
    std::vector<double> Speeds;        // each line's speed at u, capped; for the dots
    std::u16string Spoken;             // the rows as one sentence: "При 24 В: Name: ... Name: ..."
};
// The chart's reading at u, for every line.
TChartReading ChartReading(const TSpeedChartData& chart, const TMotorParameters& entries, const TDriveLimits& limits,
                           double u, char16_t separator);
