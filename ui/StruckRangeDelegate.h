#pragma once

#include <QStyledItemDelegate>

// Draws a struck-through range («0,29–0,64», a cell whose model gives its
// two numbers, TComparisonModel::RangePartsRole) with its dash clear of the
// line: each number struck, the dash plain with a thin gap on either side,
// so that the line never reads as the dash. Every other cell as
// QStyledItemDelegate draws it.
class TStruckRangeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
