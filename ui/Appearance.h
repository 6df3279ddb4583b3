#pragma once

#include <functional>
#include <initializer_list>
#include <thread>

class QIcon;
class QLabel;
class QLineEdit;
class QWidget;
class QString;

// Sets a label's caption and sizes the label to it. Where the system's
// font is wider than the design font (Tahoma missing), the label's font is
// made smaller until the caption ends before x = right (in the label's
// parent), so that it never runs into the field beside it or is cut off.
void SetCaption(QLabel* label, const QString& caption, int right);

// Makes the widget's font smaller, down to 8 pixels, while needed() (a
// width in the widget's current font) exceeds `available`. For captions
// that are not labels: group box titles and options.
void ShrinkFontToFit(QWidget* widget, int available, const std::function<int()>& needed);

// The label's text can be selected with the mouse and copied, without the
// label becoming a tab stop.
void MakeSelectableOnHover(QLabel* label);

// Draws the given group boxes as the design has them: an etched frame with
// the caption on its top line. (The default style paints its frames from an
// image, whose loading alone costs the first paint an image-plugin scan.)
void UseEtchedFrames(std::initializer_list<QWidget*> groupBoxes);

// The program's icon, 128 x 128 in 32-bit colour. Kept as raw pixels so
// that showing the window needs no image decoder.
QIcon ProgramIcon();

// Registers a metric-compatible Tahoma (Wine's, from Debian's fonts-wine)
// when the system has no Tahoma of its own. The window calls it before it
// builds itself; the first call decides, later ones do nothing.
void LoadDesignFont();

// Where LoadDesignFont looks for Wine's Tahoma; an empty path loads none.
// For tests that look at the window in the system's fallback font.
void SetDesignFontFile(const QString& path);

// Installs Qt's own Russian texts (the fields' context menus and the like)
// whatever the user's locale, since the whole window is Russian. Needs
// Debian's qt6-translations-l10n; without it Qt's English texts stay.
// Once, after the QApplication exists; later calls do nothing.
void LoadQtRussianTexts();

// Puts a field's text on the baseline of the caption beside it, without
// moving the field: its text goes to the top, as in the design, with the
// top text margin that lines the two up (Qt centres it by default).
void AlignTextWithCaption(QLineEdit* field, const QLabel* caption);

// Reads the system's font configuration on a second thread while the
// toolkit starts: on Linux it is the largest part of showing any text.
// Make one before the QApplication and call Wait before building windows.
// Does nothing where the system has no fontconfig.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp() { Wait(); }
    void Wait();

private:
    std::thread Worker;
};
