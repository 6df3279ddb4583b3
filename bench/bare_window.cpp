// The floor of the start-up benchmark: a QApplication showing an empty
// window of the calculator's size, and nothing else linked.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Dravolin"));
    window.setFixedSize(526, 590);
    window.show();
    return application.exec();
}
