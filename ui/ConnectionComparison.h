#pragma once

#include "calc/plan/plan_entries.h"
#include "calc/recalculation.h"
#include "ui/ComparisonPlacement.h"
#include "ui/ComparisonTableFit.h"
#include "ui/LoadCurveEntries.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTableView;
class TComparisonModel;
class TControllerSettingsPanel;
class TSpeedChart;
class TTorqueChart;

// Every connection for the lead count of the selected one, side by side:
// a column per connection and a row per quantity (what the driver sees,
// the currents, both limits, the working speed and what limits it, the
// axis speed, the voltage for a target, the step pulse rates, the voltage
// at which the motor starts to turn, whether the driver can serve it);
// under it the working speed over the supply voltage (TSpeedChart).
// Optional entries above the table plan the drive: a target speed, the
// driver's maximum voltage and current (peak or RMS), the controller's
// microstepping and maximum pulse rate; the load (holding torque and its
// current, screw efficiency, thrust, wanted acceleration, rotor inertia,
// moving mass, torque margin, the screw), which adds the rows of torque,
// thrust and acceleration; and the maker's curve (TLoadCurveEntries),
// which the model's reactance factor is fitted to. They are kept while the
// program runs. The chart has a second view, the estimated torque over the
// speed (TTorqueChart), chosen beside it or with F3, and a third, the
// controller's settings for a column (TControllerSettingsPanel).
// A top-level window of its own beside the calculator, built on first use.
// It shows the entries of the calculator's last pass and follows every
// pass; while a field cannot be read it says so and shows no numbers.
// Ctrl+C copies the setup and the table as plain text, «Копировать для
// таблицы» as tab-separated text; Ctrl+S and Ctrl+O save and open the
// setup as a .dravolin file (TSetupFiles, with what became of it said at
// the top); F2 returns to the calculator and Esc closes the window.
class TConnectionComparison : public QWidget {
    Q_OBJECT

public:
    // pass: the calculator's last pass, made with `separator`; setupText
    // gives the calculator's entries and results as plain text.
    TConnectionComparison(QWidget* calculator, const TPassResult& pass, char16_t separator,
                          std::function<QString()> setupText);
    ~TConnectionComparison() override;

    // After each pass of the calculator: its entries and marks.
    void Follow(const TPassResult& pass, char16_t separator);

    // The table for a spreadsheet: a line of headings, then a line per
    // connection, tab-separated.
    QString TableText() const;
    // The calculator's setup, the limits and the table as aligned plain
    // text, for a forum post.
    QString PlainText() const;

    // What the content takes, with no scrolling.
    QSize sizeHint() const override;

    // The width a vertical scroll bar takes where the window is too low for
    // its content.
    int ScrollBarWidth() const;

    // The plan's entries and the controller's choice, as a setup holds
    // them, and back into the window.
    TLimitTexts LimitTexts() const;  // the plan's entries as typed
    int ControllerChoice() const;
    int AxisChoice() const;
    void SetPlan(const TLimitTexts& plan, int controller, int axis);
    // Actions of the whole window (Ctrl+S, Ctrl+O), also in the table's menu.
    void AddSetupActions(const QList<QAction*>& actions);
    // A sentence about the last setup opened or saved, at the top of the
    // window; "" hides it.
    void Say(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();
    // Wider where the content needs more room than it had: another lead
    // count's columns.
    void WidenForContent();
    // The table sized for its texts (TComparisonTableFit), wide or narrow
    // for the room beside the calculator, and the window widened for it.
    void FitTable(bool words);

    QWidget* Calculator;
    std::function<QString()> SetupText;
    TMotorParameters Entries;
    std::array<bool, MarkCount> Marks;
    std::array<bool, LimitMarkCount> PlanMarks{};  // the plan's entries as the core last marked them
    std::array<std::u16string, LimitMarkCount> PlanTips;  // and their tips as it last gave them
    char16_t Separator;
    QScrollArea* Scroll;
    QWidget* Content;  // in Scroll
    TComparisonPlacement Placing{*this};
    QLabel* Motor;
    QLineEdit* Target;
    QComboBox* TargetUnit;
    QLineEdit* DriverVoltage;
    QLineEdit* DriverCurrent;
    QComboBox* Microsteps;
    QLineEdit* PulsesPerRevolution;
    QLineEdit* PulseRate;
    QLineEdit* HoldingTorque;
    QLineEdit* Efficiency;
    QLineEdit* Thrust;
    QLineEdit* RotorInertia;
    QLineEdit* MovingMass;
    QLineEdit* Margin;
    QLineEdit* ScrewDiameter;
    QLineEdit* ScrewLength;
    std::optional<TLoadCurveEntries> LoadCurve;  // beside them: the holding torque's current, the maker's curve
    mutable TCurveFitCache Fits;  // the maker's curve fitted only when it changes
    QComboBox* ChartView;  // the speed over the voltage, or the torque over the speed
    QStackedWidget* Charts;
    TTorqueChart* Torque;
    TControllerSettingsPanel* Settings;  // the third view: the controller's settings
    int PickedColumn = -1;  // the table's column the user picked, -1 for the calculator's connection
    QLabel* PlanWhy;  // why plan entries are marked or not applied
    QLabel* UnitNotes;  // likely slips of a unit: an unusual L/R, rotor or efficiency
    QLabel* Note;
    QLabel* Status;  // what became of the last setup opened or saved
    TComparisonModel* Model;
    QTableView* Table;
    std::optional<TComparisonTableFit> TableFit;
    TSpeedChart* Chart;
};
