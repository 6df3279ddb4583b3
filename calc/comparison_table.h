#pragma once

// The comparison of the connections as texts, the same for the desktop
// window and the web page: a row per quantity, a column per connection,
// every number written by the number texts with the separator in force.

#include "calc/drive_plan.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The rows, top to bottom.
enum TQuantityRow {
    QInductance, QResistance, QCurrentRms, QCurrentPeak, QInductiveLimit, QResistiveLimit, QWorkingSpeed,
    QLimit, QAxisSpeed, QVoltageForTarget, QPulseRate, QPulseRateAtTarget, QMinimumVoltage, QDriver, QMarks,
    QuantityCount
};

struct TQuantity {
    std::u16string_view Title;  // "Рабочая скорость"
    std::u16string_view Unit;   // "об/мин"; empty for none
    std::u16string_view Hint;   // what it means, for a tooltip
};
extern const std::array<TQuantity, QuantityCount> Quantities;

// "Рабочая скорость, об/мин"; "Что ограничивает".
std::u16string QuantityHeading(TQuantityRow row);

// A limit in words: "предел по индуктивности", "предел по сопротивлению",
// "контроллер".
std::u16string_view LimitName(TSpeedLimit limit);

struct TPlanColumn {
    int WiringIndex = 0;
    bool Selected = false;  // the connection of the calculator
    bool Fastest = false;
    bool Served = true;     // the driver can give what it needs
    std::array<std::u16string, QuantityCount> Cells;  // "—" where nothing applies
};

// PlanConnections(entries, limits) as texts. Numbers are in the fixed
// form, but L and R in the general form, as in the calculator's lines;
// pulse rates in kHz. With the defaults, index 4 and no limits:
//   columns 3, 4, 5; working speeds "436,54", "109,13", "436,54";
//   limits "предел по индуктивности" each; marks "самое быстрое",
//   "выбрано", "самое быстрое"; targets and pulse rates "—".
std::vector<TPlanColumn> PlanColumns(const TMotorParameters& entries, const TDriveLimits& limits,
                                     char16_t separator);

// The columns as tab-separated text for a spreadsheet: a line of headings
// ("Подключение", then QuantityHeading of each row), then a line per
// connection, named by `names[WiringIndex]`.
std::u16string PlanTsv(const std::vector<TPlanColumn>& columns, const std::vector<std::u16string>& names);

// Tab-separated lines as aligned plain text, for a forum post: the first
// cell of a line left-aligned, the others right-aligned, two blanks
// between columns, no blanks at the ends of lines. Widths count UTF-16
// units. "a\t1\nlonger\t22\n" -> "a        1\nlonger  22\n".
std::u16string AlignColumns(std::u16string_view tsv);

// Why every working speed is 0 at any voltage, naming the entry that makes
// it so; "" when none does. The defaults with L 0:
//   "Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0."
std::u16string ZeroSpeedCause(const TMotorParameters& entries);

// The limits as the comparison's entries give them, each read like a field
// (TryStrToFloat with the separator); a text of blanks only is not
// applied, an unreadable one is marked and not applied. The target is in
// mm/min (turned into rpm with the travel per revolution) or in rpm; the
// pulse rate in kHz; microsteps 0 for none.
struct TLimitTexts {
    std::u16string Target;
    bool TargetInRpm = false;
    std::u16string DriverVoltage;
    std::u16string DriverCurrent;
    int Microsteps = 0;
    std::u16string PulseRateKHz;
};
enum TLimitMark { MTarget, MDriverVoltage, MDriverCurrent, MPulseRate, LimitMarkCount };
TDriveLimits ReadLimits(const TLimitTexts& texts, double shifting, char16_t separator,
                        std::array<bool, LimitMarkCount>& marks);

// One connection's speed at supply voltage u, as the chart reads it, with
// the controller's cap: "436,54 об/мин, 2182,70 мм/мин (предел по
// индуктивности)"; "не вращается" where the speed is not above 0.
std::u16string SpeedReading(TMotorParameters entries, const TDriveLimits& limits, double u, char16_t separator);
