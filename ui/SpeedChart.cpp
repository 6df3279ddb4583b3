#include "ui/SpeedChart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NoReading = std::numeric_limits<double>::quiet_NaN();

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

const QColor MarkerColour(96, 96, 96);

}  // namespace

QColor ConnectionColour(std::size_t place) {
    // Okabe and Ito's colours; one for each connection of a lead count.
    // A column at the driver's reduced current follows its connection's,
    // so a lead count's columns may take twice as many.
    static const QColor Colours[] = {QColor(0, 114, 178),  QColor(213, 94, 0),   QColor(0, 158, 115),
                                     QColor(204, 121, 167), QColor(230, 159, 0), QColor(86, 180, 233)};
    static_assert(std::size(Colours) == 2 * MostConnections, "a colour for each column of a lead count");
    return Colours[place % std::size(Colours)];
}

TSpeedChart::TSpeedChart(QWidget* parent)
    : TChartFrame(parent, "SpeedChart", QStringLiteral("График рабочей скорости от напряжения питания"),
                  QStringLiteral("Указатель мыши или стрелки, Home и End показывают скорость при другом напряжении.")) {}

QSize TSpeedChart::sizeHint() const { return {640, 260}; }
QSize TSpeedChart::minimumSizeHint() const { return {320, 160}; }

void TSpeedChart::SetChart(TSpeedChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                           char16_t separator) {
    Chart = std::move(chart);
    ChartChanged();
    Entries = entries;
    Limits = limits;
    Separator = separator;
    if (!Chart.Note.empty())
        return Clear(Q(Chart.Note));
    ReadingX = KeptReading(ReadingX, Chart.UMax, true);
    Reading.reset();
    if (!std::isnan(ReadingX))
        Reading = ChartReading(Chart, Entries, Limits, ReadingX, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}

void TSpeedChart::Clear(const QString& why) {
    Chart = {};
    ChartChanged();
    Chart.Note = why.toStdU16String();
    Reading.reset();
    ReadingX = NoReading;
    setAccessibleDescription(why);
    update();
}

QRectF TSpeedChart::MeasuredPlotArea() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    int widest = 0;
    for (const TChartTick& tick : Chart.SpeedTicks)
        widest = std::max(widest, metrics.horizontalAdvance(Q(tick.Label)));
    const int left = widest + 10;
    const int top = line + 12;
    const int bottom = (1 + LegendRows()) * line + 16;  // tick texts, then the legend
    return QRectF(left, top, std::max(1, width() - left - 16), std::max(1, height() - top - bottom));
}

int TSpeedChart::LegendRows() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const TChartTick& tick : Chart.SpeedTicks)
        widest = std::max(widest, metrics.horizontalAdvance(Q(tick.Label)));
    const double left = widest + 10;
    int rows = 1;
    double x = left;
    for (const TChartLine& line : Chart.Lines) {
        const double item = 24 + metrics.horizontalAdvance(Q(line.Name));
        if (x > left && x + item > width()) {
            ++rows;
            x = left;
        }
        x += item + 16;
    }
    return rows;
}

QPolygonF TSpeedChart::Polyline(const std::vector<TSpeedPoint>& points, double TSpeedPoint::*speed) const {
    QPolygonF line;
    line.reserve(qsizetype(points.size()));
    for (const TSpeedPoint& point : points)
        line << At(point.U, point.*speed);
    return line;
}

void TSpeedChart::paintEvent(QPaintEvent*) {
    BeginPainting();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    const QColor text = TextColour();

    DrawFocusFrame(painter, *this);
    if (!Chart.Note.empty()) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, Q(Chart.Note));
        return;
    }
    if (Chart.Lines.empty())
        return;

    // Grid and ticks, every tick with its unit.
    TChartLabels labels(painter, *this);
    DrawScales(painter, labels, QStringLiteral("Рабочая скорость, об/мин"), Chart.SpeedTicks, Chart.VoltageTicks);

    // The lines: both limits thin and dashed from the minimum supply
    // voltage on, where the motor can turn at all, then the working speed.
    painter.save();
    for (std::size_t i = 0; i < Chart.Lines.size(); ++i) {
        const TChartLine& line = Chart.Lines[i];
        painter.setClipRect(plot.adjusted(At(line.From, 0).x() - plot.left(), 0, 0, 0));
        for (double TSpeedPoint::*limit : {&TSpeedPoint::V, &TSpeedPoint::VR}) {
            painter.setPen(QPen(ConnectionColour(i), 1, Qt::DashLine));
            painter.drawPolyline(Polyline(line.Points, limit));
        }
    }
    painter.setClipRect(plot);
    if (Chart.Controller)  // nothing above what the controller's pulses allow
        painter.setClipRect(plot.adjusted(0, At(0, Chart.Controller->Value).y() - plot.top() - 2, 0, 0));
    // Each line narrower than the one before, the later ones dashed, so
    // that lines that coincide all show.
    for (std::size_t i = 0; i < Chart.Lines.size(); ++i) {
        const double width = 2.5 + 1.75 * double(Chart.Lines.size() - 1 - i);
        QPen pen(ConnectionColour(i), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (i > 0)
            pen.setDashPattern({6.0 / width * double(i + 1), 4.0 / width * double(i + 1)});
        painter.setPen(pen);
        painter.drawPolyline(Polyline(Chart.Lines[i].Points, &TSpeedPoint::WorkingSpeed));
    }
    painter.restore();

    // The target speed, the controller's cap and the driver's maximum voltage.
    for (const auto* level : {&Chart.Target, &Chart.Controller})
        if (*level)
            DrawGuideAcross(painter, labels, (*level)->Value, Q((*level)->Label));
    if (Chart.DriverVoltage)
        DrawGuideUpright(painter, labels, Chart.DriverVoltage->Value, Q(Chart.DriverVoltage->Label), false);

    // The entered voltage.
    const double markerX = std::round(At(Chart.EnteredU, 0).x()) + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(MarkerColour, 1));
    painter.drawLine(QPointF(markerX, plot.top()), QPointF(markerX, plot.bottom()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(text);
    labels.Add(QPointF(markerX + 4, plot.top() - 4), Q(Chart.EnteredLabel));

    // Legend under the voltage ticks, on as many lines as it takes.
    double x = plot.left();
    double legendY = plot.bottom() + 8 + metrics.height();
    for (std::size_t i = 0; i < Chart.Lines.size(); ++i) {
        const QString name = Q(Chart.Lines[i].Name);
        if (x > plot.left() && x + 24 + metrics.horizontalAdvance(name) > width()) {
            x = plot.left();
            legendY += metrics.height();
        }
        painter.setPen(QPen(ConnectionColour(i), 3));
        painter.drawLine(QPointF(x, legendY + metrics.height() / 2.0), QPointF(x + 18, legendY + metrics.height() / 2.0));
        painter.setPen(text);
        labels.Add(QPointF(x + 24, legendY + metrics.ascent()), name);
        x += 24 + metrics.horizontalAdvance(name) + 16;
    }
    const QString axis = QStringLiteral("Напряжение питания, В");
    if (x + metrics.horizontalAdvance(axis) < plot.right())
        labels.Add(QPointF(plot.right() - metrics.horizontalAdvance(axis), legendY + metrics.ascent()), axis);
    DrawLabels(labels);

    // The reading under the pointer.
    if (Reading)
        DrawReading(painter, Reading->Speeds, Reading->Rows);
}

void TSpeedChart::ReadAt(double u) {
    if (Chart.Lines.empty())
        u = NoReading;
    else if (!std::isnan(u))  // in round steps of 0,1 В
        u = ReadingVoltage(Chart, u);
    if (std::isnan(u) && std::isnan(ReadingX))
        return;
    ReadingX = u;
    Reading.reset();
    if (!std::isnan(u))
        Reading = ChartReading(Chart, Entries, Limits, u, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}
