#include "ui/ConnectionComparison.h"

#include "calc/connections.h"
#include "calc/number_text.h"
#include "calc/recalculation.h"
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedChart.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace {

struct TColumn {
    const char* Title;  // '\n' where the column's heading breaks
    const char* Unit;   // "" for none
    const char* What;   // the heading's tooltip
};

enum { Name, Inductance, Resistance, CurrentRms, CurrentPeak, V, VR, WorkingSpeed, Limit, AxisSpeed,
       MinimumVoltage, Marks, ColumnCount };

constexpr TColumn Columns[ColumnCount] = {
    {"Подключение", "", "Подключение обмоток, как в главном окне"},
    {"L", "мГн", "Индуктивность, которую видит драйвер"},
    {"R", "Ом", "Сопротивление, которое видит драйвер"},
    {"Ток\nRMS", "A", "Ток, задаваемый на драйвере, RMS"},
    {"Ток\nPeak", "A", "Ток, задаваемый на драйвере, пиковый"},
    {"V", "об/мин", "Индуктивный предел скорости"},
    {"VR", "об/мин", "Резистивный предел скорости"},
    {"Рабочая\nскорость", "об/мин", "Меньший из двух пределов"},
    {"Предел", "", "Предел, который задаёт рабочую скорость: V (индуктивный) или VR (резистивный)"},
    {"Скорость\nоси", "мм/мин", "Скорость линейного перемещения при рабочей скорости"},
    {"Мин.\nнапряжение", "В",
     "Наименьшее напряжение питания, при котором драйвер ещё продавливает ток через обмотки "
     "в покое (VR = 0)"},
    {"Отметка", "", "Выбранное в главном окне подключение и самое быстрое"},
};

// A heading on one line, as copied: "Рабочая скорость, об/мин".
QString Title(int column) {
    const TColumn& c = Columns[column];
    const QString title = QString::fromUtf8(c.Title).replace(u'\n', u' ');
    return *c.Unit ? QStringLiteral("%1, %2").arg(title, QString::fromUtf8(c.Unit)) : title;
}

// A heading as shown, the unit on a line of its own.
QString Heading(int column) {
    const TColumn& c = Columns[column];
    return *c.Unit ? QStringLiteral("%1\n%2").arg(QString::fromUtf8(c.Title), QString::fromUtf8(c.Unit))
                   : QString::fromUtf8(c.Title);
}

// A cell as shown: the option text breaks after the lead count and the
// marks go one a line, so that the table stays narrow.
QString Shown(int column, const QString& text) {
    if (column == Name) {
        const qsizetype cut = text.indexOf(QStringLiteral(". "));
        return cut < 0 ? text : text.left(cut + 1) + u'\n' + text.mid(cut + 2).trimmed();
    }
    if (column == Marks)
        return QString(text).replace(QStringLiteral(", "), QStringLiteral("\n"));
    return text;
}

// Row colours in the table and the chart, told apart also with colour
// blindness (Okabe and Ito).
const QColor RowColours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115)};

// An option's text without the lead count, for the chart's legend:
// "8-и выводной мотор. Параллельное включение." -> "Параллельное включение";
// "4-х выводной мотор. " -> "4-х выводной мотор".
QString ShortName(const QString& option) {
    QString name = option.mid(option.indexOf(QStringLiteral(". ")) + 2).trimmed();
    if (name.isEmpty())
        name = option.trimmed();
    return name.endsWith(u'.') ? name.chopped(1) : name;
}

// The numbered item of the calculator for each mark of a pass (Edit1 ..
// Edit6, the option group).
constexpr int ItemOfMark[7] = {1, 2, 3, 5, 4, 7, 6};

// Widths fixed once, wide enough for the option texts and for numbers of
// the fixed form, so that a keystroke never measures the table; each row
// two lines high.
void SetColumnWidths(QTableView* table, const QStringList& options) {
    const QFontMetrics metrics(table->font());
    auto widest = [&metrics](const QString& lines) {
        int width = 0;
        for (const QString& line : lines.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    };
    const int numberWidth = widest(QStringLiteral("-123456,00"));
    for (int column = 0; column < ColumnCount; ++column) {
        int width = std::max(numberWidth, widest(Heading(column)));
        if (column == Name)
            for (const QString& option : options)
                width = std::max(width, widest(Shown(Name, option)) + metrics.height());  // and the colour
        if (column == Marks)
            width = std::max(width, widest(QStringLiteral("самое быстрое")));
        table->setColumnWidth(column, width + 20);
    }
    table->verticalHeader()->setDefaultSectionSize(2 * metrics.lineSpacing() + 10);
}

}  // namespace

// The rows of the table as texts; the view asks for nothing else.
class TComparisonModel : public QAbstractTableModel {
public:
    struct TRow {
        std::array<QString, ColumnCount> Cells;
        QColor Colour;
        bool Selected = false;
        bool Fastest = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TRow> rows) {
        if (rows.size() != Rows.size()) {
            beginResetModel();
            Rows = std::move(rows);
            endResetModel();
        } else if (!Rows.empty()) {
            Rows = std::move(rows);
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        }
    }
    const std::vector<TRow>& AllRows() const { return Rows; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        const TRow& row = Rows[index.row()];
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return Shown(column, row.Cells[column]);
        case Qt::AccessibleTextRole: {
            // What a screen reader says for the cell: the column, the value, the unit.
            const TColumn& c = Columns[column];
            QString text = QStringLiteral("%1: %2").arg(QString::fromUtf8(c.Title).replace(u'\n', u' '),
                                                        row.Cells[column].trimmed());
            if (*c.Unit)
                text += u' ' + QString::fromUtf8(c.Unit);
            return text;
        }
        case Qt::DecorationRole:
            return column == Name ? QVariant(row.Colour) : QVariant();
        case Qt::BackgroundRole:
            if (row.Selected) {
                QColor tint = QApplication::palette().color(QPalette::Highlight);
                tint.setAlpha(48);
                return tint;
            }
            return {};
        case Qt::FontRole:
            if (row.Selected || (row.Fastest && column == WorkingSpeed)) {
                QFont font = QApplication::font();
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::TextAlignmentRole:
            return column == Name || column == Marks ? int(Qt::AlignLeft | Qt::AlignVCenter)
                       : int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return Heading(section);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return QString::fromUtf8(Columns[section].What);
        return {};
    }

private:
    std::vector<TRow> Rows;
};

TConnectionComparison::TConnectionComparison(QWidget* calculator, const std::array<QLineEdit*, 6>& fields,
                                             TRadioGroup* group)
    : QWidget(calculator, Qt::Window), Fields(fields), Group(group) {
    setObjectName(QStringLiteral("ConnectionComparison"));
    setWindowTitle(QStringLiteral("Сравнение подключений — Dravolin"));
    setWindowIcon(ProgramIcon());
    // The calculator's pixel fonts belong to its fixed design; this window
    // is laid out and takes the desktop's font.
    setFont(QApplication::font());

    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("ComparisonNote"));
    Note->setWordWrap(true);
    Note->hide();

    Model = new TComparisonModel(this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("ComparisonTable"));
    Table->setModel(Model);
    Table->setAccessibleName(QStringLiteral("Подключения обмоток"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setTabKeyNavigation(false);  // Tab goes on to the chart
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setHighlightSections(false);
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnWidths(Table, Group->Items());

    auto* copyTable = new QAction(QStringLiteral("Копировать таблицу"), Table);
    copyTable->setShortcut(QKeySequence::Copy);
    copyTable->setShortcutContext(Qt::WindowShortcut);
    connect(copyTable, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(TableText()); });
    Table->addAction(copyTable);
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    Chart = new TSpeedChart(this);

    auto* hint = new QLabel(QStringLiteral(
        "Ctrl+C — копировать таблицу для электронной таблицы. Указатель мыши или стрелки "
        "на графике показывают скорость при другом напряжении. Esc — закрыть окно."), this);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Note);
    layout->addWidget(Table);
    layout->addWidget(Chart, 1);
    layout->addWidget(hint);
    setTabOrder(Table, Chart);

    const int width = Table->horizontalHeader()->length() + 2 * Table->frameWidth() +
                      layout->contentsMargins().left() + layout->contentsMargins().right();
    const QRect screen = calculator->screen()->availableGeometry();
    resize(std::min(width, screen.width()), std::min(620, screen.height()));
}

TConnectionComparison::~TConnectionComparison() = default;

void TConnectionComparison::Follow() {
    if (isVisible())
        Refresh();
}

void TConnectionComparison::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
}

void TConnectionComparison::Refresh() {
    std::array<std::u16string, 6> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = Fields[i]->text().toStdU16String();
    const char16_t separator = FormatSettings.DecimalSeparator;
    std::array<bool, 7> marks;
    const TMotorParameters entries = ReadEntries(texts, Group->ItemIndex(), separator, marks);

    QStringList unread;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            unread << QString::number(ItemOfMark[i]);
    if (!unread.isEmpty()) {
        std::sort(unread.begin(), unread.end());
        const QString why =
            QStringLiteral("Значения главного окна не читаются (%1 %2). Десятичный разделитель: «%3».")
                .arg(unread.size() == 1 ? QStringLiteral("пункт") : QStringLiteral("пункты"), unread.join(", "),
                     QString(QChar(separator)));
        if (Note->isHidden() || Note->text() != why) {
            Note->setText(why);
            Note->show();
            QAccessibleEvent alert(Note, QAccessible::Alert);  // screen readers say it at once
            QAccessible::updateAccessibility(&alert);
        }
        Model->SetRows({});
        Chart->Clear(why);
        return;
    }
    Note->hide();

    auto fixed = [separator](TExtended v) { return QString::fromStdU16String(FloatToStrFixed(v, separator)); };
    auto general = [separator](TExtended v) { return QString::fromStdU16String(FloatToStrGeneral(v, separator)); };
    const QStringList items = Group->Items();
    std::vector<TComparisonModel::TRow> rows;
    std::vector<TSpeedChart::TLine> lines;
    for (const TConnectionEstimate& c : CompareConnections(entries)) {
        const TDriveEstimate& e = c.Estimate;
        TComparisonModel::TRow row;
        row.Colour = RowColours[rows.size()];
        row.Selected = c.WiringIndex == entries.WiringIndex;
        row.Fastest = c.Fastest;
        QStringList notes;
        if (row.Selected)
            notes << QStringLiteral("выбрано");
        if (row.Fastest)
            notes << QStringLiteral("самое быстрое");
        row.Cells = {items.value(c.WiringIndex), general(e.Inductance), general(e.Resistance),
                     fixed(e.CurrentRms), fixed(e.CurrentPeak), fixed(e.V), fixed(e.VR),
                     fixed(e.WorkingSpeed),
                     c.InductiveLimitBinds ? QStringLiteral("V") : QStringLiteral("VR"),
                     fixed(e.LinearSpeed), fixed(c.MinimumVoltage), notes.join(QStringLiteral(", "))};
        TMotorParameters p = entries;
        p.WiringIndex = c.WiringIndex;
        lines.push_back({ShortName(items.value(c.WiringIndex)), row.Colour, p});
        rows.push_back(std::move(row));
    }
    Model->SetRows(std::move(rows));
    Chart->SetLines(lines, separator);
}

QString TConnectionComparison::TableText() const {
    QStringList titles;
    for (int column = 0; column < ColumnCount; ++column)
        titles << Title(column);
    QStringList lines{titles.join(u'\t')};
    for (const TComparisonModel::TRow& row : Model->AllRows())
        lines << QStringList(row.Cells.begin(), row.Cells.end()).join(u'\t');
    return lines.join(u'\n') + u'\n';
}
