// The controller's settings from a column of the plan: the builder's X
// axis in each controller's syntax, the texts that name a missing entry,
// the numbers of a configuration text, and properties over random plans:
// what each text says reads back as the settings, and no speed is beyond
// the controller's pulses.
#include "calc/controller/controller_settings.h"

#include "calc/plan/plan_entries.h"
#include "calc/plan/torque_plan.h"
#include "tests/builders_axis.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// A plan and its columns, for the builder's X axis (tests/builders_axis.h) or another.
struct TAxis {
    // Kept beside the plans because AxisSettings needs the same entries and limits that its column
    // was planned from; mixing them between axes would give settings for no real plan.
    TMotorParameters Entries;
    TDriveLimits Limits;
    std::vector<TConnectionPlan> Plans;
};
// Takes the limits as typed texts with a decimal comma, reads them against the entries, then plans
// the columns. The result is a snapshot: after changing a text, a test has to call this again.
TAxis Plan(const TLimitTexts& texts, const TMotorParameters& entries = XMotor()) {
    // The reader's notes are discarded, so a test that types an unreadable limit gets no warning
    // from here.
    TLimitNotes notes;
    TAxis axis{entries, ReadLimits(texts, entries, u',', notes), {}};
    axis.Plans = PlanConnections(axis.Entries, axis.Limits);
    return axis;
}

// The served column at the driver's 5,6 A.
TAxisSettings XSettings() {
    // Column 0 is the same motor at its full current, 4.2 A RMS, so the index 1 matters. The
    // optional is dereferenced unchecked, which relies on XPlan giving a microstep and XMotor a
    // travel.
    const TAxis x = Plan(XPlan());
    return *AxisSettings(x.Entries, x.Limits, x.Plans.at(1));
}

// Encodes UTF-16 as UTF-8 for failure messages and for After, which searches bytes. Each unit is
// taken as a whole character, so the input must stay free of surrogate pairs. For example, U+043C
// takes the two-byte branch and becomes D0 BC, and U+2014 the three-byte one, E2 80 94.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(AxisSettings, TheBuildersXAxis) {
    const TAxis x = Plan(XPlan());
    ASSERT_EQ(x.Plans.size(), 2u);
    const TAxisSettings s = XSettings();
    EXPECT_EQ(s.StepsPerMm, 160);  // 8 x 200 / 10
    EXPECT_EQ(s.Microsteps, 8);
    EXPECT_EQ(s.FullStepsPerRevolution, 200);
    EXPECT_EQ(s.TravelMm, 10);
    // The target, 10 000 mm/min, and the acceleration the plan shows there,
    // 2624,35 mm/s², cut to three digits; «Усилия хватает до» is not the
    // speed to set, where the torque only just holds the thrust.
    EXPECT_EQ(s.MaxSpeed, 10000);
    ASSERT_TRUE(s.Acceleration);
    EXPECT_EQ(*s.Acceleration, 2620);
    // With a wanted acceleration the column reaches, it is that one.
    TLimitTexts wanted = XPlan();
    wanted.WantedAcceleration = u"1500";
    const TAxis w = Plan(wanted);
    ASSERT_TRUE(w.Plans.at(1).Served());
    EXPECT_EQ(AxisSettings(w.Entries, w.Limits, w.Plans[1])->Acceleration, 1500);
    EXPECT_NEAR(s.CurrentRms, 5.6 / 1.414213562373, 1e-12);  // the driver's reduced current
    EXPECT_EQ(s.CurrentPeak, 5.6);
    // The refused column at the full current has its own.
    const TAxisSettings full = *AxisSettings(x.Entries, x.Limits, x.Plans[0]);
    EXPECT_EQ(full.CurrentRms, 4.2);
}

// Without a load the working speed sets the limit, unless the controller's pulse rate allows less.
// With 10 mm per turn, mm/s is rpm / 6. At 20 kHz and 1/16, 20000 x 60 / (16 x 200) = 375 rpm, or
// 62.5 mm/s, which is 3750 mm/min. Digits are cut and not rounded, since rounding 119.67 up to 120
// would pass the limit.
TEST(AxisSettings, SpeedsWithoutALoadAndCappedByThePulses) {
    const struct {
        const char* Case;
        std::u16string Pulses;  // kHz
        int Microsteps;
        double MaxSpeed;
    } cases[] = {
        // The working speed 717,99 rpm: 119,67 mm/s, cut to 119.
        {"the working speed", u"", 8, 7140},
        // 20 kHz at 1/16: 375 rpm, 62,5 mm/s.
        {"the controller's pulses", u"20", 16, 3750},
        // 1/256 at 100 kHz: 117,19 rpm, 19,53 mm/s, cut to 19,5.
        {"fine microsteps", u"100", 256, 1170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TLimitTexts texts;
        texts.Microsteps = c.Microsteps;
        texts.PulseRateKHz = c.Pulses;
        const TAxis x = Plan(texts);
        const std::optional<TAxisSettings> s = AxisSettings(x.Entries, x.Limits, x.Plans.at(0));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->MaxSpeed, c.MaxSpeed);
        EXPECT_FALSE(s->Acceleration);  // no holding torque, no rotor: none
    }
}

TEST(AxisSettings, WhatIsMissingIsNamed) {
    TLimitTexts texts = XPlan();
    texts.Microsteps = 0;
    texts.PulseRateKHz = u"";
    TAxis x = Plan(texts);
    EXPECT_FALSE(AxisSettings(x.Entries, x.Limits, x.Plans.at(0)));
    EXPECT_EQ(AxisSettingsMissing(x.Entries, x.Limits), u"нужен микрошаг контроллера");
    // Pulses per revolution stand for the microstepping.
    texts.PulsesPerRevolution = u"3200";
    x = Plan(texts);
    ASSERT_TRUE(AxisSettings(x.Entries, x.Limits, x.Plans.at(0)));
    EXPECT_EQ(AxisSettings(x.Entries, x.Limits, x.Plans[0])->StepsPerMm, 320);
    TMotorParameters noTravel = XMotor();
    noTravel.Shifting = 0;
    x = Plan(XPlan(), noTravel);
    EXPECT_EQ(AxisSettingsMissing(x.Entries, x.Limits), u"нужно перемещение за 1 оборот (пункт 7)");
    EXPECT_FALSE(AxisSettings(x.Entries, x.Limits, x.Plans.at(0)));

    // No rotor inertia: no acceleration, and every text says what it needs.
    texts = XPlan();
    texts.RotorInertia = u"";
    x = Plan(texts);
    const TAxisSettings s = *AxisSettings(x.Entries, x.Limits, x.Plans.at(1));
    EXPECT_FALSE(s.Acceleration);
    for (int c = 0; c < ControllerCount; ++c) {
        const std::u16string text = ControllerSettingsText(TController(c), u'X', s);
        const std::u16string needs = TController(c) == TController::Grbl ? u"needs the holding torque and the rotor inertia"
                                                                         : u"нужны момент удержания и инерция ротора";
        EXPECT_NE(text.find(needs), std::u16string::npos) << Utf8(text);
    }
    // A thrust beyond the torque: the axis does not move, and the texts say so.
    texts = XPlan();
    texts.Thrust = u"100000";
    x = Plan(texts);
    const TAxisSettings stuck = *AxisSettings(x.Entries, x.Limits, x.Plans.at(1));
    EXPECT_TRUE(stuck.Refused);
    EXPECT_FALSE(stuck.MaxSpeed);
    const std::u16string grbl = ControllerSettingsText(TController::Grbl, u'X', stuck);
    EXPECT_NE(grbl.find(u"($110: this column does not serve the target)"), std::u16string::npos) << Utf8(grbl);
    EXPECT_NE(grbl.find(u"($120: this column does not serve the target)"), std::u16string::npos) << Utf8(grbl);
    // A load and no target: the text asks for one instead of a speed.
    texts = XPlan();
    texts.Target = u"";
    x = Plan(texts);
    const TAxisSettings untargeted = *AxisSettings(x.Entries, x.Limits, x.Plans.at(1));
    EXPECT_TRUE(untargeted.NeedsTarget);
    EXPECT_NE(ControllerSettingsText(TController::Klipper, u'X', untargeted)
                  .find(u"# max_velocity: задайте цель: скорость и ускорение берутся на цели\n"),
              std::u16string::npos);
}

TEST(ControllerSettingsText, EachControllersSyntax) {
    const TAxisSettings s = XSettings();
    const struct {
        TController Controller;
        char16_t Axis;
        const char16_t* Text;
    } cases[] = {
        {TController::LinuxCnc, u'X',
         u"[JOINT_0]\nSCALE = 160\nMAX_VELOCITY = 166.666666\nMAX_ACCELERATION = 2620\n"
         u"# шаговый генератор: ускорение на 25 % выше, как пишет stepconf\nSTEPGEN_MAXACCEL = 3275\n\n"
         u"[AXIS_X]\nMAX_VELOCITY = 166.666666\nMAX_ACCELERATION = 2620\n"
         u"# драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::Grbl, u'X',
         u"$100=160 (X, steps/mm)\n$110=10000 (X, mm/min)\n$120=2620 (X, mm/s^2)\n"
         u"(driver: 3.96 A RMS, 5.60 A peak, microstep 1/8)\n"},
        {TController::Grbl, u'A', u"$103=160 (A, steps/mm)\n$113=10000 (A, mm/min)\n$123=2620 (A, mm/s^2)\n"
                                  u"(driver: 3.96 A RMS, 5.60 A peak, microstep 1/8)\n"},
        {TController::Klipper, u'Z',
         u"[stepper_z]\nmicrosteps: 8\nfull_steps_per_rotation: 200\nrotation_distance: 10\n\n"
         u"# tmc2209 — замените на свой драйвер\n[tmc2209 stepper_z]\nrun_current: 3.96 # A RMS\n\n"
         u"# в [printer], для оси Z:\n# max_z_velocity: 166.666666\n# max_z_accel: 2620\n"
         u"# драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::FluidNc, u'Y',
         u"axes:\n  y:\n    steps_per_mm: 160\n    max_rate_mm_per_min: 10000\n    acceleration_mm_per_sec2: 2620\n"
         u"    # драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::Klipper, u'X',
         u"[stepper_x]\nmicrosteps: 8\nfull_steps_per_rotation: 200\nrotation_distance: 10\n\n"
         u"# tmc2209 — замените на свой драйвер\n[tmc2209 stepper_x]\nrun_current: 3.96 # A RMS\n\n"
         u"# в [printer], общем для всех осей:\n# max_velocity: 166.666666\n# max_accel: 2620\n"
         u"# драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::Marlin, u'Z',
         u"M92 Z160 ; шагов на мм\nM203 Z166.666666 ; мм/с\nM201 Z2620 ; мм/с²\n; M500 — сохранить в EEPROM\n"
         u"; драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::RepRapFirmware, u'X',
         u"M350 X8 I1 ; микрошаг с интерполяцией\nM92 X160 ; шагов на мм\nM203 X10000 ; мм/мин\n"
         u"M201 X2620 ; мм/с²\nM906 X5600 ; мА, пиковый ток\n; драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
        {TController::Mach, u'X',
         u"Motor Tuning, ось X:\nSteps per: 160 (шагов на мм)\nVelocity: 10000 (мм/мин)\nAcceleration: 2620 (мм/с²)\n"
         u"драйвер: 3.96 A RMS, 5.60 A пик, микрошаг 1/8\n"},
    };
    for (const auto& c : cases) {
        const std::u16string text = ControllerSettingsText(c.Controller, c.Axis, s);
        EXPECT_EQ(text, c.Text) << Utf8(ControllerName(c.Controller)) << ":\n" << Utf8(text);
    }
}

// Each controller's own rules, on a 1/10 axis with a tiny acceleration: a
// TMC section and M350 only with a power of two, FluidNC's three decimals,
// no positive value written as 0, and nothing but ASCII for grbl.
TEST(ControllerSettingsText, EachControllersOwnRules) {
    TAxisSettings s;
    s.Microsteps = 10;
    s.FullStepsPerRevolution = 200;
    s.TravelMm = 5;
    s.StepsPerMm = 400;
    s.MaxSpeed = 3000;
    s.Acceleration = 0.0004;  // reads 0 with three decimals, not with six
    s.CurrentRms = 3.44;
    s.CurrentPeak = 4.86;
    const struct {
        TController Controller;
        char16_t Axis;
        const char16_t* Has;  // a line the text holds
        const char16_t* HasNot;
    } cases[] = {
        {TController::Klipper, u'X',
         u"\n# микрошаг 1/10 — не степень двойки: драйвер внешний, раздела [tmc…] нет, ток задаётся на нём\n", u"[tmc2209"},
        {TController::RepRapFirmware, u'X',
         u"; микрошаг 1/10 — не степень двойки, M350 его не задаёт: задайте его на драйвере\nM92 X400 ;", u"M350 X"},
        {TController::FluidNc, u'X',
         u"    # acceleration_mm_per_sec2: меньше, чем записывается с 3 знаками после точки\n", u"0.0004"},
        {TController::LinuxCnc, u'X', u"MAX_ACCELERATION = 0.0004\n", u"STEPGEN_MAXVEL"},
        {TController::Grbl, u'X', u"$120=0.0004 (X, mm/s^2)\n(driver: 3.44 A RMS, 4.86 A peak, microstep 1/10)\n", u"("},
    };
    for (const auto& c : cases) {
        const std::u16string text = ControllerSettingsText(c.Controller, c.Axis, s);
        SCOPED_TRACE(Utf8(text));
        EXPECT_NE(text.find(c.Has), std::u16string::npos);
        if (c.Controller != TController::Grbl) {
            EXPECT_EQ(text.find(c.HasNot), std::u16string::npos);
        }
    }
    // A power of two keeps them: 1/16.
    s.Microsteps = 16;
    EXPECT_NE(ControllerSettingsText(TController::Klipper, u'Y', s).find(u"[tmc2209 stepper_y]\nrun_current: 3.44"),
              std::u16string::npos);
    EXPECT_NE(ControllerSettingsText(TController::RepRapFirmware, u'Y', s).find(u"M350 Y16 I1"), std::u16string::npos);
    // Speeds and accelerations are cut down at the decimals, never rounded up.
    s.Acceleration = 2.9996;
    EXPECT_NE(ControllerSettingsText(TController::FluidNc, u'X', s).find(u"acceleration_mm_per_sec2: 2.999\n"),
              std::u16string::npos);
    // FluidNC refuses more than 125 000 steps/s: 400 steps/mm at 25 000 mm/min are 166 667.
    s.MaxSpeed = 25000;
    const std::u16string fluid = ControllerSettingsText(TController::FluidNc, u'X', s);
    EXPECT_NE(fluid.find(u"    max_rate_mm_per_min: 18750\n    # скорость ограничена: FluidNC даёт до 125000 шагов/с "
                         u"(pulse_us 4), по плану 25000 мм/мин\n    acceleration_mm_per_sec2: 2.999\n"),
              std::u16string::npos)
        << Utf8(fluid);
    s.MaxSpeed = 3000;
    EXPECT_EQ(ControllerSettingsText(TController::FluidNc, u'X', s).find(u"ограничена"), std::u16string::npos);
    // A controller outside the enum: no text.
    EXPECT_EQ(ControllerSettingsText(TController(ControllerCount), u'X', s), u"");
    EXPECT_EQ(ControllerSettingsText(TController(-1), u'X', s), u"");
}

// Pins down rounding to the sixth decimal with trailing zeros removed. 0.0000004 falls to 0 while
// 0.0000006 rises to 0.000001, 99.9999996 carries into 100 with no stop left behind, and large
// values are written out without an exponent.
TEST(ConfigNumber, SixDecimalsAtMostAndAFullStop) {
    const struct {
        double Value;
        const char16_t* Text;
    } cases[] = {
        {640, u"640"},          {629.92125984, u"629.92126"}, {3.9597979746, u"3.959798"},
        {0.0000004, u"0"},      {0.0000006, u"0.000001"},     {99.9999996, u"100"},
        {1250000, u"1250000"},  {-2.5, u"-2.5"},              {0, u"0"},
        {0.1 + 0.2, u"0.3"},    {123456789012.5, u"123456789012.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigNumber(c.Value), c.Text) << c.Value;
}

// The first number after `key` in `text`, read as a configuration file
// would: a full stop and no group separators.
std::optional<double> After(const std::string& text, const std::string& key) {
    // The first match wins, so a key has to be specific enough for the text it searches. A key
    // beginning with a newline matches just at the start of a line, which keeps a commented-out
    // setting from being read as a real one.
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + at + key.size();
    double value = 0;
    // from_chars ignores the locale, skips no leading spaces and stops at the first character that
    // is not part of the number: "160 (X" gives 160. A key must therefore include the space or
    // equals sign before its value.
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end == begin)
        return std::nullopt;
    return value;
}

// Random realistic plans with a load: every controller's text reads back
// as the settings, within the six decimals it writes, and no speed it
// gives is beyond what the controller's pulses allow.
TEST(ControllerSettingsProperties, TextsReadBackAsTheSettings) {
    Random r(20261218);
    int withAcceleration = 0;
    for (int k = 0; k < 200; ++k) {
        const TMotorParameters entries{12 + 68 * r.Unit(), 0.0008 + 0.008 * r.Unit(), 0.2 + 3 * r.Unit(),
                                       0.8 + 5 * r.Unit(), r.Below(2) ? 1.8 : 0.9, 1 + 39 * r.Unit(), r.Below(6)};
        auto number = [](double x) {
            std::u16string s;
            for (const char c : std::to_string(std::round(x * 100) / 100))
                s += c == '.' ? u',' : char16_t(c);
            return s;
        };
        TLimitTexts texts;
        texts.TargetInRpm = true;
        texts.Target = number(50 + 1500 * r.Unit());
        texts.HoldingTorque = number(0.2 + 4 * r.Unit());
        texts.Thrust = r.Below(8) == 0 ? u"0" : number(1000 * r.Unit());  // 0: an axis that only moves
        if (r.Below(2))
            texts.RotorInertia = number(50 + 1000 * r.Unit());
        texts.MovingMass = number(40 * r.Unit());
        const int steps[] = {1, 2, 8, 16, 256};
        texts.Microsteps = steps[r.Below(5)];
        if (r.Below(2))
            texts.PulseRateKHz = number(5 + 200 * r.Unit());
        const TAxis x = Plan(texts, entries);
        for (const TConnectionPlan& column : x.Plans) {
            SCOPED_TRACE(testing::Message() << "plan " << k << ", connection " << column.Row.WiringIndex);
            const std::optional<TAxisSettings> s = AxisSettings(x.Entries, x.Limits, column);
            ASSERT_TRUE(s);
            const double speed = s->MaxSpeed.value_or(0);
            if (x.Limits.MaxPulseRate) {
                const double most = *x.Limits.MaxPulseRate * 60 / (s->Microsteps * s->FullStepsPerRevolution) *
                                    s->TravelMm;
                EXPECT_LE(speed, most * (1 + 1e-12));
            }
            if (x.Limits.TargetRpm) {  // the target, for a column that serves it; none for one that does not
                EXPECT_LE(speed, *x.Limits.TargetRpm * s->TravelMm * (1 + 1e-12));
                EXPECT_EQ(speed > 0, column.Served());
            }
            withAcceleration += s->Acceleration.value_or(0) > 0;
            const double accel = s->Acceleration.value_or(0);
            const bool hasSpeed = speed > 0, hasAccel = accel > 0;
            const struct {
                TController Controller;
                const char* Steps;
                const char* Speed;
                double PerMinute;  // of the text's unit
                const char* Acceleration;
                double Within;  // half the last decimal it writes
            } keys[] = {
                {TController::LinuxCnc, "SCALE = ", "\nMAX_VELOCITY = ", 60, "\nMAX_ACCELERATION = ", 5e-7},
                {TController::Grbl, "$100=", "$110=", 1, "$120=", 5e-7},
                {TController::FluidNc, "steps_per_mm: ", "max_rate_mm_per_min: ", 1, "acceleration_mm_per_sec2: ", 5e-4},
                {TController::Klipper, "microsteps: ", "# max_velocity: ", 60, "# max_accel: ", 5e-7},
                {TController::Marlin, "M92 X", "M203 X", 60, "M201 X", 5e-7},
                {TController::RepRapFirmware, "M92 X", "M203 X", 1, "M201 X", 5e-7},
                {TController::Mach, "Steps per: ", "Velocity: ", 1, "Acceleration: ", 5e-7},
            };
            for (const auto& key : keys) {
                const std::string text = Utf8(ControllerSettingsText(key.Controller, u'X', *s));
                SCOPED_TRACE(text);
                if (key.Controller == TController::Grbl) {  // a byte above 0x7F is a realtime command
                    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; }));
                }
                if (key.Controller == TController::Klipper) {
                    // Steps per mm from the three settings that make it.
                    const auto microsteps = After(text, key.Steps), full = After(text, "full_steps_per_rotation: "),
                               travel = After(text, "rotation_distance: ");
                    ASSERT_TRUE(microsteps && full && travel);
                    EXPECT_NEAR(*microsteps * *full / *travel, s->StepsPerMm, 1e-6 * s->StepsPerMm / *travel + 1e-9);
                } else {
                    const auto steps = After(text, key.Steps);
                    ASSERT_TRUE(steps);
                    EXPECT_NEAR(*steps, s->StepsPerMm, key.Within);
                }
                const auto readSpeed = After(text, key.Speed);
                EXPECT_EQ(readSpeed.has_value(), hasSpeed);
                if (readSpeed) {  // cut down at the decimals it writes, never above; FluidNC's at 125 000 steps/s
                    const double most = key.Controller == TController::FluidNc
                                            ? std::min(speed, 125000 * 60 / s->StepsPerMm)
                                            : speed;
                    EXPECT_LE(*readSpeed * key.PerMinute, most * (1 + 1e-12));
                    EXPECT_NEAR(*readSpeed * key.PerMinute, most, 2 * key.Within * key.PerMinute + 1e-9 * most);
                }
                const auto readAccel = After(text, key.Acceleration);
                EXPECT_EQ(readAccel.has_value(), hasAccel);
                if (readAccel) {  // cut down at the decimals it writes, never above
                    EXPECT_LE(*readAccel, accel);
                    EXPECT_NEAR(*readAccel, accel, 2 * key.Within);
                }
            }
        }
    }
    EXPECT_GT(withAcceleration, 50);  // the property is not met by texts without one
}

}  // namespace

namespace {

TEST(SettingsView, TheColumnAndWhyThereIsNone) {
    const TAxis x = Plan(XPlan());
    // The calculator's connection by default; a picked column; one beyond the plan.
    const struct {
        int Column, Shown;
        const char16_t* For;
    } cases[] = {{-1, 1, u"4-х выводной мотор при 5,60 A (пик)"}, {0, 0, u"4-х выводной мотор"},
                 {7, 1, u"4-х выводной мотор при 5,60 A (пик)"}};
    for (const auto& c : cases) {
        const TSettingsView view = SettingsView(x.Entries, x.Limits, u"", c.Column, TController::Grbl, u'X', u',');
        EXPECT_EQ(view.Column, c.Shown) << c.Column;
        EXPECT_EQ(view.For, c.For) << c.Column;
        EXPECT_TRUE(view.Ready);
        EXPECT_EQ(view.Text, c.Shown == 1 ? u"$100=160 (X, steps/mm)\n$110=10000 (X, mm/min)\n$120=2620 (X, mm/s^2)\n"
                                            u"(driver: 3.96 A RMS, 5.60 A peak, microstep 1/8)\n"
                                          : u"$100=160 (X, steps/mm)\n($110: this column does not serve the target)\n"
                                            u"($120: this column does not serve the target)\n"
                                            u"(driver: 4.20 A RMS, 5.94 A peak, microstep 1/8)\n");
    }
    // Neither the calculator's connection nor another served: the refusal first.
    TLimitTexts weak = XPlan();
    weak.DriverVoltage = u"30";  // below the supply of 60 V: every column refused
    const TAxis refused = Plan(weak);
    for (const TController controller : {TController::Klipper, TController::Grbl}) {
        const TSettingsView view = SettingsView(refused.Entries, refused.Limits, u"", -1, controller, u'X', u',');
        EXPECT_EQ(view.Column, 0);
        const std::u16string first = view.Text.substr(0, view.Text.find(u'\n'));
        EXPECT_EQ(first, controller == TController::Grbl
                             ? u"(the plan refuses this column: see the comparison)"
                             : u"# план не подходит: драйвер даёт до 5,60 A (пик); питание 60 В, драйвер до 30 В; "
                               u"нужно 40,80 В, драйвер до 30 В");
    }
    const TSettingsView blocked = SettingsView(x.Entries, x.Limits, u"Поля не читаются", 1, TController::Grbl, u'X', u',');
    EXPECT_EQ(blocked.Text, u"Поля не читаются");
    EXPECT_FALSE(blocked.Ready);
    TLimitTexts texts = XPlan();
    texts.Microsteps = 0;
    texts.PulseRateKHz = u"";
    const TAxis none = Plan(texts);
    const TSettingsView missing = SettingsView(none.Entries, none.Limits, u"", -1, TController::Klipper, u'X', u',');
    EXPECT_EQ(missing.Text, u"нужен микрошаг контроллера");
    EXPECT_FALSE(missing.Ready);
    EXPECT_EQ(missing.Column, 1);  // the calculator's connection at the driver's current, which is served
}

}  // namespace

namespace {

// Pulses per revolution far beyond any controller: the entry is marked
// with its range; and settings of that kind, should any come, are texts,
// not a cast out of range or a 300-digit number.
TEST(ControllerSettingsText, MicrostepsBeyondAnyController) {
    TLimitTexts texts = XPlan();
    texts.Microsteps = 0;
    texts.PulsesPerRevolution = u"1e300";
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(texts, XMotor(), u',', notes);
    EXPECT_TRUE(notes.Marks[MPulsesPerRevolution]);
    EXPECT_EQ(notes.Reasons[MPulsesPerRevolution], u"Не может быть больше 1000000.");
    EXPECT_FALSE(limits.Microsteps);
    TAxisSettings s = XSettings();
    s.Microsteps = 5e297;
    s.StepsPerMm = 1e299;
    const std::u16string klipper = ControllerSettingsText(TController::Klipper, u'X', s);
    EXPECT_NE(klipper.find(u"# microsteps: импульсов на оборот не целое число"), std::u16string::npos) << Utf8(klipper);
    const std::u16string grbl = ControllerSettingsText(TController::Grbl, u'X', s);
    EXPECT_NE(grbl.find(u"($100: more than 12 digits: check the entries)"), std::u16string::npos) << Utf8(grbl);
    EXPECT_NE(grbl.find(u"microstep out of range)"), std::u16string::npos) << Utf8(grbl);
}

}  // namespace
