#pragma once

// What each entry's hint says, the same for the desktop window and the web
// page: what the value is, its unit, the decimal separator in force and an
// example; while the text is not read, why. The calculator's six fields by
// their marks, the drive plan's entries by theirs.

#include "calc/plan/plan_entries.h"
#include "calc/recalculation.h"

#include <string>
#include <string_view>

struct TFieldHint {
    std::u16string Tip;   // the field's hint, without Why
    std::u16string Unit;  // the unit in words: "вольты (В)", the field's description
    std::u16string Why;   // why the text is not read; "" when it is
};

// The hint of a calculator field (MarkEdit1 .. MarkEdit6) for its text.
// With ',':
//   MarkEdit1, "24" -> Tip "Напряжение питания драйвера, вольты (В).\n"
//                          "Десятичный разделитель: «,». Пример: 24.",
//                      Unit "вольты (В)", Why ""
//   MarkEdit2, "3.5" -> Why "Текст не читается как число («.» вместо
//                      десятичного разделителя «,»). Ожидается число вида «3,5»."
TFieldHint FieldHint(TMark field, std::u16string_view text, char16_t separator);

// What a drive plan's entry is, for its hint: MTarget -> "Скорость, которую
// нужно получить: оси в мм/мин или мотора в об/мин."
std::u16string_view PlanEntryHint(TLimitMark entry);

// The hint of a plan entry with its reason (TLimitNotes), if any: the
// entry's hint, for a typed entry the separator in force and that an empty
// one is not applied, then the reason. With ',' and no reason:
//   MPulseRate -> "Наибольшая частота импульсов шага, которую выдаёт
//   контроллер, кГц.\nДесятичный разделитель: «,». Пустое поле не учитывается."
std::u16string PlanEntryTip(TLimitMark entry, char16_t separator, std::u16string_view reason);
