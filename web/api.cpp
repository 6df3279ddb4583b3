// The calculator's core for the web page, as a WebAssembly reactor. The
// page writes its texts into the input buffer (the six fields, the drive
// plan's entries, the option texts), calls one of the functions below with
// the option index and the decimal separator, and reads the answer from
// the output buffer (UTF-16) or the number buffer.
// Everything it shows comes from here: the page computes no speed and
// writes no number itself.
#include "calc/comparison_table.h"
#include "calc/number_text.h"
#include "calc/recalculation.h"

#include <algorithm>
#include <array>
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
// target, driver voltage, driver current and pulse rate (kHz); the six
// option texts.
enum { FieldTexts = 0, LimitTexts = 6, OptionTexts = 10, TextCount = 16 };
std::u16string Input;
std::array<std::uint32_t, TextCount> Lengths{};
std::u16string Output;
std::vector<double> Numbers;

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
    return {all[LimitTexts], targetInRpm, all[LimitTexts + 1], all[LimitTexts + 2], microsteps, all[LimitTexts + 3]};
}

std::uint32_t Bits(const std::array<bool, MarkCount>& marks) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        bits |= std::uint32_t{marks[i]} << i;
    return bits;
}

TMotorParameters Entries(int index, char16_t separator, std::uint32_t& marks) {
    std::array<bool, MarkCount> flags;
    const TMotorParameters entries = ReadEntries(Texts(), index, separator, flags);
    marks = Bits(flags);
    return entries;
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

// One recalculation pass. Returns the marks as bits 0..6 (Edit1 .. Edit6,
// the option group). Output: the five result lines, then for each of
// Edit1 .. Edit6 why its text is not read ("" when it is), one a line.
EXPORT(dv_calculate) std::uint32_t dv_calculate(std::int32_t index, std::uint32_t separator) {
    const auto texts = Texts();
    const TPassResult result = CalculateLines(texts, index, static_cast<char16_t>(separator));
    Output.clear();
    for (const std::u16string& line : result.Lines)
        Output += line + u'\n';
    for (const std::u16string& text : texts)
        Output += TextFaultReason(text, static_cast<char16_t>(separator)) + u'\n';
    Output.pop_back();
    return Bits(result.Marks);
}

// The comparison with the drive plan (PlanColumns), the plan's entries
// read like fields. Returns the marks of the calculator's entries as bits
// 0..6, and those of the target, the driver's voltage and current and the
// pulse rate as bits 8..11; with any of bits 0..6 set there are no columns.
// Output: a first line with why each of the four plan entries is not read
// ("" where it is), tab-separated; a line with what to say while the
// calculator's entries cannot be read (UnreadEntriesNote, "" when they
// can); then a line per connection:
// the option index, "1"/"0" for selected, fastest and served, then the
// cells of the quantity rows, tab-separated.
// Numbers: the entered U, the target in rpm, the driver's maximum voltage,
// the speed the controller allows (NaN where not applied), then the
// minimum supply voltage of each connection.
EXPORT(dv_plan)
std::uint32_t dv_plan(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    std::uint32_t marks = 0;
    const TMotorParameters entries = Entries(index, sep, marks);
    const TLimitTexts texts = Limits(targetInRpm != 0, microsteps);
    std::array<bool, LimitMarkCount> limitMarks;
    const TDriveLimits limits = ReadLimits(texts, entries.Shifting, sep, limitMarks);
    for (std::size_t i = 0; i < limitMarks.size(); ++i)
        marks |= std::uint32_t{limitMarks[i]} << (8 + i);

    Output.clear();
    for (const std::u16string* text : {&texts.Target, &texts.DriverVoltage, &texts.DriverCurrent, &texts.PulseRateKHz})
        Output += TextFaultReason(*text, sep) + u'\t';
    Output.back() = u'\n';
    std::array<bool, MarkCount> flags;
    for (int mark = 0; mark < MarkCount; ++mark)
        flags[mark] = marks >> mark & 1;
    Output += UnreadEntriesNote(flags, sep) + u'\n';
    constexpr double None = std::numeric_limits<double>::quiet_NaN();
    std::optional<double> controller;
    if (limits.Microsteps && limits.MaxPulseRate)
        controller = SpeedAtPulseRate(*limits.MaxPulseRate, entries.StepAngle, *limits.Microsteps);
    Numbers = {entries.U, limits.TargetRpm.value_or(None), limits.DriverMaxVoltage.value_or(None),
               controller.value_or(None)};
    for (const TPlanColumn& c : marks & 0x7F ? std::vector<TPlanColumn>{} : PlanColumns(entries, limits, sep)) {
        Output += static_cast<char16_t>(u'0' + c.WiringIndex);
        for (const bool flag : {c.Selected, c.Fastest, c.Served})
            Output += flag ? u"\t1" : u"\t0";
        for (const std::u16string& cell : c.Cells)
            Output += u'\t' + cell;
        Output += u'\n';
        TMotorParameters p = entries;
        p.WiringIndex = c.WiringIndex;
        Numbers.push_back(MinimumSupplyVoltage(p).ToDouble());
    }
    if (Output.back() == u'\n')
        Output.pop_back();
    return marks;
}

// The comparison for a spreadsheet (PlanTsv), the connections named by the
// six option texts.
EXPORT(dv_plan_tsv)
void dv_plan_tsv(std::int32_t index, std::uint32_t separator, std::int32_t targetInRpm, std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    std::uint32_t marks = 0;
    const TMotorParameters entries = Entries(index, sep, marks);
    std::array<bool, LimitMarkCount> limitMarks;
    const TDriveLimits limits = ReadLimits(Limits(targetInRpm != 0, microsteps), entries.Shifting, sep, limitMarks);
    const auto all = AllTexts();
    const std::vector<std::u16string> names(all.begin() + OptionTexts, all.end());
    Output = PlanTsv(marks & 0x7F ? std::vector<TPlanColumn>{} : PlanColumns(entries, limits, sep), names);
}

// The quantity rows: a line each, title, unit and hint tab-separated.
EXPORT(dv_quantities) void dv_quantities() {
    Output.clear();
    for (const TQuantity& q : Quantities)
        Output += std::u16string(q.Title) + u'\t' + std::u16string(q.Unit) + u'\t' + std::u16string(q.Hint) + u'\n';
    Output.pop_back();
}

// The chart's reading of connection `wiring` at supply voltage u, with the
// plan applied (SpeedReading).
EXPORT(dv_speed_reading)
void dv_speed_reading(std::int32_t wiring, std::uint32_t separator, double u, std::int32_t targetInRpm,
                      std::int32_t microsteps) {
    const char16_t sep = static_cast<char16_t>(separator);
    std::uint32_t marks = 0;
    const TMotorParameters entries = Entries(wiring, sep, marks);
    std::array<bool, LimitMarkCount> limitMarks;
    const TDriveLimits limits = ReadLimits(Limits(targetInRpm != 0, microsteps), entries.Shifting, sep, limitMarks);
    Output = SpeedReading(entries, limits, u, sep);
}

// Why every speed is 0 (ZeroSpeedCause), "" when it is not.
EXPORT(dv_zero_cause) void dv_zero_cause(std::int32_t index, std::uint32_t separator) {
    std::uint32_t marks = 0;
    Output = ZeroSpeedCause(Entries(index, static_cast<char16_t>(separator), marks));
}

// The first text, tab-separated lines, as aligned plain text (AlignColumns).
EXPORT(dv_align) void dv_align() { Output = AlignColumns(AllTexts()[0]); }

// SpeedOverVoltage for connection `wiring` at the entries read as a pass
// reads them. Returns the number of points; Numbers: U, V, VR, working
// speed for each.
EXPORT(dv_speed_points)
std::uint32_t dv_speed_points(std::int32_t wiring, std::uint32_t separator, double uMax, std::int32_t intervals) {
    std::uint32_t marks = 0;
    TMotorParameters entries = Entries(wiring, static_cast<char16_t>(separator), marks);
    Numbers.clear();
    for (const TSpeedPoint& p : SpeedOverVoltage(entries, uMax, intervals))
        Numbers.insert(Numbers.end(), {p.U, p.V, p.VR, p.WorkingSpeed});
    return static_cast<std::uint32_t>(Numbers.size() / 4);
}

// A number in the general form (fixed = 0) or the fixed form, as the
// result lines write it.
EXPORT(dv_format) void dv_format(double value, std::uint32_t separator, std::int32_t fixed) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output = fixed ? FloatToStrFixed(value, sep) : FloatToStrGeneral(value, sep);
}
