#pragma once

// The builder's X axis of the loaded plan, which the load's and the
// controller's tests share: a 4-lead NEMA 23 (3,0 N·m holding, 4,2 A,
// 0,9 ohm, 3,8 mH, 1,8 deg, rotor 680 g·cm²) at 60 V on a 10 mm ball
// screw, 10 000 mm/min with 250 N, a 60 V / 5,6 A (peak) driver, 1/8 up
// to 100 kHz, 25 kg, margin 50 %.

#include "calc/plan/plan_entries.h"
#include "calc/speed_model.h"

inline TMotorParameters XMotor() { return {60, 0.0038, 0.9, 4.2, 1.8, 10, 0}; }
inline TLimitTexts XPlan() {
    TLimitTexts t;
    t.Target = u"10000";
    t.DriverVoltage = u"60";
    t.DriverCurrent = u"5,6";
    t.Microsteps = 8;
    t.PulseRateKHz = u"100";
    t.HoldingTorque = u"3";
    t.Thrust = u"250";
    t.RotorInertia = u"680";
    t.MovingMass = u"25";
    return t;
}
