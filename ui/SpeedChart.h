#pragma once

#include "calc/views/speed_chart.h"
#include "ui/ChartFrame.h"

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
class TSpeedChart : public TChartFrame {
    Q_OBJECT

public:
    explicit TSpeedChart(QWidget* parent = nullptr);

    // What to draw, and the entries and limits it was made of, for readings.
    void SetChart(TSpeedChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                  char16_t separator);
    // No lines, and `why` in their place.
    void Clear(const QString& why);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // x from 0 V to UMax, y from 0 об/мин up; the first key press reads at
    // the entered voltage.
    double XMax() const override { return Chart.UMax; }
    double YMax() const override { return Chart.SpeedMax; }
    bool HasLines() const override { return !Chart.Lines.empty(); }
    double KeyStart() const override { return Chart.EnteredU; }
    double KeyStep() const override { return Chart.KeyStep; }
    QRectF MeasuredPlotArea() const override;
    void ReadAt(double u) override;  // in round steps of 0,1 В

private:
    int LegendRows() const;  // lines the legend takes at this width
    QPolygonF Polyline(const std::vector<TSpeedPoint>& points, double TSpeedPoint::*speed) const;

    TSpeedChartData Chart;
    std::optional<TChartReading> Reading;
};

// The colour of a chart's line and of its column in the table, by its
// place among the columns of a lead count (0..5), told apart also with
// colour blindness.
QColor ConnectionColour(std::size_t place);
