/*
 * Turns the plans for a motor's connections into texts and lays them out as a table. PlanColumns
 * is the centre: it stops where ComparisonBlocker names a cause, and otherwise fills one
 * TPlanColumn per plan, its Cells indexed by TQuantityRow. ShownRows then picks the rows by their
 * texts, so "" and "—" differ: an optional row with nothing but "" is hidden, one with "—" is
 * shown. PlanTsv writes a line per connection, while PlanPlainText writes a line per quantity and
 * has AlignColumns pad it. CellLook and StruckRangeParts read the finished texts back to tell how
 * a cell is drawn.
 */
#include "calc/views/comparison_table.h"

#include "calc/number/number_text.h"
#include "calc/recalculation.h"

#include <algorithm>

// The entries stand in the order of TQuantityRow, because QuantityHeading and CellLook index the
// array by row. A new row needs its entry at the same place in both: a missing initializer still
// compiles, shifts the titles after it and leaves the last entry empty.
const std::array<TQuantity, QuantityCount> Quantities = {{
    {"inductance", u"L", u"мГн", u"Индуктивность, которую видит драйвер"},
    {"resistance", u"R", u"Ом", u"Сопротивление, которое видит драйвер"},
    {"current-rms", u"Ток RMS", u"A", u"Ток, задаваемый на драйвере, RMS"},
    {"current-peak", u"Ток пиковый", u"A", u"Ток, задаваемый на драйвере, пиковый: по нему драйверы и выбирают"},
    {"inductive-limit", u"Предел по индуктивности", u"об/мин",
     u"V: скорость, до которой напряжение успевает довести ток через индуктивность обмотки"},
    {"resistive-limit", u"Предел по сопротивлению", u"об/мин",
     u"VR: скорость, до которой напряжению хватает запаса над падением на сопротивлении обмотки"},
    {"working-speed", u"Рабочая скорость", u"об/мин",
     u"Меньший из пределов; с контроллером — не выше той, что дают его импульсы"},
    {"limit", u"Что ограничивает", u"", u"Предел, который задаёт рабочую скорость", true},
    {"axis-speed", u"Скорость оси", u"мм/мин", u"Скорость линейного перемещения при рабочей скорости"},
    {"voltage-for-target", u"Напряжение для цели", u"В",
     u"Наименьшее напряжение питания, при котором достигается целевая скорость; с нагрузкой — при котором "
     u"оценка момента на цели с запасом покрывает нужное усилие"},
    {"voltage-for-full-current", u"Полный ток на цели от", u"В",
     u"Модель скорости: напряжение, с которым драйвер ещё доводит полный ток на целевой скорости. Это не "
     u"требование: выше этой скорости ток спадает, а хватит ли момента, решает оценка момента"},
    {"pulse-rate", u"Частота шагов", u"кГц", u"Частота импульсов шага при рабочей скорости модели и выбранном микрошаге"},
    {"pulse-rate-at-target", u"Частота для цели", u"кГц", u"Частота импульсов шага при целевой скорости и выбранном микрошаге"},
    {"minimum-voltage", u"Напряжение трогания", u"В",
     u"Ниже этого напряжения питания драйвер не продавит полный ток через сопротивление обмоток даже в покое "
     u"(I × R): по модели скорости мотор не вращается, с нагрузкой решает оценка момента. Это не минимальное "
     u"напряжение блока питания для работы"},
    {"torque-at-speed", u"Момент на рабочей скорости (оценка)", u"Н·м",
     u"Оценка момента на рабочей скорости: от расчёта с током в фазе с ЭДС до предельного (срыв). "
     u"Это не гарантия: выбирайте с запасом"},
    {"torque-at-target", u"Момент на цели (оценка)", u"Н·м",
     u"Оценка момента на целевой скорости: от расчёта с током в фазе с ЭДС до предельного (срыв)"},
    {"thrust-at-target", u"Усилие на цели (оценка)", u"Н", u"Усилие на оси на целевой скорости, с КПД винта: та же оценка"},
    {"speed-for-thrust", u"Усилия хватает до", u"об/мин",
     u"Наибольшая скорость, на которой верхняя оценка момента ещё даёт нужное усилие с запасом", true},
    {"acceleration", u"Ускорение на цели", u"мм/с²",
     u"Ускорение, которое остаётся на целевой скорости с нужным усилием: (верхняя оценка момента − нужный "
     u"момент с запасом) / (1 + запас) / (J ротора + J винта + m × (шаг / 2π)²) × шаг / 2π",
     true},
    {"steps-per-mm", u"Шагов на мм", u"", u"Импульсов шага на миллиметр перемещения оси при выбранном микрошаге"},
    {"microns-per-step", u"Микрошаг оси", u"мкм", u"Перемещение оси за один импульс шага"},
    {"verdict", u"Подходит ли", u"",
     u"Может ли привод дать то, что нужно этому подключению: ток и напряжение драйвера, импульсы контроллера, "
     u"вращение при заданном напряжении; с нагрузкой — момент на цели с запасом по оценке момента", true},
    {"marks", u"Отметка", u"", u"Выбранное в главном окне подключение и самое быстрое из тех, что подходят", true},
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
        break;
    }
    return u"контроллер";
}

namespace {

constexpr std::u16string_view None = u"—";

// The rows that show only once their entries are given.
bool Optional(int row) { return row == QVoltageForFullCurrent || (row >= QTorqueAtSpeed && row <= QMicronsPerStep); }

std::u16string KiloHertz(const std::optional<double>& hertz, char16_t separator) {
    return hertz ? FloatToStrFixed(TExtended(*hertz) / 1000, separator) : std::u16string(None);
}

// The number is written as one character, '0' + item, so item must be from 0 to 9. The gender of
// the noun in `what` matters only for the zero wording, where the adjective has to agree with it;
// "меньше 0" is the same for both.
std::u16string Cause(const char16_t* what, int item, bool feminine, double value) {
    const std::u16string number(1, static_cast<char16_t>(u'0' + item));
    if (value == 0)
        return std::u16string(u"Скорость равна 0 при любом напряжении: ") + what + u" (пункт " + number +
               (feminine ? u") равна 0." : u") равен 0.");
    return std::u16string(u"Сравнение не строится: ") + what + u" (пункт " + number + u") меньше 0.";
}

}  // namespace

// The checks run in the order of the entries' numbers and the first one that fails is the one
// named, so several bad entries are reported one at a time. Voltage, resistance and travel may be
// 0, hence `< 0`; inductance, current and step angle must be above 0, and Cause picks the wording
// for zero or negative from the value.
std::u16string ComparisonBlocker(const TMotorParameters& e) {
    if (e.U < 0)
        return Cause(u"напряжение питания", 1, false, e.U);
    if (!(e.L > 0))
        return Cause(u"индуктивность", 2, true, e.L);
    if (e.R < 0)
        return Cause(u"сопротивление", 3, false, e.R);
    if (!(e.I > 0))
        return Cause(u"рабочий ток", 4, false, e.I);
    if (!(e.StepAngle > 0))
        return Cause(u"угловой шаг", 5, false, e.StepAngle);
    if (e.Shifting < 0)
        return Cause(u"перемещение за 1 оборот", 7, false, e.Shifting);
    return {};
}

namespace {

// BandText joins a range with this character and StruckRangeParts splits at it, so the two must
// keep using the same one. It is a different character from the "—" of an empty value, which is
// therefore not taken for a range.
constexpr char16_t RangeDash = u'–';

}  // namespace

std::u16string BandText(const TTorqueBand& band, char16_t separator) {
    const std::u16string low = FloatToStrFixed(band.Low, separator), high = FloatToStrFixed(band.High, separator);
    // The texts are compared, not the numbers, so a band narrower than the rounding does not come
    // out as the same number twice: 0.631 and 0.634 both read "0,63" and give one "0,63".
    return low == high ? high : low + RangeDash + high;
}

std::u16string ColumnName(const TPlanColumn& column, char16_t separator, bool full) {
    std::u16string name = full ? std::u16string(ConnectionOptionText(column.WiringIndex))
                               : ConnectionShortName(column.WiringIndex);
    if (column.ReducedPeak) {
        // Trailing blanks and full stops go first, since the name now runs on into ", ток снижен
        // до" or " при". The test for an empty name keeps back() valid.
        while (!name.empty() && (name.back() == u' ' || name.back() == u'.'))
            name.pop_back();
        name += (full ? u", ток снижен до " : u" при ") + FloatToStrFixed(*column.ReducedPeak, separator) + u" A (пик)";
    }
    return name;
}

TCellLook CellLook(const TPlanColumn& column, TQuantityRow row) {
    const std::u16string& text = column.Cells[row];
    // Letters are recognised by code value, from the start of the Cyrillic block up. Digits, the
    // comma and the blank lie below it; "—" lies above it, so in a row of words a lone "—" is
    // drawn as words too.
    const bool letters = std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= u'\u0400'; });
    if (Quantities[row].Words && letters)
        return TCellLook::Words;
    // Reached by every cell of a row that is not marked Words, whatever its text: "не вращается
    // (ниже 2,52 В)" in a refused column is a StruckNumber.
    return column.Served ? TCellLook::Number : TCellLook::StruckNumber;
}

std::optional<std::array<std::u16string, 2>> StruckRangeParts(const TPlanColumn& column, TQuantityRow row) {
    const std::u16string& text = column.Cells[row];
    const std::size_t dash = text.find(RangeDash);
    // CellLook decides first whether the cell is struck at all; a cell without the dash is one
    // number and is drawn whole.
    if (CellLook(column, row) != TCellLook::StruckNumber || dash == std::u16string::npos)
        return std::nullopt;
    return std::array<std::u16string, 2>{text.substr(0, dash), text.substr(dash + 1)};
}

// An optional row appears as soon as one column has a text in it, and then the other columns show
// their cells there even if empty. With no columns the optional rows drop out and the rest remain.
std::vector<TQuantityRow> ShownRows(const std::vector<TPlanColumn>& columns) {
    std::vector<TQuantityRow> rows;
    for (int row = 0; row < QuantityCount; ++row)
        if (!Optional(row) || std::any_of(columns.begin(), columns.end(),
                                          [row](const TPlanColumn& c) { return !c.Cells[row].empty(); }))
            rows.push_back(TQuantityRow(row));
    return rows;
}

// Each plan is turned into one column, in the order PlanConnections gives them. A cell that is not
// assigned stays "", and for the optional rows that is what lets ShownRows hide them, so a branch
// that does not apply must leave its cells alone rather than write "—".
std::vector<TPlanColumn> PlanColumns(const TMotorParameters& entries, const TDriveLimits& limits,
                                     char16_t separator) {
    std::vector<TPlanColumn> columns;
    if (!ComparisonBlocker(entries).empty())
        return columns;
    // A verdict where anything was checked: the driver, the target, or with a load the standstill.
    const bool checked = limits.DriverMaxVoltage || limits.DriverMaxCurrent || limits.TargetRpm || HasLoad(entries, limits);
    for (const TConnectionPlan& plan : PlanConnections(entries, limits)) {
        const TDriveEstimate& e = plan.Row.Estimate;
        TPlanColumn c;
        c.WiringIndex = plan.Row.WiringIndex;
        c.ReducedPeak = plan.ReducedPeak;
        // A connection can come a second time with the current reduced to the driver's. The
        // calculator's choice is the one at full current, so the reduced column with the same
        // index is not marked as selected.
        c.Selected = c.WiringIndex == entries.WiringIndex && !c.ReducedPeak;
        c.Fastest = plan.Fastest;
        c.Served = plan.Served();
        // The text for a speed that is not above 0. With a load the torque estimate decides
        // whether the motor turns, so the wording claims no more than that the full current is not
        // reached.
        std::u16string still(HasLoad(entries, limits) ? u"нет полного тока (ниже " : u"не вращается (ниже ");
        still += FloatToStrFixed(plan.Row.MinimumVoltage, separator);
        still += u" В)";
        auto speed = [&](TExtended rpm) { return rpm > 0 ? FloatToStrFixed(rpm, separator) : still; };
        auto& cell = c.Cells;
        cell[QInductance] = FloatToStrGeneral(e.Inductance, separator);
        cell[QResistance] = FloatToStrGeneral(e.Resistance, separator);
        cell[QCurrentRms] = FloatToStrFixed(e.CurrentRms, separator);
        cell[QCurrentPeak] = FloatToStrFixed(e.CurrentPeak, separator);
        cell[QInductiveLimit] = speed(e.V);
        cell[QResistiveLimit] = speed(e.VR);
        cell[QWorkingSpeed] = speed(plan.Speed);
        // The test looks at the motor's own estimate: where that speed is 0 no limit sets it, and
        // naming one would mislead.
        cell[QLimit] = plan.Row.Estimate.WorkingSpeed > 0 ? std::u16string(LimitName(plan.Limit)) : std::u16string(None);
        // Missing travel comes before standstill: without travel per revolution there is no axis
        // speed to speak of, whether the motor turns or not.
        cell[QAxisSpeed] = !(entries.Shifting > 0)  ? std::u16string(None)
                           : plan.Row.Estimate.WorkingSpeed > 0 ? FloatToStrFixed(plan.AxisSpeed, separator)
                                                                : still;
        // A voltage that was found wins. Next comes a target the controller's pulses cannot reach,
        // which no supply voltage would cure, so the cell names the controller's own top speed;
        // this branch needs ControllerMaxSpeed to have a value whenever TargetBeyondController is
        // set. What is left is either a target out of reach or no target, "—".
        if (plan.VoltageForTarget)
            cell[QVoltageForTarget] = FloatToStrFixed(*plan.VoltageForTarget, separator);
        else if (plan.TargetBeyondController)
            cell[QVoltageForTarget] = u"не достигается: контроллер до " +
                                      FloatToStrFixed(*ControllerMaxSpeed(limits, entries.StepAngle), separator) +
                                      u" об/мин";
        else
            cell[QVoltageForTarget] = limits.TargetRpm ? u"не достигается" : std::u16string(None);
        // Without a load the cell stays "" and the row is hidden. With one it gets at least "—",
        // also where the controller is what stops the target, as the row above already says so.
        if (HasLoad(entries, limits))
            cell[QVoltageForFullCurrent] = plan.VoltageForFullCurrent ? FloatToStrFixed(*plan.VoltageForFullCurrent, separator)
                                           : limits.TargetRpm && !plan.TargetBeyondController ? u"не достигается"
                                                                                              : std::u16string(None);
        cell[QPulseRate] = KiloHertz(plan.PulseRate, separator);
        cell[QPulseRateAtTarget] = KiloHertz(plan.PulseRateAtTarget, separator);
        cell[QMinimumVoltage] = FloatToStrFixed(plan.Row.MinimumVoltage, separator);
        // Without a holding torque there is no torque estimate, and these five cells stay "" so
        // that their rows are hidden. With it, a value that cannot be given reads "—" and the row
        // stays.
        if (limits.HoldingTorque) {
            const TTorquePlan& t = plan.Torque;
            const std::u16string none(None);
            c.TorqueAtSpeed = t.AtSpeed;
            cell[QTorqueAtSpeed] = t.AtSpeed ? BandText(*t.AtSpeed, separator) : none;
            cell[QTorqueAtTarget] = t.AtTarget ? BandText(*t.AtTarget, separator) : none;
            cell[QThrustAtTarget] = t.ThrustAtTarget ? BandText(*t.ThrustAtTarget, separator) : none;
            // The order matters: a speed beyond the model's range is written as a bound, "выше"
            // ModelMostRpm, before any exact figure is looked at.
            cell[QSpeedForThrust] = t.SpeedForThrustBeyondModel ? u"выше " + FloatToStrGeneral(ModelMostRpm, separator) + u" об/мин"
                                    : t.SpeedForThrust     ? FloatToStrFixed(*t.SpeedForThrust, separator)
                                    : t.NoSpeedForThrust ? u"не хватает и в покое"
                                                         : none;
            // The reasons for a missing acceleration go from the most specific down: an entry that
            // was not read, then no torque left over after the thrust, then no rotor inertia. "—"
            // remains where none of them holds.
            cell[QAcceleration] = t.Acceleration                  ? FloatToStrFixed(*t.Acceleration, separator)
                                  : !limits.AccelerationUnread.empty() ? u"не рассчитано: " + limits.AccelerationUnread
                                  : t.NoAcceleration                  ? u"нет: момент уходит на усилие"
                                  : t.NoRotorInertia                  ? u"нужна инерция ротора"
                                                                      : none;
        }
        if (entries.Shifting > 0 && limits.Microsteps) {
            // Step pulses in one turn of the motor. At 1.8° with 16 microsteps that is 360 / 1.8 ×
            // 16 = 3200, so a travel of 8 mm gives 3200 / 8 = 400 steps per mm and 8 × 1000 / 3200
            // = 2.5 µm per step.
            const TExtended perRevolution = TExtended(360) / entries.StepAngle * *limits.Microsteps;
            cell[QStepsPerMm] = FloatToStrFixed(perRevolution / entries.Shifting, separator);
            cell[QMicronsPerStep] = SignificantText(TExtended(entries.Shifting) * 1000 / perRevolution, separator);
        }
        const std::u16string verdict = VerdictText(plan, entries, limits, separator);
        // A refusal is shown even when `checked` is false. A column that passes gets its verdict
        // only if something was checked; otherwise "—", as nothing was compared that could support
        // a yes.
        cell[QDriver] = !plan.Served() || checked ? verdict : std::u16string(None);
        std::u16string marks;
        if (c.Selected)
            marks = u"выбрано";
        // This replaces nothing, since Selected is set only where there is no ReducedPeak. Fastest
        // is then appended to either, as in "выбрано, самое быстрое".
        if (c.ReducedPeak)
            marks = u"ток снижен до " + FloatToStrFixed(*c.ReducedPeak, separator) + u" A (пик)";
        if (c.Fastest)
            marks += std::u16string(marks.empty() ? u"" : u", ") + u"самое быстрое";
        cell[QMarks] = marks;
        columns.push_back(std::move(c));
    }
    return columns;
}

// The rows are picked once and used for the headings and for each line, which keeps every cell
// under its own heading.
std::u16string PlanTsv(const std::vector<TPlanColumn>& columns, char16_t separator) {
    const std::vector<TQuantityRow> rows = ShownRows(columns);
    std::u16string text = u"Подключение";
    for (const TQuantityRow row : rows)
        text += u'\t' + QuantityHeading(row);
    text += u'\n';
    for (const TPlanColumn& c : columns) {
        text += ColumnName(c, separator, true);
        for (const TQuantityRow row : rows)
            text += u'\t' + c.Cells[row];
        text += u'\n';
    }
    return text;
}

std::u16string PlanPlainText(std::u16string_view setup, bool entriesRead, const TLimitTexts& texts,
                             const TLimitNotes& notes, const std::vector<TPlanColumn>& columns,
                             std::u16string_view note, char16_t separator) {
    std::u16string text(setup);
    if (!entriesRead) {  // the last five lines are the calculator's
        // Walks back over five line breaks, so `setup` must not end with one: a trailing break
        // would count as the first and leave one result line standing. The loop stops at 0 to keep
        // cut - 1 from wrapping round, and a setup of fewer than five lines is dropped whole.
        std::size_t cut = text.size();
        for (int line = 0; line < 5 && cut != std::u16string::npos && cut > 0; ++line)
            cut = text.rfind(u'\n', cut - 1);
        text.resize(cut == std::u16string::npos ? 0 : cut + 1);
        for (const std::u16string& line : UnreadResultLines())
            text += line + u'\n';
        // Takes off the break after the last line, so that the two added next make exactly one
        // blank line, as they do after a setup that was left as it was.
        text.pop_back();
    }
    text += u"\n\n";
    const std::u16string plan = PlanLine(texts, notes);
    if (!plan.empty())
        text += plan + u"\n\n";
    // Has to come before the table, which takes the lead count for its corner cell from
    // columns.front().
    if (columns.empty())
        return text + std::u16string(note) + u'\n';
    std::u16string tsv = LeadCountName(columns.front().WiringIndex);
    for (const TPlanColumn& c : columns)
        tsv += u'\t' + ColumnName(c, separator);
    tsv += u'\n';
    for (const TQuantityRow row : ShownRows(columns)) {
        tsv += QuantityHeading(row);
        for (const TPlanColumn& c : columns)
            tsv += u'\t' + c.Cells[row];
        tsv += u'\n';
    }
    return text + AlignColumns(tsv);
}

// Works in two passes, because a cell can be padded only when the widest one in its column is
// known: the first splits the lines and gathers widths, the second writes them out. The cells are
// views into the caller's text, which must stay in place until the return.
std::u16string AlignColumns(std::u16string_view tsv) {
    std::vector<std::vector<std::u16string_view>> lines;
    std::vector<std::size_t> widths;
    while (!tsv.empty()) {
        const std::size_t end = std::min(tsv.find(u'\n'), tsv.size());
        std::u16string_view line = tsv.substr(0, end);
        // A last line without a line break ends at the end of the text, and the inner min keeps
        // the cut from going past it.
        tsv.remove_prefix(std::min(end + 1, tsv.size()));
        std::vector<std::u16string_view> cells;
        for (;;) {
            const std::size_t tab = line.find(u'\t');
            cells.push_back(line.substr(0, tab));
            if (tab == std::u16string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        // Lines may differ in their number of cells; widths grows to the longest one, and shorter
        // lines simply end earlier.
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
            const std::u16string pad(widths[i] - cells[i].size(), u' ');
            if (i == 0)
                line += std::u16string(cells[i]) + pad;
            else
                line += u"  " + pad + std::u16string(cells[i]);
        }
        // Blanks are left at the end when the last cells are empty or a line has one short cell.
        // For a line of nothing but blanks find_last_not_of gives npos, npos + 1 is 0, and the
        // line becomes empty.
        line.erase(line.find_last_not_of(u' ') + 1);
        out += line + u'\n';
    }
    return out;
}

