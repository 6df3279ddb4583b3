// How the comparison's table and window are sized for their content:
// the table's widths, wide or narrow for the room beside the calculator,
// its rows' and headers' heights, and the window widened to the content.
#include "ui/ConnectionComparison.h"

#include "calc/comparison/comparison_table.h"
#include "ui/ComparisonModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

int TConnectionComparison::HeaderHeight() const {
    const QHeaderView* header = Table->horizontalHeader();
    return std::max(header->sizeHint().height(), header->minimumHeight());
}

void TConnectionComparison::WidenForContent() {
    if (isVisible())  // else placed when shown
        Placing.Widen(Content->minimumSizeHint().width() +
                      (Scroll->verticalScrollBar()->isVisible() ? ScrollBarWidth() : 0));
}

int TConnectionComparison::ScrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void TConnectionComparison::FitTable() {
    // Wide where it has room beside the calculator, with the scroll bar the
    // window may need.
    const QMargins margins = Content->layout()->contentsMargins();
    const int besides = 2 * Table->frameWidth() + margins.left() + margins.right() + ScrollBarWidth();
    const QRect calculator = Calculator->frameGeometry();
    const int room = TComparisonPlacement::RoomBeside(calculator, Calculator->screen()->availableGeometry()) -
                     (calculator.width() - Calculator->width());
    const TTableWidths& widths = Wide.Heading + Model->columnCount() * Wide.Column + besides <= room ? Wide : Narrow;
    QHeaderView* columns = Table->horizontalHeader();
    QHeaderView* rows = Table->verticalHeader();
    rows->setFixedWidth(widths.Heading);
    const QFontMetrics metrics(Table->font());
    QFont boldFont = Table->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // A column is as wide as its widest number where that is more than the
    // width fixed for it; a narrow one also as its longest word, in its
    // name or its cells of words.
    auto longestWord = [&](const QString& text) {
        int widest = 0;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, bold.horizontalAdvance(word));
        return widest;
    };
    int names = 3 * metrics.lineSpacing();
    for (int c = 0; c < Model->columnCount(); ++c) {
        const QString name = Model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = widths.Column;
        if (&widths == &Narrow)
            width = std::max(width, longestWord(name) + 12);
        for (int row = 0; row < Model->rowCount(); ++row) {
            const QString cell = Model->index(row, c).data().toString();
            if (!Quantities[Model->Quantity(row)].Words)
                width = std::max(width, bold.horizontalAdvance(cell) + 12);
            else if (&widths == &Narrow)
                width = std::max(width, longestWord(cell) + 12);
        }
        if (columns->sectionSize(c) != width)
            columns->resizeSection(c, width);
        // The connections' names whole, on three lines or more.
        names = std::max(names, bold.boundingRect(QRect(0, 0, width - 8, 10000), Qt::TextWordWrap, name).height());
    }
    columns->setMinimumHeight(names + 8);

    // Never narrower than its columns: the window scrolls before a column is cut.
    Table->setMinimumWidth(rows->width() + columns->length() + 2 * Table->frameWidth());
    WidenForContent();
    // Rows come and go with the load: each row's height anew, for its
    // words and its heading.
    for (int row = 0; row < Model->rowCount(); ++row) {
        if (Quantities[Model->Quantity(row)].Words)
            Table->resizeRowToContents(row);
        else
            Table->setRowHeight(row, rows->defaultSectionSize());
        const int heading = metrics.boundingRect(QRect(0, 0, widths.Heading - 10, 10000), Qt::TextWordWrap,
                                                 Model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString()).height() + 6;
        if (heading > Table->rowHeight(row))
            Table->setRowHeight(row, heading);
    }
    Table->setFixedHeight(HeaderHeight() + rows->length() + 2 * Table->frameWidth());
}
