/*
 * Drives the real calculator window with synthetic keys, clicks and events, then compares what it
 * shows: captions, palette colours, accessible texts, tooltips, the clipboard and grabbed pixels.
 * QtTest calls init before each test, which builds and shows a new window through TWindowDriver,
 * and cleanup after it, which destroys the window, so entries and options never carry over. The
 * decimal separator is global, but showForm sets it back to the comma, so a test may change it
 * freely. Expected speeds are literal numbers that follow from the default entries and the one or
 * two values a test changes.
 */
#include "ui/Appearance.h"
#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"
#include "window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>
#include <QtMath>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <clocale>
#include <memory>

namespace {

// Ends with a space, because the number follows directly. Until the first calculation the caption
// is this prefix alone, which tests use to see that nothing has been calculated.
const QString SpeedPrefix = QStringLiteral("Максимальная рабочая скорость: ");
const QString LinearPrefix = QStringLiteral("Скорость линейного перемещения: ");

// Pixels a person sees as red text: pure red, or red blended into white.
int RedPixels(QWidget* widget) {
    // grab() paints the widget with its children, so a count on the radio group includes its
    // options.
    const QImage image = widget->grab().toImage();
    // Pure red (255, 0, 0) counts, and so does an edge pixel like (255, 76, 76), but an even blend
    // with white, (255, 128, 128), does not.
    return CountPixels(image, image.rect(),
                       [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; });
}

// Pixels of a light red tint, which would lower the red text's contrast.
int TintedPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    // A pixel like (255, 230, 230) counts. White fails the upper limit on green, and near-equal
    // green and blue keep yellowish or bluish tints out.
    return CountPixels(image, image.rect(), [](QColor c) {
        return c.red() > 245 && c.green() > 200 && c.green() < 240 && qAbs(c.green() - c.blue()) < 8;
    });
}

// Pure red has a grey value of 87, so marked text counts as ink as well as black text. The caller
// must keep x and y inside the image.
bool IsInk(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 110; }

// The bounding box of the dark pixels in a part of an image.
QRect Ink(const QImage& image, const QRect& area) {
    // Uniting a null rectangle with a pixel gives that pixel, so the box needs no first-hit case
    // and stays null when there is no ink.
    QRect box;
    // Clipping keeps the pixel reads below inside the image when a control reaches past its edge.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsInk(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ink of the leftmost glyph: the first run of columns with ink.
QRect FirstGlyph(const QImage& image, const QRect& area) {
    const QRect r = area.intersected(image.rect());
    // One dark pixel anywhere in the column's height is enough. Glyphs with no clear column
    // between them therefore count as one.
    auto columnHasInk = [&](int x) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (IsInk(image, x, y))
                return true;
        return false;
    };
    // Skips the clear columns, then walks to the end of the inked ones. With an area over columns
    // 10 to 30 and ink in 12 to 15, start is 12, x stops at 16 and the width is 4.
    int x = r.left();
    while (x <= r.right() && !columnHasInk(x))
        ++x;
    const int start = x;
    while (x <= r.right() && columnHasInk(x))
        ++x;
    // Without ink the first loop runs past the right edge, and the null result lets callers tell a
    // blank area from a glyph.
    return start > r.right() ? QRect() : Ink(image, QRect(start, r.top(), x - start, r.height()));
}

}  // namespace

// QtTest runs the private slots as tests; helpers stand above that section so that they are not
// run. A slot whose name ends in _data supplies the rows for the slot of the same name. QObject
// has to stay the first base class for moc.
class WindowTest : public QObject, TWindowDriver {
    Q_OBJECT

    bool isRed(const char* name) {
        QWidget* w = control(name);
        // Reads the palette and not the pixels, so it works for an empty field too. Tests that
        // care about what is painted count red pixels besides.
        return w->palette().color(w->foregroundRole()) == QColor(Qt::red);
    }
    QString Accessible(const char* name, QAccessible::Text text) {
        // Goes through the accessible interface, as a screen reader does, so it tests the text
        // that is handed out and not just a widget property.
        return QAccessible::queryAccessibleInterface(control(name))->text(text);
    }
    // The tooltip a person gets by resting the mouse on the control.
    QString ToolTip(const char* name) {
        QWidget* w = control(name);
        const QPoint at = w->rect().center();
        // Sending the help event directly avoids waiting for the hover delay, and the tip's text
        // can be read as soon as sendEvent returns.
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
        const QString text = QToolTip::text();
        // Puts the tip away so that it does not stay up over the window during the steps that
        // follow.
        QToolTip::hideText();
        return text;
    }
    // A control's rectangle in the form's grabbed image.
    QRect InForm(QWidget* w, qreal ratio) {
        // mapTo gives logical coordinates whatever the control's parent is, but a grabbed image is
        // in device pixels. At a ratio of 2 a field of 67 by 26 becomes 134 by 52.
        const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        return {qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio), qRound(r.height() * ratio)};
    }

private slots:
    // QtTest calls this once, before the first init, so the font choice and the translations are
    // in place before any window is built.
    void initTestCase() {
        // This run may check the look with whatever wider font the system
        // has instead of Tahoma.
        if (qEnvironmentVariableIsSet("DRAVOLIN_TEST_WITHOUT_DESIGN_FONT"))
            SetDesignFontFile(QString());
        LoadQtRussianTexts();  // as the program does at start
    }

    // A window that is never exposed fails here, and QtTest then leaves out the test body instead
    // of running it against an unusable form.
    void init() { QVERIFY(showForm()); }
    // Also runs after a failed test, so the next one still starts without an old window.
    void cleanup() { form.reset(); }

    // Nothing is typed or clicked here, so these are the texts before any calculation: the speed
    // lines end after their prefix, while the other results already have numbers. The peak current
    // is the RMS value times the square root of 2: 3 gives 4,24.
    void startsWithTheDesignCaptions() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Dravolin"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 3,5 мГн"));
        QCOMPARE(caption("Label11"), QStringLiteral("Итоговое (расчетное) сопротивление: 0,5 Ом"));
        QCOMPARE(caption("Label16"),
                 QStringLiteral("Ток, задаваемый на драйвере (расчетный): RMS 3,00 A / Peak 4,24 A"));
        QCOMPARE(caption("Label9"), SpeedPrefix);
        QCOMPARE(caption("Label18"), LinearPrefix);
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки"));
        // The comparison is exact, including the two spaces before «рабочей».
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(),
                 QStringLiteral("Расчет максимальной  рабочей скорости шагового мотора"));
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 0);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
        const char* texts[] = {"24", "3,5", "0,5", "1,8", "3", "5"};
        // The arrays go by object name and not by row on screen: Edit4 is the step angle and Edit5
        // the current.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(control<QLineEdit>(fields[i])->text(), QString::fromUtf8(texts[i]));
            QVERIFY(!isRed(fields[i]));
            QVERIFY(control<QLineEdit>(fields[i])->alignment() & Qt::AlignRight);
            QCOMPARE(RedPixels(control(fields[i])), 0);
        }
        QVERIFY(!isRed("RadioGroup1"));
    }

    void windowIsFixedWithoutMaximize() {
        QCOMPARE(form->size(), QSize(526, 590));
        // Equal limits are what stop the user from resizing the window; the size check alone would
        // not show that.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(128, 128)));
    }

    void designPositionsAndFonts() {
        // Positions are relative to each control's own parent, so values of controls with
        // different parents cannot be compared directly.
        QCOMPARE(control("GroupBox1")->geometry(), QRect(8, 12, 510, 549));
        QCOMPARE(control("Edit5")->geometry(), QRect(362, 138, 67, 26));
        QCOMPARE(control("Edit6")->geometry(), QRect(362, 500, 67, 26));
        QCOMPARE(control("RadioGroup1")->geometry(), QRect(0, 190, 510, 155));
        QCOMPARE(control("Label8")->pos(), QPoint(8, 161));
        QCOMPARE(control("Label18")->pos(), QPoint(8, 515));
        // Sizes are set in pixels and not points, which keeps the text in step with the fixed
        // pixel layout at any font resolution.
        QCOMPARE(control("Edit1")->font().pixelSize(), 15);
        QCOMPARE(control("Label12")->font().pixelSize(), 11);
        QVERIFY(control("Label9")->font().bold());
        QVERIFY(control("GroupBox1")->font().bold());
        QVERIFY(!control("Label10")->font().bold());
        QCOMPARE(form->font().pixelSize(), 11);
    }

    // Each row changes one field in a new window and leaves the others at their defaults, so a
    // line shows the effect of that field alone.
    void typingRecalculates_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::newRow("defaults retyped") << "Edit1" << "24" << "Label9" << SpeedPrefix + "436,54 об/мин.";
        // The linear speed is the rotation speed times the travel per turn: 436,54 × 5 = 2182,70.
        QTest::newRow("linear speed") << "Edit6" << "5" << "Label18" << LinearPrefix + "2182,70 мм/мин.";
        // Exponent form is accepted on input, but the result is written out as a plain number.
        QTest::newRow("inductance in exponent form") << "Edit2" << "1e3" << "Label10"
                                                     << "Итоговая (расчетная) индуктивность: 1000 мГн";
        // The winding drops 3 A × 0,5 Ω = 1,5 V, so 1 V falls short by half a volt. The negative
        // speed is shown as it is and not cut to zero.
        QTest::newRow("supply below the resistive drop") << "Edit1" << "1" << "Label9"
                                                         << SpeedPrefix + "-14,29 об/мин.";
        // An empty field counts as zero and the line is still written in full, with both currents
        // at 0,00.
        QTest::newRow("empty current") << "Edit5" << "" << "Label16"
                                       << "Ток, задаваемый на драйвере (расчетный): RMS 0,00 A / Peak 0,00 A";
        // Unlike an empty current, an unreadable step angle does not count as zero: the speed is
        // the one that the default 1,8 gives.
        QTest::newRow("unreadable step angle falls back") << "Edit4" << "abc" << "Label9"
                                                          << SpeedPrefix + "436,54 об/мин.";
        QTest::newRow("resistance") << "Edit3" << "2" << "Label11"
                                    << "Итоговое (расчетное) сопротивление: 2 Ом";
    }
    void typingRecalculates() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, line);
        // The temporary byte array lives until the end of the statement, so the pointer stays
        // valid for the whole call.
        retype(field.toLatin1().constData(), text);
        QCOMPARE(caption(label.toLatin1().constData()), line);
    }

    void everyKeystrokeIsOnePass() {
        // Selecting the text changes nothing, and the first key replaces the selection in one
        // step. A separate signal for the emptied field would make the count three.
        QSignalSpy changes(control<QLineEdit>("Edit1"), &QLineEdit::textChanged);
        retype("Edit1", "25");
        QCOMPARE(changes.count(), 2);  // "2", then "25"
        // Here the speed is proportional to the supply: 436,54 × 25 / 24 = 454,73.
        QCOMPARE(caption("Label9"), SpeedPrefix + "454,73 об/мин.");
        // In proportion 2 V would give 36,38, but the 1,5 V resistive drop leaves only half a
        // volt. The result is the mirror image of the -14,29 that 1 V gives.
        QTest::keyClick(control("Edit1"), Qt::Key_Backspace);  // "2": the resistive limit
        QCOMPARE(caption("Label9"), SpeedPrefix + "14,29 об/мин.");
    }

    void fieldTurnsRedAndBack() {
        // The point is not the separator in force, so the text does not read as a number although
        // it looks like one.
        retype("Edit4", "1.8");
        QVERIFY(isRed("Edit4"));
        QVERIFY(RedPixels(control("Edit4")) > 0);
        QVERIFY(!isRed("Edit2"));

        retype("Edit5", "");
        QVERIFY(isRed("Edit5"));
        // A zero current gives a speed of zero, not an infinity or an error text.
        QCOMPARE(caption("Label9"), SpeedPrefix + "0,00 об/мин.");
        // The field is empty here, so the key needs no selection to replace, and one character is
        // enough to clear the mark.
        QTest::keyClicks(control("Edit5"), "3");
        QVERIFY(!isRed("Edit5"));

        retype("Edit4", "1,8");
        QVERIFY(!isRed("Edit4"));
        QCOMPARE(RedPixels(control("Edit4")), 0);
        // All entries hold their defaults again, so the default speed shows that neither marked
        // text left anything behind.
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");
    }

    void cutPasteAndUndoRecalculate() {
        QLineEdit* edit = control<QLineEdit>("Edit2");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Cutting fills the clipboard for the paste below, and it changes the text without a typed
        // character, which must still recalculate.
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(isRed("Edit2"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 0 мГн"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("3,5"));
        QVERIFY(!isRed("Edit2"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 3,5 мГн"));
        // One undo takes back the paste and not the cut before it, so the field is empty and
        // marked again.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(isRed("Edit2"));
    }

    void optionClickRecalculatesAndRewords() {
        clickOption(2);
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 2);
        // This connection multiplies the inductance by four, 3,5 to 14, and the speed falls to a
        // quarter: 436,54 / 4 = 109,13.
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 14 мГн"));
        QCOMPARE(caption("Label9"), SpeedPrefix + "109,13 об/мин.");
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
        QCOMPARE(caption("Label3"), QStringLiteral("3. Сопротивление одного плеча обмотки"));
        QCOMPARE(caption("Label13"), QStringLiteral("4. Рабочий ток для униполярного включения RMS"));

        clickOption(0);
        // The captions set by a click end with a space that the design captions lack, so coming
        // back to the first option does not restore the starting text exactly.
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки "));
        QCOMPARE(caption("Label3"), QStringLiteral("3. Сопротивление обмотки "));
        QCOMPARE(caption("Label13"), QStringLiteral("4. Рабочий ток обмотки RMS "));
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");
    }

    void clickingTheSelectedOptionRunsNothing() {
        // Counts the group's own signal, so a handler that ran without changing any text would be
        // noticed too.
        QSignalSpy clicks(control<TRadioGroup>("RadioGroup1"), &TRadioGroup::Click);
        clickOption(0);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(caption("Label9"), SpeedPrefix);  // still the design caption
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки"));
    }

    void arrowKeysChangeTheOption() {
        option(0)->setFocus();
        // Down moves both the focus and the selection, and the group must handle it like a click:
        // recalculate and reword.
        QTest::keyClick(option(0), Qt::Key_Down);
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 1);
        QVERIFY(option(1)->hasFocus());
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");  // same factors
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
        QTest::keyClick(option(1), Qt::Key_Down);
        QCOMPARE(caption("Label9"), SpeedPrefix + "109,13 об/мин.");
    }

    void editingNeverRewords() {
        // A click on this option sets the wording for one half of a winding. The edit after it
        // recalculates and must leave that wording alone.
        clickOption(4);
        retype("Edit1", "36");
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
    }

    void noSelectionMarksTheGroupRed() {
        auto* group = control<TRadioGroup>("RadioGroup1");
        // With no red at the start, the red found below can come only from the mark.
        QCOMPARE(RedPixels(group), 0);
        // An index of -1 leaves no option selected. The mark has to reach the text of the options,
        // and selecting one must remove it again.
        group->setItemIndex(-1);
        QVERIFY(isRed("RadioGroup1"));
        QVERIFY(RedPixels(option(3)) > 0);
        group->setItemIndex(3);
        QVERIFY(!isRed("RadioGroup1"));
        QCOMPARE(RedPixels(group), 0);
    }

    void tabFollowsTheRows() {
        control("Edit1")->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        // Seven steps visit the other six stops and come back to the start, so a missing or extra
        // stop shifts the list.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // Edit5 comes before Edit4 because the order follows the rows on screen and not the names.
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "Edit5", "Edit4", "RadioGroup1_0",
                                     "Edit6", "Edit1"}));

        // The group is one stop, at whichever option is selected.
        clickOption(3);
        // The click has moved the focus into the group, so it is put back in front of it before
        // Tab is tried.
        control("Edit4")->setFocus();
        QTest::keyClick(control("Edit4"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit6"));
        // Going backwards must also enter the group at the selected option, not at its last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_3"));
    }

    void tabGoesToAnOptionSelectedFromOutside() {
        control("Edit4")->setFocus();
        control<TRadioGroup>("RadioGroup1")->setItemIndex(3);
        // Selecting from code must not pull the focus away from the field being edited; it only
        // moves the group's tab stop.
        QVERIFY(control("Edit4")->hasFocus());
        QTest::keyClick(control("Edit4"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_3"));
        // The old option has to give up its tab stop, or the group would have two.
        QVERIFY(!(option(0)->focusPolicy() & Qt::TabFocus));
    }

    void separatorChangeMarksTheDefaults() {
        FormatSettings.DecimalSeparator = u'.';
        // Setting the separator alone tells the window nothing; retyping a field starts the pass
        // that reads all entries again. 24 has no separator and still reads, while 3,5 and 0,5 and
        // 1,8 no longer do.
        retype("Edit1", "24");
        QVERIFY(isRed("Edit2"));
        QVERIFY(isRed("Edit3"));
        QVERIFY(isRed("Edit4"));
        QVERIFY(!isRed("Edit1"));
        // The result is written with the new separator as well.
        QCOMPARE(caption("Label9"), SpeedPrefix + "0.00 об/мин.");
    }

    void localeChangeRereadsTheSeparator() {
        // A character that no usual locale has for a separator, so finding the system's one
        // afterwards proves that it was read again.
        FormatSettings.DecimalSeparator = u'#';
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(QString(QChar(FormatSettings.DecimalSeparator)), QLocale::system().decimalPoint());
    }

    void russianUserReadsAndWritesCommas() {
        if (!QLocale::system().name().startsWith(QLatin1String("ru")))
            QSKIP("runs under LC_ALL=ru_RU.UTF-8");
        // Qt switched the C library to the user's locale, as in the program.
        QCOMPARE(std::localeconv()->decimal_point, ",");
        // showForm has forced the comma, so the setting is read from the system first; otherwise
        // the check below would only see the forced value.
        GetFormatSettings();
        QCOMPARE(FormatSettings.DecimalSeparator, u',');
        retype("Edit2", "2,8");
        QVERIFY(!isRed("Edit2"));
        // The speed is inversely proportional to the inductance: 436,54 × 3,5 / 2,8 = 545,67.
        QCOMPARE(caption("Label9"), SpeedPrefix + "545,67 об/мин.");
    }

    void resultLinesCanBeSelectedButAreNoTabStops() {
        QLabel* speed = control<QLabel>("Label9");
        // Retyping the default fills the line with its number, so there is a full result to
        // select.
        retype("Edit1", "24");
        QVERIFY(!(speed->focusPolicy() & Qt::TabFocus));
        // Drag across the line with the mouse, as a person selects text.
        const int y = speed->height() / 2;
        // The drag runs from edge to edge so that the selection covers the whole line.
        const QPoint from(1, y), to(speed->width() - 1, y);
        // The focus policy is checked again with the mouse over the line, since being ready for
        // selection must not make it a tab stop.
        QTest::mouseMove(speed, from);
        QVERIFY(!(speed->focusPolicy() & Qt::TabFocus));
        QTest::mousePress(speed, Qt::LeftButton, {}, from);
        // Built by hand because the move has to carry the held left button; QTest::mouseMove takes
        // no buttons, and a move without one selects nothing.
        QMouseEvent drag(QEvent::MouseMove, QPointF(to), speed->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(speed, &drag);
        QTest::mouseRelease(speed, Qt::LeftButton, {}, to);
        QCOMPARE(speed->selectedText(), SpeedPrefix + "436,54 об/мин.");
        // The selection stays while the line has the focus, away from the mouse.
        QTest::mouseMove(control("Edit1"));
        QCOMPARE(speed->selectedText(), SpeedPrefix + "436,54 об/мин.");
        // Typing elsewhere still recalculates the line.
        retype("Edit1", "25");
        QCOMPARE(caption("Label9"), SpeedPrefix + "454,73 об/мин.");
    }

    void captionsStayClearOfTheFields() {
        const std::pair<const char*, const char*> rows[] = {
            {"Label1", "Edit1"}, {"Label2", "Edit2"}, {"Label3", "Edit3"},
            {"Label13", "Edit5"}, {"Label8", "Edit4"}, {"Label7", "Edit6"},
        };
        QWidget* box = control("GroupBox1");
        // Option 1 comes first because clicking option 0 while it is selected does nothing. After
        // 1, the click on 0 sets its captions anew and they are measured too.
        for (int index : {1, 0, 5}) {
            clickOption(index);
            for (const auto& [label, field] : rows) {
                QWidget* l = control(label);
                // The label is mapped to the form before it is compared with the field's x.
                const QRect inForm(l->mapTo(form.get(), QPoint(0, 0)), l->size());
                QVERIFY2(inForm.right() < control(field)->x(), label);
                QVERIFY2(l->width() >= l->sizeHint().width(), label);  // not cut off
            }
        }
        for (const char* line : {"Label10", "Label11", "Label16", "Label9", "Label12", "Label18"}) {
            QWidget* l = control(line);
            QVERIFY2(l->geometry().right() < box->width(), line);
        }
        // Group titles and options are not cut off either.
        for (const char* name : {"GroupBox1", "RadioGroup1"}) {
            auto* group = control<QGroupBox>(name);
            const int title = QFontMetrics(group->font()).horizontalAdvance(group->title());
            // Allows 8 pixels for the title's left margin.
            QVERIFY2(8 + title < group->width(), name);
        }
        for (int i = 0; i < 6; ++i)
            QVERIFY(option(i)->width() >= option(i)->sizeHint().width());
    }

    void screenReadersNameEachEntry() {
        const std::pair<const char*, const char*> rows[] = {
            {"Edit1", "1. Напряжение питания драйвера"}, {"Edit2", "2. Индуктивность обмотки"},
            {"Edit3", "3. Сопротивление обмотки"},       {"Edit5", "4. Рабочий ток обмотки RMS"},
            {"Edit4", "5. Угловой шаг мотора (в режиме полного шага)"},
            {"Edit6", "7. Линейное перемещение за 1 оборот мотора"},
        };
        // Each field takes the caption of its row as its name, so the pairs follow the screen:
        // Edit5 is entry 4 and Edit4 entry 5.
        for (const auto& [field, name] : rows)
            QCOMPARE(Accessible(field, QAccessible::Name), QString::fromUtf8(name));
        QCOMPARE(Accessible("Edit1", QAccessible::Description), QStringLiteral("вольты (В)"));
        QCOMPARE(Accessible("Edit2", QAccessible::Description), QStringLiteral("миллигенри (мГн)"));
        QCOMPARE(Accessible("RadioGroup1", QAccessible::Name), QStringLiteral("6. Подключение обмоток"));

        // The names follow the captions' wording.
        clickOption(2);
        QCOMPARE(Accessible("Edit2", QAccessible::Name), QStringLiteral("2. Индуктивность одного плеча обмотки"));
        QCOMPARE(Accessible("Edit5", QAccessible::Name),
                 QStringLiteral("4. Рабочий ток для униполярного включения RMS"));
    }

    // The offscreen platform has no accessibility bridge to announce
    // through; the check over AT-SPI sees the announcement.
    void aMarkIsDescribed() {
        retype("Edit4", "1.8");
        const QString description = Accessible("Edit4", QAccessible::Description);
        // The unit stays in front and the reason is added after it, so a marked field still says
        // what it expects.
        QVERIFY2(description.startsWith(QStringLiteral("градусы (°). Текст не читается как число")),
                 qPrintable(description));
        QVERIFY(description.contains(QStringLiteral("«.» вместо десятичного разделителя «,»")));

        retype("Edit4", "1,8");
        // The reason must go with the mark and leave the bare unit, not an outdated complaint.
        QCOMPARE(Accessible("Edit4", QAccessible::Description), QStringLiteral("градусы (°)"));
    }

    // A keyboard user sees why a field is marked when Tab reaches it, and
    // nothing of the design moves for it.
    void aMarkedFieldSaysWhyWhenTheKeyboardComesToIt() {
        retype("Edit2", "3.5");
        // Kept from before the tip appears, to compare with the row below once it is shown.
        const QRect caption = control("Label3")->geometry();
        const QRect next = control("Edit3")->geometry();
        // Looks for a visible top-level label by its object name and gives an empty text when none
        // is shown. The cast relies on that name belonging to a QLabel.
        auto tip = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("MarkReason") && w->isVisible())
                    return static_cast<QLabel*>(w)->text();
            return QString();
        };
        // Starts one field earlier so that Tab, and not a call from code, brings the focus to the
        // marked field.
        control("Edit1")->setFocus();
        QTRY_VERIFY(control("Edit1")->hasFocus());
        QCOMPARE(tip(), QString());  // a field that reads says nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(control("Edit2")->hasFocus());
        // Polls for a while instead of checking once, since the tip need not be up at the moment
        // the focus arrives.
        QTRY_COMPARE(tip(), QStringLiteral("Текст не читается как число («.» вместо десятичного разделителя «,»). "
                                           "Ожидается число вида «3,5»."));
        QCOMPARE(control("Label3")->geometry(), caption);
        QCOMPARE(control("Edit3")->geometry(), next);
        // Mended while focused: the tip goes; marked again, it comes back
        // and stays while typing; it goes when the keyboard leaves.
        QTest::keyClick(control("Edit2"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control("Edit2"), "3,5");
        QTRY_COMPARE(tip(), QString());
        // Makes the text 3,5x, which fails for another reason than before, so the returning tip
        // must carry the new reason and not the old one.
        QTest::keyClicks(control("Edit2"), "x");
        QTRY_VERIFY(tip().contains(QStringLiteral("лишние знаки")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(tip(), QString());
    }

    // A red frame, also on an empty field; inside it the field stays white,
    // so that the red text keeps its contrast.
    void anEmptyMarkedFieldShowsItsMark() {
        QWidget* field = control("Edit5");
        QCOMPARE(RedPixels(field), 0);
        retype("Edit5", "");
        QVERIFY(isRed("Edit5"));
        // The empty field has no red text to count. At a ratio of 1 the limit for 67 by 26 is 93
        // pixels, while a full outline one pixel wide has 182, so a line along one edge would not
        // pass.
        QVERIFY2(RedPixels(field) > field->width() + field->height(), "a frame around the field");
        QCOMPARE(TintedPixels(field), 0);
        const QImage image = field->grab().toImage();
        // The centre pixel shows that the background is really painted in the base colour, which
        // the palette alone would not prove.
        QCOMPARE(image.pixelColor(image.rect().center()), field->palette().color(QPalette::Base));
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(RedPixels(control("Edit1")), 0);
        QTest::keyClicks(field, "3");
        QCOMPARE(RedPixels(field), 0);
    }

    void fieldsHintWhatToType() {
        QString tip = ToolTip("Edit1");
        QVERIFY2(tip.startsWith(QStringLiteral("Напряжение питания драйвера, вольты (В).")), qPrintable(tip));
        QVERIFY(tip.contains(QStringLiteral("Десятичный разделитель: «,». Пример: 24.")));
        QVERIFY(ToolTip("Edit2").contains(QStringLiteral("Пример: 3,5.")));

        retype("Edit5", "");
        tip = ToolTip("Edit5");
        // The reason closes the hint, with an example of its own for this field: 2,8 and not the
        // default of 3.
        QVERIFY2(tip.endsWith(QStringLiteral("Текст не читается как число (поле пустое). Ожидается число вида «2,8».")),
                 qPrintable(tip));
        retype("Edit5", "2.8");
        QVERIFY(ToolTip("Edit5").contains(QStringLiteral("«.» вместо десятичного разделителя «,»")));
        retype("Edit5", "abc");
        QVERIFY(ToolTip("Edit5").contains(QStringLiteral("(лишние знаки)")));
        retype("Edit5", "3");
        QVERIFY(!ToolTip("Edit5").contains(QStringLiteral("не читается")));

        // The separator in force, after a change of the regional settings.
        FormatSettings.DecimalSeparator = u'.';
        // Any edit will do: the pass it starts renews the hints of all fields. Edit6 holds 5,
        // which reads either way, so only its separator changes, while the 3,5 in Edit2 becomes
        // unreadable.
        retype("Edit1", "25");
        QVERIFY(ToolTip("Edit6").contains(QStringLiteral("Десятичный разделитель: «.»")));
        QVERIFY(ToolTip("Edit2").contains(QStringLiteral("«,» вместо десятичного разделителя «.»")));

        QVERIFY(control("RadioGroup1")->toolTip().contains(QStringLiteral("кроме 4-х выводного мотора")));
    }

    void qtsOwnTextsAreRussian() {
        // The caller owns the menu that Qt creates here, so the pointer deletes it at the end of
        // the test.
        std::unique_ptr<QMenu> menu(control<QLineEdit>("Edit1")->createStandardContextMenu());
        QStringList texts;
        // Strips the mnemonic mark and the key after the tab, so that an entry such as «&Copy», a
        // tab and «Ctrl+C» compares as «Copy».
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Вставить")));
        QVERIFY(!texts.contains(QStringLiteral("Copy")));
    }

    // The setup as plain text, for a forum post: the seven entries with
    // their captions and units, a blank line, the five result lines.
    void ctrlShiftCCopiesTheSetup() {
        retype("Edit1", "48");
        clickOption(4);
        // The keys go to a field on purpose: its own Ctrl+C must not take over a combination meant
        // for the window.
        QTest::keyClick(control("Edit1"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringList({"1. Напряжение питания драйвера: 48 В",
                              "2. Индуктивность одного плеча обмотки: 3,5 мГн",
                              "3. Сопротивление одного плеча обмотки: 0,5 Ом",
                              "4. Рабочий ток для униполярного включения RMS: 3 A",
                              "5. Угловой шаг мотора (в режиме полного шага): 1,8 °",
                              "6. Подключение обмоток: 8-и выводной мотор. Последовательное включение.",
                              "7. Линейное перемещение за 1 оборот мотора: 5 мм", "", caption("Label10"),
                              caption("Label11"), caption("Label16"), caption("Label9"), caption("Label18")})
                     .join(u'\n'));
        QCOMPARE(QApplication::clipboard()->text().section(u'\n', 11, 11), SpeedPrefix + "218,27 об/мин.");
        QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("48"));  // the field kept its text
    }

    void resultLinesHaveACopyMenu() {
        retype("Edit1", "48");
        // Emptied first, so text left by an earlier test cannot pass for a copy made here.
        QApplication::clipboard()->clear();
        QMenu* menu = OpenContextMenu("Label10");
        QVERIFY(menu);
        QCOMPARE(MenuTexts(menu).mid(0, 2),
                 (QStringList{QStringLiteral("Копировать"), QStringLiteral("Копировать все результаты")}));
        ClickMenu(menu, QStringLiteral("Копировать"));
        QCOMPARE(QApplication::clipboard()->text(), caption("Label10"));

        menu = OpenContextMenu("Label9");
        QVERIFY(menu);
        ClickMenu(menu, QStringLiteral("Копировать все результаты"));
        // Five lines joined by four breaks, with none after the last one.
        QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 4);
        QVERIFY(QApplication::clipboard()->text().endsWith(caption("Label18")));
        // The menu names the keys of its entries.
        menu = OpenContextMenu("Label9");
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty())
                QVERIFY2(action->isShortcutVisibleInContextMenu(), qPrintable(action->text()));
        QCOMPARE(MenuTexts(menu).filter(QStringLiteral("Копировать расчёт")).size(), 1);
        // This menu was opened without choosing an entry, so it has to be closed here, or it would
        // stay the active popup.
        menu->close();
    }

    void altDigitsGoToTheNumberedEntries_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("1") << int(Qt::Key_1) << "Edit1";
        QTest::newRow("2") << int(Qt::Key_2) << "Edit2";
        QTest::newRow("3") << int(Qt::Key_3) << "Edit3";
        QTest::newRow("4 is the current") << int(Qt::Key_4) << "Edit5";
        QTest::newRow("5 is the step angle") << int(Qt::Key_5) << "Edit4";
        // The expected name depends on the option that the test clicks first, number 4. The focus
        // goes to the selected option and not to the first in the group.
        QTest::newRow("6 is the selected option") << int(Qt::Key_6) << "RadioGroup1_4";
        QTest::newRow("7") << int(Qt::Key_7) << "Edit6";
    }
    void altDigitsGoToTheNumberedEntries() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        clickOption(4);
        // Starts in the last row, so for the rows with keys 1 to 6 the focus has to move.
        control("Edit6")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(caption("Label1"), QStringLiteral("1. Напряжение питания драйвера"));  // captions as designed
    }

    void ctrlQCloses() {
        QVERIFY(form->isVisible());
        // The key goes to a field, where the user's focus usually is, and must still reach the
        // window. Closing only hides the form here; cleanup destroys it.
        QTest::keyClick(control("Edit1"), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
    }

    void captionsShareTheFieldsLine() {
        // Tops and bottoms of ink: the caption's leading digit, the field's
        // first digit, and the unit's letters on the same baseline.
        struct Row {
            const char* caption;
            const char* field;
            const char* unit;
        };
        const Row rows[] = {{"Label1", "Edit1", "Label5"},  {"Label2", "Edit2", "Label4"},
                            {"Label3", "Edit3", "Label6"},  {"Label13", "Edit5", "Label14"},
                            {"Label8", "Edit4", "Label17"}, {"Label7", "Edit6", "Label15"}};
        option(0)->setFocus();  // no text cursor in a field
        // One image of the whole form is used for all rows, so caption, field and unit are
        // measured in the same coordinates.
        const QImage image = form->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        for (const Row& row : rows) {
            // Only the leading digit is measured, because letters further on can reach below the
            // baseline and would spoil the comparison.
            const QRect caption = FirstGlyph(image, InForm(control(row.caption), ratio));
            QWidget* field = control(row.field);
            // Cuts 3 logical pixels off each side so that the field's frame is not taken for ink.
            // Rounding up is the cautious way: at a ratio of 1.5 it cuts 5 and not 4.
            const QRect inside = InForm(field, ratio).adjusted(qCeil(3 * ratio), qCeil(3 * ratio),
                                                               -qCeil(3 * ratio), -qCeil(3 * ratio));
            const QRect digit = FirstGlyph(image, inside);
            const QRect unit = Ink(image, InForm(control(row.unit), ratio));
            // Null rectangles would agree with each other in the checks below, so finding no ink
            // at all has to fail first.
            QVERIFY2(!caption.isEmpty() && !digit.isEmpty() && !unit.isEmpty(), row.field);
            QVERIFY2(qAbs(caption.top() - digit.top()) <= 1, qPrintable(QStringLiteral("%1 top: caption %2, field %3")
                                                                  .arg(row.field).arg(caption.top()).arg(digit.top())));
            QVERIFY2(qAbs(caption.bottom() - digit.bottom()) <= 1, row.field);
            if (QString::fromLatin1(row.unit) == QStringLiteral("Label17"))  // "°" stands at the top
                QVERIFY2(qAbs(unit.top() - digit.top()) <= 1, row.unit);
            else
                QVERIFY2(qAbs(unit.bottom() - digit.bottom()) <= 1, row.unit);
        }
    }

    void aWideFallbackFontShrinksTheCaption() {
        QWidget parent;
        parent.resize(400, 40);
        QLabel label(&parent);
        QFont wide(QStringLiteral("DejaVu Sans"));
        wide.setPixelSize(15);
        // Stretched as well as wide, so that the long caption cannot fit at 15 pixels and has to
        // shrink.
        wide.setStretch(QFont::Expanded);
        label.setFont(wide);
        label.move(8, 8);
        SetCaption(&label, QStringLiteral("5. Угловой шаг мотора (в режиме полного шага)"), 350);
        // 350 is a limit on the right edge in the parent's coordinates, not on the width: the
        // label starts at 8, so the text has less room than 350.
        QVERIFY(label.geometry().right() < 350);
        QVERIFY(label.font().pixelSize() < 15);
        // A short caption gets the design size back.
        SetCaption(&label, QStringLiteral("5. Шаг"), 350);
        // The size must be worked out anew for each text. Starting from the shrunken font would
        // leave every later caption small.
        QCOMPARE(label.font().pixelSize(), 15);
    }
};

// Supplies main with a QApplication. The moc output is included below because the class with
// Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
