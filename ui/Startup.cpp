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
    // Wine's Tahoma goes to fontconfig here, off the window's thread, where
    // the system has no Tahoma; Qt then finds it among the system's fonts.
    const QByteArray design = QFile::encodeName(DesignFontFile);
    Worker = std::thread([design] {
        FcInit();
        if (design.isEmpty())
            return;
        FcPattern* tahoma = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Tahoma", nullptr);
        FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* found = FcFontList(nullptr, tahoma, family);
        if (found && found->nfont == 0)
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(design.constData()));
        FcFontSetDestroy(found);
        FcObjectSetDestroy(family);
        FcPatternDestroy(tahoma);
    });
#endif
}

void TFontConfigWarmUp::Wait() {
    if (Worker.joinable())
        Worker.join();
}
