#include "calc/recalculation.h"

#include "calc/number_text.h"

#include <algorithm>
#include <vector>

TMotorParameters ReadEntries(const std::array<std::u16string, 6>& texts, int index,
                             char16_t separator, std::array<bool, MarkCount>& marks) {
    marks = {};
    // Each field on its own: an unreadable one is marked and falls back.
    auto read = [&](int field, double fallback) {
        double value = 0;
        if (TryStrToFloat(texts[field], separator, value))
            return value;
        marks[field] = true;
        return fallback;
    };

    TMotorParameters p;
    p.U = read(MarkEdit1, 0);
    // Millihenry to henry (the fallback 0 stays 0).
    p.L = (TExtended(read(MarkEdit2, 0)) / 1000).ToDouble();
    p.R = read(MarkEdit3, 0);
    p.I = read(MarkEdit5, 0);
    p.StepAngle = read(MarkEdit4, 1.8);
    p.Shifting = read(MarkEdit6, 0);
    p.WiringIndex = index;

    TWiringFactors unused;
    if (!WiringFactorsFor(index, unused))
        marks[MarkRadioGroup1] = true;
    return p;
}

TPassResult CalculateLines(const std::array<std::u16string, 6>& texts, int index,
                           char16_t separator) {
    TPassResult result{};
    const TMotorParameters p = result.Entries = ReadEntries(texts, index, separator, result.Marks);
    const TDriveEstimate e = EstimateDrive(p);

    result.Lines[0] = u"Итоговая (расчетная) индуктивность: " +
                      FloatToStrGeneral(e.Inductance, separator) + u" мГн";
    result.Lines[1] = u"Итоговое (расчетное) сопротивление: " +
                      FloatToStrGeneral(e.Resistance, separator) + u" Ом";
    result.Lines[2] = u"Ток, задаваемый на драйвере (расчетный): RMS " +
                      FloatToStrFixed(e.CurrentRms, separator) + u" A / Peak " +
                      FloatToStrFixed(e.CurrentPeak, separator) + u" A";
    result.Lines[3] = u"Максимальная рабочая скорость: " +
                      FloatToStrFixed(e.WorkingSpeed, separator) + u" об/мин.";
    result.Lines[4] = u"Скорость линейного перемещения: " +
                      FloatToStrFixed(e.LinearSpeed, separator) + u" мм/мин.";
    return result;
}

std::u16string UnreadEntriesNote(const std::array<bool, MarkCount>& marks, char16_t separator) {
    std::vector<int> items;
    for (int mark = 0; mark < MarkCount; ++mark)
        if (marks[mark])
            items.push_back(ItemOfMark[mark]);
    if (items.empty())
        return {};
    std::sort(items.begin(), items.end());
    std::u16string note = items.size() == 1 ? u"Значения главного окна не читаются (пункт "
                                            : u"Значения главного окна не читаются (пункты ";
    for (std::size_t i = 0; i < items.size(); ++i)
        note += (i ? u", " : u"") + std::u16string(1, static_cast<char16_t>(u'0' + items[i]));
    return note + u"). Десятичный разделитель: «" + separator + u"».";
}
