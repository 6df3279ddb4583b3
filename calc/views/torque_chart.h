#pragma once

// What the chart's second view shows, the same for the desktop window and
// the web page: the estimated torque over the motor speed at the entered
// voltage, a band from the in-phase to the pull-out estimate for each
// connection of the plan (at the current the driver gives it), the target
// speed and the torque the thrust needs as guides, the speed axis in
// об/мин and in мм/мин, the readings at a speed and the spoken summary.

#include "calc/plan/drive_plan.h"
#include "calc/views/speed_chart.h"
#include "calc/motor/torque_band.h"

#include <optional>
#include <string>
#include <vector>

// The share of the shared measured points (tests/data/torque-measured, 183
// of them) at which the default margin's promise, High / 1.5 at
// DefaultReactanceFactor, is above what the motor gave, in whole percent;
// the measured torque test holds it to the data.
constexpr int ModelPromiseAbovePercent = 4;

struct TTorqueCurve {
    int WiringIndex = 0;
    std::u16string Name;             // ColumnName: "Параллельное включение при 4,20 A (пик)"
    double CurrentRms = 0;           // A RMS per phase the driver gives it, for readings
    std::vector<double> Rpm;         // from 0 to RpmMax in equal steps
    std::vector<TTorqueBand> Bands;  // at each of Rpm
};

// The maker's curve in the view: its points, and the model's High at the
// sheet's conditions with the plan's reactance factor, at Rpm.
struct TMakerCurveView {
    std::u16string Name;               // "Кривая производителя: 60 В, 3,44 A RMS, микрошаг 1/10"
    std::vector<TTorquePoint> Points;  // as read, rpm and N·m; those beyond the axes are left out
    std::vector<double> Rpm;
    std::vector<double> High;          // the model at the sheet's conditions
};

struct TTorqueChartData {
    std::u16string Note;      // not empty: nothing is plotted, and this is said instead
    double RpmMax = 1;        // the speed axis from 0 to RpmMax
    double TorqueMax = 1;     // the torque axis from 0 to TorqueMax, N·m
    std::vector<TChartTick> RpmTicks;     // "600 об/мин"
    std::vector<TChartTick> AxisTicks;    // the same places in мм/мин: "3000 мм/мин"; none without travel
    std::vector<TChartTick> TorqueTicks;  // "0,5 Н·м"
    std::vector<TTorqueCurve> Curves;     // one per column of the plan that turns
    std::optional<TChartTick> Target;     // rpm, drawn upright
    std::optional<TChartTick> Needed;     // N·m, the thrust's torque with the margin, drawn across
    std::optional<TMakerCurveView> Maker;  // with a maker's curve read
    // What the band rests on: the model with the default factor and how
    // often its promise was above measured curves, or the maker's curve
    // with its fit error.
    std::u16string Trust;
    std::u16string Summary;               // what a screen reader says of the view
    double KeyStep = 1;                   // a keyboard reading's step, whole rpm
};

// What the band rests on, for the view:
//   no maker's curve -> "Полоса — модель с κ = 1,5: на опубликованных
//   кривых её обещание (верх полосы / 1,5) было выше измеренного момента
//   в 4 % точек. Кривая производителя из паспорта уточнит её."
//   a fitted one -> "Полоса — модель с κ = 1,93 по кривой производителя:
//   15 точек, медианная ошибка 4 %."
std::u16string TrustText(const TDriveLimits& limits, char16_t separator);

// The view for the plan's connections. The speed axis runs to twice the
// fastest working speed of the speed model, or past the target where that
// is farther (at most 5 times);
// ticks on round steps. A Note instead of curves where ComparisonBlocker
// names a cause, no holding torque is given (“Задайте момент удержания
// ...”), or no connection has torque at the entered voltage.
TTorqueChartData TorqueChart(const TMotorParameters& entries, const TDriveLimits& limits, char16_t separator);

// The speed a reading is taken at: whole rpm within 0..RpmMax.
//   RpmMax 1500: 599.6 -> 600;  -3 -> 0;  2000 -> 1500
double ReadingSpeed(const TTorqueChartData& chart, double rpm);

struct TTorqueReading {
    std::vector<std::u16string> Rows;  // "При 600 об/мин, 3000 мм/мин:", then "Name: 0,29–0,64 Н·м" each
    std::vector<TTorqueBand> Bands;    // each curve's band there; for the dots
    std::u16string Spoken;             // the rows as one sentence
};
// The reading at rpm for every curve, from the model (not the drawn points).
TTorqueReading TorqueReading(const TTorqueChartData& chart, const TMotorParameters& entries, const TDriveLimits& limits,
                             double rpm, char16_t separator);
