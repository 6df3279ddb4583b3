/*
 * Turns the plan of the connections into display text and typed limit texts into numbers.
 * ReadLimits produces the TDriveLimits that PlanColumns and SpeedReading take; PlanColumns then
 * makes one column of ready strings per connection. PlanTsv joins those columns with the headings,
 * and AlignColumns pads tab-separated text of that kind for reading in a fixed-width font. The
 * functions keep no state between calls: the separator is passed in wherever numbers are written
 * or read, and the table of titles and units is constant.
 */
#include "calc/comparison_table.h"

#include "calc/number_text.h"

#include <algorithm>

// Looked up by TQuantityRow, so the entries must stay in the enum's order. A missing entry at the
// end would still compile and leave a row with an empty title.
const std::array<TQuantity, QuantityCount> Quantities = {{
    {u"L", u"мГн", u"Индуктивность, которую видит драйвер"},
    {u"R", u"Ом", u"Сопротивление, которое видит драйвер"},
    {u"Ток RMS", u"A", u"Ток, задаваемый на драйвере, RMS"},
    {u"Ток пиковый", u"A", u"Ток, задаваемый на драйвере, пиковый: по нему драйверы и выбирают"},
    {u"Предел по индуктивности", u"об/мин",
     u"V: скорость, до которой напряжение успевает довести ток через индуктивность обмотки"},
    {u"Предел по сопротивлению", u"об/мин",
     u"VR: скорость, до которой напряжению хватает запаса над падением на сопротивлении обмотки"},
    {u"Рабочая скорость", u"об/мин", u"Меньший из пределов; с контроллером — не выше той, что дают его импульсы"},
    {u"Что ограничивает", u"", u"Предел, который задаёт рабочую скорость"},
    {u"Скорость оси", u"мм/мин", u"Скорость линейного перемещения при рабочей скорости"},
    {u"Напряжение для цели", u"В", u"Наименьшее напряжение питания, при котором достигается целевая скорость"},
    {u"Частота шагов", u"кГц", u"Частота импульсов шага при рабочей скорости модели и выбранном микрошаге"},
    {u"Частота для цели", u"кГц", u"Частота импульсов шага при целевой скорости и выбранном микрошаге"},
    {u"Напряжение трогания", u"В",
     u"Ниже этого напряжения питания драйвер не продавит ток через сопротивление обмоток даже в покое "
     u"(I × R): мотор не вращается. Это не минимальное напряжение блока питания для работы"},
    {u"Драйвер", u"", u"Может ли драйвер дать то, что нужно этому подключению"},
    {u"Отметка", u"", u"Выбранное в главном окне подключение и самое быстрое из тех, что тянет драйвер"},
}};

std::u16string QuantityHeading(TQuantityRow row) {
    const TQuantity& q = Quantities[row];
    std::u16string heading(q.Title);
    if (!q.Unit.empty())
        heading += std::u16string(u", ") + std::u16string(q.Unit);
    return heading;
}

std::u16string_view LimitName(TSpeedLimit limit) {
    switch (limit) {
    case TSpeedLimit::Inductive:
        return u"предел по индуктивности";
    case TSpeedLimit::Resistive:
        return u"предел по сопротивлению";
    case TSpeedLimit::Controller:
        // Leaves the switch for the return below it, so the function returns a name on every path.
        break;
    }
    return u"контроллер";
}

namespace {

constexpr std::u16string_view None = u"—";

std::u16string KiloHertz(const std::optional<double>& hertz, char16_t separator) {
    // The division is done in TExtended before rounding: 12500 Hz reads as 12.5 kHz in the fixed
    // form. Only an absent rate gives the dash; a rate of 0 is written as a number.
    return hertz ? FloatToStrFixed(TExtended(*hertz) / 1000, separator) : std::u16string(None);
}

}  // namespace

std::vector<TPlanColumn> PlanColumns(const TMotorParameters& entries, const TDriveLimits& limits,
                                     char16_t separator) {
    std::vector<TPlanColumn> columns;
    for (const TConnectionPlan& plan : PlanConnections(entries, limits)) {
        const TDriveEstimate& e = plan.Row.Estimate;
        TPlanColumn c;
        c.WiringIndex = plan.Row.WiringIndex;
        // Compares wiring indices, not positions in the vector: the columns may start at index 3,
        // as in the header's example.
        c.Selected = c.WiringIndex == entries.WiringIndex;
        c.Fastest = plan.Fastest;
        c.Served = plan.Served();
        auto& cell = c.Cells;
        cell[QInductance] = FloatToStrGeneral(e.Inductance, separator);
        cell[QResistance] = FloatToStrGeneral(e.Resistance, separator);
        cell[QCurrentRms] = FloatToStrFixed(e.CurrentRms, separator);
        cell[QCurrentPeak] = FloatToStrFixed(e.CurrentPeak, separator);
        cell[QInductiveLimit] = FloatToStrFixed(e.V, separator);
        cell[QResistiveLimit] = FloatToStrFixed(e.VR, separator);
        cell[QWorkingSpeed] = FloatToStrFixed(plan.Speed, separator);
        cell[QLimit] = LimitName(plan.Limit);
        cell[QAxisSpeed] = FloatToStrFixed(plan.AxisSpeed, separator);
        // Three outcomes: a voltage when the plan has one, "не достигается" when a target is set
        // but the plan has no voltage for it, and the dash when no target was asked for.
        cell[QVoltageForTarget] = plan.VoltageForTarget ? FloatToStrFixed(*plan.VoltageForTarget, separator)
                                  : limits.TargetRpm    ? u"не достигается"
                                                        : std::u16string(None);
        cell[QPulseRate] = KiloHertz(plan.PulseRate, separator);
        cell[QPulseRateAtTarget] = KiloHertz(plan.PulseRateAtTarget, separator);
        cell[QMinimumVoltage] = FloatToStrFixed(plan.Row.MinimumVoltage, separator);
        const std::u16string refusal = DriverRefusal(plan, limits, separator);
        // A refusal wins over everything else. The approval appears only if a voltage or current
        // limit of the driver was given; with neither, the dash shows that there was nothing to
        // compare with.
        cell[QDriver] = !refusal.empty() ? refusal
                        : limits.DriverMaxVoltage || limits.DriverMaxCurrent ? u"подходит"
                                                                             : std::u16string(None);
        // Both marks may apply and are then joined as "выбрано, самое быстрое". With neither the
        // cell stays empty, not a dash.
        std::u16string marks;
        if (c.Selected)
            marks = u"выбрано";
        if (c.Fastest)
            marks += std::u16string(marks.empty() ? u"" : u", ") + u"самое быстрое";
        cell[QMarks] = marks;
        columns.push_back(std::move(c));
    }
    return columns;
}

std::u16string PlanTsv(const std::vector<TPlanColumn>& columns, const std::vector<std::u16string>& names) {
    // The table is transposed here: quantities run across, connections run down, and a line has 16
    // fields, the name and 15 quantities. Fields are written unescaped, so names must hold no tab
    // or line break.
    std::u16string text = u"Подключение";
    for (int row = 0; row < QuantityCount; ++row)
        text += u'\t' + QuantityHeading(TQuantityRow(row));
    text += u'\n';
    for (const TPlanColumn& c : columns) {
        // An index outside `names` gives an empty first field, so the cells after it still stand
        // under their headings.
        text += c.WiringIndex >= 0 && std::size_t(c.WiringIndex) < names.size() ? names[c.WiringIndex] : u"";
        for (const std::u16string& cell : c.Cells)
            text += u'\t' + cell;
        text += u'\n';
    }
    return text;
}

std::u16string AlignColumns(std::u16string_view tsv) {
    // First pass: split the text and record the widest cell of each column. The cells are views
    // into the caller's text, which must stay alive until the second pass has copied them.
    std::vector<std::vector<std::u16string_view>> lines;
    std::vector<std::size_t> widths;
    while (!tsv.empty()) {
        // A last line without a line feed makes find return npos; the two min calls turn that into
        // the rest of the text and keep remove_prefix within range.
        const std::size_t end = std::min(tsv.find(u'\n'), tsv.size());
        std::u16string_view line = tsv.substr(0, end);
        tsv.remove_prefix(std::min(end + 1, tsv.size()));
        std::vector<std::u16string_view> cells;
        for (;;) {
            const std::size_t tab = line.find(u'\t');
            // The cell is stored before the test for npos, so the text after the last tab is kept,
            // and a trailing tab yields an empty last cell.
            cells.push_back(line.substr(0, tab));
            if (tab == std::u16string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        // Lines may differ in their number of cells; new columns start at width 0.
        if (widths.size() < cells.size())
            widths.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
        lines.push_back(std::move(cells));
    }
    std::u16string out;
    for (const auto& cells : lines) {
        std::u16string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cannot wrap below zero, since the width is the maximum over these same cells. For
            // "a\t1" and "longer\t22" the widths are 6 and 2: "a" gets 5 blanks after it, "1" gets
            // the gap of 2 and 1 more before it.
            const std::u16string pad(widths[i] - cells[i].size(), u' ');
            if (i == 0)
                line += std::u16string(cells[i]) + pad;
            else
                line += u"  " + pad + std::u16string(cells[i]);
        }
        // Empty last cells leave blanks to strip. On a line of blanks only, npos + 1 wraps to 0
        // and the whole line is erased.
        line.erase(line.find_last_not_of(u' ') + 1);
        out += line + u'\n';
    }
    return out;
}

std::u16string ZeroSpeedCause(const TMotorParameters& entries) {
    // Tested in this order, so with several zero entries only the first is named.
    const char16_t* cause = entries.L == 0           ? u"индуктивность (пункт 2) равна 0"
                            : entries.I == 0         ? u"рабочий ток (пункт 4) равен 0"
                            : entries.StepAngle == 0 ? u"угловой шаг (пункт 5) равен 0"
                                                     : nullptr;
    if (!cause)
        return {};
    return std::u16string(u"Скорость равна 0 при любом напряжении: ") + cause + u".";
}

TDriveLimits ReadLimits(const TLimitTexts& texts, double shifting, char16_t separator,
                        std::array<bool, LimitMarkCount>& marks) {
    // Clears marks left from an earlier call, so they describe only these texts.
    marks = {};
    auto read = [&](const std::u16string& text, TLimitMark mark) -> std::optional<double> {
        if (text.find_first_not_of(u' ') == std::u16string::npos)
            return std::nullopt;  // empty: not applied
        double value = 0;
        if (TryStrToFloat(text, separator, value))
            return value;
        // Both failures return nothing, and the mark is what tells an unreadable text from an
        // empty one.
        marks[mark] = true;
        return std::nullopt;
    };
    TDriveLimits limits;
    if (const auto target = read(texts.Target, MTarget))
        limits.TargetRpm = texts.TargetInRpm ? target : TargetRpmFromAxis(*target, shifting);
    limits.DriverMaxVoltage = read(texts.DriverVoltage, MDriverVoltage);
    limits.DriverMaxCurrent = read(texts.DriverCurrent, MDriverCurrent);
    if (texts.Microsteps > 0)
        limits.Microsteps = texts.Microsteps;
    // Entered in kHz but kept in Hz: 12.5 becomes 12500. KiloHertz divides by 1000 again for
    // display.
    if (const auto kHz = read(texts.PulseRateKHz, MPulseRate))
        limits.MaxPulseRate = (TExtended(*kHz) * 1000).ToDouble();
    return limits;
}

std::u16string SpeedReading(TMotorParameters entries, const TDriveLimits& limits, double u, char16_t separator) {
    // `entries` is a copy, so the caller's supply voltage stays as it was.
    entries.U = u;
    const TDriveEstimate e = EstimateDrive(entries);
    double speed = e.WorkingSpeed;
    TSpeedLimit limit = InductiveLimitBinds(e.V, e.VR) ? TSpeedLimit::Inductive : TSpeedLimit::Resistive;
    // Speed and limit change together, so the limit named in the text is the one that sets the
    // number shown.
    if (const std::optional<double> cap = ControllerSpeed(limits, entries.StepAngle, speed)) {
        speed = *cap;
        limit = TSpeedLimit::Controller;
    }
    // Written as a negation so that a NaN speed also ends here and not in the number text.
    if (!(speed > 0))
        return u"не вращается";
    // The axis speed comes from the unrounded rpm, so it may differ slightly from the product of
    // the rounded figure shown and the travel.
    return FloatToStrFixed(speed, separator) + u" об/мин, " +
           FloatToStrFixed(TExtended(speed) * entries.Shifting, separator) + u" мм/мин (" +
           std::u16string(LimitName(limit)) + u")";
}
