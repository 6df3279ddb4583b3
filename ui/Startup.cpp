#include "ui/Startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

#ifdef DRAVOLIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {
QString DesignFontFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
}  // namespace

void SetDesignFontFile(const QString& path) { DesignFontFile = path; }

void LoadDesignFont() {
    // Once for each application: its font database goes with it.
    static QPointer<QCoreApplication> loadedFor;
    if (loadedFor && loadedFor == QCoreApplication::instance())
        return;
    loadedFor = QCoreApplication::instance();
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    // Only the regular face: Wine's bold one has regular-weight strokes,
    // and the bold Qt derives from the regular face reads as bold.
    if (!DesignFontFile.isEmpty() && QFile::exists(DesignFontFile))
        QFontDatabase::addApplicationFont(DesignFontFile);
}

void LoadQtRussianTexts() {
    // A translator of the application that exists now, deleted with it.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

TFontConfigWarmUp::TFontConfigWarmUp() {
#ifdef DRAVOLIN_HAVE_FONTCONFIG
    Worker = std::thread([] { FcInit(); });
#endif
}

void TFontConfigWarmUp::Wait() {
    if (Worker.joinable())
        Worker.join();
}
