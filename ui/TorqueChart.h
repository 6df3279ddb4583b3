#pragma once

#include "calc/views/torque_chart.h"
#include "ui/ChartFrame.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// The estimated torque (Н·м) over the motor speed at the entered voltage,
// as TorqueChart (calc/torque_chart.h) lays it out: for each connection of
// the plan a band from the in-phase estimate (dashed) to the pull-out
// estimate (solid), in the colour of its column; the target speed upright
// and the torque the thrust needs across; the speed axis in об/мин with
// мм/мин under it. The pointer (a touch too), or Left/Right/Home/End,
// reads the bands at a speed in whole об/мин (TorqueReading); the reading
// is drawn and is the chart's accessible description, which otherwise is
// the view's summary.
class TTorqueChart : public TChartFrame {
    Q_OBJECT

public:
    explicit TTorqueChart(QWidget* parent = nullptr);

    void SetChart(TTorqueChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                  char16_t separator);
    using TChartFrame::At;  // where a speed and a torque lie in the widget

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // x from 0 об/мин to RpmMax, y from 0 Н·м up; the first key press
    // reads at the target, or at standstill.
    double XMax() const override { return Chart.RpmMax; }
    double YMax() const override { return Chart.TorqueMax; }
    bool HasLines() const override { return !Chart.Curves.empty(); }
    double KeyStart() const override { return Chart.Target ? Chart.Target->Value : 0; }
    double KeyStep() const override { return Chart.KeyStep; }
    QRectF MeasuredPlotArea() const override;
    void ReadAt(double rpm) override;  // in whole об/мин

private:
    TTorqueChartData Chart;
    std::optional<TTorqueReading> Reading;
};
