// The web edition's charts: the speed chart, the torque view, their
// readings, where their labels go, and the keys that move a reading (the
// requests and answers as web/api.cpp says).
#include "calc/views/chart_labels.h"
#include "web/api_request.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace api;

namespace {

// What both readings hold besides their values: rows and spoken (the
// rows as one sentence).
template <class TReading>
void ReadingRows(TJson& json, const TReading& reading) {
    TextList(json, "rows", reading.Rows);
    json.Key("spoken").Text(reading.Spoken);
}

// The reading of `chart` near u: { u (the voltage read), rows, spoken
// (the rows as one sentence), speeds (each line's there) }, or null where
// there is none: no chart, u NaN, or u beyond a shorter axis.
void PutReading(TJson& json, const TSpeedChartData& chart, const TRead& r, double u, char16_t separator) {
    u = KeptReading(u, chart.UMax, chart.Note.empty());
    if (std::isnan(u)) {
        json.Null();
        return;
    }
    const double at = ReadingVoltage(chart, u);
    const TChartReading reading = ChartReading(chart, r.Entries, r.Limits, at, separator);
    json.Open().Key("u").Number(at);
    ReadingRows(json, reading);
    json.Key("speeds").List();
    for (const double speed : reading.Speeds)
        json.Number(speed);
    json.Close().Close();
}

// A view of the plan (SpeedChart, TorqueChart), or only why there is
// none, as its Note and Summary.
template <class TData>
TData View(const TRead& r, char16_t separator,
           TData (*make)(const TMotorParameters&, const TDriveLimits&, char16_t)) {
    if (r.Note.empty())
        return make(r.Entries, r.Limits, separator);
    TData chart;
    chart.Note = chart.Summary = r.Note;
    return chart;
}

// What both charts begin with: { note, summary, ... and keyStep }.
template <class TData>
void ChartHead(TJson& json, const TData& chart) {
    json.Open().Key("note").Text(chart.Note).Key("summary").Text(chart.Summary).Key("keyStep").Number(chart.KeyStep);
}

TSpeedChartData Chart(const TRead& r, char16_t separator) { return View(r, separator, &SpeedChart); }

}  // namespace

// The chart (SpeedChart) and its reading near u: { note ("" when the chart
// is drawn), summary, enteredLabel, enteredU, uMax, speedMax, keyStep,
// voltageTicks and speedTicks ([{ value, label }]), target, controller
// and driverVoltage (a { value, label } or null), lines: [{ k (its place),
// index (the option), name, from, points: [{ u, v, vr, workingSpeed }] }],
// reading (as dv_chart_reading gives it) }.
EXPORT(dv_chart)
void dv_chart() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    const TSpeedChartData chart = Chart(r, sep);
    Output.clear();
    TJson json(Output);
    ChartHead(json, chart);
    json.Key("enteredLabel").Text(chart.EnteredLabel).Key("enteredU").Number(chart.EnteredU);
    json.Key("uMax").Number(chart.UMax).Key("speedMax").Number(chart.SpeedMax);
    Ticks(json, "voltageTicks", chart.VoltageTicks);
    Ticks(json, "speedTicks", chart.SpeedTicks);
    Guide(json, "target", chart.Target);
    Guide(json, "controller", chart.Controller);
    Guide(json, "driverVoltage", chart.DriverVoltage);
    json.Key("lines").List();
    for (std::size_t k = 0; k < chart.Lines.size(); ++k) {
        const TChartLine& line = chart.Lines[k];
        json.Open().Key("k").Number(double(k)).Key("index").Number(line.WiringIndex).Key("name").Text(line.Name);
        json.Key("from").Number(line.From).Key("points").List();
        for (const TSpeedPoint& p : line.Points) {
            json.Open().Key("u").Number(p.U).Key("v").Number(p.V).Key("vr").Number(p.VR);
            json.Key("workingSpeed").Number(p.WorkingSpeed).Close();
        }
        json.Close().Close();
    }
    json.Close().Key("reading");
    PutReading(json, chart, r, request["u"].NumberOr(std::numeric_limits<double>::quiet_NaN()), sep);
    json.Close();
}

// The chart's reading near supply voltage u (ChartReading at
// ReadingVoltage): { u, rows, spoken, speeds }, or null.
EXPORT(dv_chart_reading)
void dv_chart_reading() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    const TSpeedChartData chart = Chart(r, sep);
    Output.clear();
    TJson json(Output);
    // A new reading: on the axis, where a pointer ends a hair beyond it.
    const double u = request["u"].NumberOr(std::numeric_limits<double>::quiet_NaN());
    PutReading(json, chart, r, std::clamp(u, 0.0, chart.UMax), sep);
}

// The torque view (TorqueChart) and its reading near rpm: { note ("" when
// drawn), summary, rpmMax, torqueMax, keyStep, rpmTicks, axisTicks and
// torqueTicks ([{ value, label }]), target and needed (a { value, label }
// or null), curves: [{ k, index, name, points: [{ rpm, inPhase, pullOut }]
// (Low and High)}], reading: { rpm, rows, spoken, bands: [{ inPhase,
// pullOut }] }, or null where rpm is NaN or beyond a shorter axis, trust
// (what the band rests on), maker (the maker's curve: { name, points and
// line: [{ rpm, torque }] }, or null) }.
EXPORT(dv_torque_chart)
void dv_torque_chart() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    const TTorqueChartData chart = View(r, sep, &TorqueChart);
    Output.clear();
    TJson json(Output);
    ChartHead(json, chart);
    json.Key("rpmMax").Number(chart.RpmMax).Key("torqueMax").Number(chart.TorqueMax);
    Ticks(json, "rpmTicks", chart.RpmTicks);
    Ticks(json, "axisTicks", chart.AxisTicks);
    Ticks(json, "torqueTicks", chart.TorqueTicks);
    Guide(json, "target", chart.Target);
    Guide(json, "needed", chart.Needed);
    json.Key("curves").List();
    for (std::size_t k = 0; k < chart.Curves.size(); ++k) {
        const TTorqueCurve& curve = chart.Curves[k];
        json.Open().Key("k").Number(double(k)).Key("index").Number(curve.WiringIndex).Key("name").Text(curve.Name);
        json.Key("points").List();
        for (std::size_t j = 0; j < curve.Rpm.size(); ++j) {
            json.Open().Key("rpm").Number(curve.Rpm[j]).Key("inPhase").Number(curve.Bands[j].Low);
            json.Key("pullOut").Number(curve.Bands[j].High).Close();
        }
        json.Close().Close();
    }
    json.Close().Key("trust").Text(chart.Trust).Key("maker");
    if (chart.Maker) {
        json.Open().Key("name").Text(chart.Maker->Name).Key("points").List();
        for (const TTorquePoint& p : chart.Maker->Points)
            json.Open().Key("rpm").Number(p.Rpm).Key("torque").Number(p.Torque).Close();
        json.Close().Key("line").List();
        for (std::size_t j = 0; j < chart.Maker->Rpm.size(); ++j)
            json.Open().Key("rpm").Number(chart.Maker->Rpm[j]).Key("torque").Number(chart.Maker->High[j]).Close();
        json.Close().Close();
    } else {
        json.Null();
    }
    json.Key("reading");
    const double rpm = KeptReading(request["rpm"].NumberOr(std::numeric_limits<double>::quiet_NaN()), chart.RpmMax,
                                   chart.Note.empty());
    if (std::isnan(rpm)) {
        json.Null().Close();
        return;
    }
    const double at = ReadingSpeed(chart, rpm);
    const TTorqueReading reading = TorqueReading(chart, r.Entries, r.Limits, at, sep);
    json.Open().Key("rpm").Number(at);
    ReadingRows(json, reading);
    json.Key("bands").List();
    for (const TTorqueBand& band : reading.Bands)
        json.Open().Key("inPhase").Number(band.Low).Key("pullOut").Number(band.High).Close();
    json.Close().Close().Close();
}

// Where a chart's labels go, and its reading's box, for the widths the
// page measured: { frame: [width, height, ascent, descent], labels:
// [[x, baseline, width, anchor (TLabelAnchor: 0 start, 1 middle, 2 end),
// tick, least]], box: [x, width, plotRight] or null }
// gives { labels: [[left, baseline], or null for one left out], box: its
// left end, or null }. (PlaceChartLabels, ReadingBoxLeft.)
EXPORT(dv_place_labels) void dv_place_labels() {
    const TJsonValue request = Request();
    // The number at `i` of a list, 0 where there is none.
    const auto number = [](const TJsonValue& list, std::size_t i) {
        return i < list.Items.size() ? list.Items[i].NumberOr(0) : 0.0;
    };
    const TJsonValue& f = request["frame"];
    const TLabelFrame frame{number(f, 0), number(f, 1), number(f, 2), number(f, 3)};
    const std::vector<TJsonValue>& asked = request["labels"].Items;
    std::vector<TChartLabel> labels(asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const TJsonValue& l = asked[i];
        labels[i] = {number(l, 0), number(l, 1), number(l, 2),
                     static_cast<TLabelAnchor>(int(std::clamp(number(l, 3), 0.0, 2.0))),
                     l.Items.size() > 4 && l.Items[4].BoolOr(false), number(l, 5)};
    }
    Output.clear();
    TJson json(Output);
    json.Open().Key("labels").List();
    for (const TPlacedLabel& placed : PlaceChartLabels(labels, frame))
        if (placed.Shown)
            json.List().Number(placed.Left).Number(placed.Baseline).Close();
        else
            json.Null();
    json.Close().Key("box");
    const TJsonValue& box = request["box"];
    if (box.Kind == TJsonValue::TKind::List)
        json.Number(ReadingBoxLeft(number(box, 0), number(box, 1), number(box, 2), frame.Width));
    else
        json.Null();
    json.Close();
}

// How an x tick's label is anchored at `value`: 0 start, 1 middle (XTickAnchor).
EXPORT(dv_x_tick_anchor) std::int32_t dv_x_tick_anchor(double value) { return std::int32_t(XTickAnchor(value)); }

// Where a key (TChartKey: 0 Left, 1 Right, 2 Home, 3 End) moves a chart's
// reading at `now` (NaN: none yet), as KeyReading gives it.
EXPORT(dv_key_reading)
double dv_key_reading(std::int32_t key, double now, double start, double step, double max) {
    return KeyReading(static_cast<TChartKey>(std::clamp(key, 0, 3)), now, start, step, max);
}
