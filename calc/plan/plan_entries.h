#pragma once

// The drive plan's entries as the comparison reads them, the same for the
// desktop window and the web page: each read like a calculator field, with
// why it is marked or not applied; the microstepping a controller offers;
// the plan as a line of text; and numbers in a share link.

#include "calc/plan/drive_plan.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The entries as typed. Texts of blanks only are not applied. The target
// is in mm/min (turned into rpm with the travel per revolution) or in rpm;
// the pulse rate in kHz. Microsteps is a choice of MicrostepChoices (0 for
// none); a number of pulses per revolution, where given, sets the
// microstepping instead.
struct TLimitTexts {
    std::u16string Target;
    bool TargetInRpm = false;
    std::u16string DriverVoltage;
    std::u16string DriverCurrent;
    int Microsteps = 0;
    std::u16string PulseRateKHz;
    std::u16string PulsesPerRevolution;
    // The load: the holding torque (N·m, for the calculator's connection
    // at its current, both phases on), the screw's efficiency (%), the
    // thrust the axis needs (N), the rotor's inertia (g·cm²), the moving
    // mass (kg), the torque margin (%; empty is DefaultMargin) and the
    // screw's diameter and length (mm, a steel screw's inertia). Both
    // editions start the efficiency and the margin with DefaultEfficiency
    // and DefaultMargin.
    std::u16string HoldingTorque{};
    std::u16string Efficiency = std::u16string(DefaultEfficiency);
    std::u16string Thrust{};
    std::u16string RotorInertia{};
    std::u16string MovingMass{};
    std::u16string Margin = std::u16string(DefaultMargin);
    std::u16string ScrewDiameter{};
    std::u16string ScrewLength{};
    // The current the holding torque is given at (A RMS, as field 4;
    // empty: field 4's), and the driver's current as RMS instead of peak.
    std::u16string HoldingCurrent{};
    bool DriverCurrentRms = false;
    // The maker's curve: the sheet's supply (V) and current (A, RMS or
    // peak as the sheet says), its stepping mode (a MicrostepChoices
    // choice, or pulses per revolution, which set it instead), the units
    // of its speed (TCurveSpeedUnit) and torque (TCurveTorqueUnit), and
    // its points, one pair of speed and pull-out torque a line.
    std::u16string CurveSupply{};
    std::u16string CurveCurrent{};
    bool CurveCurrentRms = false;
    int CurveMicrosteps = 0;
    std::u16string CurvePulses{};
    int CurveSpeedUnit = 0;
    int CurveTorqueUnit = 0;
    std::u16string CurvePoints{};
    std::u16string WantedAcceleration{};  // mm/s² at the target; needs the rotor's inertia
    friend bool operator==(const TLimitTexts&, const TLimitTexts&) = default;
    static constexpr std::u16string_view DefaultEfficiency = u"90";  // a ball screw
    static constexpr std::u16string_view DefaultMargin = u"50";
};

enum TLimitMark {
    MTarget, MDriverVoltage, MDriverCurrent, MMicrosteps, MPulsesPerRevolution, MPulseRate,
    MHoldingTorque, MEfficiency, MThrust, MRotorInertia, MMovingMass, MMargin, MScrewDiameter, MScrewLength,
    MHoldingCurrent, MCurveSupply, MCurveCurrent, MCurvePulses, MCurvePoints, MWantedAcceleration,
    LimitMarkCount
};

// The units a maker's sheet prints its curve in. Speed: motor rpm, step
// pulses per second at the sheet's stepping mode, or full steps per
// second; torque: N·m, N·cm, kgf·cm or ozf·in.
enum class TCurveSpeedUnit { Rpm, PulsesPerSecond, FullStepsPerSecond };
enum class TCurveTorqueUnit { NewtonMetre, NewtonCentimetre, KgfCentimetre, OunceInch };
// Their names, by place: "об/мин", "имп/с", "полных шагов/с"; "Н·м",
// "Н·см", "кгс·см", "oz·in".
std::span<const std::u16string_view> CurveSpeedUnitNames();
std::span<const std::u16string_view> CurveTorqueUnitNames();

// The last fit of a maker's curve, kept by a window or the page: ReadLimits
// fits again only when the curve's conditions, its points or the motor's
// constants differ from the last ones, so that a keystroke in any other
// entry runs no fit.
class TCurveFitCache {
public:
    std::optional<double> Fit(const TTorqueSetup& conditions, const std::vector<TTorquePoint>& points);
    int Fits() const { return Fits_; }  // how many fits it ran

private:
    bool Valid_ = false;
    TTorqueSetup Conditions_;
    std::vector<TTorquePoint> Points_;
    std::optional<double> Fitted_;
    int Fits_ = 0;
};

// Per entry: Marks set where the text cannot be read or is out of range
// (shown red); Reasons says why, and also why an entry that is fine is
// not applied; "" where the entry is applied or empty. Remarks says what
// an entry read gives, for its hint: "Пустое поле: запас 50 %." for an
// empty margin, "Инерция винта: 757,60 г·см²." for the screw.
struct TLimitNotes {
    std::array<bool, LimitMarkCount> Marks{};
    std::array<std::u16string, LimitMarkCount> Reasons;
    std::array<std::u16string, LimitMarkCount> Remarks;
};

// The plausible range of each load entry, as a builder would type it;
// beyond it the entry is marked. The hints state them.
struct TEntryRange {
    double Least = 0;        // the smallest value taken
    bool LeastTaken = false;  // Least itself is taken (0 for the thrust and the margin)
    double Most = 0;         // the largest value taken
};
TEntryRange PlausibleRange(TLimitMark entry);

// A steel screw's inertia (7.85 g/cm³): J = pi rho L d^4 / 32, kg·m², from
// its diameter and length in mm.   16, 1500 -> 7.5760...e-5 (757,60 g·cm²)
double ScrewInertia(double diameterMm, double lengthMm);

// Reads the entries against the calculator's entries (the travel per
// revolution and the step angle). With ',':
//   "1.5" -> marked, "Текст не читается как число («.» вместо десятичного разделителя «,»)."
//   "0", "-40" -> marked, "Должно быть больше 0."
//   a load entry beyond PlausibleRange -> marked: thrust "1e20" ->
//     "Не может быть больше 100000."
//   an empty margin -> MarginPercent 50, remark "Пустое поле: запас 50 %."
//   a pulse rate without microstepping -> "Не учитывается: не задан микрошаг."
//   a target in mm/min with travel 0 -> "Не учитывается: перемещение за 1 оборот (пункт 7) равно 0."
//   pulses per revolution "3200" at 1.8° -> Microsteps 16; the choice of
//     microstepping, if any, -> "Не учитывается: задано число импульсов на оборот."
//   "100" pulses per revolution at 1.8° -> marked, "Меньше числа полных шагов на оборот (200)."
//   efficiency "0" or "120" -> marked, "Должно быть больше 0 и не больше 100."
//   margin "0" -> applied (no margin); "-5" -> marked, "Не может быть меньше 0."
//   a thrust with no travel per revolution -> "Не учитывается: перемещение за 1 оборот (пункт 7) равно 0."
//   the screw's diameter and length read -> ScrewInertia, remark on both
//     "Инерция винта: 757,60 г·см²."; one without the other is not applied.
// An entry given but not read or not applied that a verdict needs puts
// the check it leaves unmade into limits.Unchecked: efficiency "0" with a
// thrust -> "усилие не проверено: КПД не прочитан"; driver current "abc"
// -> "ток не проверен: ток драйвера не прочитан". One the acceleration
// needs says so in limits.AccelerationUnread: "масса не прочитана".
// The holding torque's current "2,5" -> HoldingCurrent 2.5 (with the
// holding torque). A driver's current "4,2" as RMS -> DriverMaxCurrentRms
// 4.2, DriverMaxCurrent 4.2 x 1.414213562373.
// The maker's curve, with the holding torque, its supply, current and at
// least 3 points read: ReactanceFactor is the fit, remark on the points
// "κ = 1,93 по кривой производителя: 15 точек, медианная ошибка 4 %."
// A line that is no pair, a speed below 0, a torque of 0 or less or above
// twice the holding torque marks the points with its reason ("Строка 3:
// не пара чисел."); the other points are used. A fit at 0.5 or 4 marks
// them and is not applied; with fewer than 3 points the default stays,
// "Не учитывается: меньше 3 точек, κ = 1,5 по умолчанию."
// `fits`, where given, keeps the last fit (TCurveFitCache).
TDriveLimits ReadLimits(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                        TLimitNotes& notes, TCurveFitCache* fits = nullptr);

// Notes on likely slips of a unit, for the comparison; the calculator's
// own lines stay as they are. With ',':
//   L/R of the calculator's connection outside 0,2–30 ms ->
//     "L/R = 0,012 мс — для шагового мотора необычно: проверьте единицы (мГн)"
//   a rotor below 1 г·см² -> "Ротор 0,5 г·см² — для шагового мотора
//     необычно: проверьте единицы (г·см²)"
//   an efficiency of 1 % or less -> "КПД 0,9 % — может быть, 90 %?"
std::vector<std::u16string> UnitSlipNotes(const TMotorParameters& entries, const TDriveLimits& limits,
                                          char16_t separator);

// The fit of a maker's curve in words, "" without one:
//   "κ = 1,93 по кривой производителя: 15 точек, медианная ошибка 4 %"
std::u16string MakerCurveFitText(const TMakerCurve& curve, char16_t separator);

// The microstepping a controller offers: 0 for none, 1 for full steps,
// then 1/2 to 1/256 as drivers set them.
std::span<const int> MicrostepChoices();
// A choice in words: 0 -> "микрошаг —", 1 -> "полный шаг", 16 -> "микрошаг 1/16".
std::u16string MicrostepName(int microsteps);

// The plan as one line for a forum post, "" when no entry is given (the
// efficiency, the margin and the screw count only with a holding torque):
//   "План: цель 10000 мм/мин; драйвер до 50 В, до 4,2 A (пик); контроллер микрошаг 1/16, до 100 кГц"
//   "План: нагрузка момент удержания 1,89 Н·м, КПД 90 %, усилие 300 Н, ротор 480 г·см², масса 5 кг, запас 50 %"
// Entries appear as typed, trimmed, and only as they were read (notes of
// ReadLimits): a marked one as "усилие не прочитано", one not applied
// with "(не учитывается)", an empty margin as "запас 50 % (пустое поле)".
std::u16string PlanLine(const TLimitTexts& texts, const TLimitNotes& notes);

// Numbers in a share link are written with a full stop whatever the
// separator, so that a link opens alike in every language.
// LinkNumberText: a text that reads with `separator` (TryStrToFloat) with
// its separator as "."; any other text as "~" and the text itself.
//   ("3,5", ',') -> "3.5"    ("24", ',') -> "24"    ("3.5", ',') -> "~3.5"
//   ("", ',') -> ""          ("abc", '.') -> "~abc"
std::u16string LinkNumberText(std::u16string_view text, char16_t separator);
// The field text for a link's value, with `separator`: a number with "."
// (or, as older links have it, with ",") as the decimal separator is
// written with `separator`; "~" and a text gives that text as it was; any
// other text is kept, and the field then marks it.
//   ("3.5", ',') -> "3,5"    ("3,5", '.') -> "3.5"    ("~3.5", ',') -> "3.5"
//   ("24", ',') -> "24"      ("abc", ',') -> "abc"
std::u16string FieldTextFromLink(std::u16string_view value, char16_t separator);
