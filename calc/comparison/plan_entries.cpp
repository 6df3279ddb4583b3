#include "calc/comparison/plan_entries.h"

#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int Choices[] = {0, 1, 2, 4, 5, 8, 10, 16, 20, 25, 32, 40, 50, 64, 100, 125, 128, 200, 250, 256};

bool Blank(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

std::u16string Replaced(std::u16string_view text, char16_t from, char16_t to) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

}  // namespace

namespace {

// Each entry in words: its name in a list, and, for an entry a check or
// the acceleration needs, the phrase for one not read and the check it
// leaves unmade (nullptr where none).
struct TEntryWords {
    const char16_t* Name;
    const char16_t* Unread;
    const char16_t* Check;
};
constexpr TEntryWords Words[LimitMarkCount] = {
    {u"цель", u"скорость цели не прочитана", u"цель не проверена"},
    {u"напряжение драйвера", u"напряжение драйвера не прочитано", u"напряжение не проверено"},
    {u"ток драйвера", u"ток драйвера не прочитан", u"ток не проверен"},
    {u"микрошаг", nullptr, nullptr},
    {u"импульсов на оборот", u"число импульсов на оборот не прочитано", u"импульсы не проверены"},
    {u"частота импульсов", u"частота импульсов не прочитана", u"импульсы не проверены"},
    {u"момент удержания", u"момент удержания не прочитан", u"усилие не проверено"},
    {u"КПД", u"КПД не прочитан", u"усилие не проверено"},
    {u"усилие", u"усилие не прочитано", u"усилие не проверено"},
    {u"ротор", u"инерция ротора не прочитана", nullptr},
    {u"масса", u"масса не прочитана", nullptr},
    {u"запас", u"запас не прочитан", u"усилие не проверено"},
    {u"диаметр винта", u"диаметр винта не прочитан", nullptr},
    {u"длина винта", u"длина винта не прочитана", nullptr},
};

constexpr double Unbounded = 1e308;

}  // namespace

TEntryRange PlausibleRange(TLimitMark entry) {
    switch (entry) {
    case MHoldingTorque: return {0, false, 50};       // N·m: beyond the largest NEMA 42
    case MEfficiency: return {0, false, 100};         // %
    case MThrust: return {0, true, 100000};           // N: 10 t; none is an axis that only moves
    case MRotorInertia: return {0, false, 100000};    // g·cm²
    case MMovingMass: return {0, false, 10000};       // kg
    case MMargin: return {0, true, 1000};             // %
    case MScrewDiameter: return {0, false, 200};      // mm
    case MScrewLength: return {0, false, 10000};      // mm
    default: return {0, false, Unbounded};
    }
}

double ScrewInertia(double diameterMm, double lengthMm) {
    const TExtended d = TExtended(diameterMm) / 1000, length = TExtended(lengthMm) / 1000;  // m
    const TExtended j = ExtendedPi * 7850 * length * d * d * d * d / 32;
    return j.ToDouble();
}

TDriveLimits ReadLimits(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                        TLimitNotes& notes) {
    notes = {};
    TDriveLimits limits;
    // A number within PlausibleRange, or nothing: blank is not applied,
    // anything else is marked with its reason.
    auto read = [&](const std::u16string& text, TLimitMark mark) -> std::optional<double> {
        if (Blank(text))
            return std::nullopt;
        double value = 0;
        if (!TryStrToFloat(text, separator, value)) {
            notes.Marks[mark] = true;
            notes.Reasons[mark] = u"Текст не читается как число (" + TextFaultReason(text, separator) + u").";
            return std::nullopt;
        }
        const TEntryRange range = PlausibleRange(mark);
        std::u16string outOfRange;
        if (mark == MEfficiency && !(value > 0 && value <= 100))
            outOfRange = u"Должно быть больше 0 и не больше 100.";
        else if (range.LeastTaken && !(value >= range.Least))
            outOfRange = u"Не может быть меньше 0.";
        else if (!range.LeastTaken && !(value > range.Least))
            outOfRange = u"Должно быть больше 0.";
        else if (value > range.Most)
            outOfRange = u"Не может быть больше " + FloatToStrGeneral(range.Most, separator) + u".";
        if (!outOfRange.empty()) {
            notes.Marks[mark] = true;
            notes.Reasons[mark] = outOfRange;
            return std::nullopt;
        }
        return value;
    };
    auto ignored = [&](TLimitMark mark, const char16_t* why) {
        notes.Reasons[mark] = std::u16string(u"Не учитывается: ") + why;
    };
    // A check an entry leaves unmade, once each.
    auto unchecked = [&](TLimitMark mark, const std::u16string& why) {
        if (Words[mark].Check == nullptr)
            return;  // no verdict's check needs it
        const std::u16string said = std::u16string(Words[mark].Check) + u": " + why;
        if (std::find(limits.Unchecked.begin(), limits.Unchecked.end(), said) == limits.Unchecked.end())
            limits.Unchecked.push_back(said);
    };
    auto uncheckedIfMarked = [&](TLimitMark mark) {
        if (notes.Marks[mark] && Words[mark].Unread != nullptr)
            unchecked(mark, Words[mark].Unread);
    };

    const char16_t* noTravel = entries.Shifting == 0 ? u"перемещение за 1 оборот (пункт 7) равно 0."
                                                      : u"перемещение за 1 оборот (пункт 7) меньше 0.";
    const std::u16string noTravelCheck = u"нет перемещения за 1 оборот (пункт 7)";
    if (const auto target = read(texts.Target, MTarget)) {
        if (texts.TargetInRpm) {
            limits.TargetRpm = target;
        } else if (entries.Shifting > 0) {
            limits.TargetRpm = TargetRpmFromAxis(*target, entries.Shifting);
        } else {
            ignored(MTarget, noTravel);
            unchecked(MTarget, noTravelCheck);
        }
    }
    limits.DriverMaxVoltage = read(texts.DriverVoltage, MDriverVoltage);
    limits.DriverMaxCurrent = read(texts.DriverCurrent, MDriverCurrent);
    if (texts.Microsteps > 0)
        limits.Microsteps = texts.Microsteps;
    if (const auto pulses = read(texts.PulsesPerRevolution, MPulsesPerRevolution)) {
        const TExtended steps = TExtended(360) / entries.StepAngle;
        const double microsteps = (TExtended(*pulses) / steps).ToDouble();
        if (!(entries.StepAngle > 0) || !std::isfinite(microsteps)) {
            ignored(MPulsesPerRevolution, u"угловой шаг (пункт 5) не больше 0.");
        } else if (microsteps < 1) {
            notes.Marks[MPulsesPerRevolution] = true;
            notes.Reasons[MPulsesPerRevolution] =
                u"Меньше числа полных шагов на оборот (" + FloatToStrGeneral(steps, separator) + u").";
        } else {
            if (texts.Microsteps > 0)
                ignored(MMicrosteps, u"задано число импульсов на оборот.");
            limits.Microsteps = microsteps;
        }
    }
    if (const auto kHz = read(texts.PulseRateKHz, MPulseRate)) {
        if (limits.Microsteps) {
            limits.MaxPulseRate = (TExtended(*kHz) * 1000).ToDouble();
        } else {
            ignored(MPulseRate, u"не задан микрошаг.");
            unchecked(MPulseRate, u"не задан микрошаг");
        }
    }
    for (const TLimitMark mark : {MTarget, MDriverVoltage, MDriverCurrent, MPulsesPerRevolution, MPulseRate})
        uncheckedIfMarked(mark);

    // The load; nothing of it applies without the holding torque, and the
    // axis's share not without the travel per revolution.
    const auto holding = read(texts.HoldingTorque, MHoldingTorque);
    const auto efficiency = read(texts.Efficiency, MEfficiency);
    const auto thrust = read(texts.Thrust, MThrust);
    const auto inertia = read(texts.RotorInertia, MRotorInertia);
    const auto mass = read(texts.MovingMass, MMovingMass);
    auto margin = read(texts.Margin, MMargin);
    const auto diameter = read(texts.ScrewDiameter, MScrewDiameter);
    const auto length = read(texts.ScrewLength, MScrewLength);
    const bool thrustGiven = !Blank(texts.Thrust);
    if (Blank(texts.Margin)) {
        double byDefault = 0;
        TryStrToFloat(TLimitTexts::DefaultMargin, u'.', byDefault);
        margin = byDefault;
        notes.Remarks[MMargin] = u"Пустое поле: запас " + std::u16string(TLimitTexts::DefaultMargin) + u" %.";
    }
    if (thrustGiven || notes.Marks[MHoldingTorque]) {
        uncheckedIfMarked(MHoldingTorque);
        for (const TLimitMark mark : {MThrust, MEfficiency, MMargin})
            uncheckedIfMarked(mark);
    }
    std::u16string accelerationUnread;
    for (const TLimitMark mark : {MRotorInertia, MMovingMass, MScrewDiameter, MScrewLength})
        if (notes.Marks[mark])
            accelerationUnread += (accelerationUnread.empty() ? u"" : u", ") + std::u16string(Words[mark].Unread);
    if (!holding) {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{inertia, MRotorInertia},
                                          std::pair{mass, MMovingMass}, std::pair{diameter, MScrewDiameter},
                                          std::pair{length, MScrewLength}})
            if (value)
                ignored(mark, u"не задан момент удержания.");
        if (thrust && !notes.Marks[MHoldingTorque])
            unchecked(MThrust, u"не задан момент удержания");
        return limits;
    }
    limits.HoldingTorque = holding;
    limits.MarginPercent = margin;
    limits.AccelerationUnread = accelerationUnread;
    if (inertia)
        limits.RotorInertia = (TExtended(*inertia) / 10000000).ToDouble();  // g·cm² -> kg·m²
    if (diameter && length) {
        limits.ScrewInertia = ScrewInertia(*diameter, *length);
        notes.Remarks[MScrewDiameter] = notes.Remarks[MScrewLength] =
            u"Инерция винта: " + FloatToStrFixed(TExtended(*limits.ScrewInertia) * 10000000, separator) + u" г·см².";
    } else if (diameter) {
        ignored(MScrewDiameter, u"не задана длина винта.");
    } else if (length) {
        ignored(MScrewLength, u"не задан диаметр винта.");
    }
    if (entries.Shifting > 0) {
        if (efficiency)
            limits.Efficiency = (TExtended(*efficiency) / 100).ToDouble();
        limits.Thrust = thrust;
        limits.MovingMass = mass;
    } else {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{mass, MMovingMass}})
            if (value)
                ignored(mark, noTravel);
        if (thrust)
            unchecked(MThrust, noTravelCheck);
    }
    if (thrust && entries.Shifting > 0 && !efficiency && !notes.Marks[MEfficiency]) {
        ignored(MThrust, u"не задан КПД винта.");
        unchecked(MThrust, u"не задан КПД винта");
    }
    return limits;
}

std::span<const int> MicrostepChoices() { return Choices; }

std::u16string MicrostepName(int microsteps) {
    if (microsteps <= 0)
        return u"микрошаг —";
    if (microsteps == 1)
        return u"полный шаг";
    std::u16string digits;
    for (int n = microsteps; n > 0; n /= 10)
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    return u"микрошаг 1/" + digits;
}

std::u16string PlanLine(const TLimitTexts& texts, const TLimitNotes& notes) {
    std::u16string line, unread;
    auto part = [&line](const std::u16string& text) { line += (line.empty() ? u"" : u"; ") + text; };
    // An entry as it was read: "" for a blank or marked one (a marked one
    // goes to the list of those not read), the pattern with its text, and
    // "(не учитывается)" where it is not applied.
    auto said = [&](const std::u16string& text, TLimitMark mark, std::u16string_view pattern) -> std::u16string {
        if (Blank(text))
            return {};
        if (notes.Marks[mark]) {
            unread += (unread.empty() ? u"" : u", ") + std::u16string(Words[mark].Name) + u" «" + TrimBlanks(text) + u"»";
            return {};
        }
        std::u16string out(pattern);
        out.replace(out.find(u'#'), 1, TrimBlanks(text));
        if (notes.Reasons[mark].rfind(u"Не учитывается", 0) == 0)
            out += u" (не учитывается)";
        return out;
    };
    // Pieces of one group joined by ", ".
    auto group = [](std::initializer_list<std::u16string> pieces) {
        std::u16string out;
        for (const std::u16string& piece : pieces)
            if (!piece.empty())
                out += (out.empty() ? u"" : u", ") + piece;
        return out;
    };
    if (const std::u16string target = said(texts.Target, MTarget, texts.TargetInRpm ? u"цель # об/мин" : u"цель # мм/мин");
        !target.empty())
        part(target);
    if (const std::u16string driver = group({said(texts.DriverVoltage, MDriverVoltage, u"до # В"),
                                             said(texts.DriverCurrent, MDriverCurrent, u"до # A (пик)")});
        !driver.empty())
        part(u"драйвер " + driver);
    std::u16string steps = said(texts.PulsesPerRevolution, MPulsesPerRevolution, u"# имп/об");
    if (steps.empty() && texts.Microsteps > 0)
        steps = MicrostepName(texts.Microsteps);
    if (const std::u16string controller = group({steps, said(texts.PulseRateKHz, MPulseRate, u"до # кГц")});
        !controller.empty())
        part(u"контроллер " + controller);
    const std::u16string holding = said(texts.HoldingTorque, MHoldingTorque, u"момент удержания # Н·м");
    if (!holding.empty()) {
        std::u16string margin = said(texts.Margin, MMargin, u"запас # %");
        if (Blank(texts.Margin))
            margin = u"запас " + std::u16string(TLimitTexts::DefaultMargin) + u" % (пустое поле)";
        part(u"нагрузка " + group({holding, said(texts.Efficiency, MEfficiency, u"КПД # %"),
                                   said(texts.Thrust, MThrust, u"усилие # Н"),
                                   said(texts.RotorInertia, MRotorInertia, u"ротор # г·см²"),
                                   said(texts.MovingMass, MMovingMass, u"масса # кг"), margin,
                                   said(texts.ScrewDiameter, MScrewDiameter, u"винт ⌀ # мм"),
                                   said(texts.ScrewLength, MScrewLength, u"длина винта # мм")}));
    } else {
        // Without the holding torque the load is not read: only its
        // entries that were given and are marked are said.
        for (const auto& [text, mark] : {std::pair{&texts.Thrust, MThrust}, std::pair{&texts.RotorInertia, MRotorInertia},
                                         std::pair{&texts.MovingMass, MMovingMass}})
            if (notes.Marks[mark])
                said(*text, mark, u"#");
    }
    if (!unread.empty())
        part(u"не прочитано: " + unread);
    return line.empty() ? line : u"План: " + line;
}

std::u16string LinkNumberText(std::u16string_view text, char16_t separator) {
    double value = 0;
    if (text.empty())
        return {};
    if (TryStrToFloat(text, separator, value))
        return Replaced(text, separator, u'.');
    return u"~" + std::u16string(text);
}

std::u16string FieldTextFromLink(std::u16string_view value, char16_t separator) {
    if (!value.empty() && value.front() == u'~')
        return std::u16string(value.substr(1));
    double number = 0;
    for (const char16_t written : {u'.', u','})
        if (TryStrToFloat(value, written, number))
            return Replaced(value, written, separator);
    return std::u16string(value);
}
