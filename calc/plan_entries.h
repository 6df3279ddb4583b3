#pragma once

// The drive plan's entries as the comparison reads them, the same for the
// desktop window and the web page: each read like a calculator field, with
// why it is marked or not applied; the microstepping a controller offers;
// the plan as a line of text; and numbers in a share link.

#include "calc/drive_plan.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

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
};

enum TLimitMark { MTarget, MDriverVoltage, MDriverCurrent, MMicrosteps, MPulsesPerRevolution, MPulseRate, LimitMarkCount };

// Per entry: Marks set where the text cannot be read or is out of range
// (shown red); Reasons says why, and also why an entry that is fine is
// not applied; "" where the entry is applied or empty.
struct TLimitNotes {
    std::array<bool, LimitMarkCount> Marks{};
    std::array<std::u16string, LimitMarkCount> Reasons;
};

// Reads the entries against the calculator's entries (the travel per
// revolution and the step angle). With ',':
//   "1.5" -> marked, "Текст не читается как число («.» вместо десятичного разделителя «,»)."
//   "0", "-40" -> marked, "Должно быть больше 0."
//   a pulse rate without microstepping -> "Не учитывается: не задан микрошаг."
//   a target in mm/min with travel 0 -> "Не учитывается: перемещение за 1 оборот (пункт 7) равно 0."
//   pulses per revolution "3200" at 1.8° -> Microsteps 16; the choice of
//     microstepping, if any, -> "Не учитывается: задано число импульсов на оборот."
//   "100" pulses per revolution at 1.8° -> marked, "Меньше числа полных шагов на оборот (200)."
TDriveLimits ReadLimits(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                        TLimitNotes& notes);

// The microstepping a controller offers: 0 for none, 1 for full steps,
// then 1/2 to 1/256 as drivers set them.
std::span<const int> MicrostepChoices();
// A choice in words: 0 -> "микрошаг —", 1 -> "полный шаг", 16 -> "микрошаг 1/16".
std::u16string MicrostepName(int microsteps);

// The plan as one line for a forum post, "" when no entry is given:
//   "План: цель 10000 мм/мин; драйвер до 50 В, до 4,2 A (пик); контроллер микрошаг 1/16, до 100 кГц"
// Entries appear as typed, trimmed.
std::u16string PlanLine(const TLimitTexts& texts);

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
