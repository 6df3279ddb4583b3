#pragma once

#include "calc/views/torque_chart.h"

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
class TTorqueChart : public QWidget {
    Q_OBJECT

public:
    explicit TTorqueChart(QWidget* parent = nullptr);

    void SetChart(TTorqueChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                  char16_t separator);

    // Where the plot is drawn: x from 0 об/мин at the left to RpmMax, y
    // from 0 Н·м at the bottom up.
    QRectF PlotArea() const;
    QPointF At(double rpm, double torque) const;  // where a speed and a torque lie in the widget

    // Where the last painting put its texts (the reading's box aside).
    const std::vector<QRectF>& LabelRects() const { return Labels; }
    QRectF ReadingBoxRect() const { return Box; }  // empty without a reading

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF MeasuredPlotArea() const;
    mutable std::optional<std::pair<QSize, QRectF>> Plot;
    std::vector<QRectF> Labels;
    QRectF Box;  // PlotArea at a size, until the chart or font changes
    void ReadAt(double rpm);  // NaN: no reading
    void ReadAtPoint(QPointF at);

    TTorqueChartData Chart;
    TMotorParameters Entries;
    TDriveLimits Limits;
    char16_t Separator = u',';
    std::optional<TTorqueReading> Reading;
    double ReadingRpm;
};
