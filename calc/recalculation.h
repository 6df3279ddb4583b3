#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/speed_model.h"

// The marks of a pass, in their order.
enum TMark { MarkEdit1, MarkEdit2, MarkEdit3, MarkEdit4, MarkEdit5, MarkEdit6, MarkRadioGroup1, MarkCount };

// The window's numbered item for each mark: the current (Edit5) is item 4,
// the step angle (Edit4) item 5, the option group item 6, the travel item 7.
inline constexpr std::array<int, MarkCount> ItemOfMark = {1, 2, 3, 5, 4, 7, 6};

// One recalculation pass: the six field texts and the selected connection
// in, the red marks and the five result lines out. Pure; never fails.
struct TPassResult {
    std::array<bool, MarkCount> Marks;    // Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, RadioGroup1
    std::array<std::u16string, 5> Lines;  // Label10, Label11, Label16, Label9, Label18
    TMotorParameters Entries;             // what the model was given, as ReadEntries reads it
};

// texts are Edit1 .. Edit6: voltage, inductance (mH), resistance, step
// angle, current, travel per revolution. An unreadable text is marked and
// counts as 0 (the step angle as 1.8); an index outside 0..5 marks the
// option group and counts as factors 1, 1, 1.
// With {"24", "3,5", "0,5", "1,8", "3", "5"}, index 0 and ',':
//   no marks;
//   "Итоговая (расчетная) индуктивность: 3,5 мГн"
//   "Итоговое (расчетное) сопротивление: 0,5 Ом"
//   "Ток, задаваемый на драйвере (расчетный): RMS 3,00 A / Peak 4,24 A"
//   "Максимальная рабочая скорость: 436,54 об/мин."
//   "Скорость линейного перемещения: 2182,69 мм/мин."
// The same with "" as the current: Edit5 marked, "RMS 0,00 A / Peak 0,00 A"
// and both speeds "0,00".
TPassResult CalculateLines(const std::array<std::u16string, 6>& texts,  // Edit1 .. Edit6
                           int index, char16_t separator);

// The reading half of a pass: the entries as the model takes them, with
// the same marks and fallbacks as CalculateLines, which calls it. The
// inductance is converted from millihenry to henry.
// With the texts above, index 3 and ',': no marks;
//   U 24, L 0.0035, R 0.5, I 3, StepAngle 1.8, Shifting 5, WiringIndex 3.
// With "1.8" as the step angle: Edit4 marked and StepAngle 1.8.
TMotorParameters ReadEntries(const std::array<std::u16string, 6>& texts,  // Edit1 .. Edit6
                             int index, char16_t separator, std::array<bool, MarkCount>& marks);

// The five result lines with "—" for every number, for what shows the
// calculation outside its window while an entry cannot be read, where the
// window's fallback numbers would look like results:
//   "Итоговая (расчетная) индуктивность: — мГн", ...,
//   "Ток, задаваемый на драйвере (расчетный): RMS — A / Peak — A", ...,
//   "Скорость линейного перемещения: — мм/мин."
std::array<std::u16string, 5> UnreadResultLines();

// The captions beside Edit2, Edit3 and Edit5 (items 2, 3 and 4) for the
// selected connection: the 4-lead motor's (0) name the whole winding and
// end in a blank, as designed; every other one, and none (-1), takes the
// values of one half of a winding.
//   0 -> {"2. Индуктивность обмотки ", "3. Сопротивление обмотки ",
//         "4. Рабочий ток обмотки RMS "}
//   3 -> {"2. Индуктивность одного плеча обмотки", "3. Сопротивление одного
//         плеча обмотки", "4. Рабочий ток для униполярного включения RMS"}
std::array<std::u16string_view, 3> ConnectionCaptions(int wiringIndex);

// What a window that shows the pass's numbers says while entries cannot
// be read, naming their items in order; "" when every one can.
//   Edit2, Edit3 and Edit4 marked, '.' ->
//     "Значения главного окна не читаются (пункты 2, 3, 5). Десятичный разделитель: «.»."
//   Edit4 marked, ',' -> "... (пункт 5). Десятичный разделитель: «,»."
std::u16string UnreadEntriesNote(const std::array<bool, MarkCount>& marks, char16_t separator);

// One line of the setup as text: a caption (trimmed of white space), the
// field's text as typed, and its unit (empty for the connection, whose Text
// is the selected option's name, trimmed).
struct TSetupEntry {
    std::u16string_view Caption, Text, Unit;
};
// The calculator's setup as text to paste, the same in both editions: a
// line "Caption: Text Unit" for each entry in the order of its item (items
// 1-5, the connection, item 7), a blank line, then the five result lines.
//   {"1. Напряжение питания ", "24", "В"}, ... the connection
//   {"6. Схема подключения", " Последовательное включение", ""} ... ->
//   "1. Напряжение питания: 24 В\n...\n6. Схема подключения: Последовательное включение\n7. ...\n\n"
//   followed by the lines, one a line.
std::u16string SetupText(const std::array<TSetupEntry, 6>& entries,  // items 1-5 and 7
                         const TSetupEntry& connection, const std::array<std::u16string, 5>& lines);
