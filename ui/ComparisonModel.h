#pragma once

#include "calc/views/comparison_table.h"

#include <QAbstractTableModel>

#include <vector>

// The plan as the comparison's table shows it: a row per shown quantity
// (ShownRows), a column per connection (PlanColumns); refused columns grey
// and struck through, the calculator's connection tinted.
class TComparisonModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // A cell's StruckRangeParts, the range's two numbers, as a QStringList;
    // none for any other cell.
    static constexpr int RangePartsRole = Qt::UserRole + 1;

    // What changed, for the table's measuring: nothing but digits, which
    // take one width each in the desktop's fonts; the shape of numbers,
    // which may need a wider or allow a narrower column; or words (a cell
    // of words, a column's name, the rows, the columns or the separator),
    // which may wrap anew.
    enum class TChange { None, Numbers, Words };
    TChange SetColumns(std::vector<TPlanColumn> columns, char16_t separator);
    const std::vector<TPlanColumn>& AllColumns() const { return Columns; }
    // The quantity of a row of the view.
    TQuantityRow Quantity(int row) const { return Rows[std::size_t(row)]; }
    int RowOf(TQuantityRow quantity) const;  // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TPlanColumn> Columns;
    std::vector<TQuantityRow> Rows;
    char16_t Separator = u',';
};
