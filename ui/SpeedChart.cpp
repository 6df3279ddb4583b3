#include "ui/SpeedChart.h"

#include "ui/ChartParts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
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

TSpeedChart::TSpeedChart(QWidget* parent) : QWidget(parent), ReadingU(NoReading) {
    SetUpChart(this, "SpeedChart", QStringLiteral("График рабочей скорости от напряжения питания"),
               QStringLiteral("Указатель мыши или стрелки, Home и End показывают скорость при другом напряжении."));
}

QSize TSpeedChart::sizeHint() const { return {640, 260}; }
QSize TSpeedChart::minimumSizeHint() const { return {320, 160}; }

void TSpeedChart::SetChart(TSpeedChartData chart, const TMotorParameters& entries, const TDriveLimits& limits,
                           char16_t separator) {
    Chart = std::move(chart);
    Plot.reset();
    Entries = entries;
    Limits = limits;
    Separator = separator;
    if (!Chart.Note.empty())
        return Clear(Q(Chart.Note));
    ReadingU = KeptReading(ReadingU, Chart.UMax, true);
    Reading.reset();
    if (!std::isnan(ReadingU))
        Reading = ChartReading(Chart, Entries, Limits, ReadingU, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}

void TSpeedChart::Clear(const QString& why) {
    Chart = {};
    Plot.reset();
    Chart.Note = why.toStdU16String();
    Reading.reset();
    ReadingU = NoReading;
    setAccessibleDescription(why);
    update();
}

QRectF TSpeedChart::PlotArea() const {
    // Measured once for each chart, size and font: every point is placed through it.
    if (!Plot || Plot->first != size())
        Plot.emplace(size(), MeasuredPlotArea());
    return Plot->second;
}

void TSpeedChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Plot.reset();
    QWidget::changeEvent(event);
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

QPointF TSpeedChart::At(double u, double speed) const {
    const QRectF plot = PlotArea();
    return {plot.left() + u / Chart.UMax * plot.width(), plot.bottom() - speed / Chart.SpeedMax * plot.height()};
}

void TSpeedChart::paintEvent(QPaintEvent*) {
    Labels.clear();
    Box = {};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::Text);
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);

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
    painter.setPen(text);
    labels.Draw(QPointF(4, metrics.ascent() + 4), QStringLiteral("Рабочая скорость, об/мин"));
    for (const TChartTick& tick : Chart.SpeedTicks) {
        const double y = At(0, tick.Value).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        labels.DrawLeftOf(plot.left() - 6, y, Q(tick.Label));
    }
    for (const TChartTick& tick : Chart.VoltageTicks) {
        const double x = At(tick.Value, 0).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(text);
        labels.DrawTick(x, plot.bottom() + 4 + metrics.ascent(), Q(tick.Label));
    }
    painter.setPen(text);
    painter.drawRect(plot);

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
    const QColor guide(64, 64, 64);
    for (const auto* level : {&Chart.Target, &Chart.Controller}) {
        if (!*level)
            continue;
        const double y = At(0, (*level)->Value).y();
        const QString label = Q((*level)->Label);
        painter.setPen(QPen(guide, 1.5, Qt::DashDotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        labels.Draw(QPointF(plot.right() - metrics.horizontalAdvance(label) - 4, y - 4), label);
    }
    if (Chart.DriverVoltage) {
        const double x = At(Chart.DriverVoltage->Value, 0).x();
        const QString label = Q(Chart.DriverVoltage->Label);
        painter.setPen(QPen(guide, 1.5, Qt::DashDotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(text);
        labels.Draw(QPointF(std::max(plot.left(), x - metrics.horizontalAdvance(label) - 4),
                            plot.bottom() - metrics.descent() - 4),
                    label);
    }

    // The entered voltage.
    const double markerX = std::round(At(Chart.EnteredU, 0).x()) + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(MarkerColour, 1));
    painter.drawLine(QPointF(markerX, plot.top()), QPointF(markerX, plot.bottom()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(text);
    labels.Draw(QPointF(markerX + 4, plot.top() - 4), Q(Chart.EnteredLabel));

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
        labels.Draw(QPointF(x + 24, legendY + metrics.ascent()), name);
        x += 24 + metrics.horizontalAdvance(name) + 16;
    }
    const QString axis = QStringLiteral("Напряжение питания, В");
    if (x + metrics.horizontalAdvance(axis) < plot.right())
        labels.Draw(QPointF(plot.right() - metrics.horizontalAdvance(axis), legendY + metrics.ascent()), axis);
    Labels = labels.Drawn();

    // The reading under the pointer.
    if (!Reading)
        return;
    const double readX = At(ReadingU, 0).x();
    painter.setPen(QPen(text, 1, Qt::DotLine));
    painter.drawLine(QPointF(readX, plot.top()), QPointF(readX, plot.bottom()));
    for (std::size_t i = 0; i < Reading->Speeds.size(); ++i) {
        const double speed = Reading->Speeds[i];
        if (speed >= 0 && speed <= Chart.SpeedMax) {
            painter.setPen(QPen(text, 1));
            painter.setBrush(ConnectionColour(i));
            painter.drawEllipse(At(ReadingU, speed), 4, 4);
        }
    }
    Box = DrawReadingBox(painter, *this, plot, readX, Reading->Rows);
}

void TSpeedChart::ReadAt(double u) {
    if (Chart.Lines.empty())
        u = NoReading;
    else if (!std::isnan(u))  // in round steps of 0,1 В
        u = ReadingVoltage(Chart, u);
    if (std::isnan(u) && std::isnan(ReadingU))
        return;
    ReadingU = u;
    Reading.reset();
    if (!std::isnan(u))
        Reading = ChartReading(Chart, Entries, Limits, u, Separator);
    setAccessibleDescription(Q(Reading ? Reading->Spoken : Chart.Summary));
    update();
}

void TSpeedChart::mouseMoveEvent(QMouseEvent* event) {
    const QRectF plot = PlotArea();
    const QPointF at = event->position();
    if (Chart.Lines.empty() || at.x() < plot.left() || at.x() > plot.right() || at.y() < plot.top() ||
        at.y() > plot.bottom())
        return ReadAt(NoReading);
    ReadAt((at.x() - plot.left()) / plot.width() * Chart.UMax);
}

// A tap (Qt makes touches into presses) reads where it lands.
void TSpeedChart::mousePressEvent(QMouseEvent* event) {
    mouseMoveEvent(event);
    QWidget::mousePressEvent(event);
}

void TSpeedChart::leaveEvent(QEvent*) { ReadAt(NoReading); }

void TSpeedChart::keyPressEvent(QKeyEvent* event) {
    // The first press reads at the entered voltage.
    if (const auto key = ReadingKey(event->key()))
        return ReadAt(KeyReading(*key, ReadingU, Chart.EnteredU, Chart.KeyStep, Chart.UMax));
    QWidget::keyPressEvent(event);
}

void TSpeedChart::focusInEvent(QFocusEvent* event) {
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void TSpeedChart::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
