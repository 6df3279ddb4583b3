#include "ui/StruckRangeDelegate.h"

#include "ui/ComparisonModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

constexpr QChar Dash(u'–');  // drawn between a range's numbers

// The numbers and the gaps of a struck range, or false where the cell is none.
struct TRange {
    QString Low, High;
    int Gap = 0;  // before and after the dash
};

bool StruckRange(const QStyleOptionViewItem& option, const QModelIndex& index, TRange& range) {
    const QStringList parts = index.data(TComparisonModel::RangePartsRole).toStringList();
    if (parts.size() != 2)
        return false;
    range.Low = parts[0];
    range.High = parts[1];
    range.Gap = QFontMetrics(option.font).horizontalAdvance(QChar(0x2009));  // a thin space
    return true;
}

}  // namespace

void TStruckRangeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    TRange range;
    if (!StruckRange(item, index, range)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the style would put the text, then everything but the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QFont plain = item.font;
    plain.setStrikeOut(false);
    const QFontMetrics struck(item.font), dash(plain);
    const int width = struck.horizontalAdvance(range.Low) + 2 * range.Gap + dash.horizontalAdvance(Dash) +
                      struck.horizontalAdvance(range.High);
    int x = item.displayAlignment & Qt::AlignRight ? text.right() + 1 - width
            : item.displayAlignment & Qt::AlignHCenter ? text.left() + (text.width() - width) / 2
                                                       : text.left();
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    auto draw = [&](const QFont& font, const QString& part) {
        painter->setFont(font);
        const int advance = QFontMetrics(font).horizontalAdvance(part);
        painter->drawText(QRect(x, text.top(), advance, text.height()), Qt::AlignLeft | Qt::AlignVCenter, part);
        x += advance;
    };
    draw(item.font, range.Low);
    x += range.Gap;
    draw(plain, QString(Dash));
    x += range.Gap;
    draw(item.font, range.High);
    painter->restore();
}

QSize TStruckRangeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    TRange range;
    if (StruckRange(item, index, range))
        size.rwidth() += 2 * range.Gap;
    return size;
}
