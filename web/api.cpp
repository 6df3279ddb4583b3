// The calculator's core for the web page, as a WebAssembly reactor. The
// page writes its texts into the input buffer (the six fields, the drive
// plan's entries, the setup text), calls one of the functions below with
// the option index and the decimal separator, and reads the answer from
// the output buffer (UTF-16) and the number buffer.
// Everything the page shows comes from here: the page computes no speed
// and writes no number or text of the comparison itself.
#include "calc/comparison_table.h"
#include "calc/field_hints.h"
#include "calc/number_text.h"
#include "calc/plan_entries.h"
#include "calc/recalculation.h"
#include "calc/speed_chart.h"
#include "calc/torque_chart.h"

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
// margin, screw diameter and screw length; the calculator's setup as plain
// text.
enum { FieldTexts = 0, LimitTexts = 6, SetupTextInput = 19, TextCount = 32 };
std::u16string Input;
std::array<std::uint32_t, TextCount> Lengths{};
std::u16string Output;
std::vector<double> Numbers;
constexpr double None = std::numeric_limits<double>::quiet_NaN();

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
            .ScrewLength = all[LimitTexts + 12]};
}

std::uint32_t Bits(const std::array<bool, MarkCount>& marks) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        bits |= std::uint32_t{marks[i]} << i;
    return bits;
}

// One call's reading of every entry: the calculator's, then the plan's.
struct TRead {
    TMotorParameters Entries;
    std::array<bool, MarkCount> Marks;
    TLimitTexts LimitTexts;
    TDriveLimits Limits;
    TLimitNotes Notes;
    std::u16string Note;  // why the comparison shows no numbers, "" when it does
    std::uint32_t Bits = 0;  // the calculator's marks as bits 0..6, the plan's as bits 8..21
};

TRead ReadAll(std::int32_t index, char16_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    TRead r;
    r.Entries = ReadEntries(Texts(), index, separator, r.Marks);
    r.LimitTexts = Limits(targetInRpm != 0, microsteps);
    r.Limits = ReadLimits(r.LimitTexts, r.Entries, separator, r.Notes);
    r.Bits = Bits(r.Marks);
    for (std::size_t i = 0; i < r.Notes.Marks.size(); ++i)
        r.Bits |= std::uint32_t{r.Notes.Marks[i]} << (8 + i);
    r.Note = UnreadEntriesNote(r.Marks, separator);
    if (r.Note.empty())
        r.Note = ComparisonBlocker(r.Entries);
    return r;
}

std::vector<TPlanColumn> Columns(const TRead& r, char16_t separator) {
    return r.Note.empty() ? PlanColumns(r.Entries, r.Limits, separator) : std::vector<TPlanColumn>{};
}

void Join(const std::vector<TChartTick>& ticks) {
    for (const TChartTick& tick : ticks)
        Output += tick.Label + u'\t';
    if (!ticks.empty())
        Output.pop_back();
    Output += u'\n';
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
EXPORT(dv_numbers) const double* dv_numbers() { return Numbers.data(); }
EXPORT(dv_numbers_length) std::uint32_t dv_numbers_length() { return static_cast<std::uint32_t>(Numbers.size()); }

// One recalculation pass. Returns the marks as bits 0..6 (Edit1 .. Edit6,
// the option group). Output: the five result lines, then for each of
// Edit1 .. Edit6 why its text is not read (FieldHint's Why, "" when it
// is), one a line.
EXPORT(dv_calculate) std::uint32_t dv_calculate(std::int32_t index, std::uint32_t separator) {
    const auto texts = Texts();
    const TPassResult result = CalculateLines(texts, index, static_cast<char16_t>(separator));
    Output.clear();
    for (const std::u16string& line : result.Lines)
        Output += line + u'\n';
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        Output += FieldHint(TMark(mark), texts[mark], static_cast<char16_t>(separator)).Why + u'\n';
    Output.pop_back();
    return Bits(result.Marks);
}

// The entries' hints with `separator`, a line each, a line break in a hint
// written as a tab: the tips of Edit1 .. Edit6 (FieldHint), then the plan
// entries' tips without a reason (PlanEntryTip, in TLimitMark order).
EXPORT(dv_hints) void dv_hints(std::uint32_t separator) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output.clear();
    auto line = [](std::u16string text) {
        std::replace(text.begin(), text.end(), u'\n', u'\t');
        Output += text + u'\n';
    };
    for (int mark = MarkEdit1; mark <= MarkEdit6; ++mark)
        line(FieldHint(TMark(mark), u"", sep).Tip);
    for (int entry = 0; entry < LimitMarkCount; ++entry)
        line(PlanEntryTip(TLimitMark(entry), sep, u""));
    Output.pop_back();
}

// The comparison with the drive plan (PlanColumns), the plan's entries
// read by ReadLimits. Returns the marks of the calculator's entries as
// bits 0..6, and those of the plan's entries (TLimitMark order: target,
// driver voltage, driver current, microstepping, pulses per revolution,
// pulse rate, holding torque, efficiency, thrust, rotor inertia, moving
// mass, margin, screw diameter, screw length) as bits 8..21.
// Output: a first line with each plan entry's reason (TLimitNotes, "" where
// none), tab-separated; a line with each one's remark, the same way; a line
// with why there are no columns ("" when there are); a line with the shown rows' indices (ShownRows), tab-separated;
// then a line per column: the option index, "1"/"0" for selected, fastest
// and served, each quantity row's CellLook as one letter ("w" words, "n" a
// number, "s" a struck number), its name (ColumnName), then the cells of
// all the quantity rows, tab-separated.
EXPORT(dv_plan)
std::uint32_t dv_plan(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    Output.clear();
    for (const auto* said : {&r.Notes.Reasons, &r.Notes.Remarks}) {
        for (const std::u16string& text : *said)
            Output += text + u'\t';
        Output.back() = u'\n';
    }
    Output += r.Note + u'\n';
    const std::vector<TPlanColumn> columns = Columns(r, sep);
    for (const TQuantityRow row : ShownRows(columns))
        Output += FloatToStrGeneral(int(row), u'.') + u'\t';
    Output.back() = u'\n';
    for (const TPlanColumn& c : columns) {
        Output += static_cast<char16_t>(u'0' + c.WiringIndex);
        for (const bool flag : {c.Selected, c.Fastest, c.Served})
            Output += flag ? u"\t1" : u"\t0";
        Output += u'\t';
        for (int row = 0; row < QuantityCount; ++row) {
            const TCellLook look = CellLook(c, TQuantityRow(row));
            Output += look == TCellLook::Words ? u'w' : look == TCellLook::Number ? u'n' : u's';
        }
        Output += u'\t' + ColumnName(c, sep);
        for (const std::u16string& cell : c.Cells)
            Output += u'\t' + cell;
        Output += u'\n';
    }
    Output.pop_back();
    return r.Bits;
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

// The quantity rows: a line each; id, title, unit, hint, "1" for a row of
// words ("0" for numbers) and the heading (QuantityHeading),
// tab-separated.
EXPORT(dv_quantities) void dv_quantities() {
    Output.clear();
    for (int row = 0; row < QuantityCount; ++row) {
        const TQuantity& q = Quantities[row];
        Output += std::u16string(q.Id.begin(), q.Id.end()) + u'\t' + std::u16string(q.Title) + u'\t' +
                  std::u16string(q.Unit) + u'\t' + std::u16string(q.Hint) + (q.Words ? u"\t1\t" : u"\t0\t") +
                  QuantityHeading(TQuantityRow(row)) + u'\n';
    }
    Output.pop_back();
}

// The connections and the controller's choices: a line for each option
// index 0..5 with its short name and lead count, tab-separated; then a
// line of the microstep choices' values and one of their names.
EXPORT(dv_names) void dv_names() {
    Output.clear();
    for (int index = 0; index < 6; ++index)
        Output += ConnectionShortName(index) + u'\t' + LeadCountName(index) + u'\n';
    std::u16string values, names;
    for (const int m : MicrostepChoices()) {
        values += FloatToStrGeneral(m, u'.') + u'\t';
        names += MicrostepName(m) + u'\t';
    }
    values.pop_back();
    names.pop_back();
    Output += values + u'\n' + names;
}

namespace {

// The reading of `chart` near u into Output and Numbers: the rows, a line
// each, then the spoken sentence; the voltage read, then each line's speed
// there. Nothing where there is no reading.
void PutReading(const TSpeedChartData& chart, const TRead& r, double u, char16_t separator) {
    u = KeptReading(u, chart.UMax, chart.Note.empty());
    if (std::isnan(u))
        return;
    const double at = ReadingVoltage(chart, u);
    const TChartReading reading = ChartReading(chart, r.Entries, r.Limits, at, separator);
    for (const std::u16string& row : reading.Rows)
        Output += row + u'\n';
    Output += reading.Spoken;
    Numbers.push_back(at);
    Numbers.insert(Numbers.end(), reading.Speeds.begin(), reading.Speeds.end());
}

TSpeedChartData Chart(const TRead& r, char16_t separator) {
    if (r.Note.empty())
        return SpeedChart(r.Entries, r.Limits, separator);
    TSpeedChartData chart;
    chart.Note = chart.Summary = r.Note;
    return chart;
}

}  // namespace

// The chart (SpeedChart), and its reading near u unless u is NaN or
// beyond the voltage axis. Output,
// a line each: the note ("" when the chart is drawn), the summary, the
// entered voltage's label, the voltage ticks' texts and the speed ticks'
// texts (tab-separated), the guides' texts (target, controller, driver's
// voltage; "" where none), the lines' names; then the reading as
// dv_chart_reading gives it.
// Numbers: EnteredU, UMax, SpeedMax, KeyStep; the voltage ticks' count and
// values; the speed ticks' count and values; the target's, the
// controller's and the driver's values (NaN where none); the lines' count,
// and for each its option index, From, its points' count and U, V, VR and
// WorkingSpeed of each point; then the reading's numbers.
EXPORT(dv_chart)
void dv_chart(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
              double u) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    const TSpeedChartData chart = Chart(r, sep);
    Output = chart.Note + u'\n' + chart.Summary + u'\n' + chart.EnteredLabel + u'\n';
    Join(chart.VoltageTicks);
    Join(chart.SpeedTicks);
    for (const auto* guide : {&chart.Target, &chart.Controller, &chart.DriverVoltage})
        Output += (*guide ? (*guide)->Label : u"") + u'\t';
    Output.back() = u'\n';
    for (const TChartLine& line : chart.Lines)
        Output += line.Name + u'\t';
    if (!chart.Lines.empty())
        Output.pop_back();
    Output += u'\n';
    Numbers = {chart.EnteredU, chart.UMax, chart.SpeedMax, chart.KeyStep};
    for (const auto* ticks : {&chart.VoltageTicks, &chart.SpeedTicks}) {
        Numbers.push_back(double(ticks->size()));
        for (const TChartTick& tick : *ticks)
            Numbers.push_back(tick.Value);
    }
    for (const auto* guide : {&chart.Target, &chart.Controller, &chart.DriverVoltage})
        Numbers.push_back(*guide ? (*guide)->Value : None);
    Numbers.push_back(double(chart.Lines.size()));
    for (const TChartLine& line : chart.Lines) {
        Numbers.insert(Numbers.end(), {double(line.WiringIndex), line.From, double(line.Points.size())});
        for (const TSpeedPoint& p : line.Points)
            Numbers.insert(Numbers.end(), {p.U, p.V, p.VR, p.WorkingSpeed});
    }
    if (chart.UMax >= u)  // a reading beyond a shorter axis goes, as on the desktop
        PutReading(chart, r, u, sep);
}

// The chart's reading near supply voltage u (ChartReading at
// ReadingVoltage). Output: the rows, a line each, then the spoken
// sentence; "" where the chart is not drawn. Numbers: the voltage read,
// then each line's speed there.
EXPORT(dv_chart_reading)
void dv_chart_reading(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                      double u) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    Output.clear();
    Numbers.clear();
    PutReading(Chart(r, sep), r, u, sep);
}

// The torque view (TorqueChart), and its reading near rpm unless rpm is NaN.
// Output, a line each: the note ("" when drawn), the summary, the speed
// ticks', the axis ticks' and the torque ticks' texts (tab-separated), the
// guides' texts (target, needed; "" where none), the curves' names
// (tab-separated); then the reading: its rows, a line each, and the spoken
// sentence.
// Numbers: RpmMax, TorqueMax, KeyStep; for each of the three tick lists its
// count and values; the target's and the needed torque's values (NaN where
// none); the curves' count, and for each its option index, its points'
// count and rpm, Low and High torque of each point; then the reading's
// rpm and each curve's Low and High torque there.
EXPORT(dv_torque_chart)
void dv_torque_chart(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps,
                     double rpm) {
    const char16_t sep = static_cast<char16_t>(separator);
    const TRead r = ReadAll(index, sep, targetInRpm, microsteps);
    TTorqueChartData chart;
    if (r.Note.empty())
        chart = TorqueChart(r.Entries, r.Limits, sep);
    else
        chart.Note = chart.Summary = r.Note;
    Output = chart.Note + u'\n' + chart.Summary + u'\n';
    Join(chart.RpmTicks);
    Join(chart.AxisTicks);
    Join(chart.TorqueTicks);
    Output += (chart.Target ? chart.Target->Label : u"") + u'\t' + (chart.Needed ? chart.Needed->Label : u"") + u'\n';
    for (const TTorqueCurve& curve : chart.Curves)
        Output += curve.Name + u'\t';
    if (!chart.Curves.empty())
        Output.pop_back();
    Output += u'\n';
    Numbers = {chart.RpmMax, chart.TorqueMax, chart.KeyStep};
    for (const auto* ticks : {&chart.RpmTicks, &chart.AxisTicks, &chart.TorqueTicks}) {
        Numbers.push_back(double(ticks->size()));
        for (const TChartTick& tick : *ticks)
            Numbers.push_back(tick.Value);
    }
    Numbers.push_back(chart.Target ? chart.Target->Value : None);
    Numbers.push_back(chart.Needed ? chart.Needed->Value : None);
    Numbers.push_back(double(chart.Curves.size()));
    for (const TTorqueCurve& curve : chart.Curves) {
        Numbers.insert(Numbers.end(), {double(curve.WiringIndex), double(curve.Rpm.size())});
        for (std::size_t k = 0; k < curve.Rpm.size(); ++k)
            Numbers.insert(Numbers.end(), {curve.Rpm[k], curve.Bands[k].Low, curve.Bands[k].High});
    }
    rpm = KeptReading(rpm, chart.RpmMax, chart.Note.empty());
    if (std::isnan(rpm))
        return;
    const double at = ReadingSpeed(chart, rpm);
    const TTorqueReading reading = TorqueReading(chart, r.Entries, r.Limits, at, sep);
    for (const std::u16string& row : reading.Rows)
        Output += row + u'\n';
    Output += reading.Spoken;
    Numbers.push_back(at);
    for (const TTorqueBand& band : reading.Bands)
        Numbers.insert(Numbers.end(), {band.Low, band.High});
}

// The texts of a share link: each input text, a line each, as
// LinkNumberText writes it (to_link != 0) or as FieldTextFromLink reads
// it back into a field.
EXPORT(dv_link_texts) void dv_link_texts(std::uint32_t separator, std::int32_t toLink) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output.clear();
    for (const std::u16string& text : AllTexts())
        Output += (toLink ? LinkNumberText(text, sep) : FieldTextFromLink(text, sep)) + u'\n';
    Output.pop_back();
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
