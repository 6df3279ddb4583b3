/*
 * Exits with 0 when both the window and the calculation work from a separate program, 2 for a
 * missing field or font, and 1 for a wrong first line.
 */
#include "calc/recalculation.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TForm1 window;  // registers its design font itself
    const QLineEdit* field = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    if (!field || QFontInfo(field->font()).family() != QStringLiteral("Tahoma"))
        return 2;
    const TPassResult r = CalculateLines({u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"}, 0, u',');
    return r.Lines[0] == u"Итоговая (расчетная) индуктивность: 3,5 мГн" ? 0 : 1;
}
