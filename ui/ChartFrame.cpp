/*
 * Maps chart values to widget positions and back, draws the parts charts share, and turns pointer
 * and key input into readings. PlotArea serves both directions: At places a value through it, and
 * ReadAtPoint takes a pointer position back through it. A painting starts with BeginPainting;
 * lines then go straight to the painter, while scale and guide labels wait in a TChartLabels until
 * DrawLabels. Input ends in the derived chart's ReadAt, which sets the ReadingX that DrawReading
 * uses.
 */
#include "ui/ChartFrame.h"

#include "ui/SpeedChart.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, so a test for it needs std::isnan, not ==.
constexpr double NoReading = std::numeric_limits<double>::quiet_NaN();

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

TChartFrame::TChartFrame(QWidget* parent, const char* objectName, const QString& accessibleName, const QString& tip)
    : QWidget(parent), ReadingX(NoReading) {
    SetUpChart(this, objectName, accessibleName, tip);
}

QRectF TChartFrame::PlotArea() const {
    // Measured once for each chart, size and font: every point is placed through it.
    if (!Plot || Plot->first != size())
        Plot.emplace(size(), MeasuredPlotArea());
    return Plot->second;
}

QPointF TChartFrame::At(double x, double y) const {
    const QRectF plot = PlotArea();
    // Both axis ends are divisors and must not be zero. With the plot from 40 to 240 across and
    // XMax 1000, x = 250 lies at 40 + 0.25 * 200 = 90. Widget y grows downwards, so the height is
    // taken off the bottom.
    return {plot.left() + x / XMax() * plot.width(), plot.bottom() - y / YMax() * plot.height()};
}

void TChartFrame::BeginPainting() {
    Labels.clear();
    // Without this, ReadingBoxRect would still give the old box after a painting that has no
    // reading.
    Box = {};
}

void TChartFrame::DrawScales(QPainter& painter, TChartLabels& labels, const QString& title,
                             const std::vector<TChartTick>& y, const std::vector<TChartTick>& x,
                             const std::vector<TChartTick>& under) const {
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);
    painter.setPen(TextColour());
    labels.Add(QPointF(4, metrics.ascent() + 4), title);
    for (const TChartTick& tick : y) {
        const double at = At(0, tick.Value).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(TextColour());
        labels.AddLeftOf(plot.left() - 6, at, Q(tick.Label));
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double at = At(x[k].Value, 0).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        painter.setPen(TextColour());
        labels.AddTick(at, x[k].Value, plot.bottom() + 4 + metrics.ascent(), Q(x[k].Label));
        // `under` may be shorter than `x`; ticks past its end get one label.
        if (k < under.size())
            labels.AddTick(at, x[k].Value, plot.bottom() + 4 + metrics.height() + metrics.ascent(), Q(under[k].Label));
    }
    painter.setPen(TextColour());
    painter.drawRect(plot);
}

void TChartFrame::DrawGuideAcross(QPainter& painter, TChartLabels& labels, double value, const QString& label) const {
    const QRectF plot = PlotArea();
    const double y = At(0, value).y();
    painter.setPen(QPen(GuideColour(), 1.5, Qt::DashDotLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(TextColour());
    labels.AddBefore(plot.right() - 4, y - 4, plot.left() + 4, label);
}

void TChartFrame::DrawGuideUpright(QPainter& painter, TChartLabels& labels, double value, const QString& label,
                                   bool top) const {
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    const double x = At(value, 0).x();
    painter.setPen(QPen(GuideColour(), 1.5, Qt::DashDotLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(TextColour());
    // At the foot the baseline is raised by the descent and 4 px more: with the plot's bottom at
    // 300 and a descent of 3 it is 293, so letters' tails end at 296, inside the plot.
    if (top)
        labels.Add(QPointF(x + 4, plot.top() - 4), label);
    else
        labels.AddBefore(x - 4, plot.bottom() - metrics.descent() - 4, plot.left() + 4, label);
}

void TChartFrame::DrawReading(QPainter& painter, const std::vector<double>& values,
                              const std::vector<std::u16string>& rows) {
    const QRectF plot = PlotArea();
    const double x = At(ReadingX, 0).x();
    painter.setPen(QPen(TextColour(), 1, Qt::DotLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value off the axis gets no dot, nor does NaN, which fails both comparisons. Its index
        // still counts, so the other dots keep their colours.
        if (values[i] >= 0 && values[i] <= YMax()) {
            painter.setPen(QPen(TextColour(), 1));
            painter.setBrush(ConnectionColour(i));
            painter.drawEllipse(At(ReadingX, values[i]), 4, 4);
        }
    }
    Box = DrawReadingBox(painter, *this, plot, x, rows);
}

// PlotArea notices a new size by itself, but not a new font; the stored plot has to be dropped
// here.
void TChartFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Plot.reset();
    QWidget::changeEvent(event);
}

void TChartFrame::ReadAtPoint(QPointF at) {
    const QRectF plot = PlotArea();
    if (!HasLines() || !plot.contains(at))
        return ReadAt(NoReading);
    // The reverse of At's x: the plot's left edge reads 0 and its right edge XMax.
    ReadAt((at.x() - plot.left()) / plot.width() * XMax());
}

void TChartFrame::mouseMoveEvent(QMouseEvent* event) { ReadAtPoint(event->position()); }

// A tap (Qt makes touches into presses) reads where it lands.
void TChartFrame::mousePressEvent(QMouseEvent* event) {
    ReadAtPoint(event->position());
    QWidget::mousePressEvent(event);
}

// Also clears a reading that was set by the keys.
void TChartFrame::leaveEvent(QEvent*) { ReadAt(NoReading); }

void TChartFrame::keyPressEvent(QKeyEvent* event) {
    // Keys move on from ReadingX, which is NaN before a first reading. Other keys go to QWidget,
    // which leaves them to the parent.
    if (const auto key = ReadingKey(event->key()))
        return ReadAt(KeyReading(*key, ReadingX, KeyStart(), KeyStep(), XMax()));
    QWidget::keyPressEvent(event);
}

void TChartFrame::focusInEvent(QFocusEvent* event) {
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void TChartFrame::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
