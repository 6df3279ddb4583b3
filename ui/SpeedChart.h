#pragma once

#include "calc/connections.h"

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <vector>

// Working speed (об/мин) over the supply voltage (В), one line per
// connection, from 0 to twice the entered voltage, with a marker at the
// entered voltage. Each line is the working speed, drawn solid; both
// limits are drawn thin and dashed under it, so the one that does not bind
// shows beside it. Speeds below 0 are not drawn, so a line begins at its
// minimum supply voltage. All points come from the speed model.
// The pointer, or Left/Right/Home/End, reads the speeds at a voltage; the
// reading is drawn and is the chart's accessible description.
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
    void SetLines(const std::vector<TLine>& lines, char16_t separator);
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

private:
    struct TPlotted {
        TLine Line;
        std::vector<TSpeedPoint> Points;
        double From;  // the minimum supply voltage, or 0 if that is lower
    };
    QPointF At(double u, double speed) const;
    QPolygonF Polyline(const std::vector<TSpeedPoint>& points, double TSpeedPoint::*speed) const;
    void ReadAt(double u);  // NaN: no reading
    QString Reading() const;
    QString Summary() const;

    std::vector<TPlotted> Lines;
    char16_t Separator = u',';
    double EnteredU = 0;
    double UMax = 0;
    double UStep = 1;
    double SpeedMax = 1;
    double SpeedStep = 1;
    QString Note;  // shown instead of the lines
    double ReadingU;
};
