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
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef DRAVOLIN_HAVE_QTDBUS
#include <QDBusConnection>
#include <QGuiApplication>
#endif

#include <chrono>

namespace {

QString DesignFontFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

#ifdef DRAVOLIN_HAVE_FONTCONFIG
// Adds the design font to fontconfig where the system has no Tahoma; Qt
// then finds it among the system's fonts.
void AddDesignFontToFontconfig(const QByteArray& file) {
    if (file.isEmpty())
        return;
    FcPattern* tahoma = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Tahoma", nullptr);
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(nullptr, tahoma, family);
    if (found && found->nfont == 0)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.constData()));
    FcFontSetDestroy(found);
    FcObjectSetDestroy(family);
    FcPatternDestroy(tahoma);
}
#endif

}  // namespace

void SetDesignFontFile(const QString& path) { DesignFontFile = path; }

void LoadDesignFont() {
    // Once for each application: its font database goes with it.
    static QPointer<QCoreApplication> loadedFor;
    if (loadedFor && loadedFor == QCoreApplication::instance())
        return;
    loadedFor = QCoreApplication::instance();
    // families() lists what is installed; hasFamily would first run the
    // name through fontconfig's substitution rules, which takes longer.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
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

TFontConfigWarmUp::TFontConfigWarmUp() : DesignFile(QFile::encodeName(DesignFontFile)) {
#ifdef DRAVOLIN_HAVE_FONTCONFIG
    Worker = std::thread([this] {
#ifdef __linux__
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);  // this thread only
#endif
        FcInit();
        {
            const std::lock_guard<std::mutex> hold(Lock);
            if (Claimed)
                return;  // Wait stopped waiting and does it itself
            Claimed = true;
        }
        AddDesignFontToFontconfig(DesignFile);
        {
            const std::lock_guard<std::mutex> hold(Lock);
            Finished = true;
        }
        Changed.notify_all();
    });
#endif
}

TFontConfigWarmUp::~TFontConfigWarmUp() {
    Wait();
    if (Worker.joinable())
        Worker.join();
}

void TFontConfigWarmUp::Wait([[maybe_unused]] std::chrono::milliseconds patience) {
#ifdef DRAVOLIN_HAVE_FONTCONFIG
    std::unique_lock<std::mutex> hold(Lock);
    // On a quiet machine the thread is done long before; on a busy one a
    // thread at the lowest priority may get next to no time.
    if (Changed.wait_for(hold, patience, [this] { return Finished; }))
        return;
    if (Claimed) {
        // The thread is past reading and adds the font: a moment's work.
        Changed.wait(hold, [this] { return Finished; });
        return;
    }
    Claimed = true;
    hold.unlock();
    // fontconfig lets two threads read the configuration at once and keeps
    // the first it gets.
    FcInit();
    AddDesignFontToFontconfig(DesignFile);
    hold.lock();
    Finished = true;
#endif
}

TSessionBusWarmUp::TSessionBusWarmUp() {
#ifdef DRAVOLIN_HAVE_QTDBUS
    // The platforms whose integration starts the bridge.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb" || platform.startsWith(u"wayland"))
        Worker = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

TSessionBusWarmUp::~TSessionBusWarmUp() {
    if (Worker.joinable())
        Worker.join();
}
