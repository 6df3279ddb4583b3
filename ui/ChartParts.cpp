#include "ui/ChartParts.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr char ChartProperty[] = "dravolinChart";

// Screen readers get a chart as a chart, not as an anonymous panel.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->property(ChartProperty).toBool() ? new QAccessibleWidget(widget, QAccessible::Chart)
                                                               : nullptr;
}

}  // namespace

void SetUpChart(QWidget* chart, const char* objectName, const QString& accessibleName, const QString& tip) {
    static const bool factory = (QAccessible::installFactory(ChartAccessible), true);
    (void)factory;
    chart->setProperty(ChartProperty, true);
    chart->setObjectName(QString::fromLatin1(objectName));
    chart->setAccessibleName(accessibleName);
    chart->setToolTip(tip);
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setMouseTracking(true);
    chart->setBackgroundRole(QPalette::Base);
    chart->setAutoFillBackground(true);
}

void DrawFocusFrame(QPainter& painter, const QWidget& chart) {
    if (!chart.hasFocus())
        return;
    painter.setPen(QPen(chart.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(chart.rect()).adjusted(1, 1, -1, -1));
}

void DrawReadingBox(QPainter& painter, const QWidget& chart, const QRectF& plot, double x,
                    const std::vector<std::u16string>& rows) {
    const QFontMetrics metrics(chart.font());
    int boxWidth = 0;
    for (const std::u16string& row : rows)
        boxWidth = std::max(boxWidth, metrics.horizontalAdvance(QString::fromStdU16String(row)));
    QRectF box(0, plot.top() + 6, boxWidth + 12, double(rows.size()) * metrics.height() + 8);
    box.moveLeft(x + 8 + box.width() < plot.right() ? x + 8 : std::max(2.0, x - 8 - box.width()));
    QColor fill = chart.palette().color(QPalette::ToolTipBase);
    fill.setAlpha(235);
    painter.setPen(chart.palette().color(QPalette::ToolTipText));
    painter.setBrush(fill);
    painter.drawRect(box);
    for (std::size_t k = 0; k < rows.size(); ++k)
        painter.drawText(QPointF(box.left() + 6, box.top() + 4 + double(k) * metrics.height() + metrics.ascent()),
                         QString::fromStdU16String(rows[k]));
}

std::optional<TChartKey> ReadingKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TChartKey::Left;
    case Qt::Key_Right:
        return TChartKey::Right;
    case Qt::Key_Home:
        return TChartKey::Home;
    case Qt::Key_End:
        return TChartKey::End;
    default:
        return std::nullopt;
    }
}
