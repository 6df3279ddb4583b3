#pragma once

#include "calc/drive_plan.h"

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <vector>

// Working speed (об/мин) over the supply voltage (В), one line per
// connection, from 0 to twice the entered voltage (or a little past the
// driver's maximum), with a marker at the entered voltage, a line at the
// target speed and one at the driver's maximum voltage when they are set;
// the controller's cap, where set, holds the speeds down. Each line is the working speed, drawn solid; both
// limits are drawn thin and dashed under it, so the one that does not bind
// shows beside it. Speeds below 0 are not drawn, so a line begins at its
// minimum supply voltage. All points come from the speed model.
// The pointer, or Left/Right/Home/End, reads the speeds at a voltage in
// steps of 0,1 В, in об/мин and мм/мин; the reading is drawn and is the
// chart's accessible description.
class TSpeedChart : public QWidget {
public:
    struct TLine {
        QString Name;
        QColor Colour;
        TMotorParameters Entries;  // the connection; U is the entered voltage
    };

    explicit TSpeedChart(QWidget* parent = nullptr);

    // Lines that share one entered voltage, the first line's U. Numbers are
    // written with `separator`.
    void SetLines(const std::vector<TLine>& lines, char16_t separator, const TDriveLimits& limits = {});
    // No lines, and `why` in their place.
    void Clear(const QString& why);

    // Where the plot is drawn: x from 0 V at the left to twice the entered
    // voltage at the right, y from 0 об/мин at the bottom up.
    QRectF PlotArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct TPlotted {
        TLine Line;
        std::vector<TSpeedPoint> Points;
        double From;  // the minimum supply voltage, or 0 if that is lower
    };
    QPointF At(double u, double speed) const;
    int LegendRows() const;  // lines the legend takes at this width
    QPolygonF Polyline(const std::vector<TSpeedPoint>& points, double TSpeedPoint::*speed) const;
    void ReadAt(double u);  // NaN: no reading
    QString Reading() const;
    QString Summary() const;

    std::vector<TPlotted> Lines;
    TDriveLimits Limits;
    std::optional<double> ControllerRpm;  // the controller's cap on the speed
    char16_t Separator = u',';
    double EnteredU = 0;
    double UMax = 0;
    double UStep = 1;
    double SpeedMax = 1;
    double SpeedStep = 1;
    QString Note;  // shown instead of the lines
    double ReadingU;
};
