// Renders the window after a few realistic entries to a PNG, and with a
// second file name the calculator and its connection comparison where they
// stand on the screen, with a drive plan and the chart read at 36 V; with a
// third, the comparison of the torque model's worked example (parallel,
// 1,89 Н·м, 600 об/мин wanted with 300 Н) in its torque view:
//   QT_QPA_PLATFORM=offscreen:configfile=tools/laptop-screen.json
//       dravolin_screenshot docs/screenshot.png docs/comparison.png docs/torque.png
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <cstdio>
#include <utility>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [COMPARISON.png [TORQUE.png]]\n", argv[0]);
        return 2;
    }
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.move(form.screen()->availableGeometry().topLeft() + QPoint(8, 8));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) ||
        !QTest::qWaitFor([&form] { return form.findChild<QWidget*>(QStringLiteral("ComparisonLink")); }))
        return 1;

    // Types into a line edit of `window`.
    auto typeIn = [](QWidget* window, const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    };
    // A NEMA 23 motor, 8 leads in series, on a 48 V driver and a 10 mm screw.
    auto type = [&](const char* name, const QString& text) { typeIn(&form, name, text); };
    type("Edit1", QStringLiteral("48"));
    type("Edit2", QStringLiteral("2,6"));
    type("Edit3", QStringLiteral("0,9"));
    type("Edit5", QStringLiteral("2,8"));
    type("Edit6", QStringLiteral("10"));
    QTest::mouseClick(form.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_4")), Qt::LeftButton);

    auto save = [](const QImage& image, const char* file) {
        if (image.save(QString::fromLocal8Bit(file)))
            return true;
        std::fprintf(stderr, "cannot write %s\n", file);
        return false;
    };
    const QImage calculator = form.grab().toImage();
    if (!save(calculator, argv[1]))
        return 1;
    if (argc == 2)
        return 0;

    QTest::keyClick(&form, Qt::Key_F2);
    auto* comparison = form.findChild<QWidget*>(QStringLiteral("ConnectionComparison"));
    auto* table = comparison->findChild<QAbstractItemView*>(QStringLiteral("ComparisonTable"));
    (void)table;
    if (!QTest::qWaitForWindowExposed(comparison))
        return 1;
    // The drive plan of a builder: 10 000 mm/min wanted, a 50 V / 4,2 A
    // driver, 1/16 at 100 kHz.
    auto plan = [&](const char* name, const QString& text) { typeIn(comparison, name, text); };
    plan("TargetSpeed", QStringLiteral("10000"));
    plan("DriverVoltage", QStringLiteral("50"));
    plan("DriverCurrent", QStringLiteral("4,2"));
    plan("PulseRate", QStringLiteral("100"));
    auto* microsteps = comparison->findChild<QComboBox*>(QStringLiteral("Microsteps"));
    microsteps->setCurrentIndex(microsteps->findData(16));
    auto* chart = comparison->findChild<QWidget*>(QStringLiteral("SpeedChart"));
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);  // a reading at 48 V ...
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(chart, Qt::Key_Left);  // ... moved to 36 V
    QTest::qWait(100);  // the layout that the typing asked for
    const QImage compared = comparison->grab().toImage();

    // Both windows where they stand on the screen, a laptop's with the
    // offscreen configuration of tools/laptop-screen.json.
    const QRect screen = form.screen()->geometry();
    QImage desktop(screen.size(), QImage::Format_ARGB32_Premultiplied);
    desktop.fill(QColor(58, 110, 165));
    QPainter painter(&desktop);
    for (const auto& [image, at] : {std::pair{calculator, form.pos()}, std::pair{compared, comparison->pos()}}) {
        painter.fillRect(QRect(at - screen.topLeft(), image.size()).adjusted(-1, -1, 1, 1), Qt::black);
        painter.drawImage(at - screen.topLeft(), image);
    }
    painter.end();
    if (!save(desktop, argv[2]))
        return 1;
    if (argc == 3)
        return 0;

    // The worked example: parallel, a 5 mm ball screw, the load, and the
    // torque view read at the target.
    QTest::mouseClick(form.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_5")), Qt::LeftButton);
    type("Edit6", QStringLiteral("5"));
    plan("DriverCurrent", QString());
    plan("PulseRate", QString());
    microsteps->setCurrentIndex(microsteps->findData(16));
    comparison->findChild<QComboBox*>(QStringLiteral("TargetUnit"))->setCurrentIndex(1);
    plan("TargetSpeed", QStringLiteral("600"));
    plan("HoldingTorque", QStringLiteral("1,89"));
    plan("Thrust", QStringLiteral("300"));
    plan("RotorInertia", QStringLiteral("480"));
    plan("MovingMass", QStringLiteral("5"));
    comparison->findChild<QComboBox*>(QStringLiteral("ChartView"))->setCurrentIndex(1);
    auto* torque = comparison->findChild<QWidget*>(QStringLiteral("TorqueChart"));
    torque->setFocus();
    QTest::keyClick(torque, Qt::Key_Right);  // a reading at the target
    QTest::qWait(100);
    // The whole content, as if the window were tall enough for it.
    QWidget* content = comparison->findChild<QScrollArea*>()->widget();
    content->resize(content->width(), content->sizeHint().height());
    return save(content->grab().toImage(), argv[3]) ? 0 : 1;
}
