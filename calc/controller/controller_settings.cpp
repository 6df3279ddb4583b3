#include "calc/controller/controller_settings.h"

#include "calc/views/comparison_table.h"
#include "calc/plan/plan_entries.h"
#include "calc/motor/torque.h"
#include "calc/plan/torque_plan.h"
#include "calc/number/extended.h"
#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// `value` cut to three significant digits, towards zero.
TExtended ThreeDigits(TExtended value) {
    if (!(value > 0) || !value.IsFinite())
        return 0;
    const TDecimal18 d = ExtendedToDecimal18(value);
    return DecimalToExtended(false, std::string_view(d.Digits, 3), d.Exponent);
}

// Whether `x` is a whole number a controller takes (up to 2^31), with no
// cast of a value beyond an integer's range.
bool Whole(double x) { return x >= 0 && x < 2147483648.0 && x == double(std::int32_t(x)); }

// The current for a driver's dial: two decimals, a full stop.
std::u16string Amperes(double value) { return FloatToStrFixed(value, u'.'); }

// A text in the interface's Russian, and in plain ASCII for a controller
// that takes nothing else.
struct TWords {
    std::u16string_view Russian, Ascii;
    std::u16string_view In(bool ascii) const { return ascii ? Ascii : Russian; }
};

std::u16string MicrostepText(double microsteps, bool ascii) {
    if (!(microsteps > 0) || !(microsteps < 1e9))  // no driver's
        return ascii ? u"out of range" : u"вне диапазона";
    if (microsteps == 1)
        return ascii ? u"full step" : u"полный шаг";
    if (Whole(microsteps) && microsteps > 1)
        return u"1/" + ConfigNumber(microsteps);
    return ConfigNumber(microsteps) + (ascii ? u" per step" : u" на шаг");
}

// Whether a microstepping is one a Trinamic driver or RepRapFirmware's
// M350 takes: 1, 2, 4 ... 256.
bool PowerOfTwo(double microsteps) {
    if (!Whole(microsteps) || microsteps < 1 || microsteps > 256)
        return false;
    const auto n = static_cast<std::uint32_t>(microsteps);
    return (n & (n - 1)) == 0;
}

constexpr TWords NoSpeed = {u"по плану ось не движется", u"the axis does not move by the plan"};
constexpr TWords NoAccelerationEntries = {u"нужны момент удержания и инерция ротора",
                                          u"needs the holding torque and the rotor inertia"};
constexpr TWords NoAccelerationLeft = {u"момент не оставляет запаса на разгон", u"no torque left to accelerate"};
constexpr TWords NotWhole = {u"импульсов на оборот не целое число", u"pulses per revolution not whole"};
constexpr TWords NeedsTarget = {u"задайте цель: скорость и ускорение берутся на цели",
                                u"set a target: the speed and acceleration are taken at it"};
constexpr TWords Refused = {u"столбец не подходит для цели", u"this column does not serve the target"};
constexpr TWords TooSmall = {u"меньше, чем записывается с ", u"below what is written with "};
constexpr TWords TooLarge = {u"больше 12 знаков: проверьте ввод", u"more than 12 digits: check the entries"};
constexpr TWords Decimals = {u" знаками после точки", u" decimals"};

// Each controller's text: its comment's opening and closing, its lines,
// in which {name} stands for a value (Placeholder below), the decimals its
// numbers take at most, and whether it takes only plain ASCII. A line
// whose value is missing, or would read 0 or take more than 12 digits,
// becomes a comment that names the setting and why.
struct TSyntax {
    std::u16string_view Comment, Closing, Lines;
    int Decimals = 6;
    bool Ascii = false;
    double MostStepRate = 0;  // steps per second the controller takes at most; 0: not checked here
};
// In TController's order.
constexpr TSyntax Syntaxes[ControllerCount] = {
    // LinuxCNC, the INI file (linuxcnc.org/docs/html/config/ini-config.html):
    // SCALE in steps per machine unit, MAX_VELOCITY in units per second,
    // MAX_ACCELERATION in units per second². As stepconf writes it
    // (linuxcnc.org/docs/html/config/stepconf.html): no STEPGEN_MAXVEL, and
    // STEPGEN_MAXACCEL 25 % above MAX_ACCELERATION. It reads no comment at
    // the end of a line: each on its own.
    {u"# ", u"",
     u"[JOINT_{n}]\nSCALE = {steps}\nMAX_VELOCITY = {mm/s}\nMAX_ACCELERATION = {acc}\n"
     u"# шаговый генератор: ускорение на 25 % выше, как пишет stepconf\nSTEPGEN_MAXACCEL = {acc+25}\n\n"
     u"[AXIS_{X}]\nMAX_VELOCITY = {mm/s}\nMAX_ACCELERATION = {acc}\n# {driver}\n"},
    // grbl 1.1 and grblHAL (github.com/gnea/grbl/wiki/Grbl-v1.1-Configuration):
    // $100... steps/mm, $110... mm/min, $120... mm/s²; comments in
    // parentheses. Plain ASCII only, comments included: grbl and grblHAL
    // act on the bytes 0x80-0xFF as realtime commands the moment they
    // arrive (github.com/gnea/grbl/wiki/Grbl-v1.1-Commands, "Grbl v1.1
    // Realtime commands"; grblHAL's 0x81 cycle start, 0x82 feed hold), and
    // the Cyrillic of UTF-8 carries them.
    {u"(", u")",
     u"$10{n}={steps} ({X}, steps/mm)\n$11{n}={mm/min} ({X}, mm/min)\n$12{n}={acc} ({X}, mm/s^2)\n({driver})\n", 6,
     true},
    // FluidNC, the YAML config (wiki.fluidnc.com/en/config/axes): under
    // axes:, steps_per_mm, max_rate_mm_per_min and acceleration_mm_per_sec2,
    // floats of at most 3 decimals. It refuses an axis whose step rate
    // passes 1 000 000 / (2 pulse_us + dir_delay_us), 125 000 steps/s at
    // the default pulse_us of 4 ("Speed Limitations"): the speed is capped
    // there, and a comment says so.
    {u"# ", u"",
     u"axes:\n  {x}:\n    steps_per_mm: {steps}\n    max_rate_mm_per_min: {mm/min}\n{step cap}\n"
     u"    acceleration_mm_per_sec2: {acc}\n    # {driver}\n",
     3, false, 125000},
    // Klipper, printer.cfg (www.klipper3d.org/Config_Reference.html):
    // [stepper_x] microsteps, full_steps_per_rotation and rotation_distance
    // (mm per revolution); run_current in A RMS in a TMC driver's section,
    // whose microsteps are a power of two up to 256; max_velocity and
    // max_accel (mm/s, mm/s²) belong to [printer], for all axes, and
    // max_z_velocity and max_z_accel to it for Z: a comment.
    {u"# ", u"",
     u"[stepper_{x}]\nmicrosteps: {microsteps}\nfull_steps_per_rotation: {full steps}\n"
     u"rotation_distance: {travel}\n\n{tmc}\n# в [printer], {printer}:\n# {velocity}: {mm/s}\n"
     u"# {accel}: {acc}\n# {driver}\n"},
    // Marlin (marlinfw.org/docs/gcode/M092.html, M203.html, M201.html): M92
    // steps per unit, M203 units/s, M201 units/s².
    {u"; ", u"",
     u"M92 {X}{steps} ; шагов на мм\nM203 {X}{mm/s} ; мм/с\nM201 {X}{acc} ; мм/с²\n"
     u"; M500 — сохранить в EEPROM\n; {driver}\n"},
    // RepRapFirmware, config.g (docs.duet3d.com/User_manual/Reference/Gcodes):
    // M350 (1, 2, 4 ... 256 only) before M92, which it would rescale; M203
    // in mm/min, M201 in mm/s², M906 in mA, the peak current
    // (docs.duet3d.com, Choosing and connecting stepper motors: the set
    // current is one winding's most).
    {u"; ", u"",
     u"{M350}\nM92 {X}{steps} ; шагов на мм\n"
     u"M203 {X}{mm/min} ; мм/мин\nM201 {X}{acc} ; мм/с²\nM906 {X}{mA} ; мА, пиковый ток\n; {driver}\n"},
    // Mach3 and Mach4, Config > Motor Tuning: "Steps per" unit, "Velocity"
    // in units per minute, "Acceleration" in units/s²; lines to read off.
    {u"", u"",
     u"Motor Tuning, ось {X}:\nSteps per: {steps} (шагов на мм)\nVelocity: {mm/min} (мм/мин)\n"
     u"Acceleration: {acc} (мм/с²)\n{driver}\n"},
};

// A placeholder's text, or why its value is missing (Text then unused).
struct TValue {
    std::u16string Text;
    std::u16string Gap;
};

// A configuration's number: at most `decimals` decimals, a full stop;
// cut towards zero where `down`. "0" for a value that is not finite,
// which the settings never hold (they are made finite first).
std::u16string ConfigNumberAt(double value, int decimals, bool down = false) {
    if (!std::isfinite(value))
        return u"0";
    return DecimalText(value, down ? TDecimalForm::DecimalsDown : TDecimalForm::Decimals, u'.', decimals);
}

}  // namespace

std::u16string ConfigNumber(double value) { return ConfigNumberAt(value, 6); }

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

    // The speed: the target where there is one; without one, the working
    // speed where there is no load, and none with a load (its speed and
    // acceleration belong to a target). Never above the controller's pulses.
    const TExtended most = limits.MaxPulseRate
                               ? TExtended(*limits.MaxPulseRate) * 60 / (TExtended(s.Microsteps) * fullSteps)
                               : TExtended(0);
    const auto capped = [&](TExtended rpm) { return limits.MaxPulseRate && most < rpm ? most : rpm; };
    const bool loaded = HasLoad(entries, limits);
    if (limits.TargetRpm && !column.Served()) {
        s.Refused = true;  // no speed it does not reach
        return s;
    }
    if (limits.TargetRpm) {
        s.MaxSpeed = FiniteOrZero(capped(TExtended(*limits.TargetRpm)) * entries.Shifting);  // mm/min
        if (limits.WantedAcceleration)  // the wanted one, which the served column reaches
            s.Acceleration = *limits.WantedAcceleration;
        else if (limits.HoldingTorque && limits.RotorInertia)  // the plan's own at the target, cut to 3 digits
            s.Acceleration = FiniteOrZero(ThreeDigits(column.Torque.Acceleration.value_or(0)));
        return s;
    }
    if (loaded) {
        s.NeedsTarget = true;
        return s;
    }
    const TExtended perSecond = ThreeDigits(capped(TExtended(column.Speed)) * entries.Shifting / 60);  // mm/s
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
    bool refused = false;  // the default column, which the plan refuses
    if (column < 0 || column >= int(plans.size())) {
        // The calculator's connection where it is served (at the driver's
        // current, if only there), else the served fastest, else the
        // calculator's connection with the refusal said first.
        int rated = -1, served = -1, fastest = -1;
        for (std::size_t c = 0; c < plans.size(); ++c) {
            const TConnectionPlan& p = plans[c];
            if (p.Row.WiringIndex == entries.WiringIndex && !p.ReducedPeak && rated < 0)
                rated = int(c);
            if (p.Row.WiringIndex == entries.WiringIndex && p.Served() && served < 0)
                served = int(c);
            if (p.Fastest && p.Served() && fastest < 0)
                fastest = int(c);
        }
        column = served >= 0 ? served : fastest >= 0 ? fastest : rated;
        refused = column >= 0 && column == rated && !plans[std::size_t(rated)].Served();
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
        if (refused)
            view.Text = ControllerComment(controller, u"план не подходит: " + DriverRefusal(plan, entries, limits, separator),
                                          u"the plan refuses this column: see the comparison") +
                        u"\n" + view.Text;
        view.Ready = true;
    } else {
        view.Text = AxisSettingsMissing(entries, limits);
    }
    return view;
}

std::u16string ControllerComment(TController controller, std::u16string_view text, std::u16string_view ascii) {
    if (int(controller) < 0 || int(controller) >= ControllerCount)
        return {};
    const TSyntax& syntax = Syntaxes[std::size_t(controller)];
    return std::u16string(syntax.Comment) + std::u16string(syntax.Ascii ? ascii : text) + std::u16string(syntax.Closing);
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

namespace {

// A number as the syntax writes it, or why it is not written: a positive
// value that would read 0 at its decimals, or one of more than 12 digits.
// A limit (a speed, an acceleration) is cut down at the decimals, never
// rounded above what the plan found.
enum class TCut { Nearest, Down };
TValue Number(double value, const TSyntax& syntax, std::u16string gap = {}, TCut cut = TCut::Nearest) {
    TValue v{ConfigNumberAt(value, syntax.Decimals, cut == TCut::Down), std::move(gap)};
    if (!v.Gap.empty())
        return v;
    int digits = 0;
    for (const char16_t c : v.Text)
        digits += c >= u'0' && c <= u'9';
    if (value > 0 && v.Text == u"0")
        v.Gap = std::u16string(TooSmall.In(syntax.Ascii)) + ConfigNumberAt(syntax.Decimals, 0) +
                std::u16string(Decimals.In(syntax.Ascii));
    else if (digits > 12)
        v.Gap = TooLarge.In(syntax.Ascii);
    return v;
}

std::u16string DriverText(const TAxisSettings& s, bool ascii) {
    return (ascii ? u"driver: " : u"драйвер: ") + Amperes(s.CurrentRms) + u" A RMS, " + Amperes(s.CurrentPeak) +
           (ascii ? u" A peak, microstep " : u" A пик, микрошаг ") + MicrostepText(s.Microsteps, ascii);
}

TValue Placeholder(std::u16string_view name, char16_t axis, const TAxisSettings& s, const TSyntax& syntax) {
    const bool ascii = syntax.Ascii;
    const double speed = s.MaxSpeed.value_or(0), acceleration = s.Acceleration.value_or(0);
    const std::u16string speedGap(s.NeedsTarget ? NeedsTarget.In(ascii)
                                  : s.Refused   ? Refused.In(ascii)
                                  : speed > 0   ? u""
                                                : NoSpeed.In(ascii));
    const std::u16string accelerationGap(s.NeedsTarget        ? NeedsTarget.In(ascii)
                                         : s.Refused          ? Refused.In(ascii)
                                         : !s.Acceleration    ? NoAccelerationEntries.In(ascii)
                                         : acceleration > 0   ? u""
                                                              : NoAccelerationLeft.In(ascii));
    // The pulses of a revolution as whole microsteps and full steps, as
    // Klipper and RepRapFirmware take them: as they are where both are
    // whole, else the pulses as full steps where they are whole.
    const double pulses = FiniteOrZero(TExtended(s.Microsteps) * s.FullStepsPerRevolution);
    const bool whole = Whole(s.Microsteps) && Whole(s.FullStepsPerRevolution);
    const bool wholePulses = Whole(pulses);
    const std::u16string notWhole(whole || wholePulses ? u"" : NotWhole.In(ascii));
    const bool z = axis == u'Z';
    const std::u16string lower(1, char16_t(axis + (u'a' - u'A')));
    if (name == u"n")
        return {std::u16string(1, axis == u'X' ? u'0' : axis == u'Y' ? u'1' : z ? u'2' : u'3'), {}};
    if (name == u"X")
        return {std::u16string(1, axis), {}};
    if (name == u"x")
        return {lower, {}};
    if (name == u"steps")
        return Number(s.StepsPerMm, syntax);
    // FluidNC's most steps per second, as a speed in mm/min.
    const double capped = syntax.MostStepRate > 0 && s.StepsPerMm > 0
                              ? FiniteOrZero(TExtended(syntax.MostStepRate) * 60 / s.StepsPerMm)
                              : 0;
    const bool overRate = capped > 0 && speed > capped;
    if (name == u"mm/min")
        return Number(overRate ? capped : speed, syntax, speedGap, TCut::Down);
    if (name == u"step cap")  // a comment line where the speed was capped, else nothing
        return {overRate ? std::u16string(u"    # скорость ограничена: FluidNC даёт до ") +
                               ConfigNumber(syntax.MostStepRate) + u" шагов/с (pulse_us 4), по плану " +
                               ConfigNumber(speed) + u" мм/мин"
                         : u"",
                {}};
    if (name == u"mm/s")
        return Number(FiniteOrZero(TExtended(speed) / 60), syntax, speedGap, TCut::Down);
    if (name == u"acc")
        return Number(acceleration, syntax, accelerationGap, TCut::Down);
    if (name == u"acc+25")
        return Number(FiniteOrZero(TExtended(acceleration) * 1.25), syntax, accelerationGap, TCut::Down);
    if (name == u"microsteps")
        return {whole ? ConfigNumber(s.Microsteps) : u"1", notWhole};
    if (name == u"full steps")
        return {ConfigNumber(whole ? s.FullStepsPerRevolution : pulses), notWhole};
    if (name == u"travel")
        return Number(s.TravelMm, syntax);
    if (name == u"velocity")
        return {z ? u"max_z_velocity" : u"max_velocity", {}};
    if (name == u"accel")
        return {z ? u"max_z_accel" : u"max_accel", {}};
    if (name == u"printer")
        return {z ? u"для оси Z" : u"общем для всех осей", {}};
    if (name == u"tmc") {  // a TMC driver's section only where its microsteps can be
        if (!PowerOfTwo(s.Microsteps))
            return {u"# микрошаг " + MicrostepText(s.Microsteps, false) +
                        u" — не степень двойки: драйвер внешний, раздела [tmc…] нет, ток задаётся на нём\n",
                    {}};
        return {u"# tmc2209 — замените на свой драйвер\n[tmc2209 stepper_" + lower + u"]\nrun_current: " +
                    Amperes(s.CurrentRms) + u" # A RMS\n",
                {}};
    }
    if (name == u"M350") {  // 1, 2, 4 ... 256 only
        if (!PowerOfTwo(s.Microsteps))
            return {u"; микрошаг " + MicrostepText(s.Microsteps, false) +
                        u" — не степень двойки, M350 его не задаёт: задайте его на драйвере",
                    {}};
        return {u"M350 " + std::u16string(1, axis) + ConfigNumber(s.Microsteps) + u" I1 ; микрошаг с интерполяцией", {}};
    }
    if (name == u"mA") {  // the peak as the table shows it, two decimals, in mA
        return {DecimalText(s.CurrentPeak, TDecimalForm::Decimals, u'.', 2, 3), {}};
    }
    // driver: the driver's own settings.
    return {DriverText(s, ascii), {}};
}

}  // namespace

std::u16string ControllerSettingsText(TController controller, char16_t axis, const TAxisSettings& s) {
    if (int(controller) < 0 || int(controller) >= ControllerCount)
        return {};
    const TSyntax& syntax = Syntaxes[std::size_t(controller)];
    std::u16string text;
    std::u16string_view lines = syntax.Lines;
    while (!lines.empty()) {
        const std::size_t end = lines.find(u'\n');
        std::u16string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::u16string_view::npos ? lines.size() : end + 1);
        const bool onlyAPlaceholder = !line.empty() && line.front() == u'{' && line.back() == u'}';
        std::u16string out;
        std::u16string gap;
        while (!line.empty()) {
            const std::size_t open = line.find(u'{');
            out.append(line.substr(0, open));
            if (open == std::u16string_view::npos)
                break;
            const std::size_t close = line.find(u'}', open);
            const TValue value = Placeholder(line.substr(open + 1, close - open - 1), axis, s, syntax);
            if (!value.Gap.empty()) {
                gap = value.Gap;
                break;
            }
            out.append(value.Text);
            line.remove_prefix(close + 1);
        }
        if (!gap.empty()) {
            // "M201 X", "$120", "MAX_ACCELERATION": the setting as far as it
            // goes, as a comment, indented as the line is.
            const std::size_t indent = std::min(out.find_first_not_of(u' '), out.size());
            std::u16string_view setting = std::u16string_view(out).substr(indent);
            if (!syntax.Comment.empty() && setting.substr(0, syntax.Comment.size()) == syntax.Comment)
                setting.remove_prefix(syntax.Comment.size());
            while (!setting.empty() && (setting.back() == u' ' || setting.back() == u'=' || setting.back() == u':'))
                setting.remove_suffix(1);
            out = out.substr(0, indent) + std::u16string(syntax.Comment) + std::u16string(setting) + u": " +
                  std::u16string(gap) + std::u16string(syntax.Closing);
        }
        if (onlyAPlaceholder && out.empty())
            continue;  // a line that is there only when it has something to say
        text.append(out).push_back(u'\n');
    }
    if (syntax.Ascii)  // never a byte a controller takes for a command
        for (char16_t& c : text)
            if (c > 0x7E || (c < 0x20 && c != u'\n'))
                c = u'?';
    return text;
}
