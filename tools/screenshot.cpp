// Renders the window after a few realistic entries to a PNG, and with a
// second file name the calculator and its connection comparison side by
// side, the chart read at 36 V:
//   QT_QPA_PLATFORM=offscreen dravolin_screenshot docs/screenshot.png docs/comparison.png
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [COMPARISON.png]\n", argv[0]);
        return 2;
    }
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    // A NEMA 23 motor, 8 leads in series, on a 48 V driver and a 10 mm screw.
    auto type = [&](const char* name, const QString& text) {
        auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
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
    comparison->resize(table->sizeHint().width() + 24, 600);  // the whole table
    if (!QTest::qWaitForWindowExposed(comparison))
        return 1;
    auto* chart = comparison->findChild<QWidget*>(QStringLiteral("SpeedChart"));
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);  // a reading at 48 V ...
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(chart, Qt::Key_Left);  // ... moved to 36 V
    const QImage compared = comparison->grab().toImage();

    const int gap = 16;
    QImage both(calculator.width() + gap + compared.width(), std::max(calculator.height(), compared.height()),
                QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(0, 0, calculator);
    painter.drawImage(calculator.width() + gap, 0, compared);
    painter.end();
    return save(both, argv[2]) ? 0 : 1;
}
