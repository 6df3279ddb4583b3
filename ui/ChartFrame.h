#pragma once

#include "calc/plan/plan_inputs.h"
#include "calc/speed_model.h"
#include "calc/views/chart_scale.h"
#include "ui/ChartParts.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;

// The frame both charts draw in (TSpeedChart, TTorqueChart): the plot's
// place, measured once for each chart, size and font; the scales with
// their grids, the guides across and upright, the reading's line, dots and
// box; and reading by the pointer, a tap and the keys, which each chart
// turns into its own reading (ReadAt). A chart says what its axes reach
// and how its plot is measured, and draws its own lines.
class TChartFrame : public QWidget {
    Q_OBJECT

public:
    // Where the plot is drawn: x from 0 at the left to the axis's end at
    // the right, y from 0 at the bottom up.
    QRectF PlotArea() const;
    // Where the last painting put its texts (the reading's box aside).
    const std::vector<QRectF>& LabelRects() const { return Labels; }
    QRectF ReadingBoxRect() const { return Box; }  // empty without a reading

protected:
    TChartFrame(QWidget* parent, const char* objectName, const QString& accessibleName, const QString& tip);

    // What the chart says of itself: its axes' ends, whether it has lines to
    // draw and read, where a first key press reads and the keys' step, its
    // plot measured for the widget's size and font, and its reading at x
    // (NaN: none), which sets ReadingX.
    virtual double XMax() const = 0;
    virtual double YMax() const = 0;
    virtual bool HasLines() const = 0;
    virtual double KeyStart() const = 0;
    virtual double KeyStep() const = 0;
    virtual QRectF MeasuredPlotArea() const = 0;
    virtual void ReadAt(double x) = 0;

    QPointF At(double x, double y) const;  // where a point of the chart lies in the widget
    void ChartChanged() { Plot.reset(); }  // the plot is measured again

    // The colours a painting uses.
    QColor TextColour() const { return palette().color(QPalette::Text); }
    static QColor GuideColour() { return {64, 64, 64}; }

    // A painting begins: nothing drawn yet. Its labels are drawn, where
    // the core places them, once all are asked for; what was drawn is kept.
    void BeginPainting();
    void DrawLabels(TChartLabels& labels) { Labels = labels.Draw(); }
    // The title at the top left, the y scale's grid and labels left of the
    // plot, the x scale's under it (with `under`, a second row of labels
    // under the first), and the plot's frame.
    void DrawScales(QPainter& painter, TChartLabels& labels, const QString& title, const std::vector<TChartTick>& y,
                    const std::vector<TChartTick>& x, const std::vector<TChartTick>& under = {}) const;
    // A guide across at y = value, labelled above its right end.
    void DrawGuideAcross(QPainter& painter, TChartLabels& labels, double value, const QString& label) const;
    // A guide upright at x = value, labelled after it above the plot, or
    // before it at the plot's foot.
    void DrawGuideUpright(QPainter& painter, TChartLabels& labels, double value, const QString& label,
                          bool top) const;
    // The reading at ReadingX: its line, a dot in each line's colour at
    // each of `values` on the axis, and the box of `rows`.
    void DrawReading(QPainter& painter, const std::vector<double>& values, const std::vector<std::u16string>& rows);

    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The entries and limits the chart was made of, for its readings.
    TMotorParameters Entries;
    TDriveLimits Limits;
    char16_t Separator = u',';
    double ReadingX;  // NaN: no reading

private:
    void ReadAtPoint(QPointF at);
    mutable std::optional<std::pair<QSize, QRectF>> Plot;  // PlotArea at a size, until the chart or font changes
    std::vector<QRectF> Labels;
    QRectF Box;
};
