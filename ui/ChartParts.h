#pragma once

// What the speed chart and the torque view share: how a chart widget is
// set up for the keyboard, the pointer and screen readers, its focus
// frame, the box of a reading, and the keys that move a reading.

#include "calc/views/chart_labels.h"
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

// The reading's rows in a box beside x, where the core places it. Gives the box.
QRectF DrawReadingBox(QPainter& painter, const QWidget& chart, const QRectF& plot, double x,
                      const std::vector<std::u16string>& rows);

// The texts of one painting of a chart, gathered as the painting asks for
// them and drawn at its end where the core places them (PlaceChartLabels):
// each whole inside the widget, none covering another. What was drawn is
// kept for the geometry tests.
class TChartLabels {
public:
    TChartLabels(QPainter& painter, const QWidget& chart);
    // `text` with its baseline's left end at `at`, or as near as it fits.
    void Add(QPointF at, const QString& text);
    // `text` ending at `right` on `baseline`, as 4 px before an upright
    // guide or the plot's right end; where it would begin left of `least`
    // (the plot's left edge), as TChartLabel's Least says.
    void AddBefore(double right, double baseline, double least, const QString& text);
    // A y tick's label right-aligned left of a y-axis at `right`, centred
    // on y, left out where it would meet another label.
    void AddLeftOf(double right, double y, const QString& text);
    // An x tick's label under x on `baseline` (XTickAnchor), left out where
    // it would meet another label.
    void AddTick(double x, double value, double baseline, const QString& text);
    // Draws them all in the text's colour; gives the boxes drawn.
    std::vector<QRectF> Draw();

private:
    void Ask(const TChartLabel& label, const QString& text);
    QPainter& Painter;
    const QWidget& Chart;
    QFontMetricsF Metrics;
    std::vector<TChartLabel> Asked;
    std::vector<QString> Texts;
};

// The reading key a Qt key is (Left, Right, Home, End); nothing for others.
std::optional<TChartKey> ReadingKey(int key);
