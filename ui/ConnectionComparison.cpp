/*
 * Builds the window that compares the motor's connections and keeps it current: the drive plan's
 * fields, a table of results and one of three views below it, all in one scroll area. An edited
 * field, a newly chosen view, a show event or a pass handed to Follow while the window is visible
 * leads to Refresh. It reads the fields through LimitTexts, marks them, and then either says why
 * nothing can be compared or fills the table and the view in front. Refresh works from the copies
 * in Entries, Marks and Separator, and the copied texts take their columns from the model, so they
 * show what the last Refresh put there.
 */
#include "ui/ConnectionComparison.h"

#include "ui_DrivePlanEntries.h"

#include "calc/views/comparison_table.h"
#include "calc/views/field_hints.h"
#include "calc/plan/plan_entries.h"
#include "calc/views/speed_chart.h"
#include "calc/number/number_text.h"
#include "calc/recalculation.h"
#include "ui/Appearance.h"
#include "ui/ComparisonModel.h"
#include "ui/ComparisonTableFit.h"
#include "ui/ControllerSettingsPanel.h"
#include "ui/SpeedChart.h"
#include "ui/StruckRangeDelegate.h"
#include "ui/TorqueChart.h"
#include "calc/views/torque_chart.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

}  // namespace

// The calculator is the parent, so it deletes this window with itself, while Qt::Window still
// gives it a frame of its own. The pass is copied into members because Refresh runs again long
// after the call; setupText is kept as a function and called at each copy, so the text is the
// setup of that moment.
TConnectionComparison::TConnectionComparison(QWidget* calculator, const TPassResult& pass,
                                             char16_t separator, std::function<QString()> setupText)
    : QWidget(calculator, Qt::Window), Calculator(calculator), SetupText(std::move(setupText)),
      Entries(pass.Entries), Marks(pass.Marks), Separator(separator) {
    setObjectName(QStringLiteral("ConnectionComparison"));
    setWindowTitle(QStringLiteral("Сравнение подключений — Dravolin"));
    setWindowIcon(ProgramIcon());
    // The calculator's pixel fonts belong to its fixed design; this window
    // is laid out and takes the desktop's font.
    setFont(QApplication::font());

    // Everything in a scroll area, which scrolls only on a screen too small
    // for the window's content.
    auto* scroll = Scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    Content = new QWidget(scroll);
    QWidget* content = Content;

    Motor = new QLabel(content);
    Motor->setObjectName(QStringLiteral("ComparisonMotor"));
    QFont bold = font();
    bold.setBold(true);
    Motor->setFont(bold);

    // The drive plan's entries, all optional (DrivePlanEntries.ui); what
    // the core decides, their defaults and the microstep choices, from it.
    auto* plan = new QGroupBox(content);
    // The form is only a set of pointers and ends with the constructor; the widgets it made belong
    // to plan and live on, which is why their pointers are kept in members here.
    Ui::DrivePlanEntries form;
    form.setupUi(plan);
    Target = form.TargetSpeed;
    TargetUnit = form.TargetUnit;
    DriverVoltage = form.DriverVoltage;
    DriverCurrent = form.DriverCurrent;
    Microsteps = form.Microsteps;
    PulsesPerRevolution = form.PulsesPerRevolution;
    PulseRate = form.PulseRate;
    HoldingTorque = form.HoldingTorque;
    Efficiency = form.Efficiency;
    Thrust = form.Thrust;
    RotorInertia = form.RotorInertia;
    MovingMass = form.MovingMass;
    Margin = form.Margin;
    ScrewDiameter = form.ScrewDiameter;
    ScrewLength = form.ScrewLength;
    PlanWhy = form.PlanWhy;
    UnitNotes = form.UnitNotes;
    LoadCurve.emplace(form);
    LoadCurve->Connect(this, [this] { Refresh(); });
    // The choices and the two default texts are filled in before the signals are connected. Adding
    // the first item changes the combo box's index, and a Refresh at that point would reach for
    // Note, Model and TableFit, which do not exist yet. The step count goes in as the item's data,
    // which is what LimitTexts reads, not the index.
    for (const int m : MicrostepChoices())
        Microsteps->addItem(QString::fromStdU16String(MicrostepName(m)), m);
    Efficiency->setText(Q(TLimitTexts::DefaultEfficiency));
    Margin->setText(Q(TLimitTexts::DefaultMargin));
    // Room for seven digits, a separator and two decimals, with 12 pixels for the field's own
    // frame and padding.
    const int entryWidth = QFontMetrics(plan->font()).horizontalAdvance(QStringLiteral("0000000,00")) + 12;
    for (QLineEdit* edit : {Target, DriverVoltage, DriverCurrent, PulsesPerRevolution, PulseRate, HoldingTorque,
                            Efficiency, Thrust, RotorInertia, MovingMass, Margin, ScrewDiameter, ScrewLength}) {
        edit->setMaximumWidth(entryWidth);
        connect(edit, &QLineEdit::textChanged, this, &TConnectionComparison::Refresh);
    }
    connect(TargetUnit, &QComboBox::currentIndexChanged, this, &TConnectionComparison::Refresh);
    connect(Microsteps, &QComboBox::currentIndexChanged, this, &TConnectionComparison::Refresh);

    Note = new QLabel(content);
    Note->setObjectName(QStringLiteral("ComparisonNote"));
    Note->setWordWrap(true);
    Note->hide();

    Model = new TComparisonModel(this);
    Table = new QTableView(content);
    Table->setObjectName(QStringLiteral("ComparisonTable"));
    Table->setModel(Model);
    Table->setItemDelegate(new TStruckRangeDelegate(Table));
    Table->setAccessibleName(QStringLiteral("Подключения обмоток"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setTabKeyNavigation(false);  // Tab goes on to the chart
    Table->setWordWrap(true);
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The table never scrolls by itself: TableFit fixes its size to its columns and rows, and the
    // outer scroll area does the scrolling. With both bars off, a size left too small would cut
    // cells with no way to reach them.
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->horizontalHeader()->setHighlightSections(false);
    Table->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    Table->verticalHeader()->setHighlightSections(false);
    Table->verticalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    // Made after the model is set and the table has its font: the font is measured once, here, and
    // a font changed later would not be noticed.
    TableFit.emplace(*Table, *Model);

    auto* copy = new QAction(QStringLiteral("Копировать"), Table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(PlainText()); });
    auto* copyTable = new QAction(QStringLiteral("Копировать для таблицы"), Table);
    connect(copyTable, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(TableText()); });
    Table->addActions({copy, copyTable});
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(copy);  // Ctrl+C from anywhere in the window
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto* back = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(back, &QShortcut::activated, this, [this] {
        Calculator->raise();
        Calculator->activateWindow();
    });

    Chart = new TSpeedChart(content);
    Torque = new TTorqueChart(content);
    Charts = new QStackedWidget(content);
    Settings = new TControllerSettingsPanel(content, [this] { Refresh(); });
    // The order of the pages is the order of ChartView's items, since the item's index is passed
    // straight to setCurrentIndex: 0 the speed chart, 1 the torque chart, 2 the settings. The F3
    // and Ctrl+Shift+C shortcuts use these numbers too.
    Charts->addWidget(Chart);
    Charts->addWidget(Torque);
    Charts->addWidget(Settings);
    ChartView = new QComboBox(content);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setAccessibleName(QStringLiteral("Вид графика"));
    ChartView->addItems({QStringLiteral("Скорость от напряжения"), QStringLiteral("Момент от скорости (оценка)"),
                         QStringLiteral("Настройки контроллера")});
    connect(ChartView, &QComboBox::currentIndexChanged, this, [this](int view) {
        // Asked before the switch, because a page that gets hidden loses its focus. Only a focus
        // that was on the old page moves to the new one; someone stepping through the combo box by
        // keyboard stays in it.
        const bool focused = Charts->currentWidget()->hasFocus();
        Charts->setCurrentIndex(view);
        Refresh();
        if (focused)
            Charts->currentWidget()->setFocus();
    });
    auto* switchView = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(switchView, &QShortcut::activated, this, [this] {
        // F3 swaps the two charts; from the controller's settings, index 2, it goes to the speed
        // chart.
        ChartView->setCurrentIndex(ChartView->currentIndex() == 0 ? 1 : 0);
        Scroll->ensureWidgetVisible(Charts, 0, 0);  // below the fold on a low screen: F3 shows it
    });
    // The controller's settings: for the column picked in the table, and copied from anywhere in the window.
    auto* copySettings = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    // Changing the index runs ChartView's handler at once, and its Refresh fills the settings
    // panel before setCurrentIndex returns. Copy therefore takes the current settings even when
    // another view was in front.
    connect(copySettings, &QShortcut::activated, this, [this] {
        if (Charts->currentWidget() != Settings)
            ChartView->setCurrentIndex(2);  // shown, then copied
        Settings->Copy();
    });

    auto* hint = new QLabel(QStringLiteral("Ctrl+C — копировать текстом · Ctrl+Shift+C — настройки контроллера · F2 — калькулятор · "
                                          "F3 — вид графика · Esc — закрыть"),
                           content);
    hint->setObjectName(QStringLiteral("ComparisonHint"));
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(4);
    layout->addWidget(plan);
    layout->addWidget(Motor);
    layout->addWidget(Note);
    layout->addWidget(Table);
    layout->addWidget(ChartView, 0, Qt::AlignLeft);
    layout->addWidget(Charts, 1);
    layout->addWidget(hint);
    scroll->setWidget(content);
    // What became of a setup, above the scrolled content: seen however far it is scrolled.
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("SetupStatus"));
    Status->setWordWrap(true);
    Status->setContentsMargins(9, 6, 9, 0);
    Status->hide();
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(Status);
    whole->addWidget(scroll);
    // The plan's entries in their form's order (DrivePlanEntries.ui), then
    // on to the table and the charts.
    setTabOrder(form.CurvePoints, Table);
    setTabOrder(Table, ChartView);
    setTabOrder(ChartView, Chart);
    setTabOrder(Chart, Torque);
    // A column picked in the table is the one the controller's settings are
    // for, until the columns change.
    connect(Table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Moving to another row of the same column changes nothing, and an invalid index, as when
        // the selection is cleared, leaves the pick as it was. The charts do not depend on the
        // picked column, so only the settings panel needs a new pass.
        if (current.isValid() && current.column() != PickedColumn) {
            PickedColumn = current.column();
            if (Charts->currentWidget() == Settings)
                Refresh();
        }
    });
    // The handler runs directly within the reset. When SetColumns resets the model in the middle
    // of Refresh, the SettingsView call further down already gets -1 and not a column of the old
    // table.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { PickedColumn = -1; });
    // The first pass has to come last: it touches the table, the charts, the settings panel and
    // the note, all of which must exist.
    Refresh();
}

TConnectionComparison::~TConnectionComparison() = default;

// The content's own hint, since a QScrollArea limits its hint to a modest size whatever it holds,
// and the window would open smaller than its content.
QSize TConnectionComparison::sizeHint() const { return Content->sizeHint(); }

// The copies are taken even while the window is hidden, but the work is left out then: showEvent
// refreshes before the window appears, so it opens on the latest pass.
void TConnectionComparison::Follow(const TPassResult& pass, char16_t separator) {
    Entries = pass.Entries;
    Marks = pass.Marks;
    Separator = separator;
    if (isVisible())
        Refresh();
}

// The event comes before the window manager has framed the window, so the first fit waits for the
// event loop. moveEvent and resizeEvent repeat it as the real frame becomes known.
void TConnectionComparison::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
    if (Placing.FirstShown())
        QTimer::singleShot(0, this, [this] { Placing.FitOnScreen(); });
}

void TConnectionComparison::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Called for every move, the user's too; FitOnScreen itself acts only while the window is
    // being placed, so a later drag is not undone.
    Placing.FitOnScreen();
}

void TConnectionComparison::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Placing.FitOnScreen();
}

// Runs on every keystroke, so texts, palettes, tooltips and table sizes are touched only where
// they differ from what is shown. The steps depend on each other: the limits come first, for the
// marks and for all later results; then the blocker, which ends the pass early; then the table,
// whose reset may drop the picked column; and the view in front last.
void TConnectionComparison::Refresh() {
    const TMotorParameters& entries = Entries;
    const char16_t separator = Separator;

    // The plan's entries, read like the calculator's fields.
    const TLimitTexts limitTexts = LimitTexts();
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(limitTexts, entries, separator, notes, &Fits);
    const auto curveEntries = LoadCurve->Marked();
    // The order must be that of TLimitMark, because the same index picks the field and its mark,
    // reason and remark: slot 1 is DriverVoltage, so notes.Marks[1] must speak of it. The slots
    // after the listed fields start as null and are filled by the copy from MHoldingCurrent on.
    // The loop uses every slot, so a new mark needs its widget here.
    std::array<QWidget*, LimitMarkCount> limitEntries = {
        Target, DriverVoltage, DriverCurrent, Microsteps, PulsesPerRevolution, PulseRate,
        HoldingTorque, Efficiency, Thrust, RotorInertia, MovingMass, Margin, ScrewDiameter, ScrewLength};
    std::copy(curveEntries.begin(), curveEntries.end(), limitEntries.begin() + MHoldingCurrent);
    QStringList reasons;
    for (int i = 0; i < LimitMarkCount; ++i) {
        QWidget* edit = limitEntries[i];
        const QString why = QString::fromStdU16String(notes.Reasons[i]);
        // A reason, which says why the entry was not taken, goes before a remark; the remark is
        // shown only where there is no reason, in the tooltip and the description alike.
        const std::u16string& said = notes.Reasons[i].empty() ? notes.Remarks[i] : notes.Reasons[i];
        const std::u16string tip = PlanEntryTip(TLimitMark(i), separator, said);
        QString description = Q(PlanEntryHint(TLimitMark(i)));
        if (!notes.Remarks[i].empty() && why.isEmpty())
            description += u' ' + Q(notes.Remarks[i]);
        if (!why.isEmpty()) {
            description += u' ' + why;
            reasons << edit->accessibleName() + QStringLiteral(": ") + why;
        }
        // Compared with the marks of the last pass, so a screen reader is alerted when a field
        // turns red and not at each further key typed in it. Clearing the mark sets an empty
        // QPalette, which lets the field inherit its colours again; setting the text colour back
        // by hand would pin it.
        if (notes.Marks[i] != PlanMarks[i]) {
            QPalette palette = notes.Marks[i] ? edit->palette() : QPalette();
            if (notes.Marks[i])
                palette.setColor(QPalette::Text, Qt::red);
            edit->setPalette(palette);
            if (notes.Marks[i]) {
                QAccessibleEvent alert(edit, QAccessible::Alert);
                QAccessible::updateAccessibility(&alert);
            }
        }
        if (PlanTips[i] != tip) {  // wrapped only when it changes, which is rare
            PlanTips[i] = tip;
            edit->setToolTip(WrappedTip(QString::fromStdU16String(tip)));
        }
        if (edit->accessibleDescription() != description)
            edit->setAccessibleDescription(description);
    }
    // Stored after the loop, which needs the previous marks for its comparison.
    PlanMarks = notes.Marks;
    const QString planWhy = reasons.join(u'\n');
    if (PlanWhy->text() != planWhy)
        PlanWhy->setText(planWhy);
    PlanWhy->setVisible(!planWhy.isEmpty());

    Motor->setText(QString::fromStdU16String(LeadCountName(entries.WiringIndex)));

    // Calculator fields that could not be read are named first; only when all are read is it asked
    // whether their values allow a comparison. An empty blocker means there is something to
    // compare.
    std::u16string blocker = UnreadEntriesNote(Marks, separator);
    if (blocker.empty())
        blocker = ComparisonBlocker(entries);
    const QString why = QString::fromStdU16String(blocker);
    // Likely slips of a unit, where the entries give numbers at all.
    QStringList slips;
    if (why.isEmpty())
        for (const std::u16string& slip : UnitSlipNotes(entries, limits, separator))
            slips << Q(slip);
    const QString unitNotes = slips.join(u'\n');
    if (UnitNotes->text() != unitNotes)
        UnitNotes->setText(unitNotes);
    UnitNotes->setVisible(!unitNotes.isEmpty());
    if (!why.isEmpty()) {
        // The alert is sent for a new reason or a note that was hidden, not on each pass with the
        // same reason. isHidden is asked and not isVisible, since the label also counts as not
        // visible while the whole window is closed.
        if (Note->isHidden() || Note->text() != why) {
            Note->setText(why);
            Note->show();
            QAccessibleEvent alert(Note, QAccessible::Alert);  // screen readers say it at once
            QAccessible::updateAccessibility(&alert);
        }
        // The result can be ignored here: without columns no width is measured, and FitEmpty sets
        // the height to the header alone.
        Model->SetColumns({}, separator);
        TableFit->FitEmpty();
        Chart->Clear(why);
        // Both charts get the reason, whichever is in front, so neither keeps curves of entries
        // that no longer hold.
        TTorqueChartData none;
        none.Note = none.Summary = why.toStdU16String();
        Torque->SetChart(none, entries, limits, separator);
        if (Charts->currentWidget() == Settings)
            Settings->Show(SettingsView(entries, limits, blocker, PickedColumn, Settings->Controller(), Settings->Axis(),
                                        separator));
        return;
    }
    Note->hide();

    // The rows of words wrap; the window makes room for the whole table.
    // Measured only when the texts change their shape.
    const TComparisonModel::TChange change = Model->SetColumns(PlanColumns(entries, limits, separator), separator);
    // A change from 3,55 to 3,81 keeps the shape 0,00 and measures nothing. From 9,99 to 10,01 the
    // shape grows to 00,00 and the widths are checked; a changed word or column also has the row
    // heights set anew.
    if (change != TComparisonModel::TChange::None)
        FitTable(change == TComparisonModel::TChange::Words);
    // Only the view shown is drawn, and only it is computed.
    if (Charts->currentWidget() == Settings)
        Settings->Show(SettingsView(entries, limits, u"", PickedColumn, Settings->Controller(), Settings->Axis(),
                                    separator));
    else if (Charts->currentWidget() == Torque)
        Torque->SetChart(TorqueChart(entries, limits, separator), entries, limits, separator);
    else
        Chart->SetChart(SpeedChart(entries, limits, separator), entries, limits, separator);
}

void TConnectionComparison::FitTable(bool words) {
    // Wide where it has room beside the calculator, with the scroll bar the
    // window may need.
    const QMargins margins = Content->layout()->contentsMargins();
    // RoomBeside gives the width of a whole frame, so what is not table comes off: the frame's
    // borders, taken to be as wide as the calculator's, the content's margins and a scroll bar.
    // With 830 of room, borders of 16, margins of 9 and 9 and a bar of 17, the table may take 779.
    // The bar is taken off even when it is not shown, so its coming and going does not switch the
    // table between wide and narrow.
    const QRect calculator = Calculator->frameGeometry();
    const int room = TComparisonPlacement::RoomBeside(calculator, Calculator->screen()->availableGeometry()) -
                     (calculator.width() - Calculator->width()) - margins.left() - margins.right() - ScrollBarWidth();
    if (TableFit->Fit(room, words))
        WidenForContent();
}

void TConnectionComparison::WidenForContent() {
    // The table's width is fixed, so the content's minimum hint already includes it. The scroll
    // bar is added only when it is there, since it then takes its width from the content.
    if (isVisible())  // else placed when shown
        Placing.Widen(Content->minimumSizeHint().width() +
                      (Scroll->verticalScrollBar()->isVisible() ? ScrollBarWidth() : 0));
}

int TConnectionComparison::ScrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

int TConnectionComparison::ControllerChoice() const { return int(Settings->Controller()); }

int TConnectionComparison::AxisChoice() const { return Settings->AxisIndex(); }

// The counterpart of LimitTexts: a field added to the plan has to be set here and read there. Each
// text that differs from the old one runs Refresh at once, on a plan still partly old; the call at
// the end is the one that sees it whole.
void TConnectionComparison::SetPlan(const TLimitTexts& plan, int controller, int axis) {
    Target->setText(Q(plan.Target));
    TargetUnit->setCurrentIndex(plan.TargetInRpm ? 1 : 0);
    DriverVoltage->setText(Q(plan.DriverVoltage));
    DriverCurrent->setText(Q(plan.DriverCurrent));
    // findData gives -1 for a step count that is not among the choices. The first choice is taken
    // then, because an index of -1 would leave the box blank and LimitTexts would read 0.
    const int microsteps = Microsteps->findData(plan.Microsteps);
    Microsteps->setCurrentIndex(microsteps >= 0 ? microsteps : 0);
    PulseRate->setText(Q(plan.PulseRateKHz));
    PulsesPerRevolution->setText(Q(plan.PulsesPerRevolution));
    HoldingTorque->setText(Q(plan.HoldingTorque));
    Efficiency->setText(Q(plan.Efficiency));
    Thrust->setText(Q(plan.Thrust));
    RotorInertia->setText(Q(plan.RotorInertia));
    MovingMass->setText(Q(plan.MovingMass));
    Margin->setText(Q(plan.Margin));
    ScrewDiameter->setText(Q(plan.ScrewDiameter));
    ScrewLength->setText(Q(plan.ScrewLength));
    LoadCurve->Show(plan);
    Settings->Choose(controller, axis);
    Refresh();
}

// The same action objects serve the window's shortcuts and the table's context menu, so a shortcut
// is not claimed by two actions. addActions does not take ownership; the caller keeps them alive.
void TConnectionComparison::AddSetupActions(const QList<QAction*>& actions) {
    addActions(actions);  // their shortcuts, anywhere in the window
    Table->addActions(actions);
}

// An empty text hides the line. Unlike the note in Refresh, a repeated text is announced again, so
// doing the same thing twice is heard twice.
void TConnectionComparison::Say(const QString& text) {
    if (Status->text() != text)
        Status->setText(text);
    Status->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        QAccessibleEvent alert(Status, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

// The texts go out as typed, not parsed; ReadLimits judges them. Index 1 of TargetUnit means rpm,
// as in SetPlan. The load curve's fields are added last by LoadCurve.
TLimitTexts TConnectionComparison::LimitTexts() const {
    TLimitTexts texts{.Target = Target->text().toStdU16String(),
            .TargetInRpm = TargetUnit->currentIndex() == 1,
            .DriverVoltage = DriverVoltage->text().toStdU16String(),
            .DriverCurrent = DriverCurrent->text().toStdU16String(),
            .Microsteps = Microsteps->currentData().toInt(),
            .PulseRateKHz = PulseRate->text().toStdU16String(),
            .PulsesPerRevolution = PulsesPerRevolution->text().toStdU16String(),
            .HoldingTorque = HoldingTorque->text().toStdU16String(),
            .Efficiency = Efficiency->text().toStdU16String(),
            .Thrust = Thrust->text().toStdU16String(),
            .RotorInertia = RotorInertia->text().toStdU16String(),
            .MovingMass = MovingMass->text().toStdU16String(),
            .Margin = Margin->text().toStdU16String(),
            .ScrewDiameter = ScrewDiameter->text().toStdU16String(),
            .ScrewLength = ScrewLength->text().toStdU16String()};
    LoadCurve->Read(texts);
    return texts;
}

QString TConnectionComparison::TableText() const {
    return QString::fromStdU16String(PlanTsv(Model->AllColumns(), Separator));
}

// The limits are read again only for their notes, which Refresh does not keep; no field is marked
// here. A single marked calculator field makes entriesRead false.
QString TConnectionComparison::PlainText() const {
    const bool entriesRead = std::none_of(Marks.begin(), Marks.end(), [](bool mark) { return mark; });
    const TLimitTexts texts = LimitTexts();
    TLimitNotes notes;
    ReadLimits(texts, Entries, Separator, notes, &Fits);
    return QString::fromStdU16String(PlanPlainText(SetupText().toStdU16String(), entriesRead, texts, notes,
                                                   Model->AllColumns(), Note->text().toStdU16String(), Separator));
}
