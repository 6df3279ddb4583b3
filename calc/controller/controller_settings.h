#pragma once

// From the plan to the machine: one column of the drive plan as the axis
// settings a motion controller needs (steps per mm, the maximum speed, the
// acceleration, the driver's current), and those settings as text in the
// syntax of each controller, ready to paste. It sits on top of the plan
// and the views (calc/plan/, calc/views/), which it reads.
//
// The numbers of the texts always take a full stop, whatever the decimal
// separator in force: configuration files read nothing else.

#include "calc/plan/drive_plan.h"
#include "calc/plan/plan_inputs.h"
#include "calc/speed_model.h"

#include <optional>
#include <string>

enum class TController { LinuxCnc, Grbl, FluidNc, Klipper, Marlin, RepRapFirmware, Mach };
inline constexpr int ControllerCount = 7;

struct TAxisSettings {
    double StepsPerMm = 0;              // Microsteps * FullStepsPerRevolution / TravelMm
    double Microsteps = 0;              // per full step, as the plan gives it
    double FullStepsPerRevolution = 0;  // 360 / StepAngle
    double TravelMm = 0;                // per motor revolution
    std::optional<double> MaxSpeed;     // mm/min
    std::optional<double> Acceleration; // mm/s²
    bool NeedsTarget = false;           // a load and no target: neither speed nor acceleration
    bool Refused = false;               // the plan does not serve the column's target: neither
    double CurrentRms = 0;              // A per phase, as the driver is set for the connection
    double CurrentPeak = 0;             // A
};

// The axis as a controller needs it, for one column of the plan; nullopt
// without microstepping (or pulses per revolution) or without a travel.
//   StepsPerMm, Microsteps, FullStepsPerRevolution, TravelMm: as above.
//   MaxSpeed: the target's axis speed where a target is given and the
//     column serves it (none where it does not: Refused); without
//     one, with no load the column's working speed rounded down to three
//     significant digits in mm/s, and with a load none (NeedsTarget: the
//     speed and the acceleration belong to a target). Either way at most
//     what the controller's pulses give. The texts cut it down at each
//     controller's decimals, never above.
//   Acceleration: where the holding torque and the rotor's inertia are
//     given, the one the plan shows at the target (TTorquePlan::
//     Acceleration, with the margin and the inertias; without a target and
//     a load, at the working speed), cut to three significant digits; 0
//     where the torque leaves none; nullopt without those entries, never a
//     made-up figure.
//   CurrentRms, CurrentPeak: the column's, the driver's reduced current
//     where the column is at it.
// The builder's X axis (a 4-lead motor at 60 V, 3.8 mH, 0.9 ohm, 4.2 A,
// 1.8 degrees, a 10 mm screw; 10 000 mm/min, a 60 V / 5.6 A driver, 1/8 at
// 100 kHz, 3 N·m, 250 N, 680 g·cm², 25 kg, margin 50 %), its column at
// the driver's 5.6 A:
//   StepsPerMm 160, MaxSpeed 10000 (the target), Acceleration 2620 (the
//   plan's 2624.35 at the target),
//   CurrentRms 3.9597..., CurrentPeak 5.6
std::optional<TAxisSettings> AxisSettings(const TMotorParameters& entries, const TDriveLimits& limits,
                                          const TConnectionPlan& column);

// Why AxisSettings gives nothing, in the window's words: "нужен микрошаг
// контроллера", "нужно перемещение за 1 оборот (пункт 7)"; "" where it
// gives the settings.
std::u16string AxisSettingsMissing(const TMotorParameters& entries, const TDriveLimits& limits);

// The settings in the controller's own syntax for `axis` ('X', 'Y', 'Z', 'A'), ready to paste; numbers
// with a full stop whatever the separator in force, since configuration files read nothing else.
// Each ends with the driver's own settings as a comment: the current as RMS and as peak (drivers'
// switches name one or the other) and the microstepping. A missing speed or acceleration is a
// comment that says which entry it needs, or that the torque leaves none.
//   Grbl, 'X', the example above:
//     "$100=160 (X, steps/mm)\n$110=10000 (X, mm/min)\n$120=2620 (X, mm/s^2)\n"
//     "(driver: 3.96 A RMS, 5.60 A peak, microstep 1/8)\n"
// Each controller's own rules, cited beside its template: grbl's text is
// plain ASCII, comments included (its bytes 0x80-0xFF are realtime
// commands); FluidNC's numbers have at most 3 decimals; Klipper's Z takes
// max_z_velocity and max_z_accel, and a [tmc…] section comes only with a
// power-of-two microstepping up to 256; RepRapFirmware's M350 likewise;
// LinuxCNC's is what stepconf writes (no STEPGEN_MAXVEL). A speed or an
// acceleration is cut down at the controller's decimals; a positive value
// that would read 0 there, or a number of more than 12 digits, becomes a
// comment that says so. A controller outside TController gives "".
// Precondition: `axis` is one of 'X', 'Y', 'Z', 'A'.
std::u16string ControllerSettingsText(TController controller, char16_t axis, const TAxisSettings& settings);

// What both editions show for the controller's settings: the text for one
// column of the plan, and which column it is for.
struct TSettingsView {
    int Column = -1;        // of PlanConnections (and PlanColumns); -1 for none
    std::u16string For;     // that column's name (ColumnName): "Последовательное включение"
    std::u16string Text;    // ControllerSettingsText, or why there is none
    bool Ready = false;     // Text is the settings, not why there are none
};
// The settings for `column` where it is one of the plan's columns, else
// for the calculator's connection where the plan serves it (at the
// driver's reduced current, if only there), else for the served «самое
// быстрое», else for the calculator's connection with the refusal as the
// text's first comment ("# план не подходит: драйвер даёт до 5,60 A
// (пик)"; grbl's in ASCII). With a
// `blocker` (why the comparison shows no numbers) the text is that; where
// AxisSettings gives nothing, AxisSettingsMissing.
//   the builder's X axis above, Grbl, 'X':
//     column -1 -> Column 1, For "4-х выводной мотор при 5,60 A (пик)" (the
//       rated current is refused by the driver), Text its grbl lines, Ready
//     column 0 -> For "4-х выводной мотор"
//   no microstepping -> Text "нужен микрошаг контроллера", not Ready
TSettingsView SettingsView(const TMotorParameters& entries, const TDriveLimits& limits, std::u16string_view blocker,
                           int column, TController controller, char16_t axis, char16_t separator);

// A comment line in the controller's syntax: `text`, or `ascii` for a
// controller that takes plain ASCII only; "" outside TController.
//   (Grbl, ..., "refused") -> "(refused)";  (Klipper, "нет", ...) -> "# нет"
std::u16string ControllerComment(TController controller, std::u16string_view text, std::u16string_view ascii);

// The controller's name as the choice shows it: "LinuxCNC", "grbl / grblHAL",
// "FluidNC", "Klipper", "Marlin", "RepRapFirmware", "Mach3 / Mach4".
std::u16string ControllerName(TController controller);

// A number of a configuration text: at most six decimals, rounded to them,
// trailing zeros dropped, a full stop.
//   640 -> "640"   629.92125984 -> "629.92126"   3.9597979746 -> "3.959798"
std::u16string ConfigNumber(double value);
