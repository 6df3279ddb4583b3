#include "ui/SetupFiles.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QSaveFile>
#include <QWidget>

namespace {

const QString Filter = QStringLiteral("Расчёт Dravolin (*.dravolin)");

}  // namespace

TSetupFiles::TSetupFiles(QWidget* dialogs, std::function<TSetup()> current, std::function<void(const TSetup&)> apply,
                         std::function<void(const QString&, bool)> said, std::function<char16_t()> separator)
    : QObject(dialogs), Dialogs(dialogs), Current(std::move(current)), ApplySetup(std::move(apply)),
      Said(std::move(said)), Separator(std::move(separator)) {
    Save = new QAction(QStringLiteral("Сохранить расчёт…"), this);
    Save->setShortcut(QKeySequence::Save);
    Save->setShortcutVisibleInContextMenu(true);
    Open = new QAction(QStringLiteral("Открыть расчёт…"), this);
    Open->setShortcut(QKeySequence::Open);
    Open->setShortcutVisibleInContextMenu(true);
    OpenLink = new QAction(QStringLiteral("Открыть ссылку…"), this);
    // Dialogs of Qt's own, the same on every desktop, which tests can drive.
    connect(Save, &QAction::triggered, this, [this] {
        QFileDialog dialog(Dialogs->window(), QStringLiteral("Сохранить расчёт"), QString(), Filter);
        dialog.setObjectName(QStringLiteral("SaveSetupDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(Extension));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveTo(dialog.selectedFiles().front());
    });
    connect(Open, &QAction::triggered, this, [this] {
        QFileDialog dialog(Dialogs->window(), QStringLiteral("Открыть расчёт"), QString(), Filter);
        dialog.setObjectName(QStringLiteral("OpenSetupDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            OpenFrom(dialog.selectedFiles().front());
    });
    connect(OpenLink, &QAction::triggered, this, [this] {
        QInputDialog dialog(Dialogs->window());
        dialog.setObjectName(QStringLiteral("OpenLinkDialog"));
        dialog.setWindowTitle(QStringLiteral("Открыть ссылку"));
        dialog.setLabelText(QStringLiteral("Ссылка на расчёт из веб-версии:"));
        if (dialog.exec() == QDialog::Accepted)
            OpenLinkText(dialog.textValue());
    });
}

bool TSetupFiles::SaveTo(const QString& path) {
    const QByteArray text = QString::fromStdU16String(SetupLink(Current(), Separator())).toUtf8() + '\n';
    QSaveFile file(path);  // a temporary file beside it, renamed over it on commit
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        Said(QStringLiteral("Расчёт не сохранён в «%1»: %2.").arg(QFileInfo(path).fileName(), file.errorString()), true);
        return false;
    }
    Said(QStringLiteral("Расчёт сохранён в «%1».").arg(QFileInfo(path).fileName()), false);
    return true;
}

bool TSetupFiles::OpenFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Said(QStringLiteral("Файл «%1» не открывается: %2.").arg(QFileInfo(path).fileName(), file.errorString()), true);
        return false;
    }
    const QByteArray bytes = file.read(qint64(SetupFileMostBytes) + 1);
    return Apply(OpenSetupFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                               QFileInfo(path).fileName().toStdU16String(), Separator(), Base()));
}

bool TSetupFiles::OpenLinkText(const QString& link) {
    return Apply(OpenSetupLink(link.toStdU16String(), Separator(), Base()));
}

TSetup TSetupFiles::Base() const { return SetupBase(Current()); }

bool TSetupFiles::Apply(const TSetupRead& read) {
    const QString note = QString::fromStdU16String(read.Note);
    if (read.Any)
        ApplySetup(read.Setup);
    Said(note, !note.isEmpty());
    return read.Any;
}
