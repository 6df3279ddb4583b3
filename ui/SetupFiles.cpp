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
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Said(QStringLiteral("Файл «%1» не открывается: %2.").arg(name, file.errorString()), true);
        return false;
    }
    const QByteArray bytes = file.read(MostBytes + 1);
    if (bytes.size() > MostBytes) {
        Said(QStringLiteral("Файл «%1» больше 64 КиБ: это не расчёт Dravolin.").arg(name), true);
        return false;
    }
    std::u16string text;
    if (!SetupFileText(std::string_view(bytes.constData(), std::size_t(bytes.size())), text)) {
        Said(QStringLiteral("Файл «%1» не читается: это не текст в UTF-8.").arg(name), true);
        return false;
    }
    return Apply(text, QStringLiteral("файл «%1»").arg(name));
}

bool TSetupFiles::OpenLinkText(const QString& link) {
    if (link.size() > MostBytes) {
        Said(QStringLiteral("Ссылка длиннее 64 КиБ: это не расчёт Dravolin."), true);
        return false;
    }
    return Apply(link.toStdU16String(), QStringLiteral("ссылка"));
}

bool TSetupFiles::Apply(const std::u16string& text, const QString& what) {
    // What the setup does not name stays as a fresh window has it: the
    // fields as they are, the plan empty, the first controller.
    TSetup base;
    base.Fields = Current().Fields;
    const TSetupRead read = ReadSetupLink(text, Separator(), base);
    const QString note = QString::fromStdU16String(read.Note);
    if (!read.Any) {
        Said(QStringLiteral("Расчёт не открыт (%1). %2").arg(what, note), true);
        return false;
    }
    ApplySetup(read.Setup);
    Said(note.isEmpty() ? QString() : QStringLiteral("Расчёт открыт (%1). %2").arg(what, note), !note.isEmpty());
    return true;
}
