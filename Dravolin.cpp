#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    GetFormatSettings();
    TForm1 window;
    Form1 = &window;
    window.show();
    return Application.exec();
}
