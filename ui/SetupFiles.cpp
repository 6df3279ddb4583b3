#include "ui/SetupFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QSaveFile>
#include <QWidget>

namespace {

const QString Filter = QStringLiteral("Расчёт Dravolin (*.dravolin)");

}  // namespace

TSetupFiles::TSetupFiles(QWidget* owner, std::function<TSetup()> current, std::function<void(const TSetup&)> apply,
                         TSaid said, std::function<char16_t()> separator)
    : QObject(owner), Owner(owner), Current(std::move(current)), ApplySetup(std::move(apply)),
      Said(std::move(said)), Separator(std::move(separator)) {
}

QList<QAction*> TSetupFiles::ActionsFor(QWidget* window) {
    auto* save = new QAction(QStringLiteral("Сохранить расчёт…"), window);
    save->setShortcut(QKeySequence::Save);
    save->setShortcutVisibleInContextMenu(true);
    auto* open = new QAction(QStringLiteral("Открыть расчёт…"), window);
    open->setShortcut(QKeySequence::Open);
    open->setShortcutVisibleInContextMenu(true);
    auto* openLink = new QAction(QStringLiteral("Открыть ссылку…"), window);
    auto* copyLink = new QAction(QStringLiteral("Копировать ссылку"), window);
    // Dialogs of Qt's own, the same on every desktop, which tests can drive.
    connect(save, &QAction::triggered, this, [this, window] {
        QFileDialog dialog(window, QStringLiteral("Сохранить расчёт"), QString(), Filter);
        dialog.setObjectName(QStringLiteral("SaveSetupDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(Extension));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveTo(dialog.selectedFiles().front(), window);
    });
    connect(open, &QAction::triggered, this, [this, window] {
        QFileDialog dialog(window, QStringLiteral("Открыть расчёт"), QString(), Filter);
        dialog.setObjectName(QStringLiteral("OpenSetupDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            OpenFrom(dialog.selectedFiles().front(), window);
    });
    connect(openLink, &QAction::triggered, this, [this, window] {
        QInputDialog dialog(window);
        dialog.setObjectName(QStringLiteral("OpenLinkDialog"));
        dialog.setWindowTitle(QStringLiteral("Открыть ссылку"));
        dialog.setLabelText(QStringLiteral("Ссылка на расчёт из веб-версии:"));
        dialog.setInputMode(QInputDialog::TextInput);
        // A link runs to some 200 characters: the field shows 80 of them.
        if (auto* line = dialog.findChild<QLineEdit*>())
            line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 80);
        if (dialog.exec() == QDialog::Accepted)
            OpenLinkText(dialog.textValue(), window);
    });
    connect(copyLink, &QAction::triggered, this, [this, window] {
        QApplication::clipboard()->setText(u'#' + QString::fromStdU16String(SetupLink(Current(), Separator())));
        Said(QStringLiteral("Ссылка на расчёт скопирована. Допишите её к адресу веб-версии Dravolin; "
                            "здесь её открывает «Открыть ссылку…»."),
             window);
    });
    return {save, open, openLink, copyLink};
}

QWidget* TSetupFiles::Where(QWidget* from) const { return from ? from : Owner; }

bool TSetupFiles::SaveTo(const QString& path, QWidget* from) {
    from = Where(from);
    const QByteArray text = QString::fromStdU16String(SetupLink(Current(), Separator())).toUtf8() + '\n';
    QSaveFile file(path);  // a temporary file beside it, renamed over it on commit
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        Said(QStringLiteral("Расчёт не сохранён в «%1»: %2.").arg(QFileInfo(path).fileName(), file.errorString()), from);
        return false;
    }
    Said(QStringLiteral("Расчёт сохранён в «%1».").arg(QFileInfo(path).fileName()), from);
    return true;
}

bool TSetupFiles::OpenFrom(const QString& path, QWidget* from) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Said(QStringLiteral("Файл «%1» не открывается: %2.").arg(QFileInfo(path).fileName(), file.errorString()),
             Where(from));
        return false;
    }
    const QByteArray bytes = file.read(qint64(SetupFileMostBytes) + 1);
    return Apply(OpenSetupFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                               QFileInfo(path).fileName().toStdU16String(), Separator(), Base()),
                 from);
}

bool TSetupFiles::OpenLinkText(const QString& link, QWidget* from) {
    return Apply(OpenSetupLink(link.toStdU16String(), Separator(), Base()), from);
}

TSetup TSetupFiles::Base() const { return SetupBase(Current()); }

bool TSetupFiles::Apply(const TSetupRead& read, QWidget* from) {
    const QString note = QString::fromStdU16String(read.Note);
    if (read.Any)
        ApplySetup(read.Setup);
    Said(note, Where(from));
    return read.Any;
}
