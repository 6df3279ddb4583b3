#pragma once

#include "calc/views/speed_chart.h"

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// Working speed (об/мин) over the supply voltage (В), one line per
// connection, as SpeedChart (calc/speed_chart.h) lays it out: from 0 to
// twice the entered voltage (or a little past the driver's maximum where
// that is near), with a marker at the entered voltage, a line at the
// target speed, at the controller's cap and at the driver's maximum
// voltage where they are set. Each line is the working speed, drawn solid
// and held down by the controller's cap; both limits are drawn thin and
// dashed under it, so the one that does not bind shows beside it. Speeds
// below 0 are not drawn, so a line begins at its minimum supply voltage.
// The pointer (a tap too), or Left/Right/Home/End, reads the speeds at a voltage in
// steps of 0,1 В, in об/мин and мм/мин (ChartReading); the reading is
// drawn and is the chart's accessible description, which otherwise is the
// chart's summary.
class TSpeedChart : public QWidget {
    Q_OBJECT

public:
    explicit TSpeedChart(QWidget* parent = nullptr);

    // What to draw, and the entries and limits it was made of, for readings.
    void SetChart(TSpeedChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                  char16_t separator);
    // No lines, and `why` in their place.
    void Clear(const QString& why);

    // Where the plot is drawn: x from 0 V at the left to UMax at the right,
    // y from 0 об/мин at the bottom up.
    QRectF PlotArea() const;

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
    QPointF At(double u, double speed) const;
    int LegendRows() const;  // lines the legend takes at this width
    QPolygonF Polyline(const std::vector<TSpeedPoint>& points, double TSpeedPoint::*speed) const;
    void ReadAt(double u);  // NaN: no reading

    TSpeedChartData Chart;
    TMotorParameters Entries;
    TDriveLimits Limits;
    char16_t Separator = u',';
    std::optional<TChartReading> Reading;
    double ReadingU;
};

// The colour of a chart's line and of its column in the table, by its
// place among the columns of a lead count (0..5), told apart also with
// colour blindness.
QColor ConnectionColour(std::size_t place);
