// The calculator's core for the web page, as a WebAssembly reactor. The
// page writes its texts into the input buffer (the six fields, the drive
// plan's entries, the setup text), calls one of the functions below with
// the option index and the decimal separator, and reads the answer from
// the output buffer (UTF-16): JSON (web/json.h), which the page reads by
// name, or a plain text where the answer is one text to copy.
// Everything the page shows comes from here: the page computes no speed
// and writes no number or text of the comparison itself.
#include "calc/views/comparison_table.h"
#include "calc/views/field_hints.h"
#include "calc/number/number_text.h"
#include "calc/plan/plan_entries.h"
#include "calc/recalculation.h"
#include "calc/views/speed_chart.h"
#include "calc/views/torque_chart.h"
#include "calc/setup/setup_link.h"
#include "calc/controller/controller_settings.h"
#include "web/json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#ifdef __wasm__
#define EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else  // the native build, which the tests hold the module against
#define EXPORT(name) extern "C"
#endif

namespace {

// The texts of a call, one after another: Edit1 .. Edit6; the plan's
// target, driver voltage, driver current, pulse rate (kHz), pulses per
// revolution, holding torque, efficiency, thrust, rotor inertia, moving mass,
// margin, screw diameter and screw length, the holding torque's current,
// the curve's supply, current, pulses per revolution and points, the
// wanted acceleration, then its
// choices as digits: the driver's current in RMS (1), the curve's current
// in RMS (1), the curve's microstepping, speed unit and torque unit; the
// calculator's setup as plain text.
enum { FieldTexts = 0, LimitTexts = 6, LimitChoices = 25, SetupTextInput = 30, TextCount = 40 };
std::u16string Input;
std::array<std::uint32_t, TextCount> Lengths{};
std::u16string Output;

// The texts as the page left them; a length past the buffer's end is cut
// at the end, so that nothing is read outside it.
std::array<std::u16string, TextCount> AllTexts() {
    std::array<std::u16string, TextCount> texts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t length = std::min<std::size_t>(Lengths[i], Input.size() - at);
        texts[i] = Input.substr(at, length);
        at += length;
    }
    return texts;
}

std::array<std::u16string, 6> Texts() {
    const auto all = AllTexts();
    std::array<std::u16string, 6> texts;
    std::copy_n(all.begin() + FieldTexts, 6, texts.begin());
    return texts;
}

// A choice given as digits, 0 where it is none up to `most`.
int Choice(const std::u16string& digits, int most) {
    int n = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9' || n > most)
            return 0;
        n = n * 10 + (c - u'0');
    }
    return n <= most ? n : 0;
}

TLimitTexts Limits(bool targetInRpm, std::int32_t microsteps) {
    const auto all = AllTexts();
    return {.Target = all[LimitTexts],
            .TargetInRpm = targetInRpm,
            .DriverVoltage = all[LimitTexts + 1],
            .DriverCurrent = all[LimitTexts + 2],
            .Microsteps = microsteps,
            .PulseRateKHz = all[LimitTexts + 3],
            .PulsesPerRevolution = all[LimitTexts + 4],
            .HoldingTorque = all[LimitTexts + 5],
            .Efficiency = all[LimitTexts + 6],
            .Thrust = all[LimitTexts + 7],
            .RotorInertia = all[LimitTexts + 8],
            .MovingMass = all[LimitTexts + 9],
            .Margin = all[LimitTexts + 10],
            .ScrewDiameter = all[LimitTexts + 11],
            .ScrewLength = all[LimitTexts + 12],
            .HoldingCurrent = all[LimitTexts + 13],
            .DriverCurrentRms = Choice(all[LimitChoices], 1) == 1,
            .CurveSupply = all[LimitTexts + 14],
            .CurveCurrent = all[LimitTexts + 15],
            .CurveCurrentRms = Choice(all[LimitChoices + 1], 1) == 1,
            .CurveMicrosteps = Choice(all[LimitChoices + 2], 256),
            .CurvePulses = all[LimitTexts + 16],
            .CurveSpeedUnit = Choice(all[LimitChoices + 3], 2),
            .CurveTorqueUnit = Choice(all[LimitChoices + 4], 3),
            .CurvePoints = all[LimitTexts + 17],
            .WantedAcceleration = all[LimitTexts + 18]};
}

template <std::size_t N>
void Marks(TJson& json, const char* key, const std::array<bool, N>& marks) {
    json.Key(key).List();
    for (const bool mark : marks)
        json.Bool(mark);
    json.Close();
}

template <typename TList>
void TextList(TJson& json, const char* key, const TList& texts) {
    json.Key(key).List();
    for (const auto& text : texts)
        json.Text(text);
    json.Close();
}

// One call's reading of every entry: the calculator's, then the plan's.
struct TRead {
    TMotorParameters Entries;
    std::array<bool, MarkCount> Marks;
    TLimitTexts LimitTexts;
    TDriveLimits Limits;
    TLimitNotes Notes;
    std::u16string Note;  // why the comparison shows no numbers, "" when it does
};

TRead ReadAll(std::int32_t index, char16_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    TRead r;
    r.Entries = ReadEntries(Texts(), index, separator, r.Marks);
    r.LimitTexts = Limits(targetInRpm != 0, microsteps);
    static TCurveFitCache fits;  // the page's one: a keystroke elsewhere fits no curve
    r.Limits = ReadLimits(r.LimitTexts, r.Entries, separator, r.Notes, &fits);
    r.Note = UnreadEntriesNote(r.Marks, separator);
    if (r.Note.empty())
        r.Note = ComparisonBlocker(r.Entries);
    return r;
}

std::vector<TPlanColumn> Columns(const TRead& r, char16_t separator) {
    return r.Note.empty() ? PlanColumns(r.Entries, r.Limits, separator) : std::vector<TPlanColumn>{};
}

// Ticks or a guide: { value, label }.
void Tick(TJson& json, const TChartTick& tick) { json.Open().Key("value").Number(tick.Value).Key("label").Text(tick.Label).Close(); }
void Ticks(TJson& json, const char* key, const std::vector<TChartTick>& ticks) {
    json.Key(key).List();
    for (const TChartTick& tick : ticks)
        Tick(json, tick);
    json.Close();
}
void Guide(TJson& json, const char* key, const std::optional<TChartTick>& guide) {
    json.Key(key);
    if (guide)
        Tick(json, *guide);
    else
        json.Null();
}

}  // namespace

// Room for `units` UTF-16 code units of texts, one after another in the
// order above; the page writes there, then their lengths (0 for a text it
// does not give).
EXPORT(dv_input) char16_t* dv_input(std::uint32_t units) {
    Input.assign(units, u'\0');
    return Input.data();
}
EXPORT(dv_lengths) std::uint32_t* dv_lengths() { return Lengths.data(); }

EXPORT(dv_output) const char16_t* dv_output() { return Output.data(); }
EXPORT(dv_output_length) std::uint32_t dv_output_length() { return static_cast<std::uint32_t>(Output.size()); }

// One recalculation pass: { marks (Edit1 .. Edit6, the option group),
// lines (the five result lines), whys (for Edit1 .. Edit6 why its text is
// not read, FieldHint's Why, "" when it is), captions (Label2, Label3,
// Label13 for the connection, ConnectionCaptions) }.
EXPORT(dv_calculate) void dv_calculate(std::int32_t index, std::uint32_t separator) {
    const auto texts = Texts();
    const TPassResult result = CalculateLines(texts, index, static_cast<char16_t>(separator));
    Output.clear();
    TJson json(Output);
    json.Open();
    Marks(json, "marks", result.Marks);
    TextList(json, "lines", result.Lines);
    json.Key("whys").List();
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        json.Text(FieldHint(TMark(mark), texts[mark], static_cast<char16_t>(separator)).Why);
    json.Close().Key("captions").List();
    for (const std::u16string_view caption : ConnectionCaptions(index))
        json.Text(caption);
    json.Close().Close();
}

// The entries' hints with `separator`: { fields (the tips of Edit1 ..
// Edit6, FieldHint), plan (the plan entries' tips without a reason,
// PlanEntryTip, in TLimitMark order) }.
EXPORT(dv_hints) void dv_hints(std::uint32_t separator) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output.clear();
    TJson json(Output);
    json.Open().Key("fields").List();
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        json.Text(FieldHint(TMark(mark), u"", sep).Tip);
    json.Close().Key("plan").List();
    for (int entry = 0; entry < LimitMarkCount; ++entry)
        json.Text(PlanEntryTip(TLimitMark(entry), sep, u""));
    json.Close().Close();
}

// The comparison with the drive plan (PlanColumns), the plan's entries
// read by ReadLimits: { marks (the calculator's entries), limitMarks,
// limitReasons and limitRemarks (the plan's entries in TLimitMark order:
// target, driver voltage, driver current, microstepping, pulses per
// revolution, pulse rate, holding torque, efficiency, thrust, rotor
// inertia, moving mass, margin, screw diameter, screw length; TLimitNotes),
// note (why there are no columns, "" when there are), shownRows (ShownRows'
// indices), columns: [{ index (the option), selected, fastest, served,
// looks (each quantity row's CellLook as a letter: "w" words, "n" a
// number, "s" a struck number), name (ColumnName), cells (every quantity
// row's), ranges (every quantity row's StruckRangeParts: its two numbers,
// [] for none) }] }.
EXPORT(dv_plan)
void dv_plan(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    Output.clear();
    TJson json(Output);
    json.Open();
    Marks(json, "marks", r.Marks);
    Marks(json, "limitMarks", r.Notes.Marks);
    TextList(json, "limitReasons", r.Notes.Reasons);
    TextList(json, "limitRemarks", r.Notes.Remarks);
    TextList(json, "unitNotes", !r.Note.empty() ? std::vector<std::u16string>{} : UnitSlipNotes(r.Entries, r.Limits, sep));
    json.Key("note").Text(r.Note);
    const std::vector<TPlanColumn> columns = Columns(r, sep);
    json.Key("shownRows").List();
    for (const TQuantityRow row : ShownRows(columns))
        json.Number(int(row));
    json.Close().Key("columns").List();
    for (const TPlanColumn& c : columns) {
        json.Open().Key("index").Number(c.WiringIndex).Key("selected").Bool(c.Selected);
        json.Key("fastest").Bool(c.Fastest).Key("served").Bool(c.Served);
        std::u16string looks;
        for (int row = 0; row < QuantityCount; ++row) {
            const TCellLook look = CellLook(c, TQuantityRow(row));
            looks += look == TCellLook::Words ? u'w' : look == TCellLook::Number ? u'n' : u's';
        }
        json.Key("looks").Text(looks).Key("name").Text(ColumnName(c, sep));
        TextList(json, "cells", c.Cells);
        json.Key("ranges").List();
        for (int row = 0; row < QuantityCount; ++row) {
            json.List();
            if (const auto parts = StruckRangeParts(c, TQuantityRow(row)))
                json.Text((*parts)[0]).Text((*parts)[1]);
            json.Close();
        }
        json.Close().Close();
    }
    json.Close().Close();
}

// The comparison for a spreadsheet (PlanTsv).
EXPORT(dv_plan_tsv)
void dv_plan_tsv(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output = PlanTsv(Columns(ReadAll(index, sep, targetInRpm, microsteps), sep), sep);
}

// The setup text (the last input text), the plan and the table as aligned
// plain text for a forum post (PlanPlainText).
EXPORT(dv_plan_text)
void dv_plan_text(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    const bool entriesRead = std::none_of(r.Marks.begin(), r.Marks.end(), [](bool mark) { return mark; });
    Output = PlanPlainText(AllTexts()[SetupTextInput], entriesRead, r.LimitTexts, r.Notes, Columns(r, sep), r.Note, sep);
}

// The quantity rows: [{ id, title, unit, hint, words (a row of words),
// heading (QuantityHeading) }].
EXPORT(dv_quantities) void dv_quantities() {
    Output.clear();
    TJson json(Output);
    json.List();
    for (int row = 0; row < QuantityCount; ++row) {
        const TQuantity& q = Quantities[row];
        json.Open().Key("id").Text(std::u16string(q.Id.begin(), q.Id.end())).Key("title").Text(q.Title);
        json.Key("unit").Text(q.Unit).Key("hint").Text(q.Hint).Key("words").Bool(q.Words);
        json.Key("heading").Text(QuantityHeading(TQuantityRow(row))).Close();
    }
    json.Close();
}

// The connections and the controller's choices: { connections (by option
// index 0..5: [{ name (short), leads }]), microsteps: [{ value, name }] }.
EXPORT(dv_names) void dv_names() {
    Output.clear();
    TJson json(Output);
    json.Open().Key("connections").List();
    for (int index = 0; index < 6; ++index)
        json.Open().Key("name").Text(ConnectionShortName(index)).Key("leads").Text(LeadCountName(index)).Close();
    json.Close().Key("microsteps").List();
    for (const int m : MicrostepChoices())
        json.Open().Key("value").Number(m).Key("name").Text(MicrostepName(m)).Close();
    json.Close().Key("controllers").List();
    for (int c = 0; c < ControllerCount; ++c)
        json.Text(ControllerName(TController(c)));
    json.Close();
    TextList(json, "curveSpeedUnits", CurveSpeedUnitNames());
    TextList(json, "curveTorqueUnits", CurveTorqueUnitNames());
    json.Key("setupFileMostBytes").Number(double(SetupFileMostBytes)).Close();
}

// The controller's settings (SettingsView) for `column` of the plan, or
// the calculator's connection where it is none of them; `controller` by
// its place in TController (another is LinuxCNC), `axis` a code of 'X',
// 'Y', 'Z' or 'A' (another is 'X'): { column (-1 for none), for (the
// column's name), text, ready (text is the settings) }.
EXPORT(dv_settings)
void dv_settings(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                 std::int32_t column, std::int32_t controller, std::uint32_t axis) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    const TController chosen = controller >= 0 && controller < ControllerCount ? TController(controller)
                                                                             : TController::LinuxCnc;
    const char16_t letter = axis == u'Y' || axis == u'Z' || axis == u'A' ? char16_t(axis) : u'X';
    const TSettingsView view = SettingsView(r.Entries, r.Limits, r.Note, column, chosen, letter, sep);
    Output.clear();
    TJson json(Output);
    json.Open().Key("column").Number(view.Column).Key("for").Text(view.For).Key("text").Text(view.Text);
    json.Key("ready").Bool(view.Ready).Close();
}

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
void dv_chart(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
              double u) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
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
    PutReading(json, chart, r, u, sep);
    json.Close();
}

// The chart's reading near supply voltage u (ChartReading at
// ReadingVoltage): { u, rows, spoken, speeds }, or null.
EXPORT(dv_chart_reading)
void dv_chart_reading(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                      double u) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    const TSpeedChartData chart = Chart(r, sep);
    Output.clear();
    TJson json(Output);
    // A new reading: on the axis, where a pointer ends a hair beyond it.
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
void dv_torque_chart(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                     double rpm) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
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
    rpm = KeptReading(rpm, chart.RpmMax, chart.Note.empty());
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

// The calculator's setup as text to paste (SetupText), from 25 input
// texts: caption, text and unit of items 1-5 and 7, a triple each, then
// the connection's caption and option name, then the five result lines.
EXPORT(dv_setup_text) void dv_setup_text() {
    const auto all = AllTexts();
    std::array<TSetupEntry, 6> entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {all[3 * i], all[3 * i + 1], all[3 * i + 2]};
    std::array<std::u16string, 5> lines;
    std::copy_n(all.begin() + 20, 5, lines.begin());
    Output = SetupText(entries, {all[18], all[19], {}}, lines);
}

// Where a key (TChartKey: 0 Left, 1 Right, 2 Home, 3 End) moves a chart's
// reading at `now` (NaN: none yet), as KeyReading gives it.
EXPORT(dv_key_reading)
double dv_key_reading(std::int32_t key, double now, double start, double step, double max) {
    return KeyReading(static_cast<TChartKey>(std::clamp(key, 0, 3)), now, start, step, max);
}

// A number in the general form (fixed = 0) or the fixed form, as the
// result lines write it.
EXPORT(dv_format) void dv_format(double value, std::uint32_t separator, std::int32_t fixed) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output = fixed ? FloatToStrFixed(value, sep) : FloatToStrGeneral(value, sep);
}

// The setup as a link's part after "#" (SetupLink): the input texts are
// the six fields and the thirteen plan entries, as for dv_plan.
EXPORT(dv_setup_link)
void dv_setup_link(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                   std::int32_t controller, std::int32_t axis) {
    TSetup setup;
    setup.Fields = Texts();
    setup.Connection = index;
    setup.Plan = Limits(targetInRpm != 0, microsteps);
    setup.Controller = controller;
    setup.Axis = axis;
    Output = SetupLink(setup, static_cast<char16_t>(separator));
}

// A setup opened (OpenSetupLink, or OpenSetupFile where `file`): the input
// texts are the six fields as they are, then the link or the file's bytes
// (a code unit each), then the file's name; `index` the connection as it is. { any (apply it), note (what
// the page says, "" when whole), fields, connection, plan: { target,
// targetInRpm, driverVoltage, driverCurrent, microsteps, pulseRate,
// pulsesPerRevolution, holdingTorque, efficiency, thrust, rotorInertia,
// movingMass, margin, screwDiameter, screwLength }, controller, axis }.
EXPORT(dv_open_setup) void dv_open_setup(std::uint32_t separator, std::int32_t file, std::int32_t index) {
    const char16_t sep = static_cast<char16_t>(separator);
    const auto all = AllTexts();
    TSetup current;
    current.Fields = Texts();
    current.Connection = index;
    const TSetup base = SetupBase(current);  // what it does not name
    TSetupRead read;
    if (file) {
        std::string bytes;
        for (const char16_t unit : all[6])
            bytes += static_cast<char>(unit & 0xFF);
        read = OpenSetupFile(bytes, all[7], sep, base);
    } else {
        read = OpenSetupLink(all[6], sep, base);
    }
    const TSetup& s = read.Setup;
    const TLimitTexts& p = s.Plan;
    Output.clear();
    TJson json(Output);
    json.Open().Key("any").Bool(read.Any).Key("note").Text(read.Note);
    TextList(json, "fields", s.Fields);
    json.Key("connection").Number(s.Connection).Key("plan").Open();
    json.Key("target").Text(p.Target).Key("targetInRpm").Bool(p.TargetInRpm);
    json.Key("driverVoltage").Text(p.DriverVoltage).Key("driverCurrent").Text(p.DriverCurrent);
    json.Key("microsteps").Number(p.Microsteps).Key("pulseRate").Text(p.PulseRateKHz);
    json.Key("pulsesPerRevolution").Text(p.PulsesPerRevolution).Key("holdingTorque").Text(p.HoldingTorque);
    json.Key("efficiency").Text(p.Efficiency).Key("thrust").Text(p.Thrust).Key("rotorInertia").Text(p.RotorInertia);
    json.Key("movingMass").Text(p.MovingMass).Key("margin").Text(p.Margin);
    json.Key("screwDiameter").Text(p.ScrewDiameter).Key("screwLength").Text(p.ScrewLength);
    json.Key("holdingCurrent").Text(p.HoldingCurrent).Key("driverCurrentRms").Bool(p.DriverCurrentRms);
    json.Key("curveSupply").Text(p.CurveSupply).Key("curveCurrent").Text(p.CurveCurrent);
    json.Key("curveCurrentRms").Bool(p.CurveCurrentRms).Key("curveMicrosteps").Number(p.CurveMicrosteps);
    json.Key("curvePulses").Text(p.CurvePulses).Key("curveSpeedUnit").Number(p.CurveSpeedUnit);
    json.Key("curveTorqueUnit").Number(p.CurveTorqueUnit).Key("curvePoints").Text(p.CurvePoints);
    json.Key("wantedAcceleration").Text(p.WantedAcceleration).Close();
    json.Key("controller").Number(s.Controller).Key("axis").Number(s.Axis).Close();
}
