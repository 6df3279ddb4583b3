#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QTableView;
class TComparisonModel;
class TRadioGroup;
class TSpeedChart;

// Every connection for the lead count of the selected one, side by side:
// a table of what the driver sees, the currents, both limits, the working
// speed and what sets it, the axis speed and the minimum supply voltage;
// under it the working speed over the supply voltage (TSpeedChart).
// A top-level window of its own beside the calculator, built on first use.
// It reads the calculator's six fields and option group as a pass does and
// follows every pass; while a field cannot be read it says so and shows no
// numbers. Ctrl+C copies the table as tab-separated text; Esc closes it.
class TConnectionComparison : public QWidget {
public:
    // fields: Edit1 .. Edit6, in a pass's order.
    TConnectionComparison(QWidget* calculator, const std::array<QLineEdit*, 6>& fields, TRadioGroup* group);
    ~TConnectionComparison() override;

    // After each pass of the calculator. Reads what the pass read: the
    // fields, the option and the separator in FormatSettings.
    void Follow();

    // The table as shown, tab-separated: a line of column titles with
    // their units, then a line per connection.
    QString TableText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refresh();

    std::array<QLineEdit*, 6> Fields;
    TRadioGroup* Group;
    QLabel* Note;
    TComparisonModel* Model;
    QTableView* Table;
    TSpeedChart* Chart;
};
