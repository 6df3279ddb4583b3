#pragma once

// What every call of the web edition's interface shares: the buffers, the
// names of a request's members, reading a request, and writing the
// answers' common parts. Only web/api*.cpp include it.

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

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef __wasm__
#define EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else  // the native build, which the tests hold the module against
#define EXPORT(name) extern "C"
#endif

namespace api {

// The request the page wrote, and the answer it reads.
extern std::u16string Input;
extern std::u16string Output;

// The names of a request's and an answer's members.
inline constexpr const char* FieldNames[MarkCount] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "RadioGroup1"};
// The plan's entries, as TLimitMark orders them; the names of their texts too.
inline constexpr const char* LimitNames[LimitMarkCount] = {
    "target", "driverVoltage", "driverCurrent", "microsteps", "pulsesPerRevolution", "pulseRate",
    "holdingTorque", "efficiency", "thrust", "rotorInertia", "movingMass", "margin", "screwDiameter",
    "screwLength", "holdingCurrent", "curveSupply", "curveCurrent", "curvePulses", "curvePoints",
    "wantedAcceleration"};
inline constexpr std::pair<TLimitMark, std::u16string TLimitTexts::*> PlanTexts[] = {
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
inline constexpr std::pair<const char*, bool TLimitTexts::*> PlanFlags[] = {
    {"targetInRpm", &TLimitTexts::TargetInRpm}, {"driverCurrentRms", &TLimitTexts::DriverCurrentRms},
    {"curveCurrentRms", &TLimitTexts::CurveCurrentRms}};
// The plan's choices, with the most each takes (a number beyond is 0).
struct TPlanChoice {
    const char* Name;
    int TLimitTexts::*Member;
    int Most;
};
inline constexpr TPlanChoice PlanChoices[] = {{"microsteps", &TLimitTexts::Microsteps, 1 << 20},
                                              {"curveMicrosteps", &TLimitTexts::CurveMicrosteps, 256},
                                              {"curveSpeedUnit", &TLimitTexts::CurveSpeedUnit, 2},
                                              {"curveTorqueUnit", &TLimitTexts::CurveTorqueUnit, 3}};

// The request as the page left it; {} where it is no JSON.
TJsonValue Request();

// A whole number of a request, 0 where it is none from 0 to `most`, or
// `fallback` where it is missing.
int Whole(const TJsonValue& value, int least, int most, int fallback);

// The request's separator, one character; ',' for any other.
char16_t Separator(const TJsonValue& request);
// The option's index, -1 for none or one out of range.
int Connection(const TJsonValue& request);
// The calculator's texts, Edit1 .. Edit6 in a pass's order.
std::array<std::u16string, 6> Texts(const TJsonValue& request);
// The plan's entries by their names; one left out is empty.
TLimitTexts Limits(const TJsonValue& request);

// The plan as an answer gives it, by the names above.
void PlanMembers(TJson& json, const TLimitTexts& plan);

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
inline void MarksByName(TJson& json, const char* key, const char* const* names, const auto& marks) {
    ByName(json, key, names, marks, [&json](bool mark) { json.Bool(mark); });
}
inline void TextsByName(TJson& json, const char* key, const char* const* names, const auto& texts) {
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

TRead ReadAll(const TJsonValue& request);

std::vector<TPlanColumn> Columns(const TRead& r, char16_t separator);

// Ticks or a guide: { value, label }.
void Tick(TJson& json, const TChartTick& tick);
void Ticks(TJson& json, const char* key, const std::vector<TChartTick>& ticks);
void Guide(TJson& json, const char* key, const std::optional<TChartTick>& guide);

}  // namespace api
