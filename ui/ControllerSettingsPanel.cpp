/*
 * Builds the controls that pick a controller and an axis, and shows the settings text made for
 * that choice. The panel computes no settings itself: a new index in either box calls `changed`,
 * the owner reads Controller and Axis, and hands the result back through Show. Show also stores
 * whether there is anything to copy, and both the button and Copy go by that flag. Choose moves
 * the same boxes from code, so it reports through `changed` just as a pick by the user does.
 */
#include "ui/ControllerSettingsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TControllerSettingsPanel::TControllerSettingsPanel(QWidget* parent, std::function<void()> changed) : QWidget(parent) {
    setObjectName(QStringLiteral("ControllerSettings"));
    ControllerChoice = new QComboBox(this);
    ControllerChoice->setObjectName(QStringLiteral("ControllerChoice"));
    ControllerChoice->setAccessibleName(QStringLiteral("Контроллер"));
    // The enum's number goes in as item data, and Controller() reads it back from there. Choose
    // sets by position instead, so the two agree because item c carries data c.
    for (int c = 0; c < ControllerCount; ++c)
        ControllerChoice->addItem(QString::fromStdU16String(ControllerName(TController(c))), c);
    AxisChoice = new QComboBox(this);
    AxisChoice->setObjectName(QStringLiteral("AxisChoice"));
    AxisChoice->setAccessibleName(QStringLiteral("Ось"));
    AxisChoice->addItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("A")});
    auto* controllerLabel = new QLabel(QStringLiteral("&Контроллер"), this);
    controllerLabel->setBuddy(ControllerChoice);
    auto* axisLabel = new QLabel(QStringLiteral("&ось"), this);
    axisLabel->setBuddy(AxisChoice);
    CopyButton = new QPushButton(QStringLiteral("Копировать настройки"), this);
    CopyButton->setObjectName(QStringLiteral("CopySettings"));
    CopyButton->setToolTip(QStringLiteral("Ctrl+Shift+C"));
    For = new QLabel(this);
    For->setObjectName(QStringLiteral("ControllerFor"));
    For->setWordWrap(true);
    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("ControllerText"));
    Text->setAccessibleName(QStringLiteral("Настройки контроллера"));
    Text->setReadOnly(true);
    Text->setTabChangesFocus(true);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controllerLabel, 0, 0);
    layout->addWidget(ControllerChoice, 0, 1);
    layout->addWidget(axisLabel, 0, 2);
    layout->addWidget(AxisChoice, 0, 3);
    layout->addWidget(CopyButton, 0, 4);
    // The empty sixth column takes the spare width, which keeps the controls together at the left;
    // the two rows below span it too.
    layout->setColumnStretch(5, 1);
    layout->addWidget(For, 1, 0, 1, 6);
    layout->addWidget(Text, 2, 0, 1, 6);
    layout->setRowStretch(2, 1);

    // Connected after both boxes are filled, since adding the first item already changes the
    // current index and would call `changed` on a half-built panel.
    connect(ControllerChoice, &QComboBox::currentIndexChanged, this, [changed] { changed(); });
    connect(AxisChoice, &QComboBox::currentIndexChanged, this, [changed] { changed(); });
    connect(CopyButton, &QPushButton::clicked, this, &TControllerSettingsPanel::Copy);
}

TController TControllerSettingsPanel::Controller() const { return TController(ControllerChoice->currentData().toInt()); }

// The first character of the item's text, so the items must stay non-empty and one of them
// selected.
char16_t TControllerSettingsPanel::Axis() const { return AxisChoice->currentText().at(0).unicode(); }

int TControllerSettingsPanel::AxisIndex() const { return AxisChoice->currentIndex(); }

// Each index is checked on its own: Choose(-1, 2) keeps the controller and moves the axis to Z.
// Where both indices change, `changed` runs twice, the first time with the old axis.
void TControllerSettingsPanel::Choose(int controller, int axis) {
    if (controller >= 0 && controller < ControllerChoice->count())
        ControllerChoice->setCurrentIndex(controller);
    if (axis >= 0 && axis < AxisChoice->count())
        AxisChoice->setCurrentIndex(axis);
}

void TControllerSettingsPanel::Show(const TSettingsView& view) {
    Ready = view.Ready;
    const QString forText = view.For.empty() ? QString()
                                             : QStringLiteral("Для столбца «%1»; другой столбец — щелчком в таблице.")
                                                   .arg(QString::fromStdU16String(view.For));
    if (For->text() != forText)
        For->setText(forText);
    // Setting the text again would drop the user's selection and scroll position, so a pass that
    // changes nothing leaves the box alone.
    const QString text = QString::fromStdU16String(view.Text);
    if (Text->toPlainText() != text)
        Text->setPlainText(text);
    CopyButton->setEnabled(Ready);
}

bool TControllerSettingsPanel::Copy() const {
    if (!Ready)
        return false;
    QApplication::clipboard()->setText(Text->toPlainText());
    return true;
}
