#include "calc/recalculation.h"

#include "calc/number_text.h"

namespace {

enum { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, RadioGroup1 };

}  // namespace

TMotorParameters ReadEntries(const std::array<std::u16string, 6>& texts, int index,
                             char16_t separator, std::array<bool, 7>& marks) {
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
    p.U = read(Edit1, 0);
    // Millihenry to henry (the fallback 0 stays 0).
    p.L = (TExtended(read(Edit2, 0)) / 1000).ToDouble();
    p.R = read(Edit3, 0);
    p.I = read(Edit5, 0);
    p.StepAngle = read(Edit4, 1.8);
    p.Shifting = read(Edit6, 0);
    p.WiringIndex = index;

    TWiringFactors unused;
    if (!WiringFactorsFor(index, unused))
        marks[RadioGroup1] = true;
    return p;
}

TPassResult CalculateLines(const std::array<std::u16string, 6>& texts, int index,
                           char16_t separator) {
    TPassResult result{};
    const TMotorParameters p = ReadEntries(texts, index, separator, result.Marks);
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
