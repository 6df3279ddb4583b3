#pragma once

// What the speed chart and the torque view share: how a chart widget is
// set up for the keyboard, the pointer and screen readers, its focus
// frame, the box of a reading, and the keys that move a reading.

#include "calc/comparison/chart_scale.h"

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

// The reading key a Qt key is (Left, Right, Home, End); nothing for others.
std::optional<TChartKey> ReadingKey(int key);
