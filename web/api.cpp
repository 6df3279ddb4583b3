// The calculator's core for the web page, as a WebAssembly reactor. The
// page writes a request into the input buffer, one JSON object with named
// members (UTF-16, as JSON.stringify writes it), calls one of the
// functions below, and reads the answer from the output buffer (UTF-16):
// JSON (web/json.h), which the page reads by name, or a plain text where
// the answer is one text to copy. A request may hold:
//   fields      { Edit1 .. Edit6: the calculator's texts }
//   connection  the option's index (-1 for none)
//   separator   the decimal separator in force, one character
//   plan        the plan's entries by the names of TLimitTexts below
//               (PlanTexts, PlanFlags, PlanChoices); one left out is empty
//   and what a call names besides: u, rpm, column, controller, axis
//   (0 .. 3 for X, Y, Z, A), setupText, source, name, file.
// A member that is missing or of another kind counts as empty, 0 or false;
// a request that is no JSON as {}.
// Everything the page shows comes from here: the page computes no speed
// and writes no number or text of the comparison itself.
#include "calc/views/chart_labels.h"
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

std::u16string Input;
std::u16string Output;

// The names of a request's and an answer's members.
constexpr const char* FieldNames[MarkCount] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "RadioGroup1"};
// The plan's entries, as TLimitMark orders them; the names of their texts too.
constexpr const char* LimitNames[LimitMarkCount] = {
    "target", "driverVoltage", "driverCurrent", "microsteps", "pulsesPerRevolution", "pulseRate",
    "holdingTorque", "efficiency", "thrust", "rotorInertia", "movingMass", "margin", "screwDiameter",
    "screwLength", "holdingCurrent", "curveSupply", "curveCurrent", "curvePulses", "curvePoints",
    "wantedAcceleration"};
constexpr std::pair<TLimitMark, std::u16string TLimitTexts::*> PlanTexts[] = {
    {MTarget, &TLimitTexts::Target}, {MDriverVoltage, &TLimitTexts::DriverVoltage},
    {MDriverCurrent, &TLimitTexts::DriverCurrent}, {MPulsesPerRevolution, &TLimitTexts::PulsesPerRevolution},
    {MPulseRate, &TLimitTexts::PulseRateKHz}, {MHoldingTorque, &TLimitTexts::HoldingTorque},
    {MEfficiency, &TLimitTexts::Efficiency}, {MThrust, &TLimitTexts::Thrust},
    {MRotorInertia, &TLimitTexts::RotorInertia}, {MMovingMass, &TLimitTexts::MovingMass},
    {MMargin, &TLimitTexts::Margin}, {MScrewDiameter, &TLimitTexts::ScrewDiameter},
    {MScrewLength, &TLimitTexts::ScrewLength}, {MHoldingCurrent, &TLimitTexts::HoldingCurrent},
    {MCurveSupply, &TLimitTexts::CurveSupply}, {MCurveCurrent, &TLimitTexts::CurveCurrent},
    {MCurvePulses, &TLimitTexts::CurvePulses}, {MCurvePoints, &TLimitTexts::CurvePoints},
    {MWantedAcceleration, &TLimitTexts::WantedAcceleration}};
constexpr std::pair<const char*, bool TLimitTexts::*> PlanFlags[] = {
    {"targetInRpm", &TLimitTexts::TargetInRpm}, {"driverCurrentRms", &TLimitTexts::DriverCurrentRms},
    {"curveCurrentRms", &TLimitTexts::CurveCurrentRms}};
// The plan's choices, with the most each takes (a number beyond is 0).
struct TPlanChoice {
    const char* Name;
    int TLimitTexts::*Member;
    int Most;
};
constexpr TPlanChoice PlanChoices[] = {{"microsteps", &TLimitTexts::Microsteps, 1 << 20},
                                       {"curveMicrosteps", &TLimitTexts::CurveMicrosteps, 256},
                                       {"curveSpeedUnit", &TLimitTexts::CurveSpeedUnit, 2},
                                       {"curveTorqueUnit", &TLimitTexts::CurveTorqueUnit, 3}};

// The request as the page left it; {} where it is no JSON.
TJsonValue Request() {
    std::optional<TJsonValue> request = ReadJson(Input);
    return request ? std::move(*request) : TJsonValue{};
}

// A whole number of a request, 0 where it is none from 0 to `most`, or
// `fallback` where it is missing.
int Whole(const TJsonValue& value, int least, int most, int fallback) {
    const double n = value.NumberOr(fallback);
    return n >= least && n <= most && n == std::floor(n) ? int(n) : fallback;
}

char16_t Separator(const TJsonValue& request) {
    const std::u16string separator = request["separator"].TextOr(u",");
    return separator.size() == 1 ? separator[0] : u',';
}

int Connection(const TJsonValue& request) { return Whole(request["connection"], -1, 5, -1); }

std::array<std::u16string, 6> Texts(const TJsonValue& request) {
    std::array<std::u16string, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[std::size_t(i)] = request["fields"][FieldNames[i]].TextOr(u"");
    return texts;
}

TLimitTexts Limits(const TJsonValue& request) {
    const TJsonValue& plan = request["plan"];
    TLimitTexts texts;
    for (const auto& [mark, member] : PlanTexts)
        texts.*member = plan[LimitNames[mark]].TextOr(u"");
    for (const auto& [name, member] : PlanFlags)
        texts.*member = plan[name].BoolOr(false);
    for (const TPlanChoice& choice : PlanChoices)
        texts.*choice.Member = Whole(plan[choice.Name], 0, choice.Most, 0);
    return texts;
}

// The plan as an answer gives it, by the names above.
void PlanMembers(TJson& json, const TLimitTexts& plan) {
    json.Open();
    for (const auto& [mark, member] : PlanTexts)
        json.Key(LimitNames[mark]).Text(plan.*member);
    for (const auto& [name, member] : PlanFlags)
        json.Key(name).Bool(plan.*member);
    for (const TPlanChoice& choice : PlanChoices)
        json.Key(choice.Name).Number(plan.*choice.Member);
    json.Close();
}

// A text or a mark for each name: { name: value }.
template <class TList, class TWrite>
void ByName(TJson& json, const char* key, const char* const* names, const TList& values, TWrite write) {
    json.Key(key).Open();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        json.Key(names[i]);
        write(values[i]);
    }
    json.Close();
}
void MarksByName(TJson& json, const char* key, const char* const* names, const auto& marks) {
    ByName(json, key, names, marks, [&json](bool mark) { json.Bool(mark); });
}
void TextsByName(TJson& json, const char* key, const char* const* names, const auto& texts) {
    ByName(json, key, names, texts, [&json](const std::u16string& text) { json.Text(text); });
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

TRead ReadAll(const TJsonValue& request) {
    TRead r;
    const char16_t separator = Separator(request);
    r.Entries = ReadEntries(Texts(request), Connection(request), separator, r.Marks);
    r.LimitTexts = Limits(request);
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

// Room for a request of `units` UTF-16 code units; the page writes it there.
EXPORT(dv_input) char16_t* dv_input(std::uint32_t units) {
    Input.assign(units, u'\0');
    return Input.data();
}

EXPORT(dv_output) const char16_t* dv_output() { return Output.data(); }
EXPORT(dv_output_length) std::uint32_t dv_output_length() { return static_cast<std::uint32_t>(Output.size()); }

// One recalculation pass of { fields, connection, separator }: { marks
// (Edit1 .. Edit6, RadioGroup1), lines (the five result lines), whys
// (Edit1 .. Edit6: why its text is not read, FieldHint's Why, "" when it
// is), captions (Label2, Label3, Label13 for the connection,
// ConnectionCaptions) }.
EXPORT(dv_calculate) void dv_calculate() {
    const TJsonValue request = Request();
    const auto texts = Texts(request);
    const char16_t separator = Separator(request);
    const TPassResult result = CalculateLines(texts, Connection(request), separator);
    std::array<std::u16string, 6> whys;
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        whys[std::size_t(mark)] = FieldHint(TMark(mark), texts[std::size_t(mark)], separator).Why;
    const auto captions = ConnectionCaptions(Connection(request));
    constexpr const char* CaptionNames[] = {"Label2", "Label3", "Label13"};
    Output.clear();
    TJson json(Output);
    json.Open();
    MarksByName(json, "marks", FieldNames, result.Marks);
    TextList(json, "lines", result.Lines);
    TextsByName(json, "whys", FieldNames, whys);
    TextsByName(json, "captions", CaptionNames,
                std::array<std::u16string, 3>{std::u16string(captions[0]), std::u16string(captions[1]),
                                              std::u16string(captions[2])});
    json.Close();
}

// The entries' hints with the request's separator: { fields (Edit1 ..
// Edit6: its tip, FieldHint), plan (each plan entry by its name: its tip
// without a reason, PlanEntryTip) }.
EXPORT(dv_hints) void dv_hints() {
    const char16_t sep = Separator(Request());
    std::array<std::u16string, 6> fields;
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        fields[std::size_t(mark)] = FieldHint(TMark(mark), u"", sep).Tip;
    std::array<std::u16string, LimitMarkCount> plan;
    for (int entry = 0; entry < LimitMarkCount; ++entry)
        plan[std::size_t(entry)] = PlanEntryTip(TLimitMark(entry), sep, u"");
    Output.clear();
    TJson json(Output);
    json.Open();
    TextsByName(json, "fields", FieldNames, fields);
    TextsByName(json, "plan", LimitNames, plan);
    json.Close();
}

// The comparison with the drive plan (PlanColumns), the plan's entries
// read by ReadLimits: { marks (the calculator's entries by name),
// limitMarks, limitReasons and limitRemarks (TLimitNotes: each plan entry
// by its name, LimitNames),
// note (why there are no columns, "" when there are), shownRows (ShownRows'
// indices), columns: [{ index (the option), selected, fastest, served,
// looks (each quantity row's CellLook as a letter: "w" words, "n" a
// number, "s" a struck number), name (ColumnName), cells (every quantity
// row's), ranges (every quantity row's StruckRangeParts: its two numbers,
// [] for none) }] }.
EXPORT(dv_plan)
void dv_plan() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    Output.clear();
    TJson json(Output);
    json.Open();
    MarksByName(json, "marks", FieldNames, r.Marks);
    MarksByName(json, "limitMarks", LimitNames, r.Notes.Marks);
    TextsByName(json, "limitReasons", LimitNames, r.Notes.Reasons);
    TextsByName(json, "limitRemarks", LimitNames, r.Notes.Remarks);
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
void dv_plan_tsv() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    Output = PlanTsv(Columns(ReadAll(request), sep), sep);
}

// The setup text (the last input text), the plan and the table as aligned
// plain text for a forum post (PlanPlainText).
EXPORT(dv_plan_text)
void dv_plan_text() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    const bool entriesRead = std::none_of(r.Marks.begin(), r.Marks.end(), [](bool mark) { return mark; });
    Output = PlanPlainText(request["setupText"].TextOr(u""), entriesRead, r.LimitTexts, r.Notes, Columns(r, sep), r.Note, sep);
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

// The controller's settings (SettingsView) for the request's `column` of
// the plan, or the calculator's connection where it is none of them;
// `controller` by its place in TController (another is LinuxCNC), `axis`
// 0 .. 3 for X, Y, Z, A (another is X): { column (-1 for none), for (the
// column's name), text, ready (text is the settings) }.
EXPORT(dv_settings)
void dv_settings() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    const TRead r = ReadAll(request);
    const TController chosen = TController(Whole(request["controller"], 0, ControllerCount - 1, 0));
    const char16_t letter = u"XYZA"[Whole(request["axis"], 0, 3, 0)];
    const int column = Whole(request["column"], -1, 1 << 20, -1);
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

// The calculator's setup as text to paste (SetupText), of { entries
// (items 1-5 and 7: [{ caption, text, unit }]), connection ({ caption,
// name }), lines (the five result lines) }.
EXPORT(dv_setup_text) void dv_setup_text() {
    const TJsonValue request = Request();
    // Views of the request's own texts, which it keeps until the call ends.
    const auto view = [](const TJsonValue& text) {
        return text.Kind == TJsonValue::TKind::Text ? std::u16string_view(text.String) : std::u16string_view();
    };
    std::array<TSetupEntry, 6> entries;
    for (std::size_t i = 0; i < entries.size() && i < request["entries"].Items.size(); ++i) {
        const TJsonValue& entry = request["entries"].Items[i];
        entries[i] = {view(entry["caption"]), view(entry["text"]), view(entry["unit"])};
    }
    std::array<std::u16string, 5> lines;
    for (std::size_t i = 0; i < lines.size() && i < request["lines"].Items.size(); ++i)
        lines[i] = request["lines"].Items[i].TextOr(u"");
    const TJsonValue& connection = request["connection"];
    Output = SetupText(entries, {view(connection["caption"]), view(connection["name"]), {}}, lines);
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

// A number in the general form (fixed = 0) or the fixed form, as the
// result lines write it.
EXPORT(dv_format) void dv_format(double value, std::uint32_t separator, std::int32_t fixed) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output = fixed ? FloatToStrFixed(value, sep) : FloatToStrGeneral(value, sep);
}

// The setup as a link's part after "#" (SetupLink) of { fields,
// connection, separator, plan, controller, axis }.
EXPORT(dv_setup_link) void dv_setup_link() {
    const TJsonValue request = Request();
    TSetup setup;
    setup.Fields = Texts(request);
    setup.Connection = Connection(request);
    setup.Plan = Limits(request);
    setup.Controller = Whole(request["controller"], 0, ControllerCount - 1, 0);
    setup.Axis = Whole(request["axis"], 0, 3, 0);
    Output = SetupLink(setup, Separator(request));
}

// A setup opened (OpenSetupLink, or OpenSetupFile where `file`) from {
// fields and connection (as they are), separator, source (the link, or
// the file's bytes, a code unit each), name (the file's), file }: { any
// (apply it), note (what the page says, "" when whole), fields,
// connection, plan (by the names of a request's), controller, axis }.
EXPORT(dv_open_setup) void dv_open_setup() {
    const TJsonValue request = Request();
    const char16_t sep = Separator(request);
    TSetup current;
    current.Fields = Texts(request);
    current.Connection = Connection(request);
    const TSetup base = SetupBase(current);  // what it does not name
    const std::u16string source = request["source"].TextOr(u"");
    TSetupRead read;
    if (request["file"].BoolOr(false)) {
        std::string bytes;
        for (const char16_t unit : source)
            bytes += static_cast<char>(unit & 0xFF);
        read = OpenSetupFile(bytes, request["name"].TextOr(u""), sep, base);
    } else {
        read = OpenSetupLink(source, sep, base);
    }
    const TSetup& s = read.Setup;
    Output.clear();
    TJson json(Output);
    json.Open().Key("any").Bool(read.Any).Key("note").Text(read.Note);
    TextsByName(json, "fields", FieldNames, s.Fields);
    json.Key("connection").Number(s.Connection).Key("plan");
    PlanMembers(json, s.Plan);
    json.Key("controller").Number(s.Controller).Key("axis").Number(s.Axis).Close();
}
