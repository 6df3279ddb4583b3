#include "calc/plan_entries.h"

#include "calc/number_text.h"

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

TDriveLimits ReadLimits(const TLimitTexts& texts, const TMotorParameters& entries, char16_t separator,
                        TLimitNotes& notes) {
    notes = {};
    // A positive finite number, or nothing: blank is not applied, anything
    // else is marked with its reason.
    enum TRange { Positive, Percent, NotNegative };
    auto read = [&](const std::u16string& text, TLimitMark mark, TRange range = Positive) -> std::optional<double> {
        if (Blank(text))
            return std::nullopt;
        double value = 0;
        const char16_t* outOfRange = nullptr;
        if (!TryStrToFloat(text, separator, value)) {
            notes.Marks[mark] = true;
            notes.Reasons[mark] = u"Текст не читается как число (" + TextFaultReason(text, separator) + u").";
            return std::nullopt;
        }
        if (range == NotNegative && !(value >= 0))
            outOfRange = u"Не может быть меньше 0.";
        else if (range == Percent && !(value > 0 && value <= 100))
            outOfRange = u"Должно быть больше 0 и не больше 100.";
        else if (range == Positive && !(value > 0))
            outOfRange = u"Должно быть больше 0.";
        if (outOfRange) {
            notes.Marks[mark] = true;
            notes.Reasons[mark] = outOfRange;
            return std::nullopt;
        }
        return value;
    };
    auto ignored = [&](TLimitMark mark, const char16_t* why) {
        notes.Reasons[mark] = std::u16string(u"Не учитывается: ") + why;
    };

    TDriveLimits limits;
    const char16_t* noTravel = entries.Shifting == 0 ? u"перемещение за 1 оборот (пункт 7) равно 0."
                                                      : u"перемещение за 1 оборот (пункт 7) меньше 0.";
    if (const auto target = read(texts.Target, MTarget)) {
        if (texts.TargetInRpm)
            limits.TargetRpm = target;
        else if (entries.Shifting > 0)
            limits.TargetRpm = TargetRpmFromAxis(*target, entries.Shifting);
        else
            ignored(MTarget, noTravel);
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
        if (limits.Microsteps)
            limits.MaxPulseRate = (TExtended(*kHz) * 1000).ToDouble();
        else
            ignored(MPulseRate, u"не задан микрошаг.");
    }

    // The load; nothing of it applies without the holding torque, and the
    // axis's share not without the travel per revolution.
    const auto holding = read(texts.HoldingTorque, MHoldingTorque);
    const auto efficiency = read(texts.Efficiency, MEfficiency, Percent);
    const auto thrust = read(texts.Thrust, MThrust);
    const auto inertia = read(texts.RotorInertia, MRotorInertia);
    const auto mass = read(texts.MovingMass, MMovingMass);
    const auto margin = read(texts.Margin, MMargin, NotNegative);
    if (!holding) {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{inertia, MRotorInertia},
                                          std::pair{mass, MMovingMass}})
            if (value)
                ignored(mark, u"не задан момент удержания.");
        return limits;
    }
    limits.HoldingTorque = holding;
    limits.MarginPercent = margin;
    if (inertia)
        limits.RotorInertia = (TExtended(*inertia) / 10000000).ToDouble();  // g·cm² -> kg·m²
    if (entries.Shifting > 0) {
        if (efficiency)
            limits.Efficiency = (TExtended(*efficiency) / 100).ToDouble();
        limits.Thrust = thrust;
        limits.MovingMass = mass;
    } else {
        for (const auto& [value, mark] : {std::pair{thrust, MThrust}, std::pair{mass, MMovingMass}})
            if (value)
                ignored(mark, noTravel);
    }
    if (thrust && entries.Shifting > 0 && !efficiency && !notes.Marks[MEfficiency])
        ignored(MThrust, u"не задан КПД винта.");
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

std::u16string PlanLine(const TLimitTexts& texts) {
    std::u16string line;
    auto part = [&line](const std::u16string& text) { line += (line.empty() ? u"" : u"; ") + text; };
    if (!Blank(texts.Target))
        part(u"цель " + TrimBlanks(texts.Target) + (texts.TargetInRpm ? u" об/мин" : u" мм/мин"));
    std::u16string driver;
    if (!Blank(texts.DriverVoltage))
        driver = u"до " + TrimBlanks(texts.DriverVoltage) + u" В";
    if (!Blank(texts.DriverCurrent))
        driver += (driver.empty() ? u"до " : u", до ") + TrimBlanks(texts.DriverCurrent) + u" A (пик)";
    if (!driver.empty())
        part(u"драйвер " + driver);
    std::u16string controller;
    if (!Blank(texts.PulsesPerRevolution))
        controller = TrimBlanks(texts.PulsesPerRevolution) + u" имп/об";
    else if (texts.Microsteps > 0)
        controller = MicrostepName(texts.Microsteps);
    if (!Blank(texts.PulseRateKHz))
        controller += (controller.empty() ? u"до " : u", до ") + TrimBlanks(texts.PulseRateKHz) + u" кГц";
    if (!controller.empty())
        part(u"контроллер " + controller);
    if (!Blank(texts.HoldingTorque)) {
        std::u16string load = u"момент удержания " + TrimBlanks(texts.HoldingTorque) + u" Н·м";
        const std::pair<const std::u16string*, std::u16string_view> rest[] = {
            {&texts.Efficiency, u"КПД # %"}, {&texts.Thrust, u"усилие # Н"}, {&texts.RotorInertia, u"ротор # г·см²"},
            {&texts.MovingMass, u"масса # кг"}, {&texts.Margin, u"запас # %"}};
        for (const auto& [text, pattern] : rest) {
            if (Blank(*text))
                continue;
            std::u16string said(pattern);
            said.replace(said.find(u'#'), 1, TrimBlanks(*text));
            load += u", " + said;
        }
        part(u"нагрузка " + load);
    }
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
