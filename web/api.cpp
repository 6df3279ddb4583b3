// The calculator's core for the web page, as a WebAssembly reactor. The
// page writes the six field texts into the input buffer, calls one of the
// functions below with the option index and the decimal separator, and
// reads the answer from the output buffer (UTF-16) or the number buffer.
// Everything it shows comes from here: the page computes no speed and
// writes no number itself.
#include "calc/connections.h"
#include "calc/number_text.h"
#include "calc/recalculation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#ifdef __wasm__
#define EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else  // the native build, which the tests hold the module against
#define EXPORT(name) extern "C"
#endif

namespace {

std::u16string Input;
std::array<std::uint32_t, 6> Lengths{};
std::u16string Output;
std::vector<double> Numbers;

// The six texts as the page left them; a length past the buffer's end is
// cut at the end, so that nothing is read outside it.
std::array<std::u16string, 6> Texts() {
    std::array<std::u16string, 6> texts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t length = std::min<std::size_t>(Lengths[i], Input.size() - at);
        texts[i] = Input.substr(at, length);
        at += length;
    }
    return texts;
}

std::uint32_t Bits(const std::array<bool, 7>& marks) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        bits |= std::uint32_t{marks[i]} << i;
    return bits;
}

TMotorParameters Entries(int index, char16_t separator, std::uint32_t& marks) {
    std::array<bool, 7> flags;
    const TMotorParameters entries = ReadEntries(Texts(), index, separator, flags);
    marks = Bits(flags);
    return entries;
}

const char16_t* Limit(const TDriveEstimate& e) { return InductiveLimitBinds(e.V, e.VR) ? u"V" : u"VR"; }

}  // namespace

// Room for `units` UTF-16 code units of field texts, Edit1 .. Edit6 one
// after another; the page writes there, then their lengths.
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

// Every connection for the lead count of the selected one. Returns the
// marks as dv_calculate does; with any mark set there are no rows.
// Output: a line a row, tab-separated: the option index, L and R (general
// form), current RMS and peak, V, VR, the working speed (fixed form), the
// binding limit "V" or "VR", the axis speed, the minimum supply voltage
// (fixed form) and "1" for the fastest, else "0".
// Numbers: the entered U, then for each row its minimum supply voltage.
EXPORT(dv_compare) std::uint32_t dv_compare(std::int32_t index, std::uint32_t separator) {
    const char16_t sep = static_cast<char16_t>(separator);
    std::uint32_t marks = 0;
    const TMotorParameters entries = Entries(index, sep, marks);
    Output.clear();
    Numbers.assign(1, entries.U);
    if (marks)
        return marks;
    for (const TConnectionEstimate& c : CompareConnections(entries)) {
        const TDriveEstimate& e = c.Estimate;
        for (const std::u16string& cell :
             {std::u16string(1, static_cast<char16_t>(u'0' + c.WiringIndex)), FloatToStrGeneral(e.Inductance, sep),
              FloatToStrGeneral(e.Resistance, sep), FloatToStrFixed(e.CurrentRms, sep),
              FloatToStrFixed(e.CurrentPeak, sep), FloatToStrFixed(e.V, sep), FloatToStrFixed(e.VR, sep),
              FloatToStrFixed(e.WorkingSpeed, sep), std::u16string(Limit(e)), FloatToStrFixed(e.LinearSpeed, sep),
              FloatToStrFixed(c.MinimumVoltage, sep), std::u16string(c.Fastest ? u"1" : u"0")})
            Output += cell + u'\t';
        Output.back() = u'\n';
        Numbers.push_back(c.MinimumVoltage.ToDouble());
    }
    if (!Output.empty())
        Output.pop_back();
    return marks;
}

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

// The working speed of connection `wiring` at supply voltage u, the other
// entries as read. Output: the speed (fixed form), a tab, the binding
// limit. Numbers: the speed.
EXPORT(dv_speed_at) void dv_speed_at(std::int32_t wiring, std::uint32_t separator, double u) {
    const char16_t sep = static_cast<char16_t>(separator);
    std::uint32_t marks = 0;
    TMotorParameters entries = Entries(wiring, sep, marks);
    entries.U = u;
    const TDriveEstimate e = EstimateDrive(entries);
    Output = FloatToStrFixed(e.WorkingSpeed, sep) + u'\t' + Limit(e);
    Numbers.assign(1, e.WorkingSpeed);
}

// A number in the general form (fixed = 0) or the fixed form, as the
// result lines write it.
EXPORT(dv_format) void dv_format(double value, std::uint32_t separator, std::int32_t fixed) {
    const char16_t sep = static_cast<char16_t>(separator);
    Output = fixed ? FloatToStrFixed(value, sep) : FloatToStrGeneral(value, sep);
}
