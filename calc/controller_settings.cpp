#include "calc/controller_settings.h"

#include "calc/comparison/comparison_table.h"
#include "calc/comparison/plan_entries.h"
#include "calc/comparison/torque.h"
#include "calc/comparison/torque_plan.h"
#include "calc/number/extended.h"
#include "calc/number/number_text.h"

#include <string_view>

namespace {

// `value` cut to three significant digits, towards zero.
TExtended ThreeDigits(TExtended value) {
    if (!(value > 0) || !value.IsFinite())
        return 0;
    const TDecimal18 d = ExtendedToDecimal18(value);
    return DecimalToExtended(false, std::string_view(d.Digits, 3), d.Exponent);
}

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// The current for a driver's dial: two decimals, a full stop.
std::u16string Amperes(double value) { return FloatToStrFixed(value, u'.'); }

std::u16string MicrostepText(double microsteps) {
    const int whole = int(microsteps);
    if (whole == microsteps && whole > 1)
        return u"1/" + ConfigNumber(whole);
    if (whole == 1 && microsteps == 1)
        return u"полный шаг";
    return ConfigNumber(microsteps) + u" на шаг";
}

constexpr std::u16string_view NoSpeed = u"по плану ось не движется";
constexpr std::u16string_view NoAccelerationEntries = u"нужны момент удержания и инерция ротора";
constexpr std::u16string_view NoAccelerationLeft = u"момент не оставляет запаса на разгон";

// The reason a speed or an acceleration is not written, or "" where it is.
std::u16string_view SpeedGap(const TAxisSettings& s) { return s.MaxSpeed.value_or(0) > 0 ? u"" : NoSpeed; }
std::u16string_view AccelerationGap(const TAxisSettings& s) {
    return !s.Acceleration ? NoAccelerationEntries : *s.Acceleration > 0 ? u"" : NoAccelerationLeft;
}

// A text of lines, each a setting or a comment in the controller's syntax.
class TLines {
public:
    explicit TLines(std::u16string_view comment, std::u16string_view closing = u"")
        : Comment(comment), Closing(closing) {}
    void Line(std::u16string_view line) { Text.append(line).push_back(u'\n'); }
    void Note(std::u16string_view note) {
        Text.append(Comment).append(note).append(Closing).push_back(u'\n');
    }
    // `setting` with `value`, or a comment that names the setting and why it is not given.
    void Setting(std::u16string_view setting, std::u16string_view separator, const std::u16string& value,
                 std::u16string_view gap, std::u16string_view note = u"") {
        if (!gap.empty()) {
            // "M201 X", "$120", "MAX_ACCELERATION": the setting as it would begin.
            std::u16string name = std::u16string(setting) + std::u16string(separator);
            name.erase(0, name.find_first_not_of(u' '));
            name.erase(name.find_last_not_of(u" =:") + 1);
            Text.append(Comment).append(name).append(u": ").append(gap).append(Closing).push_back(u'\n');
            return;
        }
        Text.append(setting).append(separator).append(value);
        if (!note.empty())
            Text.append(u" ").append(Comment).append(note).append(Closing);
        Text.push_back(u'\n');
    }
    std::u16string Text;

private:
    std::u16string_view Comment, Closing;
};

void DriverNote(TLines& lines, const TAxisSettings& s) {
    lines.Note(u"драйвер: " + Amperes(s.CurrentRms) + u" A RMS, " + Amperes(s.CurrentPeak) + u" A пик, микрошаг " +
               MicrostepText(s.Microsteps));
}

}  // namespace

namespace {

// The decimal digits of `value` rounded to `decimals` decimals, half away
// from zero, from its 18 correctly rounded digits: 0.Digits x 10^Exponent,
// no trailing zeros; no digits for zero.
struct TRounded {
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};
TRounded Rounded(double value, int decimals) {
    TRounded r;
    if (!TExtended(value).IsFinite())
        return r;
    const TDecimal18 d = ExtendedToDecimal18(TExtended(value));
    r.Digits.assign(d.Digits, std::size_t(d.Count));
    r.Exponent = d.Exponent;
    r.Negative = d.Negative;
    const int keep = r.Exponent + decimals;
    if (keep < 0) {
        r.Digits.clear();
    } else if (keep < int(r.Digits.size())) {
        const bool up = r.Digits[std::size_t(keep)] >= '5';
        r.Digits.resize(std::size_t(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && r.Digits[std::size_t(i)] == '9'; --i)
                r.Digits[std::size_t(i)] = '0';
            if (i >= 0) {
                ++r.Digits[std::size_t(i)];
            } else {
                r.Digits.insert(r.Digits.begin(), '1');
                ++r.Exponent;
            }
        }
    }
    while (!r.Digits.empty() && r.Digits.back() == '0')
        r.Digits.pop_back();
    return r;
}

}  // namespace

std::u16string ConfigNumber(double value) {
    const TRounded r = Rounded(value, 6);
    if (r.Digits.empty())
        return u"0";
    std::string text = r.Negative ? "-" : "";
    if (r.Exponent <= 0)
        text += "0." + std::string(std::size_t(-r.Exponent), '0') + r.Digits;
    else if (int(r.Digits.size()) <= r.Exponent)
        text += r.Digits + std::string(std::size_t(r.Exponent) - r.Digits.size(), '0');
    else
        text += r.Digits.substr(0, std::size_t(r.Exponent)) + "." + r.Digits.substr(std::size_t(r.Exponent));
    return Ascii(text);
}

std::u16string AxisSettingsMissing(const TMotorParameters& entries, const TDriveLimits& limits) {
    if (!(entries.StepAngle > 0))
        return u"нужен угловой шаг (пункт 5)";
    if (!(entries.Shifting > 0))
        return u"нужно перемещение за 1 оборот (пункт 7)";
    if (!limits.Microsteps)
        return u"нужен микрошаг контроллера";
    return {};
}

std::optional<TAxisSettings> AxisSettings(const TMotorParameters& entries, const TDriveLimits& limits,
                                          const TConnectionPlan& column) {
    if (!AxisSettingsMissing(entries, limits).empty())
        return std::nullopt;
    TAxisSettings s;
    s.Microsteps = *limits.Microsteps;
    const TExtended fullSteps = TExtended(360) / entries.StepAngle;
    s.FullStepsPerRevolution = FiniteOrZero(fullSteps);
    s.TravelMm = entries.Shifting;
    s.StepsPerMm = FiniteOrZero(TExtended(s.Microsteps) * fullSteps / entries.Shifting);
    s.CurrentRms = FiniteOrZero(column.Row.Estimate.CurrentRms);
    s.CurrentPeak = FiniteOrZero(column.Row.Estimate.CurrentPeak);

    // rpm: how far the torque holds the thrust with a load, else the working speed.
    TExtended rpm = HasLoad(entries, limits) ? TExtended(column.Torque.SpeedForThrust.value_or(0))
                                             : TExtended(column.Speed);
    if (limits.MaxPulseRate) {
        const TExtended most = TExtended(*limits.MaxPulseRate) * 60 / (TExtended(s.Microsteps) * fullSteps);
        if (most < rpm)
            rpm = most;
    }
    const TExtended perSecond = ThreeDigits(rpm * entries.Shifting / 60);  // mm/s
    s.MaxSpeed = FiniteOrZero(perSecond * 60);

    if (limits.HoldingTorque && limits.RotorInertia) {
        s.Acceleration = 0;
        if (perSecond > 0) {
            const double at = FiniteOrZero(perSecond * 60 / entries.Shifting);
            const TTorqueBand torque =
                EstimateTorque(PlanSetup(entries, limits, column.Row.WiringIndex, s.CurrentRms), at);
            if (const std::optional<double> a = LoadAcceleration(entries, limits, torque.High))
                s.Acceleration = FiniteOrZero(ThreeDigits(*a));
        }
    }
    return s;
}

TSettingsView SettingsView(const TMotorParameters& entries, const TDriveLimits& limits, std::u16string_view blocker,
                           int column, TController controller, char16_t axis, char16_t separator) {
    TSettingsView view;
    if (!blocker.empty()) {
        view.Text = blocker;
        return view;
    }
    const std::vector<TConnectionPlan> plans = PlanConnections(entries, limits);
    if (column < 0 || column >= int(plans.size())) {
        column = -1;
        for (std::size_t c = 0; c < plans.size() && column < 0; ++c)
            if (plans[c].Row.WiringIndex == entries.WiringIndex && !plans[c].ReducedPeak)
                column = int(c);
    }
    if (column < 0)
        return view;
    const TConnectionPlan& plan = plans[std::size_t(column)];
    view.Column = column;
    TPlanColumn named;
    named.WiringIndex = plan.Row.WiringIndex;
    named.ReducedPeak = plan.ReducedPeak;
    view.For = ColumnName(named, separator);
    if (const std::optional<TAxisSettings> settings = AxisSettings(entries, limits, plan)) {
        view.Text = ControllerSettingsText(controller, axis, *settings);
        view.Ready = true;
    } else {
        view.Text = AxisSettingsMissing(entries, limits);
    }
    return view;
}

std::u16string ControllerName(TController controller) {
    switch (controller) {
    case TController::LinuxCnc: return u"LinuxCNC";
    case TController::Grbl: return u"grbl / grblHAL";
    case TController::FluidNc: return u"FluidNC";
    case TController::Klipper: return u"Klipper";
    case TController::Marlin: return u"Marlin";
    case TController::RepRapFirmware: return u"RepRapFirmware";
    case TController::Mach: return u"Mach3 / Mach4";
    }
    return {};
}

std::u16string ControllerSettingsText(TController controller, char16_t axis, const TAxisSettings& s) {
    const int index = axis == u'X' ? 0 : axis == u'Y' ? 1 : axis == u'Z' ? 2 : 3;
    const std::u16string letter(1, axis);
    const std::u16string lower(1, char16_t(axis + (u'a' - u'A')));
    const std::u16string digit(1, char16_t(u'0' + index));
    const std::u16string steps = ConfigNumber(s.StepsPerMm);
    const double speed = s.MaxSpeed.value_or(0);
    const std::u16string perMinute = ConfigNumber(speed);
    const std::u16string perSecond = ConfigNumber(FiniteOrZero(TExtended(speed) / 60));
    const std::u16string acceleration = ConfigNumber(s.Acceleration.value_or(0));
    const std::u16string_view speedGap = SpeedGap(s), accelerationGap = AccelerationGap(s);

    switch (controller) {
    case TController::LinuxCnc: {
        // The INI file (linuxcnc.org/docs/html/config/ini-config.html): SCALE
        // in steps per machine unit, MAX_VELOCITY in units per second,
        // MAX_ACCELERATION in units per second²; the step generator's limits
        // 25 % above them, as stepconf writes them.
        TLines lines(u"# ");
        lines.Line(u"[JOINT_" + digit + u"]");
        lines.Setting(u"SCALE", u" = ", steps, u"");
        lines.Setting(u"MAX_VELOCITY", u" = ", perSecond, speedGap);
        lines.Setting(u"MAX_ACCELERATION", u" = ", acceleration, accelerationGap);
        // LinuxCNC reads no comment at the end of a line: each on its own.
        lines.Note(u"шаговый генератор: на 25 % выше, как оставляет stepconf");
        lines.Setting(u"STEPGEN_MAXVEL", u" = ", ConfigNumber(FiniteOrZero(TExtended(speed) / 60 * 1.25)), speedGap);
        lines.Setting(u"STEPGEN_MAXACCEL", u" = ", ConfigNumber(FiniteOrZero(TExtended(s.Acceleration.value_or(0)) * 1.25)),
                      accelerationGap);
        lines.Line(u"");
        lines.Line(u"[AXIS_" + letter + u"]");
        lines.Setting(u"MAX_VELOCITY", u" = ", perSecond, speedGap);
        lines.Setting(u"MAX_ACCELERATION", u" = ", acceleration, accelerationGap);
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::Grbl: {
        // grbl 1.1 and grblHAL settings (github.com/gnea/grbl/wiki/Grbl-v1.1-Configuration):
        // $100... steps/mm, $110... mm/min, $120... mm/s²; a comment in parentheses.
        TLines lines(u"(", u")");
        lines.Setting(u"$10" + digit, u"=", steps, u"", letter + u", шагов на мм");
        lines.Setting(u"$11" + digit, u"=", perMinute, speedGap, letter + u", мм/мин");
        lines.Setting(u"$12" + digit, u"=", acceleration, accelerationGap, letter + u", мм/с²");
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::FluidNc: {
        // The YAML config (wiki.fluidnc.com/en/config/axes): under axes:, per
        // axis steps_per_mm, max_rate_mm_per_min, acceleration_mm_per_sec2.
        TLines lines(u"    # ");
        lines.Line(u"axes:");
        lines.Line(u"  " + lower + u":");
        lines.Setting(u"    steps_per_mm", u": ", steps, u"");
        lines.Setting(u"    max_rate_mm_per_min", u": ", perMinute, speedGap);
        lines.Setting(u"    acceleration_mm_per_sec2", u": ", acceleration, accelerationGap);
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::Klipper: {
        // printer.cfg (www.klipper3d.org/Config_Reference.html): [stepper_x]
        // microsteps, rotation_distance (mm per revolution) and
        // full_steps_per_rotation; run_current in A RMS in the driver's
        // section; max_velocity (mm/s) and max_accel (mm/s²) belong to
        // [printer], for all axes, so they are a comment.
        TLines lines(u"# ");
        lines.Line(u"[stepper_" + lower + u"]");
        const double pulses = FiniteOrZero(TExtended(s.Microsteps) * s.FullStepsPerRevolution);
        if (s.Microsteps == int(s.Microsteps) && s.FullStepsPerRevolution == int(s.FullStepsPerRevolution)) {
            lines.Setting(u"microsteps", u": ", ConfigNumber(s.Microsteps), u"");
            lines.Setting(u"full_steps_per_rotation", u": ", ConfigNumber(s.FullStepsPerRevolution), u"");
        } else if (pulses == int(pulses)) {
            lines.Note(u"шагов на оборот не целое число: импульсы на оборот как полные шаги");
            lines.Setting(u"microsteps", u": ", u"1", u"");
            lines.Setting(u"full_steps_per_rotation", u": ", ConfigNumber(pulses), u"");
        } else {
            lines.Note(u"microsteps: импульсов на оборот (" + ConfigNumber(pulses) + u") не целое число");
        }
        lines.Setting(u"rotation_distance", u": ", ConfigNumber(s.TravelMm), u"");
        lines.Line(u"");
        lines.Note(u"tmc2209 — замените на свой драйвер");
        lines.Line(u"[tmc2209 stepper_" + lower + u"]");
        lines.Setting(u"run_current", u": ", Amperes(s.CurrentRms), u"", u"A RMS");
        lines.Line(u"");
        lines.Note(u"в [printer], общем для всех осей:");
        lines.Note(speedGap.empty() ? u"max_velocity: " + perSecond : u"max_velocity: " + std::u16string(speedGap));
        lines.Note(accelerationGap.empty() ? u"max_accel: " + acceleration
                                           : u"max_accel: " + std::u16string(accelerationGap));
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::Marlin: {
        // G-code (marlinfw.org/docs/gcode/M092.html, M203.html, M201.html):
        // M92 steps per unit, M203 units/s, M201 units/s².
        TLines lines(u"; ");
        lines.Setting(u"M92 ", letter, steps, u"", u"шагов на мм");
        lines.Setting(u"M203 ", letter, perSecond, speedGap, u"мм/с");
        lines.Setting(u"M201 ", letter, acceleration, accelerationGap, u"мм/с²");
        lines.Note(u"M500 — сохранить в EEPROM");
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::RepRapFirmware: {
        // config.g (docs.duet3d.com/User_manual/Reference/Gcodes): M350
        // before M92, which it would rescale; M203 in mm/min, M201 in mm/s²,
        // M906 in mA, the peak current (docs.duet3d.com, Choosing and
        // connecting stepper motors: the set current is one winding's most).
        TLines lines(u"; ");
        if (s.Microsteps == int(s.Microsteps) && s.Microsteps >= 1)
            lines.Setting(u"M350 ", letter, ConfigNumber(s.Microsteps) + u" I1", u"", u"микрошаг с интерполяцией");
        else
            lines.Note(u"M350: микрошаг " + ConfigNumber(s.Microsteps) + u" — не целое число");
        lines.Setting(u"M92 ", letter, steps, u"", u"шагов на мм");
        lines.Setting(u"M203 ", letter, perMinute, speedGap, u"мм/мин");
        lines.Setting(u"M201 ", letter, acceleration, accelerationGap, u"мм/с²");
        const TRounded peak = Rounded(s.CurrentPeak, 2);  // as the table shows it
        const double milliamperes =
            peak.Digits.empty() ? 0 : FiniteOrZero(DecimalToExtended(false, peak.Digits, peak.Exponent + 3));
        lines.Setting(u"M906 ", letter, ConfigNumber(milliamperes), u"", u"мА, пиковый ток");
        DriverNote(lines, s);
        return lines.Text;
    }
    case TController::Mach: {
        // Config > Motor Tuning: "Steps per" unit, "Velocity" in units per
        // minute, "Acceleration" in units/s²; lines to read off.
        TLines lines(u"");
        lines.Line(u"Motor Tuning, ось " + letter + u":");
        lines.Setting(u"Steps per", u": ", steps, u"", u"(шагов на мм)");
        lines.Setting(u"Velocity", u": ", perMinute, speedGap, u"(мм/мин)");
        lines.Setting(u"Acceleration", u": ", acceleration, accelerationGap, u"(мм/с²)");
        DriverNote(lines, s);
        return lines.Text;
    }
    }
    return {};
}
