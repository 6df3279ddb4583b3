/*
 * Adds what the calculator window offers beside its designed controls and keeps it in step with
 * each recalculation pass. The constructor wires shortcuts, menus, the link and the setup actions.
 * After that the window reports each pass through AfterPass, which refreshes the hints and then
 * either feeds the comparison window or, until that is built, keeps the pass for it. Marked and
 * Reasons carry the state of the last pass to the focus handling in the event filter. Saving and
 * opening a setup go through callbacks that read and fill the same fields a person types in.
 */
#include "ui/WindowAids.h"

#include "calc/views/field_hints.h"
#include "calc/recalculation.h"
#include "ui/ConnectionComparison.h"
#include "ui/SetupFiles.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVariant>

namespace {

const QString CompareText = QStringLiteral("Сравнить подключения…");

// A tip of the window's own over it, in the tooltip's look.
QLabel* NewTip(QWidget* window, const QString& name) {
    // With the ToolTip flag the label is a window of its own, though still owned by the given one.
    // It may therefore reach past its owner's edges, and callers must move it in global
    // coordinates.
    auto* tip = new QLabel(window, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    tip->setObjectName(name);
    tip->setForegroundRole(QPalette::ToolTipText);
    tip->setBackgroundRole(QPalette::ToolTipBase);
    tip->setPalette(QToolTip::palette());
    tip->setFont(QToolTip::font());
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setMargin(4);
    tip->setWordWrap(true);
    tip->setMaximumWidth(360);
    return tip;
}

// A button drawn as a link: underlined text in the link colour. No tab
// stop, and no rich-text label, which would build a text document at
// start-up; screen readers get a button they can press.
class TLinkButton : public QAbstractButton {
public:
    TLinkButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);  // the designed tab order stays as it is
    }
    // No layout sizes the link: AddComparisonLink resizes it to this hint, so text that does not
    // fit here would be cut off.
    QSize sizeHint() const override { return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2, 2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Link));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};


}  // namespace

TWindowAids::TWindowAids(QWidget* window, const std::array<TEntry, 6>& entries, TRadioGroup* group,
                         const std::array<QLabel*, 5>& results, char16_t separator)
    : QObject(window), Window(window), Entries(entries), Group(group), Results(results),
      Separator(separator) {
    // Describe reads Separator, so this relies on the initialisers above having set it. Marked
    // starts out all false, so no entry raises an alert while the window is built.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        Describe(Entries[i], Marked[i], false);
    CaptionsChanged();

    Group->setAccessibleName(Group->title());
    const QString groupHint = QStringLiteral(
        "Для всех подключений, кроме 4-х выводного мотора, в пунктах 2–4 вводятся значения "
        "одного плеча обмотки.");
    Group->setToolTip(groupHint);
    Group->setAccessibleDescription(groupHint);

    // Alt+1 .. Alt+7: the entries in their numbered order; 6 is the group.
    for (int row = 1; row <= 7; ++row) {
        // Qt's digit keys are consecutive, so row 3 gives Key_0 + 3, which is Key_3.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + row)), Window);
        connect(shortcut, &QShortcut::activated, this, [this, row] {
            if (row != 6) {
                // Entries has no slot for the group, so rows 1 to 5 map to indices 0 to 4 and row
                // 7 maps to index 5.
                QLineEdit* field = Entries[row < 6 ? row - 1 : 5].Field;
                field->setFocus(Qt::ShortcutFocusReason);
                field->selectAll();
                return;
            }
            // The options are looked up at each key press. With none checked the first one takes
            // the focus, and an empty group does nothing.
            const QList<QRadioButton*> options = Group->findChildren<QRadioButton*>();
            for (QRadioButton* option : options)
                if (option->isChecked())
                    return option->setFocus(Qt::ShortcutFocusReason);
            if (!options.isEmpty())
                options.front()->setFocus(Qt::ShortcutFocusReason);
        });
    }
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), Window);
    // Going through close() sends the window a Close event, which the event filter needs to see in
    // order to close the comparison as well.
    connect(close, &QShortcut::activated, Window, &QWidget::close);
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Window);
    connect(copy, &QShortcut::activated, this, [this] { QApplication::clipboard()->setText(SetupText()); });

    for (QLabel* line : Results) {
        // Without this policy a line would not emit the request connected below, and the menu
        // built here would not appear.
        line->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(line, &QWidget::customContextMenuRequested, this,
                [this, line](const QPoint& at) { ShowResultMenu(line, at); });
    }

    auto* compare = new QShortcut(QKeySequence(Qt::Key_F2), Window);
    connect(compare, &QShortcut::activated, this, &TWindowAids::OpenComparison);
    // The background: whatever has no menu of its own passes the request up.
    Window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Window, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* menu = new QMenu(Window);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* open = menu->addAction(CompareText, this, &TWindowAids::OpenComparison);
        open->setShortcut(QKeySequence(Qt::Key_F2));
        open->setShortcutVisibleInContextMenu(true);
        AddSetupItems(menu);
        // popup() returns at once, before a choice is made. The menu therefore has to live on the
        // heap and delete itself when it closes.
        menu->popup(Window->mapToGlobal(at));
    });
    // The group sits in the frame around the whole design.
    AddComparisonLink(Group->parentWidget());

    // The callbacks look at the fields, the comparison and the separator when they are called, so
    // they follow later changes. They capture this object, which must outlive their use.
    Files = new TSetupFiles(
        Window, [this] { return CurrentSetup(); }, [this](const TSetup& setup) { ApplySetup(setup); },
        [this](const QString& text, QWidget* from) {
            // Said where the person is, in the window the action came from;
            // the comparison's status line, when it shows, agrees.
            if (Comparison && (from == Comparison || Comparison->isVisible()))
                Comparison->Say(text);
            if (from != Comparison)
                SayHere(text);
        },
        [this] { return Separator; });
    // Ctrl+S and Ctrl+O work from the calculator too.
    SetupActions = Files->ActionsFor(Window);
    // Adding the actions to the window is what makes their shortcuts work there. AddSetupItems
    // puts the same action objects into the menus, so SetupActions must be filled before a menu is
    // opened.
    Window->addActions(SetupActions);
    Window->installEventFilter(this);  // closing the calculator closes the comparison
    for (const TEntry& entry : Entries)
        entry.Field->installEventFilter(this);  // a marked field says why when the keyboard comes to it
}

bool TWindowAids::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the Close event before the window handles it, so the comparison is asked to
    // close first.
    if (watched == Window && event->type() == QEvent::Close && Comparison)
        Comparison->close();
    // FocusOut also comes when the whole window loses activation, so the reason tip does not stay
    // floating over other windows.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (std::size_t i = 0; i < Entries.size(); ++i)
            if (watched == Entries[i].Field)
                ShowReason(i, event->type() == QEvent::FocusIn);
    // The filter only watches: returning true would keep the event from the field or the window.
    return false;
}

void TWindowAids::SayHere(const QString& text) {
    // The tip and its timer are built at the first message and reused afterwards, so the timer is
    // connected only once.
    if (!SaidTip) {
        SaidTip = NewTip(Window, QStringLiteral("SetupSaid"));
        SaidTimer = new QTimer(this);
        SaidTimer->setSingleShot(true);
        SaidTimer->setInterval(10000);
        connect(SaidTimer, &QTimer::timeout, SaidTip, &QWidget::hide);
    }
    if (text.isEmpty()) {
        SaidTip->hide();
        return;
    }
    SaidTip->setText(text);
    // Replaces NewTip's limit of 360 and leaves 8 pixels free on each side: a window 400 wide
    // allows a tip of 384. The size must be settled before the move, which subtracts the tip's
    // height.
    SaidTip->setMaximumWidth(Window->width() - 16);
    SaidTip->adjustSize();
    // At the window's foot, over it: no designed control moves.
    SaidTip->move(Window->mapToGlobal(QPoint(8, Window->height() - SaidTip->height() - 8)));
    SaidTip->show();
    // Starting a running timer restarts it, so a second message gets its full 10 seconds too.
    SaidTimer->start();
    // The tip never takes the focus, so a screen reader has to be told of it by an alert.
    QAccessibleEvent alert(SaidTip, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TWindowAids::ShowReason(std::size_t i, bool focused) {
    QLineEdit* field = Entries[i].Field;
    if (!focused || !Marked[i]) {
        // One tip serves all the fields, and its "field" property records whose reason it shows. A
        // field that loses focus or its mark hides the tip only if it is its own.
        if (ReasonTip && ReasonTip->property("field").value<QObject*>() == field)
            ReasonTip->hide();
        return;
    }
    if (!ReasonTip)  // stays while the field has the keyboard (Qt's tooltip goes at the next key)
        ReasonTip = NewTip(Window, QStringLiteral("MarkReason"));
    ReasonTip->setProperty("field", QVariant::fromValue<QObject*>(field));
    ReasonTip->setText(Reasons[i]);
    // The tip's right edge is lined up with the field's, so its width must be final first. With
    // the field's edge at 500 and a tip 200 wide, it starts at 300.
    ReasonTip->adjustSize();
    // Under the field, over the window: no designed control moves.
    const QPoint under = field->mapToGlobal(QPoint(field->width(), field->height() + 2));
    ReasonTip->move(under.x() - ReasonTip->width(), under.y());
    ReasonTip->show();
}

void TWindowAids::AddComparisonLink(QWidget* frame) {
    auto* link = new TLinkButton(QStringLiteral("Сравнить подключения (F2)"), Window);
    link->setObjectName(QStringLiteral("ComparisonLink"));
    link->setToolTip(QStringLiteral("Все подключения выводов этого мотора рядом, с графиком скорости от напряжения"));
    link->resize(link->sizeHint());
    // Right-aligned with the frame, in the middle of the strip below it.
    const QRect f = frame->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the 1. A frame ending at row 399
    // in a window 440 high leaves a strip from 400, where a link 20 high goes to 410.
    const int stripTop = f.bottom() + 1;
    link->move(f.right() + 1 - link->width(), stripTop + (Window->height() - stripTop - link->height()) / 2);
    connect(link, &QAbstractButton::clicked, this, &TWindowAids::OpenComparison);
    link->show();  // the window may be showing already
}

void TWindowAids::OpenComparison() {
    if (!Comparison) {
        if (!LastPass) {  // no pass yet: the entries as one would read them
            std::array<std::u16string, 6> texts;
            // The texts are placed by mark, not by position in Entries, because ReadEntries takes
            // them in the order of the marks.
            for (const TEntry& entry : Entries)
                texts[entry.Mark] = entry.Field->text().toStdU16String();
            LastPass.emplace();
            LastPass->Entries = ReadEntries(texts, Group->ItemIndex(), FormatSettings.DecimalSeparator, LastPass->Marks);
            Separator = FormatSettings.DecimalSeparator;
        }
        Comparison = new TConnectionComparison(Window, *LastPass, Separator, [this] { return SetupText(); });
        Comparison->AddSetupActions(Files->ActionsFor(Comparison));
        // Beside the calculator, never over it where the screen has room.
        const QRect frame = Window->frameGeometry();
        // Placement works with outer frames while resize() takes the inner size. The title bar and
        // borders are therefore added to the wanted size here and taken off again before resizing.
        const QSize decoration = frame.size() - Window->size();
        const QRect available = Window->screen()->availableGeometry();
        QSize wanted = Comparison->sizeHint().boundedTo(QSize(840, 760)) + decoration;
        if (wanted.height() > available.height())  // it scrolls: room for the scroll bar
            wanted.rwidth() += Comparison->ScrollBarWidth();
        const auto placed = TComparisonPlacement::Placement(frame, wanted, 560 + decoration.width(), available);
        if (placed.Calculator != frame)
            Window->move(placed.Calculator.topLeft());  // room beside it
        Comparison->resize(placed.Comparison.size() - decoration);
        Comparison->move(placed.Comparison.topLeft());
    }
    Comparison->show();
    // These two matter when the comparison is already open but lies behind another window.
    Comparison->raise();
    Comparison->activateWindow();
}

void TWindowAids::AfterPass(const TPassResult& pass, char16_t separator) {
    const bool separatorChanged = separator != Separator;
    Separator = separator;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const bool marked = pass.Marks[Entries[i].Mark];
        // Unmarked hints change only with the separator; a marked one says
        // why this text is not read.
        if (separatorChanged || marked || marked != Marked[i]) {
            // Describe updates Marked[i] through the reference, and Reasons[i] is filled next.
            // ShowReason reads both, so it must come last. When a text becomes readable again,
            // this same path removes the reason and hides the tip.
            Describe(Entries[i], Marked[i], marked);
            Reasons[i] = marked ? QString::fromStdU16String(
                                      FieldHint(Entries[i].Mark, Entries[i].Field->text().toStdU16String(), Separator).Why)
                                : QString();
            if (Entries[i].Field->hasFocus())
                ShowReason(i, true);
        }
    }
    if (Comparison)
        Comparison->Follow(pass, separator);
    else
        LastPass = pass;
}

void TWindowAids::Describe(const TEntry& entry, bool& wasMarked, bool marked) {
    const TFieldHint hint = FieldHint(entry.Mark, entry.Field->text().toStdU16String(), Separator);
    QString tip = QString::fromStdU16String(hint.Tip);
    QString description = QString::fromStdU16String(hint.Unit);
    if (marked) {
        const QString why = QString::fromStdU16String(hint.Why);
        tip += u'\n' + why;
        description += QStringLiteral(". ") + why;
    }
    // Setting only what differs keeps a pass that changes nothing from sending change events,
    // which a screen reader might read out.
    if (entry.Field->toolTip() != tip)
        entry.Field->setToolTip(tip);
    if (entry.Field->accessibleDescription() != description)
        entry.Field->setAccessibleDescription(description);  // announced as a change
    // The alert goes out only when the mark appears, not at each further key typed into a field
    // that is still unreadable. The old state must therefore be compared before it is overwritten
    // below.
    if (marked && !wasMarked) {
        QAccessibleEvent alert(entry.Field, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    wasMarked = marked;
}

void TWindowAids::CaptionsChanged() {
    for (const TEntry& entry : Entries) {
        const QString name = entry.Caption->text().trimmed();
        if (entry.Field->accessibleName() != name)
            entry.Field->setAccessibleName(name);
    }
}

QString TWindowAids::SetupText() const {
    // The entries passed on hold views, not copies, so these arrays must stay alive until the call
    // at the end returns.
    std::array<std::u16string, 6> captions, texts, units;
    std::array<TSetupEntry, 6> entries;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        captions[i] = Entries[i].Caption->text().toStdU16String();
        texts[i] = Entries[i].Field->text().toStdU16String();
        units[i] = Entries[i].Unit->text().toStdU16String();
        entries[i] = {captions[i], texts[i], units[i]};
    }
    const std::u16string groupCaption = Group->title().toStdU16String();
    const std::u16string option = Group->Items().value(Group->ItemIndex()).toStdU16String();
    std::array<std::u16string, 5> lines;
    for (std::size_t k = 0; k < Results.size(); ++k)
        lines[k] = Results[k]->text().toStdU16String();
    // The leading :: picks the free function, since inside the class the plain name finds this
    // member instead.
    return QString::fromStdU16String(::SetupText(entries, {groupCaption, option, {}}, lines));
}

QString TWindowAids::ResultsText() const {
    QStringList lines;
    for (const QLabel* line : Results)
        lines << line->text();
    return lines.join(u'\n');
}

void TWindowAids::ShowResultMenu(QLabel* line, const QPoint& at) {
    auto* menu = new QMenu(line);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString selected = line->selectedText();
    // Taken when the menu opens and captured by value, so a later pass cannot change what is
    // copied. The other two copy items read the lines when they are chosen.
    const QString one = selected.isEmpty() ? line->text() : selected;
    connect(menu->addAction(QStringLiteral("Копировать")), &QAction::triggered, this,
            [one] { QApplication::clipboard()->setText(one); });
    connect(menu->addAction(QStringLiteral("Копировать все результаты")), &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(ResultsText()); });
    QAction* setup = menu->addAction(QStringLiteral("Копировать расчёт"), this,
                                     [this] { QApplication::clipboard()->setText(SetupText()); });
    setup->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    setup->setShortcutVisibleInContextMenu(true);
    menu->addSeparator();
    QAction* compare = menu->addAction(CompareText, this, &TWindowAids::OpenComparison);
    compare->setShortcut(QKeySequence(Qt::Key_F2));
    compare->setShortcutVisibleInContextMenu(true);
    AddSetupItems(menu);
    menu->popup(line->mapToGlobal(at));
}

void TWindowAids::AddSetupItems(QMenu* menu) {
    menu->addSeparator();
    menu->addActions(SetupActions);  // with their shortcuts shown
}

TSetup TWindowAids::CurrentSetup() const {
    TSetup setup;
    for (const TEntry& entry : Entries)
        setup.Fields[entry.Mark] = entry.Field->text().toStdU16String();
    setup.Connection = Group->ItemIndex();
    // The plan, controller and axis exist only in the comparison. Until it has been built they
    // keep TSetup's defaults.
    if (Comparison) {
        setup.Plan = Comparison->LimitTexts();
        setup.Controller = Comparison->ControllerChoice();
        setup.Axis = Comparison->AxisChoice();
    }
    return setup;
}

void TWindowAids::ApplySetup(const TSetup& setup) {
    // Each text that differs runs a pass of its own, so the passes in between see a mix of old and
    // new entries. Only the one after the last change reflects the whole setup.
    for (const TEntry& entry : Entries)
        entry.Field->setText(QString::fromStdU16String(setup.Fields[entry.Mark]));
    Group->setItemIndex(setup.Connection);
    // Opening builds the comparison if needed, so the pointer is valid for SetPlan, which
    // therefore has to come after it.
    if (!Comparison || !Comparison->isVisible())
        OpenComparison();
    Comparison->SetPlan(setup.Plan, setup.Controller, setup.Axis);
}
