#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A titled group of options in one column, one of them selected.
// ItemIndex is the selected option (-1 for none); Click is emitted when the
// selection changes, by mouse, keyboard or setItemIndex, never when the
// selected option is clicked again.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& items);  // selects the first option

    int ItemIndex() const;
    void setItemIndex(int index);

signals:
    void Click();

private:
    QButtonGroup* Buttons;
};
