// For scale beside the start-up benchmark's floor: the same bare window with
// one caption in the desktop's font, the plain Qt way. Its start adds what
// any text costs at start (fontconfig, the font database, one font engine);
// run it in the program's place:
//   xvfb-run -a dbus-run-session -- ./build/bench/dravolin_startup_bench 15 ./build/bench/dravolin_caption_window
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Dravolin"));
    window.setFixedSize(526, 590);
    QLabel caption(QStringLiteral("1. Напряжение питания драйвера"), &window);
    caption.move(16, 32);
    window.show();
    return application.exec();
}
