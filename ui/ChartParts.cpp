/*
 * Sets up chart widgets and draws their focus frame, reading box and labels. SetUpChart marks a
 * widget with a property, by which ChartAccessible later recognises it. TChartLabels works in two
 * steps: the Add methods turn each text into a measured request, and Draw has PlaceChartLabels
 * settle the places of all requests together before it paints the ones to be shown.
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
    // Qt asks this for other objects too. One that is no widget, or lacks the mark, gets null,
    // which leaves it to Qt's other factories.
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->property(ChartProperty).toBool() ? new QAccessibleWidget(widget, QAccessible::Chart)
                                                               : nullptr;
}

}  // namespace

void SetUpChart(QWidget* chart, const char* objectName, const QString& accessibleName, const QString& tip) {
    // A static's initialiser runs once, so the factory is installed once however many charts are
    // set up.
    static const bool factory = (QAccessible::installFactory(ChartAccessible), true);
    (void)factory;
    // The mark comes before the accessible name: a name change can make Qt ask for the widget's
    // interface, and ChartAccessible needs the mark by then.
    chart->setProperty(ChartProperty, true);
    chart->setObjectName(QString::fromLatin1(objectName));
    chart->setAccessibleName(accessibleName);
    chart->setToolTip(tip);
    chart->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held.
    chart->setMouseTracking(true);
    chart->setBackgroundRole(QPalette::Base);
    chart->setAutoFillBackground(true);
}

void DrawFocusFrame(QPainter& painter, const QWidget& chart) {
    if (!chart.hasFocus())
        return;
    painter.setPen(QPen(chart.palette().color(QPalette::Highlight), 2));
    // A brush left from a reading's box would fill the whole chart.
    painter.setBrush(Qt::NoBrush);
    // The 2 px pen is centred on the rectangle, so an inset of 1 keeps it whole: in a chart 300
    // wide it covers 0 to 2 and 298 to 300.
    painter.drawRect(QRectF(chart.rect()).adjusted(1, 1, -1, -1));
}

// Painter and chart are held by reference and must outlive this object. Widths are measured in the
// chart's font, so the painter has to draw in that font.
TChartLabels::TChartLabels(QPainter& painter, const QWidget& chart)
    : Painter(painter), Chart(chart), Metrics(chart.font()) {}

// Asked and Texts run in parallel; Draw pairs them by index.
void TChartLabels::Ask(const TChartLabel& label, const QString& text) {
    Asked.push_back(label);
    Texts.push_back(text);
}

void TChartLabels::Add(QPointF at, const QString& text) {
    Ask({at.x(), at.y(), Metrics.horizontalAdvance(text)}, text);
}

void TChartLabels::AddBefore(double right, double baseline, double least, const QString& text) {
    Ask({right, baseline, Metrics.horizontalAdvance(text), TLabelAnchor::End, false, least}, text);
}

void TChartLabels::AddLeftOf(double right, double y, const QString& text) {
    // Centres the text's height on y: with height 16, ascent 12 and y = 100 the baseline is 104
    // and the text spans 92 to 108.
    Ask({right, y - Metrics.height() / 2 + Metrics.ascent(), Metrics.horizontalAdvance(text), TLabelAnchor::End,
         true},
        text);
}

void TChartLabels::AddTick(double x, double value, double baseline, const QString& text) {
    Ask({x, baseline, Metrics.horizontalAdvance(text), XTickAnchor(value), true}, text);
}

std::vector<QRectF> TChartLabels::Draw() {
    const TLabelFrame frame{double(Chart.width()), double(Chart.height()), Metrics.ascent(),
                            Metrics.height() - Metrics.ascent()};
    const std::vector<TPlacedLabel> placed = PlaceChartLabels(Asked, frame);
    std::vector<QRectF> drawn;
    Painter.setPen(Chart.palette().color(QPalette::Text));
    // Relies on one placed label for each one asked, in the same order. Labels not shown are
    // skipped, so indexes in `drawn` need not match those in Asked.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].Shown)
            continue;
        Painter.drawText(QPointF(placed[i].Left, placed[i].Baseline), Texts[i]);
        drawn.emplace_back(placed[i].Left, placed[i].Baseline - frame.Ascent, Asked[i].Width, Metrics.height());
    }
    return drawn;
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
    // Padding is 6 px at each side and 4 px above and below: two rows of 16 px make a box 40 high.
    // The box is moved once its width is known, since the place depends on it.
    QRectF box(0, plot.top() + 6, boxWidth + 12, double(rows.size()) * metrics.height() + 8);
    box.moveLeft(ReadingBoxLeft(x, box.width(), plot.right(), chart.width()));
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
