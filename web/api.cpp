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
