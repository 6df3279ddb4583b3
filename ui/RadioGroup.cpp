/*
 * Keeps a column of radio buttons whose ids in the button group are their positions in the list,
 * so an id serves directly as ItemIndex. Selections by mouse, keyboard or code all reach the
 * group's idToggled, which moves the Tab stop and emits Click.
 */
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), Buttons(new QButtonGroup(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 8, 4);
    column->setSpacing(0);
    connect(Buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Tab stops at the selected option only; arrows move between them.
        Buttons->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        // A change toggles two buttons, the old one off and the new one on; reporting just the
        // second gives one Click for each change.
        if (checked)
            emit Click();
    });
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (QAbstractButton* button : Buttons->buttons())
        items << button->text();
    return items;
}

void TRadioGroup::setItems(const QStringList& items) {
    // Silences the group while options are replaced, so no Click goes out. The handler that sets
    // focus policies is silent too, hence the policy set by hand below.
    const QSignalBlocker quiet(Buttons);
    for (QAbstractButton* button : Buttons->buttons())
        delete button;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setFocusPolicy(Qt::ClickFocus);
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        Buttons->addButton(button, i);
        layout()->addWidget(button);
    }
    if (!items.isEmpty()) {
        Buttons->button(0)->setChecked(true);
        Buttons->button(0)->setFocusPolicy(Qt::StrongFocus);
    }
}

int TRadioGroup::ItemIndex() const { return Buttons->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = Buttons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = Buttons->checkedButton()) {
        Buttons->setExclusive(false);  // an exclusive group cannot uncheck
        checked->setChecked(false);
        Buttons->setExclusive(true);
        // The handler ignores unchecking, so clearing the selection has to be announced here. With
        // nothing selected before, neither branch runs and nothing is emitted.
        emit Click();
    }
}
