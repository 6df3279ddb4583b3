#include "web/api_request.h"

#include <cmath>

namespace api {

std::u16string Input;
std::u16string Output;

TJsonValue Request() {
    std::optional<TJsonValue> request = ReadJson(Input);
    return request ? std::move(*request) : TJsonValue{};
}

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

}  // namespace api
