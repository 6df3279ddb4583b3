#pragma once

#include "calc/controller/controller_settings.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The controller's settings beside the comparison's table: a choice of
// controller and axis, the column they are for, and the text to paste
// (SettingsView), copied by its button or Ctrl+Shift+C. The choice is
// kept while the window lives, which is while the program runs.
class TControllerSettingsPanel : public QWidget {
    Q_OBJECT

public:
    // changed: called when the user picks another controller or axis.
    TControllerSettingsPanel(QWidget* parent, std::function<void()> changed);

    TController Controller() const;
    char16_t Axis() const;
    int AxisIndex() const;  // 0 .. 3: X, Y, Z, A
    // The choice as a setup holds it; another value keeps that choice.
    void Choose(int controller, int axis);
    void Show(const TSettingsView& view);
    // Puts the settings on the clipboard; false, and nothing copied, where
    // there are none.
    bool Copy() const;

private:
    QComboBox* ControllerChoice;
    QComboBox* AxisChoice;
    QLabel* For;
    QPlainTextEdit* Text;
    QPushButton* CopyButton;
    bool Ready = false;
};
