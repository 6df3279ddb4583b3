#pragma once

#include "calc/recalculation.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QTimer;
class QWidget;
class TConnectionComparison;
class TSetupFiles;
struct TSetup;
class TRadioGroup;

// What the window offers beside its design. It moves, resizes and rewords
// no designed control and leaves the tab order alone.
// - Screen readers: each field is named after its caption and described by
//   its unit; the option group carries its own title; while a field is
//   marked its description says why, and the change is announced.
// - Hints: a tooltip on each field (what it is, the unit, the decimal
//   separator in force, an example; while marked, why the text is not
//   read) and on the option group. A marked field that gets the keyboard
//   focus shows why at once, in a tip under it over the window.
// - Copying: Ctrl+Shift+C copies the setup as plain text: the seven
//   entries with their captions and units, then the five result lines;
//   each result line has a context menu with «Копировать» (the selection,
//   or the whole line), «Копировать все результаты» and «Копировать
//   расчёт».
// - Keyboard: Alt+1 .. Alt+7 go to the numbered entries (Alt+6 to the
//   selected option); Ctrl+Q closes the window.
// - Comparing the connections (TConnectionComparison), built when first
//   opened: F2, «Сравнить подключения…» in the context menus of the
//   window's background and of the result lines, and a link in the strip
//   under the group box, which is no tab stop.
// - Setups (TSetupFiles): «Сохранить расчёт…», «Открыть расчёт…»,
//   «Открыть ссылку…» and «Копировать ссылку» in the context menus here
//   and in the comparison's, with Ctrl+S and Ctrl+O in both windows; a
//   setup opened fills the fields, the connection, the plan and the
//   controller's choice, and opens the comparison. What became of it is
//   said in the window it was asked from: here in a tip at the window's
//   foot for 10 s, there in its status line. Nothing opens at start.
class TWindowAids : public QObject {
    Q_OBJECT

public:
    struct TEntry {
        QLineEdit* Field;
        QLabel* Caption;
        QLabel* Unit;
        TMark Mark;  // the field's mark in a pass, which names its hint (FieldHint)
    };
    // Entries 1-5 and 7 in the window's order; entry 6 is the group.
    TWindowAids(QWidget* window, const std::array<TEntry, 6>& entries, TRadioGroup* group,
                const std::array<QLabel*, 5>& results, char16_t separator);

    // After every pass: the pass and the separator it used.
    void AfterPass(const TPassResult& pass, char16_t separator);
    // After the captions beside the fields change their wording.
    void CaptionsChanged();

    // The five result lines as shown, one a line.
    QString ResultsText() const;
    // The seven entries ("1. Напряжение питания драйвера: 24 В", the
    // connection as its option text), a blank line, the five result lines.
    QString SetupText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Describe(const TEntry& entry, bool& wasMarked, bool marked);
    // While entry i has the keyboard and is marked, why, in a tip under it.
    void ShowReason(std::size_t i, bool focused);
    // What became of a setup asked for here, in a tip at the window's foot.
    void SayHere(const QString& text);
    void ShowResultMenu(QLabel* line, const QPoint& at);
    void AddComparisonLink(QWidget* frame);
    void OpenComparison();
    TSetup CurrentSetup() const;
    void ApplySetup(const TSetup& setup);
    void AddSetupItems(QMenu* menu);  // the setup's actions, without the comparison's shortcuts

    QWidget* Window;
    std::array<TEntry, 6> Entries;
    std::array<bool, 6> Marked{};
    std::array<QString, 6> Reasons;  // why each marked field is not read
    QLabel* ReasonTip = nullptr;     // shows one of them, under its field
    QLabel* SaidTip = nullptr;       // what became of a setup asked for here
    QTimer* SaidTimer = nullptr;     // hides it
    TRadioGroup* Group;
    std::array<QLabel*, 5> Results;
    char16_t Separator;
    TConnectionComparison* Comparison = nullptr;  // a child window, once opened
    TSetupFiles* Files;
    QList<QAction*> SetupActions;  // this window's own
    std::optional<TPassResult> LastPass;          // until it is
};
