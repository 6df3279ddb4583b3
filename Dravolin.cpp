#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    TFontConfigWarmUp fonts;  // overlaps the toolkit's start
    QApplication Application(argc, argv);
#ifdef DRAVOLIN_APP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(DRAVOLIN_APP_ID));
#endif
    TSessionBusWarmUp bus;  // ready for the accessibility bridge
    GetFormatSettings();
    fonts.Wait();
    TForm1 window;
    Form1 = &window;
    window.show();
    return Application.exec();
}
