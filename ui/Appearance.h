#pragma once

#include <functional>
#include <initializer_list>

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

// A tooltip's text that wraps at Qt's width for rich text instead of
// running off the screen's edge on one line: the plain text escaped.
//   "a < b" -> "<qt>a &lt; b</qt>"
QString WrappedTip(const QString& text);

// Puts a field's text on the baseline of the caption beside it, without
// moving the field: its text goes to the top, as in the design, with the
// top text margin that lines the two up (Qt centres it by default).
void AlignTextWithCaption(QLineEdit* field, const QLabel* caption);
