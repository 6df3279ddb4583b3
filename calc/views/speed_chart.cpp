/*
 * Prepares the chart of working speed over supply voltage as plain data and reads speeds off it.
 * SpeedChart builds the lines, then the scales, then the marks and the summary, and each stage
 * needs the one before; where a stage cannot go on, WithNote returns a chart with a reason and no
 * lines. For a reading, ReadingVoltage first puts the voltage on a tenth of a volt within the
 * axis, and ChartReading then asks SpeedReading for the text and CappedSpeed for the number of
 * each line. Nothing is kept between calls: the speeds are worked out anew from the entries.
 */
#include "calc/views/speed_chart.h"

#include "calc/views/comparison_table.h"
#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps from 0 to UMax. The limits are straight lines in U and the points
// include the minimum voltage and the bend, so a few steps draw them
// exactly.
constexpr int VoltageSteps = 4;
// Steps of a keyboard reading across the range, whole tenths of a volt,
// at least 0,1 В each.
constexpr int ReadingSteps = 64;
// `entries` is a copy, so setting U does not touch the caller's. Where ControllerSpeed gives no
// value the motor's own speed stands.
double CappedSpeed(TMotorParameters entries, const TDriveLimits& limits, double u) {
    entries.U = u;
    const double speed = EstimateDrive(entries).WorkingSpeed;
    return ControllerSpeed(limits, entries.StepAngle, speed).value_or(speed);
}

// Lines are cleared because the failure may come after they were built. EnteredU and UMax stay as
// far as they were set.
TSpeedChartData WithNote(TSpeedChartData chart, std::u16string why) {
    chart.Lines.clear();
    chart.Summary = chart.Note = std::move(why);
    return chart;
}

}  // namespace

TSpeedChartData SpeedChart(const TMotorParameters& entries, const TDriveLimits& limits, char16_t separator) {
    TSpeedChartData chart;
    chart.EnteredU = entries.U;
    if (const std::u16string blocker = ComparisonBlocker(entries); !blocker.empty())
        return WithNote(chart, blocker);
    // The entered voltage falls in the middle of the axis. ComparisonBlocker has turned away a
    // negative one, so the test below is left with 0 and with a doubling that overflows to
    // infinity.
    chart.UMax = 2 * entries.U;
    if (!(chart.UMax > 0) || !std::isfinite(chart.UMax))
        return WithNote(chart, u"График строится для напряжения питания больше 0 В.");
    // The driver's maximum in sight, unless it is far beyond the entered voltage.
    if (limits.DriverMaxVoltage && *limits.DriverMaxVoltage * 1.05 > chart.UMax &&
        *limits.DriverMaxVoltage < 5 * chart.UMax)
        chart.UMax = *limits.DriverMaxVoltage * 1.05;

    double fastest = 0;
    for (const int index : SameLeadConnections(entries.WiringIndex)) {
        TMotorParameters p = entries;
        p.WiringIndex = index;
        TChartLine line{index, ConnectionShortName(index), SpeedOverVoltage(p, chart.UMax, VoltageSteps),
                        std::max(0.0, MinimumSupplyVoltage(p).ToDouble())};
        for (const TSpeedPoint& point : line.Points)
            fastest = std::max(fastest, point.WorkingSpeed);
        chart.Lines.push_back(std::move(line));
    }
    if (!(fastest > 0) || !std::isfinite(fastest))
        return WithNote(chart, u"Мотор не вращается ни при каком напряжении до " +
                                   FloatToStrGeneral(chart.UMax, separator) + u" В.");
    // The controller lowers the top before the target may raise it. With a motor speed of 436, a
    // cap of 300 and a target of 1000, the top becomes 300 and then 1000, as 1000 < 5 × 300; the
    // other way round the cap would push the target off the axis.
    const std::optional<double> cap = ControllerMaxSpeed(limits, entries.StepAngle);
    if (cap && *cap > 0)
        fastest = std::min(fastest, *cap);
    // The target in sight, unless it is far above every speed.
    if (limits.TargetRpm && *limits.TargetRpm > fastest && *limits.TargetRpm < 5 * fastest)
        fastest = *limits.TargetRpm;
    // For UMax 48 the step is 10 V. For a top speed of 436.54 it is 100, and SpeedMax is 436.54 ×
    // 1.05 = 458.4 rounded up to a whole step, 500.
    const double uStep = RoundStep(chart.UMax, 6);
    const double speedStep = RoundStep(fastest, 5);
    chart.SpeedMax = std::ceil(fastest * 1.05 / speedStep) * speedStep;
    // At the ends of the double range the round steps cannot be formed.
    if (!UsableStep(uStep, chart.UMax) || !UsableStep(speedStep, chart.SpeedMax))
        return WithNote(chart, u"Для таких значений график не строится.");
    chart.VoltageTicks = AxisTicks(uStep, chart.UMax, u" В", separator);
    chart.SpeedTicks = AxisTicks(speedStep, chart.SpeedMax, u" об/мин", separator);

    if (limits.TargetRpm && *limits.TargetRpm <= chart.SpeedMax)
        chart.Target = TChartTick{*limits.TargetRpm, u"цель " + FloatToStrFixed(*limits.TargetRpm, separator) + u" об/мин"};
    if (cap && *cap > 0 && *cap <= chart.SpeedMax)
        chart.Controller = TChartTick{*cap, u"контроллер " + FloatToStrFixed(*cap, separator) + u" об/мин"};
    if (limits.DriverMaxVoltage && *limits.DriverMaxVoltage <= chart.UMax)
        chart.DriverVoltage = TChartTick{*limits.DriverMaxVoltage,
                                         u"драйвер до " + FloatToStrGeneral(*limits.DriverMaxVoltage, separator) + u" В"};
    chart.EnteredLabel = u"U = " + FloatToStrGeneral(entries.U, separator) + u" В";
    // A key step in tenths of a volt: UMax 48 gives 48 / 64 × 10 = 7.5, rounded to 8, so 0.8 V.
    // UMax 2 would round to 0 and keys would not move the reading, hence the lower bound of one
    // tenth.
    const double tenths = std::round((TExtended(chart.UMax) / ReadingSteps * 10).ToDouble());
    chart.KeyStep = (TExtended(std::max(1.0, tenths)) / 10).ToDouble();

    const std::u16string at = FloatToStrGeneral(entries.U, separator);
    chart.Summary = u"От 0 до " + FloatToStrGeneral(chart.UMax, separator) + u" В, отметка на " + at + u" В.";
    for (const TChartLine& line : chart.Lines) {
        TMotorParameters p = entries;
        p.WiringIndex = line.WiringIndex;
        const double speed = CappedSpeed(p, limits, entries.U);
        chart.Summary += u" " + line.Name + u": от " + FloatToStrFixed(line.From, separator) + u" В, при " + at +
                         u" В " + (speed > 0 ? FloatToStrFixed(speed, separator) + u" об/мин." : u"не вращается.");
    }
    return chart;
}

std::u16string SpeedReading(TMotorParameters entries, const TDriveLimits& limits, double u, char16_t separator) {
    entries.U = u;
    const TDriveEstimate e = EstimateDrive(entries);
    double speed = e.WorkingSpeed;
    // The motor's own binding limit is assumed first; a value from ControllerSpeed then replaces
    // both the speed and the limit, so the two in the text belong together.
    TSpeedLimit limit = InductiveLimitBinds(e.V, e.VR) ? TSpeedLimit::Inductive : TSpeedLimit::Resistive;
    if (const std::optional<double> cap = ControllerSpeed(limits, entries.StepAngle, speed)) {
        speed = *cap;
        limit = TSpeedLimit::Controller;
    }
    if (!(speed > 0))
        return u"не вращается";
    std::u16string reading = FloatToStrFixed(speed, separator) + u" об/мин, ";
    if (entries.Shifting > 0)
        reading += FloatToStrFixed(TExtended(speed) * entries.Shifting, separator) + u" мм/мин, ";
    // Each part ends in ", "; the last two characters go before the bracket, whether or not the
    // axis speed was added.
    reading.resize(reading.size() - 2);
    return reading + u" (" + std::u16string(LimitName(limit)) + u")";
}

double ReadingVoltage(const TSpeedChartData& chart, double u) {
    // Tenths of a volt, k / 10, in the extended type: the same on every platform.
    const double k = std::round((TExtended(u) * 10).ToDouble());
    // Rounded down, so that the reading stays on the axis: with UMax 12.38, u 12.38 rounds to 124
    // tenths, is held to 123 and reads 12.3.
    const double most = std::floor((TExtended(chart.UMax) * 10).ToDouble());
    return (TExtended(std::clamp(k, 0.0, most)) / 10).ToDouble();
}

// Rows has the voltage and then two entries per line, the name and its speeds; Spoken has the same
// in one run of text. Speeds has one number per line in the order of chart.Lines, capped in the
// same way as the text, so index i belongs to line i. A chart without lines gives just the
// voltage.
TChartReading ChartReading(const TSpeedChartData& chart, const TMotorParameters& entries, const TDriveLimits& limits,
                           double u, char16_t separator) {
    TChartReading reading;
    reading.Rows.push_back(u"При " + FloatToStrGeneral(u, separator) + u" В:");
    reading.Spoken = reading.Rows.back();
    for (const TChartLine& line : chart.Lines) {
        TMotorParameters p = entries;
        p.WiringIndex = line.WiringIndex;
        const std::u16string speeds = SpeedReading(p, limits, u, separator);
        reading.Rows.push_back(line.Name + u":");
        reading.Rows.push_back(u"   " + speeds);
        reading.Spoken += u" " + line.Name + u": " + speeds;
        reading.Speeds.push_back(CappedSpeed(p, limits, u));
    }
    return reading;
}
