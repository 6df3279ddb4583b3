// The program's start, as its main() does it: the font configuration read
// on a thread of its own while Qt starts, and the window built with the
// design font as the application's. Wait is told not to wait for the
// warm-up's thread, as on a machine too busy for it, so that it reads the
// configuration itself.
#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>

#include <chrono>
#include <cstdio>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
    failures += ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    {
        TFontConfigWarmUp fonts;
        // Long before the thread is done: Wait reads the configuration itself
        // (a Wait that hung would end in the test's time-out).
        fonts.Wait(std::chrono::milliseconds(0));
        QApplication app(argc, argv);
        // Before LoadDesignFont, Qt knows only what fontconfig lists.
        if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
            Check(QFontDatabase::families().contains(QStringLiteral("Tahoma")),
                  "fontconfig knows the design font when Wait read the configuration itself");

        const QFont desktop = QApplication::font();
        FormatSettings.DecimalSeparator = u',';
        TForm1 window;
        Check(QApplication::font() == desktop, "the application's font is the desktop's again once the window is built");
        Check(window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->font().family() == QStringLiteral("Tahoma") &&
                  window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->font().pixelSize() == 15,
              "the fields keep the design font");
    }  // the thread is joined here, whether or not it has finished reading
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
