/*
 * Fits a label's font size to its caption, and registers a Tahoma file where the system lacks that
 * font. The label carries its first pixel size as a property, so each new caption starts from that
 * size and not from an already reduced one.
 */
#include "ui/Captions.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QString>

namespace {

const char* const DesignPixelSize = "designPixelSize";
constexpr int SmallestPixelSize = 8;

}  // namespace

void SetCaption(QLabel* label, const QString& caption, int right) {
    if (label->text() != caption)
        label->setText(caption);

    QVariant design = label->property(DesignPixelSize);
    if (!design.isValid()) {
        design = label->font().pixelSize();
        label->setProperty(DesignPixelSize, design);
    }
    QFont font = label->font();
    int size = design.toInt();
    if (font.pixelSize() != size) {
        font.setPixelSize(size);
        label->setFont(font);
    }
    label->adjustSize();
    // With x = 20 and right = 100 the caption has 80 pixels; at size 8 the loop ends even if it
    // needs more.
    while (label->x() + label->width() > right && size > SmallestPixelSize) {
        font.setPixelSize(--size);
        label->setFont(font);
        label->adjustSize();
    }
}

void LoadDesignFont() {
    static const bool loaded = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            return true;
        // Only the regular face: Wine's bold one has regular-weight strokes,
        // and the bold Qt derives from the regular face reads as bold.
        const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        return QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0;
    }();
    (void)loaded;
}
