#pragma once

#include "calc/setup/setup_link.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;

// Setups kept in files and opened from links, in the format of
// setup_link.h (a file holds the link's part after "#" on one line):
// «Сохранить расчёт…» (Ctrl+S), «Открыть расчёт…» (Ctrl+O), «Открыть
// ссылку…» and «Копировать ссылку», for the windows to put in their menus.
// - Each window has actions of its own (ActionsFor), so that what became
//   of a setup is said in the window it was asked from, whose dialogs they
//   are.
// - The link copied is the part after "#" with the "#": the desktop knows
//   no address of the web edition, so it is written after the page's own;
//   «Открыть ссылку…» takes it as it is.
// - A file is written whole or not at all: to a temporary file in the
//   same folder, then renamed over the old one (QSaveFile).
// - Opening reads at most SetupFileMostBytes; a file that is larger, not
//   UTF-8 or no setup is not applied, and `said` gets why (OpenSetupFile);
//   so does a setup read in part (a newer version, values that do not
//   decode).
class TSetupFiles : public QObject {
    Q_OBJECT

public:
    static constexpr const char* Extension = "dravolin";

    // current: the setup as the windows show it; apply: puts one in them;
    // said: what became of it, for the window `from` to show: why it failed
    // or what was skipped, that it was saved or copied, or "" for a setup
    // opened whole; owner: the window for calls with no `from`; separator:
    // the one in force.
    using TSaid = std::function<void(const QString& text, QWidget* from)>;
    TSetupFiles(QWidget* owner, std::function<TSetup()> current, std::function<void(const TSetup&)> apply,
                TSaid said, std::function<char16_t()> separator);

    // The actions for `window`'s menus, owned by it and said to it:
    // «Сохранить расчёт…» (Ctrl+S), «Открыть расчёт…» (Ctrl+O), «Открыть
    // ссылку…», «Копировать ссылку».
    QList<QAction*> ActionsFor(QWidget* window);

    // What the actions do once the user has named the file or the link,
    // said to `from` (the dialogs' window where null); false where nothing
    // was applied or written.
    bool SaveTo(const QString& path, QWidget* from = nullptr);
    bool OpenFrom(const QString& path, QWidget* from = nullptr);
    bool OpenLinkText(const QString& link, QWidget* from = nullptr);

private:
    QWidget* Where(QWidget* from) const;  // from, else the owner
    TSetup Base() const;
    bool Apply(const TSetupRead& read, QWidget* from);

    QWidget* Owner;
    std::function<TSetup()> Current;
    std::function<void(const TSetup&)> ApplySetup;
    TSaid Said;
    std::function<char16_t()> Separator;
};
