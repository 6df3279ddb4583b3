#include "ui/FormatSettings.h"

#include <QLocale>

TFormatSettings FormatSettings;

void GetFormatSettings() {
    // Qt 6 gives the separator as a string; every locale in use has one unit.
    const QString point = QLocale::system().decimalPoint();
    FormatSettings.DecimalSeparator = point.isEmpty() ? u'.' : point.front().unicode();
}
