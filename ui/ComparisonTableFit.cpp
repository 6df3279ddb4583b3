#include "ui/ComparisonTableFit.h"

#include "calc/views/comparison_table.h"
#include "ui/ComparisonModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

QFont Bolded(QFont font) {
    font.setBold(true);
    return font;
}

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

}  // namespace

std::u16string DigitShape(std::u16string_view text) {
    std::u16string shape(text);
    for (char16_t& c : shape)
        if (c >= u'1' && c <= u'9')
            c = u'0';
    return shape;
}

template <class F> int TComparisonTableFit::TMeasure::Kept(TKept& kept, std::u16string key, F measure) {
    auto at = kept.find(key);
    if (at == kept.end()) {
        if (kept.size() > 4096)  // texts typed without end: measured again
            kept.clear();
        at = kept.emplace(std::move(key), measure()).first;
    }
    return at->second;
}

int TComparisonTableFit::TMeasure::Advance(std::u16string_view text) {
    std::u16string shape = DigitShape(text);
    return Kept(Advances, shape, [&] { return Metrics.horizontalAdvance(Q(shape)); });
}

int TComparisonTableFit::TMeasure::LongestWord(std::u16string_view text) {
    std::u16string shape = DigitShape(text);
    return Kept(LongestWords, shape, [&] {
        int widest = 0;
        for (const QString& word : Q(shape).split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, Metrics.horizontalAdvance(word));
        return widest;
    });
}

int TComparisonTableFit::TMeasure::Height(std::u16string_view text, int width) {
    return Kept(Heights, DigitShape(text) + u'\n' + QString::number(width).toStdU16String(), [&] {
        return Metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, Q(text)).height();
    });
}

TComparisonTableFit::TComparisonTableFit(QTableView& table, const TComparisonModel& model)
    : Table(table), Model(model), Plain(table.font()), Bold(Bolded(table.font())) {
    // Wide: a column fits a number of the fixed form or a refusal on two
    // lines, the rows' headings one line. Narrow, where the wide table has
    // no room beside the calculator: a column fits a number or the longest
    // word of a refusal, the headings two lines. The rows of words wrap,
    // and the connections' names on three lines or more.
    const QFontMetrics& metrics = Plain.Metrics;
    const QFontMetrics& bold = Bold.Metrics;
    const int number = bold.horizontalAdvance(QStringLiteral("-12345678,00"));
    Wide.Column = std::max(bold.horizontalAdvance(QStringLiteral("по сопротивлению")), number) + 12;
    Narrow.Column = std::max({bold.horizontalAdvance(QStringLiteral("сопротивлению")),
                              bold.horizontalAdvance(QStringLiteral("индуктивности")), number}) + 12;
    Table.horizontalHeader()->setDefaultSectionSize(Wide.Column);
    Table.horizontalHeader()->setMinimumHeight(3 * metrics.lineSpacing() + 8);
    Table.verticalHeader()->setDefaultSectionSize(metrics.lineSpacing() + 6);
    auto heading = [](int row) { return QString::fromStdU16String(QuantityHeading(TQuantityRow(row))); };
    int widest = 0;
    for (int row = 0; row < QuantityCount; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(heading(row)));
    Wide.Heading = widest + 10;
    // The narrowest width at which every heading takes two lines at most.
    int low = 0, high = widest;
    while (low + 1 < high) {
        const int width = (low + high) / 2;
        bool fits = true;
        for (int row = 0; fits && row < QuantityCount; ++row)
            fits = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, heading(row)).height() /
                       metrics.lineSpacing() <= 2;
        (fits ? high : low) = width;
    }
    Narrow.Heading = high + 10;
    Table.verticalHeader()->setFixedWidth(Wide.Heading);
}

int TComparisonTableFit::HeaderHeight() const {
    const QHeaderView* header = Table.horizontalHeader();
    return std::max(header->sizeHint().height(), header->minimumHeight());
}

void TComparisonTableFit::FitEmpty() { Table.setFixedHeight(HeaderHeight() + 2 * Table.frameWidth()); }

bool TComparisonTableFit::Fit(int room, bool words) {
    const int columnCount = Model.columnCount();
    const TWidths& widths = Wide.Heading + columnCount * Wide.Column + 2 * Table.frameWidth() <= room ? Wide : Narrow;
    QHeaderView* columns = Table.horizontalHeader();
    QHeaderView* rows = Table.verticalHeader();
    bool resized = rows->width() != widths.Heading;
    rows->setFixedWidth(widths.Heading);
    // A column is as wide as its widest number where that is more than the
    // width fixed for it; a narrow one also as its longest word, in its
    // name or its cells of words.
    int names = 3 * Plain.Metrics.lineSpacing();
    for (int c = 0; c < columnCount; ++c) {
        const std::u16string name = Model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdU16String();
        int width = widths.Column;
        if (&widths == &Narrow)
            width = std::max(width, Bold.LongestWord(name) + 12);
        for (int row = 0; row < Model.rowCount(); ++row) {
            const std::u16string& cell = Model.AllColumns()[std::size_t(c)].Cells[Model.Quantity(row)];
            if (!Quantities[Model.Quantity(row)].Words)
                width = std::max(width, Bold.Advance(cell) + 12);
            else if (&widths == &Narrow)
                width = std::max(width, Bold.LongestWord(cell) + 12);
        }
        if (columns->sectionSize(c) != width) {
            columns->resizeSection(c, width);
            resized = true;
        }
        // The connections' names whole, on three lines or more.
        names = std::max(names, Bold.Height(name, width - 8));
    }
    // Numbers that fit their columns as they are change nothing else; the
    // rest asks Qt's layouts for their sizes.
    if (!words && !resized)
        return false;
    columns->setMinimumHeight(names + 8);
    // As wide as its columns: never narrower, so that the window scrolls
    // before a column is cut, and never wider, which would leave a blank
    // strip inside its frame.
    Table.setFixedWidth(rows->width() + columns->length() + 2 * Table.frameWidth());
    // Rows come and go with the load: each row's height anew, for its
    // words and its heading.
    for (int row = 0; row < Model.rowCount(); ++row) {
        if (Quantities[Model.Quantity(row)].Words)
            Table.resizeRowToContents(row);
        else
            Table.setRowHeight(row, rows->defaultSectionSize());
        const int heading = Plain.Height(QuantityHeading(Model.Quantity(row)), widths.Heading - 10) + 6;
        if (heading > Table.rowHeight(row))
            Table.setRowHeight(row, heading);
    }
    Table.setFixedHeight(HeaderHeight() + rows->length() + 2 * Table.frameWidth());
    return true;
}
