#pragma once

// Drives the calculator window the way a person does, for QtTest cases:
// controls by object name, typing, clicking options and context menus.

#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

// The pixels of `area` in an image that `wanted` picks.
inline int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(image.pixelColor(x, y)))
                ++count;
    return count;
}

class TWindowDriver {
protected:
    std::unique_ptr<TForm1> form;

    // A new window with the comma as the separator, shown with what sits
    // beside its design (built just after its first frame); false if it is
    // never exposed.
    bool showForm() {
        FormatSettings.DecimalSeparator = u',';
        form = std::make_unique<TForm1>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get()) &&
               QTest::qWaitFor([this] { return form->findChild<QWidget*>(QStringLiteral("ComparisonLink")); });
    }

    template <typename T = QWidget>
    T* control(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString caption(const char* name) { return control<QLabel>(name)->text(); }
    // Replaces a field's text the way a person does: select all, type.
    void retype(const char* field, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, char(c.unicode()));
            else  // a key that types this character, like a separator from another layout
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QRadioButton* option(int index) {
        return form->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_%1").arg(index));
    }
    // Clicks an option on its caption, where a person aims.
    void clickOption(int index) {
        QRadioButton* button = option(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
    }
    // Right-clicks a control, by default near its left end; the menu that
    // opens, if any.
    QMenu* OpenContextMenu(const char* name, QPoint at = {}) {
        QWidget* w = control(name);
        if (at.isNull())
            at = QPoint(4, w->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static QStringList MenuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }
    static void ClickMenu(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + text));
    }
};
