#pragma once

// The plan's entries for what the torque rests on, beside the designed
// ones of DrivePlanEntries.ui: the holding torque's current, whether the
// driver's current is RMS or peak, the wanted acceleration, and the maker's curve (its supply,
// current, stepping mode, units and points). Their choices come from the
// core; they are read into and shown from a setup's TLimitTexts.

#include "calc/plan/plan_entries.h"

#include <QObject>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
namespace Ui {
class DrivePlanEntries;
}

class TLoadCurveEntries {
public:
    explicit TLoadCurveEntries(const Ui::DrivePlanEntries& form);
    // Calls `changed` on every edit, in `context`'s lifetime.
    void Connect(QObject* context, const std::function<void()>& changed);
    void Read(TLimitTexts& texts) const;  // its part of the entries as typed
    void Show(const TLimitTexts& texts);
    // The entries marked by the core, in TLimitMark's order from MHoldingCurrent.
    std::array<QWidget*, LimitMarkCount - MHoldingCurrent> Marked() const;

private:
    QLineEdit* HoldingCurrent;
    QLineEdit* WantedAcceleration;
    QComboBox* DriverCurrentUnit;
    QLineEdit* CurveSupply;
    QLineEdit* CurveCurrent;
    QComboBox* CurveCurrentUnit;
    QComboBox* CurveMicrosteps;
    QLineEdit* CurvePulses;
    QComboBox* CurveSpeedUnit;
    QComboBox* CurveTorqueUnit;
    QPlainTextEdit* CurvePoints;
};
