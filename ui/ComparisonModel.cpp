/*
 * Serves a table with a column for each plan and a row for each shown quantity. SetColumns takes a
 * whole new set of plans, compares it with the kept one, stores it and signals the views; its
 * result tells the caller whether words, numbers or neither changed shape. Rows is derived from
 * Columns, and the two are replaced together, so that data and headerData can answer from them by
 * position.
 */
#include "ui/ComparisonModel.h"

#include "calc/motor/connections.h"
#include "ui/Appearance.h"
#include "ui/ComparisonTableFit.h"
#include "ui/SpeedChart.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

#include <algorithm>

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

const QColor Refused(105, 105, 105);  // 5.4:1 on white

}  // namespace

TComparisonModel::TChange TComparisonModel::SetColumns(std::vector<TPlanColumn> columns, char16_t separator) {
    std::vector<TQuantityRow> rows = ShownRows(columns);
    // A text changes its shape where it changes in more than its digits.
    const auto shape = DigitShape;
    // Different counts or rows settle the answer at once. The loop below is then skipped, which
    // also keeps its index into the old Columns within range.
    TChange change = columns.size() != Columns.size() || rows != Rows || separator != Separator ? TChange::Words
                                                                                               : TChange::None;
    // Words is the strongest answer and ends the search; Numbers can still be raised to Words by a
    // later cell. None means that no shape changed, not that the texts are equal, so the new
    // columns are stored and signalled even then.
    for (std::size_t c = 0; change != TChange::Words && c < columns.size(); ++c) {
        if (ColumnName(columns[c], separator) != ColumnName(Columns[c], separator))
            change = TChange::Words;
        for (const TQuantityRow row : rows)
            if (change != TChange::Words && shape(columns[c].Cells[row]) != shape(Columns[c].Cells[row]))
                change = CellLook(columns[c], row) == TCellLook::Words || CellLook(Columns[c], row) == TCellLook::Words
                             ? TChange::Words
                             : TChange::Numbers;
    }
    // Other columns or rows make the views' indexes meaningless, so the model is reset. With the
    // same layout, change signals are enough, and views can keep their selection and scroll
    // position. With no columns before or after, there is no cell to signal.
    if (columns.size() != Columns.size() || rows != Rows) {
        beginResetModel();
        Columns = std::move(columns);
        Rows = std::move(rows);
        Separator = separator;
        endResetModel();
    } else if (!Columns.empty()) {
        Columns = std::move(columns);
        Separator = separator;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    return change;
}

int TComparisonModel::RowOf(TQuantityRow quantity) const {
    // A quantity that is not among the shown rows gives -1.
    const auto at = std::find(Rows.begin(), Rows.end(), quantity);
    return at == Rows.end() ? -1 : int(at - Rows.begin());
}

int TComparisonModel::rowCount(const QModelIndex& parent) const {
    // Without columns there are no rows either, even if Rows holds some. Cells have no children,
    // hence 0 under a valid parent.
    return parent.isValid() || Columns.empty() ? 0 : int(Rows.size());
}

int TComparisonModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(Columns.size()); }

QVariant TComparisonModel::data(const QModelIndex& index, int role) const {
    // The index must be a valid one of this model: unlike headerData, this does no range check.
    const TPlanColumn& c = Columns[std::size_t(index.column())];
    const TQuantityRow row = Quantity(index.row());
    const QString text = QString::fromStdU16String(c.Cells[row]);
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::AccessibleTextRole: {
        // What a screen reader says for the cell: the quantity, the value, the unit.
        const TQuantity& q = Quantities[row];
        // An empty cell and a dash are both spoken as "не задано", without a unit. A title "A"
        // with the text "12" and the unit "Hz" gives "A: 12 Hz", or "A: не задано" for a dash.
        const bool none = text.isEmpty() || text == QStringLiteral("—");
        QString said = QStringLiteral("%1: %2").arg(Q(q.Title), none ? QStringLiteral("не задано") : text);
        if (!q.Unit.empty() && !q.Words && !none)
            said += u' ' + Q(q.Unit);
        return said;
    }
    case Qt::ToolTipRole:
        // In a column that is not served, each cell's tip is the column's QDriver text, whichever
        // row the mouse is over.
        return c.Served ? QVariant() : QVariant(QString::fromStdU16String(c.Cells[QDriver]));
    case Qt::ForegroundRole:
        return c.Served ? QVariant() : QVariant(Refused);
    case Qt::BackgroundRole:
        if (c.Selected) {
            QColor tint = QApplication::palette().color(QPalette::Highlight);
            // A faint tint, so that the text stays readable on it.
            tint.setAlpha(40);
            return tint;
        }
        return {};
    case Qt::FontRole: {
        const bool strike = CellLook(c, row) == TCellLook::StruckNumber;
        // A selected column is bold throughout; the fastest one only in its working speed.
        const bool bold = c.Selected || (c.Fastest && row == QWorkingSpeed);
        if (!strike && !bold)
            return {};
        QFont font = QApplication::font();
        font.setStrikeOut(strike);
        font.setBold(bold);
        return font;
    }
    case RangePartsRole:
        if (const auto parts = StruckRangeParts(c, row))
            return QStringList{QString::fromStdU16String((*parts)[0]), QString::fromStdU16String((*parts)[1])};
        return {};
    case Qt::TextAlignmentRole:
        // Numbers are set right so that their ends line up down the column.
        return CellLook(c, row) == TCellLook::Words ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= int(Rows.size()))
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromStdU16String(QuantityHeading(Quantity(section)));
        // WrappedTip leaves an empty hint empty, so no blank tip appears. The accessible
        // description below takes the hint without markup, as it is to be read out.
        if (role == Qt::ToolTipRole)
            return WrappedTip(Q(Quantities[Quantity(section)].Hint));
        if (role == Qt::AccessibleDescriptionRole)
            return Q(Quantities[Quantity(section)].Hint);
        return {};
    }
    if (section < 0 || section >= int(Columns.size()))
        return {};
    const TPlanColumn& c = Columns[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return QString::fromStdU16String(ColumnName(c, Separator));
    // The colour goes by the column's position, as the dots in TChartFrame::DrawReading go by
    // their index, so both must list the connections in the same order to match.
    if (role == Qt::DecorationRole)
        return ConnectionColour(std::size_t(section));
    if (role == Qt::ToolTipRole)
        return QString::fromStdU16String(ColumnName(c, Separator, true));
    return {};
}
