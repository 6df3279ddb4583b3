#pragma once

// Planning a drive: the supply voltage a target speed needs, the step
// pulses a controller must give, and which connections a driver and a
// controller can serve. Without a load (HasLoad, torque_plan.h) the speed
// model decides, EstimateDrive unchanged; with a load the torque model
// decides whether and from which supply a connection pulls it.

#include "calc/motor/connections.h"
#include "calc/plan/plan_inputs.h"
#include "calc/plan/torque_plan.h"

#include <optional>
#include <string>
#include <vector>

// The smallest supply voltage, in whole hundredths of a volt, at which
// EstimateDrive with that U gives a WorkingSpeed >= rpm; the other entries
// as given. Both limits grow linearly with U, so it is found in closed form
// and then confirmed by the model: at the voltage returned the speed is
// reached, one hundredth below it is not.
// nullopt when no voltage does: L * LK * I is 0 or not finite (or
// negative, when the speed falls as the voltage rises), StepAngle is 0,
// rpm is not a finite positive number, or the voltage is beyond the double
// range.
//   the defaults (U 24, L 0.0035, R 0.5, I 3, StepAngle 1.8), index 0:
//     rpm 436.53927 -> 24;  rpm 1000 -> 54.98;  rpm 10 -> 1.85 (VR binds)
//   index 4, rpm 400 -> 87.97;   StepAngle 0 or I 0 -> nullopt
std::optional<double> SupplyVoltageFor(const TMotorParameters& entries, double rpm);

// Step pulses per second: rpm / 60 * 360 / stepAngle * microsteps; 0 where
// that is not a finite number (a zero step angle). Microsteps are per full
// step, and need not be whole (pulses per revolution give them).
//   StepPulseRate(600, 1.8, 16) -> 32000;   StepPulseRate(600, 0, 16) -> 0
double StepPulseRate(double rpm, double stepAngle, double microsteps);

// The motor speed in rpm that `pulsesPerSecond` give: the inverse of
// StepPulseRate; 0 for microsteps that are not a finite positive number,
// or a result that is not finite.
//   SpeedAtPulseRate(32000, 1.8, 16) -> 600
double SpeedAtPulseRate(double pulsesPerSecond, double stepAngle, double microsteps);

// The fastest the controller lets the motor turn: what its maximum pulse
// rate gives at the microstepping; nullopt when either is not applied.
//   1/16 at 40 kHz, StepAngle 1.8 -> 750;   no microstepping -> nullopt
std::optional<double> ControllerMaxSpeed(const TDriveLimits& limits, double stepAngle);

// The speed the controller allows when `rpm` needs more step pulses than
// it gives; nullopt when it gives enough, or its limits are not applied.
//   1/16 at 40 kHz, StepAngle 1.8: rpm 935 -> 750;  rpm 500 -> nullopt
std::optional<double> ControllerSpeed(const TDriveLimits& limits, double stepAngle, double rpm);

// What sets a connection's speed.
enum class TSpeedLimit { Inductive, Resistive, Controller };

struct TConnectionPlan {
    TConnectionEstimate Row;            // as CompareConnections gives it
    double Speed = 0;                   // rpm: the working speed, capped by the controller
    TExtended AxisSpeed;                // mm/min at Speed
    TSpeedLimit Limit = TSpeedLimit::Resistive;
    // Without a load, the working speed is above 0; with one, the torque
    // model gives the motor torque at the entered supply.
    bool Turns = true;
    // The smallest supply that reaches the target: with a load, where the
    // torque the plan counts on there covers it (SupplyForTorque with
    // NeededTorque); without one, the speed model's SupplyVoltageFor.
    std::optional<double> VoltageForTarget;
    // With a load, the speed model's SupplyVoltageFor the target: the
    // supply for the full current there, shown, never a requirement.
    std::optional<double> VoltageForFullCurrent;
    std::optional<double> PulseRate;          // at the model's working speed, with microsteps
    std::optional<double> PulseRateAtTarget;  // at the target, with microsteps
    // Why the drive cannot serve the row; each reason on its own.
    bool CurrentBeyondDriver = false;   // CurrentPeak, as shown, above the driver's maximum
    bool SupplyBeyondDriver = false;    // the entered supply above the driver's maximum
    bool VoltageBeyondDriver = false;   // VoltageForTarget above the driver's maximum
    bool TargetBeyondController = false;  // the controller's pulses cannot reach the target
    bool TargetUnreached = false;       // no supply voltage reaches the target
    bool Unchecked = false;             // limits.Unchecked names checks not made
    // Served, and no served row beats it: by a positive Speed without a
    // load, by SpeedForThrust with one.
    bool Fastest = false;
    // The driver's maximum peak current, where the row is the connection
    // once more at that current because its rated peak is above it: every
    // figure of the row, the speed limits included, is at that current.
    std::optional<double> ReducedPeak;
    TTorquePlan Torque;                 // with a holding torque: the load's figures
    // Whether the hardware serves it: this connection, driver and
    // controller reach the target at some supply within the driver's
    // range. The entered supply refuses nothing where the voltage for the
    // target is within that range («подходит от 40,80 В»); a supply above
    // the driver's maximum still does.
    bool ReachedWithinDriver() const { return VoltageForTarget.has_value() && !VoltageBeyondDriver; }
    bool Served() const {
        const bool above = ReachedWithinDriver();
        return (Turns || above) && !CurrentBeyondDriver && !SupplyBeyondDriver && !VoltageBeyondDriver &&
               !TargetBeyondController && !TargetUnreached && (!Torque.ThrustBeyondTorque || above) && !Unchecked;
    }
};

// CompareConnections with the limits applied: each row's speed capped
// where the controller cannot give the pulses for it, the voltage for the
// target, the load's figures, and whether the drive can serve the row. A
// target above the controller's maximum speed is reached at no voltage.
// With a load (HasLoad) a row is served at the entered supply when the
// torque it counts on at the target covers NeededTorque, the driver's
// current and supply allow it and the controller's pulses reach the
// target; its voltage refuses it only above the driver's maximum.
// The driver's current is compared as the window shows the peak, to two
// decimals, or the RMS current where it was entered as RMS
// (DriverMaxCurrentRms); a row above it is followed by the same
// connection at the driver's current (ReducedPeak), its RMS current
// DriverMaxCurrent / 1.414213562373 or DriverMaxCurrentRms. «Fastest» counts only served rows.
//   the 8-lead defaults with I 2.8 at 48 V, target 1000 rpm (10 000 mm/min
//   with a 10 mm screw), driver 50 V / 4.2 A, 1/16 at 100 kHz:
//     half winding: 935.44 rpm, V binds, 49.9 kHz; needs 51.32 V: refused
//     series:       233.86 rpm, V binds; needs 205.26 V: refused
//     parallel:     5.60 A peak and 51.32 V: refused
//   the same at 40 kHz and a 60 V driver: half winding 750 rpm by the
//   controller, the target beyond it: refused, no voltage for it.
std::vector<TConnectionPlan> PlanConnections(const TMotorParameters& entries, const TDriveLimits& limits);

// Why the drive cannot serve a row, in the window's words, the reasons
// joined by "; "; "" if it serves it (Served). With ',' and U 48:
//   "драйвер даёт до 4,20 A (пик)" (or "до 2,97 A (RMS)")   "нужно 61,20 В, драйвер до 50 В"
//   "питание 48 В, драйвер до 36 В"
//   "цель 1000,00 об/мин, контроллер до 750,00 об/мин"
//   "не вращается: нужно больше 2,52 В"
//   "усилие не проверено: КПД не прочитан"  (limits.Unchecked)
// With a load, the figures: a 4-lead NEMA 23 (3 N·m, 4.2 A, 0.9 ohm,
// 3.8 mH) at 24 V on a 10 mm screw, 1000 rpm with 250 N at 90 %, 1/8, a
// 36 V driver:
//   "нужно 40,80 В, драйвер до 36 В; на цели до 0,38 Н·м, нужно 0,66 Н·м с
//   запасом 50 %" (with no driver's limit it is served: VerdictText
//   "подходит от 40,80 В")
std::u16string DriverRefusal(const TConnectionPlan& plan, const TMotorParameters& entries, const TDriveLimits& limits,
                             char16_t separator);

// What the verdict cell says of a row: its refusal, or "подходит", or
// where it is served only above the entered supply "подходит от 40,80 В".
std::u16string VerdictText(const TConnectionPlan& plan, const TMotorParameters& entries, const TDriveLimits& limits,
                           char16_t separator);

// The motor speed for an axis speed in mm/min: mmPerMin / Shifting;
// nullopt when that is not a finite number.
//   TargetRpmFromAxis(10000, 10) -> 1000;   TargetRpmFromAxis(10000, 0) -> nullopt
std::optional<double> TargetRpmFromAxis(double mmPerMin, double shifting);

// A value as the fixed form shows it, read back: x rounded to two
// decimals (nine significant digits) as the window writes it.
//   4.2002 -> 4.2;   2.97 * 1.414213562373 -> 4.2;   -0.001 -> 0
double AsShown(TExtended value);
