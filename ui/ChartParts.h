#pragma once

// What the speed chart and the torque view share: how a chart widget is
// set up for the keyboard, the pointer and screen readers, its focus
// frame, the box of a reading, and the keys that move a reading.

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
void DrawReadingBox(QPainter& painter, const QWidget& chart, const QRectF& plot, double x,
                    const std::vector<std::u16string>& rows);

// Where Left, Right, Home and End move a reading: the first press reads
// at `start`, later ones step from `now`; nothing for other keys.
//   Right, first, start 24 -> 24;  Right, now 24, step 0.5 -> 24.5;  End -> max
std::optional<double> KeyReading(int key, bool first, double start, double now, double step, double max);
