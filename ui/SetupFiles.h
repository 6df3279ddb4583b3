#pragma once

#include "calc/comparison/setup_link.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;

// Setups kept in files and opened from links, in the format of
// setup_link.h (a file holds the link's part after "#" on one line):
// «Сохранить расчёт…» (Ctrl+S), «Открыть расчёт…» (Ctrl+O) and «Открыть
// ссылку…», for the windows to put in their menus.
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
    // said: a sentence for the window to show ("" to clear it), and whether
    // it must be seen (a failure, or a setup read in part); dialogs: the
    // window the file dialogs belong to; separator: the one in force.
    TSetupFiles(QWidget* dialogs, std::function<TSetup()> current, std::function<void(const TSetup&)> apply,
                std::function<void(const QString&, bool)> said, std::function<char16_t()> separator);

    QAction* Save;
    QAction* Open;
    QAction* OpenLink;

    // What the actions do once the user has named the file or the link;
    // false where nothing was applied or written.
    bool SaveTo(const QString& path);
    bool OpenFrom(const QString& path);
    bool OpenLinkText(const QString& link);

private:
    TSetup Base() const;
    bool Apply(const TSetupRead& read);

    QWidget* Dialogs;
    std::function<TSetup()> Current;
    std::function<void(const TSetup&)> ApplySetup;
    std::function<void(const QString&, bool)> Said;
    std::function<char16_t()> Separator;
};
