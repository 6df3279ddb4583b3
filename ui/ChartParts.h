#pragma once

// What the speed chart and the torque view share: how a chart widget is
// set up for the keyboard, the pointer and screen readers, its focus
// frame, the box of a reading, and the keys that move a reading.

#include "calc/views/chart_scale.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPainter;

// Names the widget, takes the keyboard and the hovering pointer, paints
// its own background, and has screen readers treat it as a chart.
void SetUpChart(QWidget* chart, const char* objectName, const QString& accessibleName, const QString& tip);

// The frame that shows where the keyboard is, when the chart has it.
void DrawFocusFrame(QPainter& painter, const QWidget& chart);

// The reading's rows in a box beside x, inside the plot where it fits.
// Gives the box.
QRectF DrawReadingBox(QPainter& painter, const QWidget& chart, const QRectF& plot, double x,
                      const std::vector<std::u16string>& rows);

// The texts of one painting of a chart, drawn so that each lies whole
// inside the widget and none covers another: a label that would is moved
// beside the one it meets, or a line lower; a tick's label that would is
// left out, its tick kept (the next ones carry the scale). What was drawn
// is kept for the geometry tests.
class TChartLabels {
public:
    TChartLabels(QPainter& painter, const QWidget& chart);
    // `text` with its baseline's left end at `at`, or as near as it fits.
    void Draw(QPointF at, const QString& text);
    // `text` right-aligned in the box left of a y-axis at `right`, centred on y.
    void DrawLeftOf(double right, double y, const QString& text);
    // A tick's label centred under x on `baseline`, unless it would cover
    // another label.
    void DrawTick(double x, double baseline, const QString& text);
    std::vector<QRectF> Drawn() const { return Rects; }

private:
    bool Free(const QRectF& box) const;
    QPainter& Painter;
    const QWidget& Chart;
    QFontMetricsF Metrics;
    std::vector<QRectF> Rects;
};

// The reading key a Qt key is (Left, Right, Home, End); nothing for others.
std::optional<TChartKey> ReadingKey(int key);
