#include "ui/SpeedChart.h"

#include "calc/comparison_table.h"
#include "calc/number_text.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Steps from 0 to twice the entered voltage. The limits are straight lines
// in U and the points include the minimum voltage and the bend, so a few
// steps draw them exactly.
constexpr int VoltageSteps = 4;
// Steps of a keyboard reading across the range, at least 0,1 В each.
constexpr int ReadingSteps = 64;
constexpr double ReadingStep = 0.1;
constexpr double NoReading = std::numeric_limits<double>::quiet_NaN();
// More ticks than this on an axis means the steps are not usable.
constexpr int MostTicks = 20;

// A round step (1, 2 or 5 times a power of ten) that cuts `range` into
// about `parts`.
double RoundStep(double range, int parts) {
    const double raw = range / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

QString Number(double value, char16_t separator) {
    return QString::fromStdU16String(FloatToStrGeneral(value, separator));
}

QString Fixed(double value, char16_t separator) {
    return QString::fromStdU16String(FloatToStrFixed(value, separator));
}

const QColor MarkerColour(96, 96, 96);

// Screen readers get the chart as a chart, not as an anonymous panel.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object) {
    auto* chart = dynamic_cast<TSpeedChart*>(object);
    return chart ? new QAccessibleWidget(chart, QAccessible::Chart) : nullptr;
}

}  // namespace

TSpeedChart::TSpeedChart(QWidget* parent) : QWidget(parent), ReadingU(NoReading) {
    static const bool factory = (QAccessible::installFactory(ChartAccessible), true);
    (void)factory;
    setObjectName(QStringLiteral("SpeedChart"));
    setAccessibleName(QStringLiteral("График рабочей скорости от напряжения питания"));
    setToolTip(QStringLiteral("Указатель мыши или стрелки, Home и End показывают скорость при другом напряжении."));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize TSpeedChart::sizeHint() const { return {640, 260}; }
QSize TSpeedChart::minimumSizeHint() const { return {320, 160}; }

void TSpeedChart::SetLines(const std::vector<TLine>& lines, char16_t separator, const TDriveLimits& limits) {
    Separator = separator;
    Note.clear();
    Lines.clear();
    Limits = limits;
    EnteredU = lines.empty() ? 0 : lines.front().Entries.U;
    UMax = 2 * EnteredU;
    if (!(UMax > 0) || !std::isfinite(UMax))
        return Clear(QStringLiteral("График строится для напряжения питания больше 0 В."));
    // The driver's maximum in sight, unless it is far beyond the entered voltage.
    if (limits.DriverMaxVoltage && *limits.DriverMaxVoltage * 1.05 > UMax && *limits.DriverMaxVoltage < 5 * UMax)
        UMax = *limits.DriverMaxVoltage * 1.05;
    ControllerRpm.reset();
    if (limits.Microsteps && limits.MaxPulseRate)
        ControllerRpm = SpeedAtPulseRate(*limits.MaxPulseRate, lines.front().Entries.StepAngle, *limits.Microsteps);

    double fastest = 0;
    for (const TLine& line : lines) {
        TPlotted plotted{line, SpeedOverVoltage(line.Entries, UMax, VoltageSteps),
                         std::max(0.0, MinimumSupplyVoltage(line.Entries).ToDouble())};
        for (const TSpeedPoint& point : plotted.Points)
            fastest = std::max(fastest, point.WorkingSpeed);
        Lines.push_back(std::move(plotted));
    }
    if (!(fastest > 0) || !std::isfinite(fastest)) {
        const std::u16string cause = ZeroSpeedCause(Lines.front().Line.Entries);
        Lines.clear();
        if (!cause.empty())
            return Clear(QString::fromStdU16String(cause));
        return Clear(QStringLiteral("Мотор не вращается ни при каком напряжении до %1 В.")
                         .arg(Number(UMax, Separator)));
    }
    if (ControllerRpm && *ControllerRpm > 0)
        fastest = std::min(fastest, *ControllerRpm);
    // The target in sight, unless it is far above every speed.
    if (limits.TargetRpm && *limits.TargetRpm > fastest && *limits.TargetRpm < 5 * fastest)
        fastest = *limits.TargetRpm;
    UStep = RoundStep(UMax, 6);
    SpeedStep = RoundStep(fastest, 5);
    SpeedMax = std::ceil(fastest * 1.05 / SpeedStep) * SpeedStep;
    // At the ends of the double range the round steps cannot be formed.
    const auto usable = [](double step, double range) {
        return step > 0 && std::isfinite(step) && std::isfinite(range) && range / step <= MostTicks;
    };
    if (!usable(UStep, UMax) || !usable(SpeedStep, SpeedMax)) {
        Lines.clear();
        return Clear(QStringLiteral("Для таких значений график не строится."));
    }
    if (!(UMax >= ReadingU))
        ReadingU = NoReading;
    setAccessibleDescription(Summary());
    update();
}

void TSpeedChart::Clear(const QString& why) {
    Lines.clear();
    Note = why;
    ReadingU = NoReading;
    setAccessibleDescription(why);
    update();
}

QRectF TSpeedChart::PlotArea() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const QString widest = Number(SpeedMax, Separator) + QStringLiteral(" об/мин");
    const int left = metrics.horizontalAdvance(widest) + 10;
    const int top = line + 12;
    const int bottom = (1 + LegendRows()) * line + 16;  // tick texts, then the legend
    return QRectF(left, top, std::max(1, width() - left - 16), std::max(1, height() - top - bottom));
}

int TSpeedChart::LegendRows() const {
    const QFontMetrics metrics(font());
    const QString widest = Number(SpeedMax, Separator) + QStringLiteral(" об/мин");
    const double left = metrics.horizontalAdvance(widest) + 10;
    int rows = 1;
    double x = left;
    for (const TPlotted& plotted : Lines) {
        const double item = 24 + metrics.horizontalAdvance(plotted.Line.Name);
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
    return {plot.left() + u / UMax * plot.width(), plot.bottom() - speed / SpeedMax * plot.height()};
}

void TSpeedChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = PlotArea();
    const QFontMetrics metrics(font());
    const QColor text = palette().color(QPalette::Text);
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);

    if (hasFocus()) {  // where the keyboard is
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (!Note.isEmpty()) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, Note);
        return;
    }
    if (Lines.empty())
        return;

    // Grid and ticks, every tick with its unit.
    painter.setPen(text);
    painter.drawText(QPointF(4, metrics.ascent() + 4), QStringLiteral("Рабочая скорость, об/мин"));
    for (int k = 0; k <= MostTicks && k * SpeedStep <= SpeedMax * (1 + 1e-9); ++k) {
        const double y = At(0, k * SpeedStep).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        const QString label = Number(k * SpeedStep, Separator) + QStringLiteral(" об/мин");
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    for (int k = 0; k <= MostTicks && k * UStep <= UMax * (1 + 1e-9); ++k) {
        const double x = At(k * UStep, 0).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(text);
        const QString label = Number(k * UStep, Separator) + QStringLiteral(" В");
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(std::clamp(x - w / 2, 0.0, width() - w), plot.bottom() + 4 + metrics.ascent()), label);
    }
    painter.setPen(text);
    painter.drawRect(plot);

    // The lines: both limits thin and dashed from the minimum supply
    // voltage on, where the motor can turn at all, then the working speed;
    // each line narrower than the one before, so that equal lines both show.
    painter.save();
    for (const TPlotted& plotted : Lines) {
        painter.setClipRect(plot.adjusted(At(plotted.From, 0).x() - plot.left(), 0, 0, 0));
        for (double TSpeedPoint::*limit : {&TSpeedPoint::V, &TSpeedPoint::VR}) {
            painter.setPen(QPen(plotted.Line.Colour, 1, Qt::DashLine));
            painter.drawPolyline(Polyline(plotted.Points, limit));
        }
    }
    painter.setClipRect(plot);
    if (ControllerRpm)  // nothing above what the controller's pulses allow
        painter.setClipRect(plot.adjusted(0, At(0, *ControllerRpm).y() - plot.top() - 2, 0, 0));
    // Each line narrower than the one before, the later ones dashed, so
    // that lines that coincide all show.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const double width = 2.5 + 1.75 * double(Lines.size() - 1 - i);
        QPen pen(Lines[i].Line.Colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (i > 0)
            pen.setDashPattern({6.0 / width * double(i + 1), 4.0 / width * double(i + 1)});
        painter.setPen(pen);
        painter.drawPolyline(Polyline(Lines[i].Points, &TSpeedPoint::WorkingSpeed));
    }
    painter.restore();

    // The target speed, the controller's cap and the driver's maximum voltage.
    const QColor guide(64, 64, 64);
    auto level = [&](double rpm, const QString& text) {
        if (!(rpm > 0) || rpm > SpeedMax)
            return;
        const double y = At(0, rpm).y();
        painter.setPen(QPen(guide, 1.5, Qt::DashDotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(text) - 4, y - 4), text);
    };
    if (Limits.TargetRpm)
        level(*Limits.TargetRpm, QStringLiteral("цель %1 об/мин").arg(Fixed(*Limits.TargetRpm, Separator)));
    if (ControllerRpm)
        level(*ControllerRpm, QStringLiteral("контроллер %1 об/мин").arg(Fixed(*ControllerRpm, Separator)));
    if (Limits.DriverMaxVoltage && *Limits.DriverMaxVoltage > 0 && *Limits.DriverMaxVoltage <= UMax) {
        const double x = At(*Limits.DriverMaxVoltage, 0).x();
        painter.setPen(QPen(guide, 1.5, Qt::DashDotLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString text = QStringLiteral("драйвер до %1 В").arg(Number(*Limits.DriverMaxVoltage, Separator));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(std::max(plot.left(), x - metrics.horizontalAdvance(text) - 4),
                                 plot.bottom() - metrics.descent() - 4), text);
    }

    // The entered voltage.
    const double markerX = std::round(At(EnteredU, 0).x()) + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(MarkerColour, 1));
    painter.drawLine(QPointF(markerX, plot.top()), QPointF(markerX, plot.bottom()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawText(QPointF(markerX + 4, plot.top() - 4),
                     QStringLiteral("U = %1 В").arg(Number(EnteredU, Separator)));

    // Legend under the voltage ticks, on as many lines as it takes.
    double x = plot.left();
    double legendY = plot.bottom() + 8 + metrics.height();
    for (const TPlotted& plotted : Lines) {
        if (x > plot.left() && x + 24 + metrics.horizontalAdvance(plotted.Line.Name) > width()) {
            x = plot.left();
            legendY += metrics.height();
        }
        painter.setPen(QPen(plotted.Line.Colour, 3));
        painter.drawLine(QPointF(x, legendY + metrics.height() / 2.0), QPointF(x + 18, legendY + metrics.height() / 2.0));
        painter.setPen(text);
        painter.drawText(QPointF(x + 24, legendY + metrics.ascent()), plotted.Line.Name);
        x += 24 + metrics.horizontalAdvance(plotted.Line.Name) + 16;
    }
    const QString axis = QStringLiteral("Напряжение питания, В");
    if (x + metrics.horizontalAdvance(axis) < plot.right())
        painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(axis), legendY + metrics.ascent()), axis);

    // The reading under the pointer.
    if (std::isnan(ReadingU))
        return;
    const double readX = At(ReadingU, 0).x();
    painter.setPen(QPen(text, 1, Qt::DotLine));
    painter.drawLine(QPointF(readX, plot.top()), QPointF(readX, plot.bottom()));
    for (const TPlotted& plotted : Lines) {
        TMotorParameters p = plotted.Line.Entries;
        p.U = ReadingU;
        double speed = EstimateDrive(p).WorkingSpeed;
        if (ControllerRpm)
            speed = std::min(speed, *ControllerRpm);
        if (speed >= 0 && speed <= SpeedMax) {
            painter.setPen(QPen(text, 1));
            painter.setBrush(plotted.Line.Colour);
            painter.drawEllipse(At(ReadingU, speed), 4, 4);
        }
    }
    const QStringList reading = Reading().split(u'\n');
    int boxWidth = 0;
    for (const QString& row : reading)
        boxWidth = std::max(boxWidth, metrics.horizontalAdvance(row));
    QRectF box(0, plot.top() + 6, boxWidth + 12, reading.size() * metrics.height() + 8);
    box.moveLeft(readX + 8 + box.width() < plot.right() ? readX + 8 : std::max(2.0, readX - 8 - box.width()));
    QColor fill = palette().color(QPalette::ToolTipBase);
    fill.setAlpha(235);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(fill);
    painter.drawRect(box);
    for (int k = 0; k < reading.size(); ++k)
        painter.drawText(QPointF(box.left() + 6, box.top() + 4 + k * metrics.height() + metrics.ascent()),
                         reading[k]);
}

QString TSpeedChart::Reading() const {
    QStringList rows{QStringLiteral("При %1 В:").arg(Number(ReadingU, Separator))};
    // A connection's name on a line, its speeds on the next.
    for (const TPlotted& plotted : Lines)
        rows << plotted.Line.Name + u':'
             << QStringLiteral("   ") + QString::fromStdU16String(SpeedReading(plotted.Line.Entries, Limits,
                                                                               ReadingU, Separator));
    return rows.join(u'\n');
}

QString TSpeedChart::Summary() const {
    QStringList rows{QStringLiteral("От 0 до %1 В, отметка на %2 В.")
                         .arg(Number(UMax, Separator), Number(EnteredU, Separator))};
    for (const TPlotted& plotted : Lines) {
        const TDriveEstimate e = EstimateDrive(plotted.Line.Entries);
        rows << QStringLiteral("%1: от %2 В, при %3 В %4 об/мин.")
                    .arg(plotted.Line.Name, Fixed(plotted.From, Separator),
                         Number(EnteredU, Separator), Fixed(e.WorkingSpeed, Separator));
    }
    return rows.join(u' ');
}

void TSpeedChart::ReadAt(double u) {
    if (Lines.empty())
        u = NoReading;
    else if (!std::isnan(u))  // in round steps of 0,1 В
        u = std::clamp(std::round(u / ReadingStep) * ReadingStep, 0.0, std::floor(UMax / ReadingStep) * ReadingStep);
    if (std::isnan(u) && std::isnan(ReadingU))
        return;
    ReadingU = u;
    setAccessibleDescription(std::isnan(u) ? Summary() : Reading().replace(QStringLiteral(":\n   "), QStringLiteral(": ")).replace(u'\n', u' '));
    update();
}

void TSpeedChart::mouseMoveEvent(QMouseEvent* event) {
    const QRectF plot = PlotArea();
    const QPointF at = event->position();
    if (Lines.empty() || at.x() < plot.left() || at.x() > plot.right() || at.y() < plot.top() ||
        at.y() > plot.bottom())
        return ReadAt(NoReading);
    ReadAt((at.x() - plot.left()) / plot.width() * UMax);
}

void TSpeedChart::leaveEvent(QEvent*) { ReadAt(NoReading); }

void TSpeedChart::keyPressEvent(QKeyEvent* event) {
    const double from = std::isnan(ReadingU) ? EnteredU : ReadingU;
    const double step = std::max(ReadingStep, std::round(UMax / ReadingSteps / ReadingStep) * ReadingStep);
    switch (event->key()) {
    case Qt::Key_Left:
        return ReadAt(std::isnan(ReadingU) ? from : from - step);
    case Qt::Key_Right:
        return ReadAt(std::isnan(ReadingU) ? from : from + step);
    case Qt::Key_Home:
        return ReadAt(0);
    case Qt::Key_End:
        return ReadAt(UMax);
    default:
        QWidget::keyPressEvent(event);
    }
}

void TSpeedChart::focusInEvent(QFocusEvent* event) {
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void TSpeedChart::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
