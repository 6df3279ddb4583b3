#include "ui/TorqueChart.h"

#include "ui/SpeedChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NoReading = std::numeric_limits<double>::quiet_NaN();
constexpr int TrustLines = 2;  // the lines kept for what the band rests on

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The legend's lines: two entries to a line, the maker's curve after the connections.
int LegendLines(const TTorqueChartData& chart) { return int(chart.Curves.size() + (chart.Maker ? 1 : 0) + 1) / 2; }

}  // namespace

TTorqueChart::TTorqueChart(QWidget* parent)
    : TChartFrame(parent, "TorqueChart", QStringLiteral("График оценки момента от скорости"),
                  QStringLiteral("Указатель мыши, касание или стрелки, Home и End показывают момент при другой скорости.")) {}

QSize TTorqueChart::sizeHint() const { return {640, 260 + TrustLines * fontMetrics().height()}; }
QSize TTorqueChart::minimumSizeHint() const { return {320, 160 + TrustLines * fontMetrics().height()}; }

void TTorqueChart::SetChart(TTorqueChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                            char16_t separator) {
    Chart = std::move(chart);
    ChartChanged();
    Entries = entries;
    Limits = limits;
    Separator = separator;
    ReadingX = KeptReading(ReadingX, Chart.RpmMax, Chart.Note.empty());
    Reading.reset();
    if (!std::isnan(ReadingX))
        Reading = TorqueReading(Chart, Entries, Limits, ReadingX, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}

QRectF TTorqueChart::MeasuredPlotArea() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    int widest = 0;
    for (const TChartTick& tick : Chart.TorqueTicks)
        widest = std::max(widest, metrics.horizontalAdvance(Q(tick.Label)));
    const int left = widest + 10;
    const int top = line + 12;
    const int below = (Chart.AxisTicks.empty() ? 1 : 2) + LegendLines(Chart) + TrustLines;  // ticks, legend, what it rests on
    const int bottom = below * line + 16;
    return QRectF(left, top, std::max(1, width() - left - 16), std::max(1, height() - top - bottom));
}

void TTorqueChart::paintEvent(QPaintEvent*) {
    BeginPainting();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    const QColor text = TextColour();
    DrawFocusFrame(painter, *this);
    if (!Chart.Note.empty() || Chart.Curves.empty()) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, Q(Chart.Note));
        return;
    }
    TChartLabels labels(painter, *this);
    DrawScales(painter, labels, QStringLiteral("Момент (оценка), Н·м"), Chart.TorqueTicks, Chart.RpmTicks,
               Chart.AxisTicks);

    // The bands: filled lightly between the two estimates, the pull-out
    // estimate solid on top, the in-phase one dashed.
    painter.save();
    painter.setClipRect(plot);
    for (std::size_t i = 0; i < Chart.Curves.size(); ++i) {
        const TTorqueCurve& curve = Chart.Curves[i];
        QPolygonF upper, lower;
        for (std::size_t k = 0; k < curve.Rpm.size(); ++k) {
            upper << At(curve.Rpm[k], curve.Bands[k].High);
            lower << At(curve.Rpm[k], curve.Bands[k].Low);
        }
        QPolygonF band = upper;
        for (auto p = lower.crbegin(); p != lower.crend(); ++p)
            band << *p;
        QColor fill = ConnectionColour(i);
        fill.setAlpha(45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(band);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ConnectionColour(i), 2.5));
        painter.drawPolyline(upper);
        painter.setPen(QPen(ConnectionColour(i), 1.5, Qt::DashLine));
        painter.drawPolyline(lower);
    }
    // The maker's curve: its points as rings, the model at the sheet's
    // conditions as a dotted line.
    if (Chart.Maker) {
        QPolygonF line;
        for (std::size_t k = 0; k < Chart.Maker->Rpm.size(); ++k)
            line << At(Chart.Maker->Rpm[k], Chart.Maker->High[k]);
        painter.setPen(QPen(text, 1.5, Qt::DotLine));
        painter.drawPolyline(line);
        painter.setPen(QPen(text, 1.5));
        for (const TTorquePoint& p : Chart.Maker->Points)
            painter.drawEllipse(At(p.Rpm, p.Torque), 3.5, 3.5);
    }
    painter.restore();

    if (Chart.Target)
        DrawGuideUpright(painter, labels, Chart.Target->Value, Q(Chart.Target->Label), true);
    if (Chart.Needed)
        DrawGuideAcross(painter, labels, Chart.Needed->Value, Q(Chart.Needed->Label));

    // The legend, two names a line.
    const double legendTop = plot.bottom() + 8 + (Chart.AxisTicks.empty() ? 1 : 2) * metrics.height();
    for (std::size_t i = 0; i < Chart.Curves.size(); ++i) {
        const double x = plot.left() + double(i % 2) * plot.width() / 2;
        const double y = legendTop + double(i / 2) * metrics.height();
        painter.setPen(QPen(ConnectionColour(i), 3));
        painter.drawLine(QPointF(x, y + metrics.height() / 2.0), QPointF(x + 18, y + metrics.height() / 2.0));
        painter.setPen(text);
        labels.Add(QPointF(x + 24, y + metrics.ascent()),
                    metrics.elidedText(Q(Chart.Curves[i].Name), Qt::ElideRight, int(plot.width() / 2 - 30)));
    }
    if (Chart.Maker) {
        const std::size_t i = Chart.Curves.size();
        const double x = plot.left() + double(i % 2) * plot.width() / 2;
        const double y = legendTop + double(i / 2) * metrics.height();
        painter.setPen(QPen(text, 1.5));
        painter.drawEllipse(QPointF(x + 9, y + metrics.height() / 2.0), 3.5, 3.5);
        labels.Add(QPointF(x + 24, y + metrics.ascent()),
                    metrics.elidedText(Q(Chart.Maker->Name), Qt::ElideRight, int(plot.width() / 2 - 30)));
    }
    DrawLabels(labels);
    // What the band rests on, under the legend.
    const QRectF trust(plot.left(), legendTop + LegendLines(Chart) * metrics.height() + 2, plot.width(),
                       TrustLines * metrics.height());
    painter.setPen(text);
    painter.drawText(trust, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(Chart.Trust));

    if (!Reading)
        return;
    std::vector<double> pullOut;
    for (const TTorqueBand& band : Reading->Bands)
        pullOut.push_back(band.High);
    DrawReading(painter, pullOut, Reading->Rows);
}

void TTorqueChart::ReadAt(double rpm) {
    if (Chart.Curves.empty())
        rpm = NoReading;
    else if (!std::isnan(rpm))
        rpm = ReadingSpeed(Chart, rpm);
    if (std::isnan(rpm) && std::isnan(ReadingX))
        return;
    ReadingX = rpm;
    Reading.reset();
    if (!std::isnan(rpm))
        Reading = TorqueReading(Chart, Entries, Limits, rpm, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}
