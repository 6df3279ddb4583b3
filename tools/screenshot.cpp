// Renders the window after a few realistic entries to a PNG:
//   QT_QPA_PLATFORM=offscreen dravolin_screenshot docs/screenshot.png
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.show();
    QTest::qWaitForWindowExposed(&form);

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

    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
