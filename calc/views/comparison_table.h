#pragma once

// The comparison of the connections as texts, the same for the desktop
// window and the web page: a row per quantity, a column per connection,
// every number written by the number texts with the separator in force.

#include "calc/plan/drive_plan.h"
#include "calc/plan/plan_entries.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows, top to bottom.
enum TQuantityRow {
    QInductance, QResistance, QCurrentRms, QCurrentPeak, QInductiveLimit, QResistiveLimit, QWorkingSpeed,
    QLimit, QAxisSpeed, QVoltageForTarget, QVoltageForFullCurrent, QPulseRate, QPulseRateAtTarget, QMinimumVoltage,
    QTorqueAtSpeed, QTorqueAtTarget, QThrustAtTarget, QSpeedForThrust, QAcceleration, QStepsPerMm, QMicronsPerStep,
    QDriver, QMarks, QuantityCount
};

struct TQuantity {
    std::string_view Id;        // "working-speed": names the row for the web page
    std::u16string_view Title;  // "Рабочая скорость"
    std::u16string_view Unit;   // "об/мин"; empty for none
    std::u16string_view Hint;   // what it means, for a tooltip
    bool Words = false;         // its cells are words, not numbers
};
extern const std::array<TQuantity, QuantityCount> Quantities;

// "Рабочая скорость, об/мин"; "Что ограничивает".
std::u16string QuantityHeading(TQuantityRow row);

// A limit in words: "предел по индуктивности", "предел по сопротивлению",
// "контроллер".
std::u16string_view LimitName(TSpeedLimit limit);

// Why the comparison shows no numbers for these entries, naming the entry;
// "" when it can show them. A zero inductance, current or step angle makes
// every speed 0; a negative entry has no meaning for a motor.
//   the defaults with L 0 ->
//     "Скорость равна 0 при любом напряжении: индуктивность (пункт 2) равна 0."
//   I -3 -> "Сравнение не строится: рабочий ток (пункт 4) меньше 0."
//   U 0 -> "" (the motor does not turn, and the columns say so)
std::u16string ComparisonBlocker(const TMotorParameters& entries);

struct TPlanColumn {
    int WiringIndex = 0;
    bool Selected = false;  // the connection of the calculator
    bool Fastest = false;
    bool Served = true;     // the drive can give what it needs
    std::optional<double> ReducedPeak;  // A: the connection once more at the driver's current
    // "—" where nothing applies; "" in the rows of the load and of the
    // steps per mm while their entries are not given (ShownRows).
    std::array<std::u16string, QuantityCount> Cells;
    // The cells' numbers for the chart's and a reader's use: the torque
    // band at the working speed, N·m, where there is one.
    std::optional<TTorqueBand> TorqueAtSpeed;
};

// The column's name: ConnectionShortName, and for a reduced current
// " при 4,20 A (пик)"; with `full` (the spreadsheet's rows), the option
// text and ", ток снижен до 4,20 A (пик)".
std::u16string ColumnName(const TPlanColumn& column, char16_t separator, bool full = false);

// How a cell is drawn, the same in both editions: as words (left-aligned,
// wrapping) or as a number (right-aligned), and struck through where its
// column is refused and the cell is a number. Words are the cells with
// letters in a row of words; a number there stays a number.
//   (QLimit, "предел по индуктивности") -> Words;  (QSpeedForThrust, "1422,22") -> Number
//   (QWorkingSpeed, "не вращается (ниже 2,52 В)") -> Number;  a refused column's "314,81" -> StruckNumber
enum class TCellLook { Words, Number, StruckNumber };
TCellLook CellLook(const TPlanColumn& column, TQuantityRow row);

// A struck number that is a range (BandText's "0,29–0,64") as its two
// numbers, for both editions to draw the dash between them clear of the
// line; none for any other cell.
//   a refused column's "0,29–0,64" -> {"0,29", "0,64"};  its "314,81" -> none;
//   a served column's "0,29–0,64" -> none
std::optional<std::array<std::u16string, 2>> StruckRangeParts(const TPlanColumn& column, TQuantityRow row);

// The rows the comparison shows, top to bottom: every row but those of the
// load and the steps per mm whose cells are all "" (no holding torque; no
// travel or microstepping; the supply for the full current without a
// load).
std::vector<TQuantityRow> ShownRows(const std::vector<TPlanColumn>& columns);

// A torque band as a cell: "0,63–0,94" (Low to High), or the one
// number where both read alike.
std::u16string BandText(const TTorqueBand& band, char16_t separator);

// PlanConnections(entries, limits) as texts, a column per row; no columns where
// ComparisonBlocker names a cause. Numbers are in the fixed form, but L
// and R in the general form, as in the calculator's lines; pulse rates in
// kHz. A speed that is not above 0 reads "не вращается (ниже 2,52 В)",
// with the connection's minimum supply voltage, and with a load, where the
// torque model decides whether it turns, "нет полного тока (ниже 2,52 В)";
// an axis speed with no travel per revolution "—". The travel per
// microstep keeps two significant digits: "0,0049" at 1/256 on 0,5 mm with
// 0,9°. With the defaults, index 4 and no limits:
//   columns 3, 4, 5; working speeds "436,54", "109,13", "436,54";
//   limits "предел по индуктивности" each; marks "самое быстрое",
//   "выбрано", "самое быстрое"; targets, pulse rates and the verdict "—".
std::vector<TPlanColumn> PlanColumns(const TMotorParameters& entries, const TDriveLimits& limits,
                                     char16_t separator);

// The columns as tab-separated text for a spreadsheet: a line of headings
// ("Подключение", then QuantityHeading of each shown row), then a line per
// connection, named by ColumnName(full), with `separator` in its numbers.
std::u16string PlanTsv(const std::vector<TPlanColumn>& columns, char16_t separator);

// The comparison as aligned plain text for a forum post: `setup` (the
// calculator's entries, a blank line and its five result lines), a blank
// line, PlanLine(texts, notes) and a blank line if there is a plan, then the table
// with a row per quantity and a column per connection, headed by the lead
// count; or, with no columns, `note`. While the calculator's entries are
// not all read (entriesRead false), its five lines are UnreadResultLines:
// "—", not the fallback's "0,00".
// The plan line is PlanLine(texts, notes): entries only as they were read.
std::u16string PlanPlainText(std::u16string_view setup, bool entriesRead, const TLimitTexts& texts,
                             const TLimitNotes& notes, const std::vector<TPlanColumn>& columns,
                             std::u16string_view note, char16_t separator);

// Tab-separated lines as aligned plain text, for a forum post: the first
// cell of a line left-aligned, the others right-aligned, two blanks
// between columns, no blanks at the ends of lines. Widths count UTF-16
// units. "a\t1\nlonger\t22\n" -> "a        1\nlonger  22\n".
std::u16string AlignColumns(std::u16string_view tsv);
