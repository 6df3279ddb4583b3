/*
 * Turns the calculator's six field texts into the motor model's entries, runs the model and words
 * the results. CalculateLines is the whole pass: ReadEntries parses and marks, EstimateDrive
 * computes, ResultLines puts the numbers into sentences. UnreadResultLines fills the same
 * sentences with dashes, so both wordings stay in step. The remaining functions word the captions,
 * the note about unreadable items and the setup as text to paste, working from their arguments
 * alone.
 */
#include "calc/recalculation.h"

#include "calc/number/number_text.h"

#include <vector>

TMotorParameters ReadEntries(const std::array<std::u16string, 6>& texts, int index,
                             char16_t separator, std::array<bool, MarkCount>& marks) {
    // The array is the caller's and the code below only ever sets marks, so those of an earlier
    // pass must be cleared here.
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
    // A mark's value is also the index of its text, so the order of TMark must follow that of
    // texts. The current is at index 4 and the step angle at 3.
    p.U = read(MarkEdit1, 0);
    // Millihenry to henry (the fallback 0 stays 0).
    p.L = (TExtended(read(MarkEdit2, 0)) / 1000).ToDouble();
    p.R = read(MarkEdit3, 0);
    p.I = read(MarkEdit5, 0);
    p.StepAngle = read(MarkEdit4, 1.8);
    p.Shifting = read(MarkEdit6, 0);
    p.WiringIndex = index;

    // Only the return value matters here. An index that is refused is marked but still goes into
    // WiringIndex unchanged.
    TWiringFactors unused;
    if (!WiringFactorsFor(index, unused))
        marks[MarkRadioGroup1] = true;
    return p;
}

namespace {

// The five lines around their numbers.
std::array<std::u16string, 5> ResultLines(const std::u16string& inductance, const std::u16string& resistance,
                                          const std::u16string& rms, const std::u16string& peak,
                                          const std::u16string& speed, const std::u16string& linear) {
    // The numbers arrive as finished text, which is what lets a dash take their place.
    return {u"Итоговая (расчетная) индуктивность: " + inductance + u" мГн",
            u"Итоговое (расчетное) сопротивление: " + resistance + u" Ом",
            u"Ток, задаваемый на драйвере (расчетный): RMS " + rms + u" A / Peak " + peak + u" A",
            u"Максимальная рабочая скорость: " + speed + u" об/мин.",
            u"Скорость линейного перемещения: " + linear + u" мм/мин."};
}

}  // namespace

TPassResult CalculateLines(const std::array<std::u16string, 6>& texts, int index,
                           char16_t separator) {
    TPassResult result{};
    // The entries are kept in the result too, so a caller sees the fallbacks the model was given.
    const TMotorParameters p = result.Entries = ReadEntries(texts, index, separator, result.Marks);
    const TDriveEstimate e = EstimateDrive(p);

    result.Lines = ResultLines(FloatToStrGeneral(e.Inductance, separator), FloatToStrGeneral(e.Resistance, separator),
                               FloatToStrFixed(e.CurrentRms, separator), FloatToStrFixed(e.CurrentPeak, separator),
                               FloatToStrFixed(e.WorkingSpeed, separator), FloatToStrFixed(e.LinearSpeed, separator));
    return result;
}

std::array<std::u16string, 5> UnreadResultLines() {
    const std::u16string none = u"—";
    return ResultLines(none, none, none, none, none, none);
}

// The views point at string literals and stay valid after the return.
std::array<std::u16string_view, 3> ConnectionCaptions(int wiringIndex) {
    if (wiringIndex == 0)
        return {u"2. Индуктивность обмотки ", u"3. Сопротивление обмотки ", u"4. Рабочий ток обмотки RMS "};
    return {u"2. Индуктивность одного плеча обмотки", u"3. Сопротивление одного плеча обмотки",
            u"4. Рабочий ток для униполярного включения RMS"};
}

std::u16string UnreadEntriesNote(const std::array<bool, MarkCount>& marks, char16_t separator) {
    // The marked items in the order of their numbers.
    std::vector<int> items;
    // Going by item first sorts the list without a sort: with Edit4 and Edit5 marked, item 4
    // (Edit5) comes before item 5 (Edit4). MarkCount can bound the items because they number 1 to
    // 7, one for each mark.
    for (int item = 1; item <= MarkCount; ++item)
        for (int mark = 0; mark < MarkCount; ++mark)
            if (marks[mark] && ItemOfMark[mark] == item)
                items.push_back(item);
    if (items.empty())
        return {};
    std::u16string note = items.size() == 1 ? u"Значения главного окна не читаются (пункт "
                                            : u"Значения главного окна не читаются (пункты ";
    // One character is written per item, which holds while the item numbers stay below 10.
    for (std::size_t i = 0; i < items.size(); ++i)
        note += (i ? u", " : u"") + std::u16string(1, static_cast<char16_t>(u'0' + items[i]));
    return note + u"). Десятичный разделитель: «" + separator + u"».";
}

namespace {

std::u16string_view Trimmed(std::u16string_view text) {
    // Blanks are the space, tab to carriage return (U+0009 to U+000D) and the no-break space.
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::u16string SetupText(const std::array<TSetupEntry, 6>& entries, const TSetupEntry& connection,
                         const std::array<std::u16string, 5>& lines) {
    std::u16string text;
    // The fields' texts go in as typed; the connection's is trimmed and takes no unit.
    const auto add = [&text](const TSetupEntry& e, bool withUnit) {
        text.append(Trimmed(e.Caption)).append(u": ");
        if (withUnit)
            text.append(e.Text).append(u" ").append(e.Unit);
        else
            text.append(Trimmed(e.Text));
        text += u'\n';
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The connection is item 6, so it goes in just before the last entry, the travel, which is
        // item 7.
        if (i == 5)
            add(connection, false);
        add(entries[i], true);
    }
    // The last entry has already ended its line, so this one character makes the blank line.
    text += u'\n';
    // The break goes before each line but the first, so the text does not end in one.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i ? u"\n" : u"").append(lines[i]);
    return text;
}
