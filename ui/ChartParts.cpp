/*
 * Sets up chart widgets and paints the parts they share. Set-up marks the widget with a property,
 * and the accessibility factory goes by that mark. During a painting one label object collects the
 * rectangles of the texts drawn through it; free-standing texts and tick labels are tested against
 * them, so the order of the calls decides which label keeps its place. The reading box is laid out
 * apart from that test.
 */
#include "ui/ChartParts.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

constexpr char ChartProperty[] = "dravolinChart";

// Screen readers get a chart as a chart, not as an anonymous panel.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object) {
    // A null answer leaves the object to Qt's other factories, so widgets without the mark keep
    // their usual interface.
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
    // The 2-pixel pen is centred on its path, so the inset of 1 keeps the whole stroke inside the
    // widget.
    painter.drawRect(QRectF(chart.rect()).adjusted(1, 1, -1, -1));
}

TChartLabels::TChartLabels(QPainter& painter, const QWidget& chart)
    : Painter(painter), Chart(chart), Metrics(chart.font()) {}

bool TChartLabels::Free(const QRectF& box) const {
    return QRectF(Chart.rect()).contains(box) &&
           std::none_of(Rects.begin(), Rects.end(), [&box](const QRectF& r) { return r.intersects(box); });
}

void TChartLabels::Draw(QPointF at, const QString& text) {
    const double w = Metrics.horizontalAdvance(text);
    const auto boxAt = [&](double left, double baseline) {
        // In a chart 300 wide, a text 40 wide asked for at 280 starts at 260. The inner max keeps
        // the upper bound at 0 or more for a text wider than the chart, as std::clamp requires.
        const double inside = std::clamp(left, 0.0, std::max(0.0, Chart.width() - w));
        return QRectF(inside, baseline - Metrics.ascent(), w, Metrics.height());
    };
    QRectF box = boxAt(at.x(), at.y());
    // Beside what it meets, then a line lower, then a line higher.
    for (const QRectF& r : Rects) {
        // A free place found in one pass ends the search in the next; if none is found, the text
        // keeps its first box.
        if (Free(box))
            break;
        if (!r.intersects(box))
            continue;
        for (const QRectF& tried : {boxAt(r.right() + 6, at.y()), boxAt(r.left() - 6 - w, at.y()),
                                    boxAt(at.x(), at.y() + Metrics.height()), boxAt(at.x(), at.y() - Metrics.height())})
            if (Free(tried)) {
                box = tried;
                break;
            }
    }
    Painter.drawText(QPointF(box.left(), box.top() + Metrics.ascent()), text);
    Rects.push_back(box);
}

void TChartLabels::DrawLeftOf(double right, double y, const QString& text) {
    const double w = Metrics.horizontalAdvance(text);
    const QRectF box(std::max(0.0, right - w), y - Metrics.height() / 2, w, Metrics.height());
    Painter.drawText(QPointF(box.left(), box.top() + Metrics.ascent()), text);
    Rects.push_back(box);
}

void TChartLabels::DrawTick(double x, double baseline, const QString& text) {
    const double w = Metrics.horizontalAdvance(text);
    // The widened box tested below is clipped to the chart, since a label starting at 0 would
    // otherwise reach past the edge and fail Free.
    const QRectF box(std::clamp(x - w / 2, 0.0, std::max(0.0, Chart.width() - w)), baseline - Metrics.ascent(), w,
                     Metrics.height());
    // Apart from the label before it by a blank's width at least.
    if (!Free(box.adjusted(-Metrics.averageCharWidth(), 0, Metrics.averageCharWidth(), 0).intersected(Chart.rect())))
        return;
    Painter.drawText(QPointF(box.left(), baseline), text);
    Rects.push_back(box);
}

QRectF DrawReadingBox(QPainter& painter, const QWidget& chart, const QRectF& plot, double x,
                      const std::vector<std::u16string>& rows) {
    const QFontMetrics metrics(chart.font());
    // Rows longer than the chart is wide end in "…"; the chart's description says them whole.
    const int most = std::max(0, chart.width() - 16);
    QStringList texts;
    int boxWidth = 0;
    for (const std::u16string& row : rows) {
        texts << metrics.elidedText(QString::fromStdU16String(row), Qt::ElideRight, most);
        boxWidth = std::max(boxWidth, metrics.horizontalAdvance(texts.back()));
    }
    // With the plot ending at 200 and a box 80 wide, a reading at x = 100 puts the box at 108; at
    // x = 150 it would end at 238, so it goes to 62.
    QRectF box(0, plot.top() + 6, boxWidth + 12, double(rows.size()) * metrics.height() + 8);
    // Right of the reading where it fits, else left of it; whole inside the chart either way.
    const double left = x + 8 + box.width() < plot.right() ? x + 8 : x - 8 - box.width();
    // The 16 pixels withheld from a row are 12 of padding and 2 at each side: in a chart 200 wide
    // the box is at most 196, and both bounds are then 2.
    box.moveLeft(std::clamp(left, 2.0, std::max(2.0, chart.width() - 2 - box.width())));
    QColor fill = chart.palette().color(QPalette::ToolTipBase);
    fill.setAlpha(235);
    painter.setPen(chart.palette().color(QPalette::ToolTipText));
    painter.setBrush(fill);
    painter.drawRect(box);
    for (qsizetype k = 0; k < texts.size(); ++k)
        painter.drawText(QPointF(box.left() + 6, box.top() + 4 + double(k) * metrics.height() + metrics.ascent()),
                         texts[k]);
    return box;
}

// Goes by the key code alone; modifiers held with it are not seen here.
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
