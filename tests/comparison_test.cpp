#include "calc/views/comparison_table.h"
#include "ui/ComparisonModel.h"
#include "ui/ConnectionComparison.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/SetupFiles.h"
#include "ui/SpeedChart.h"
#include "ui/TorqueChart.h"
#include "ui/Unit1.h"
#include "window_driver.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <functional>

// The connection comparison beside the calculator: how it opens, what its
// table and chart show, and that the calculator stays as designed.
class ComparisonTest : public QObject, TWindowDriver {
    Q_OBJECT

    QWidget* comparison() { return form->findChild<QWidget*>(QStringLiteral("ConnectionComparison")); }
    // As a click on the calculator does. (QWidget::activateWindow takes a
    // window whose own child window is active for active already.)
    bool activateCalculator() {
        form->windowHandle()->requestActivate();
        // Activation is asynchronous: the request goes to the window system and the answer comes
        // back as an event, so the result is waited for and is false on a timeout.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); });
    }
    // Opens the comparison by F2 and gives it back once it is on screen. The result is null when
    // the calculator does not become active, when no window was made, or when the window is not
    // exposed in time, so callers wrap the call in QVERIFY. Calling it again with the window
    // already made gives the same widget.
    QWidget* open() {
        if (!activateCalculator())  // F2 is the calculator's key
            return nullptr;
        // The key goes to the focused entry of the active calculator, so the focus is put there
        // first. A key sent while the comparison is active would test the way back instead, as
        // f2GoesBothWays() does.
        control("Edit1")->setFocus();
        QTest::keyClick(control("Edit1"), Qt::Key_F2);
        QWidget* w = comparison();
        if (w && !QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }
    // Looked up anew at each call through comparison(), which is dereferenced unchecked: before
    // the first open() there is no window to search. The same holds for chart(), planEntry() and
    // the helpers built on them.
    QAbstractItemView* table() {
        return comparison()->findChild<QAbstractItemView*>(QStringLiteral("ComparisonTable"));
    }
    // Found whichever view is chosen: the speed chart stays a child of the window while the torque
    // view or the controller's text is showing, so a test that cares about the view asks for
    // isVisible().
    QWidget* chart() { return comparison()->findChild<QWidget*>(QStringLiteral("SpeedChart")); }
    // A row per quantity, a column per connection.
    QString cell(int row, int column) { return table()->model()->index(row, column).data().toString(); }
    // Counts columns, which can exceed the ways to connect the motor: a connection refused for its
    // current comes once more at the driver's current. It is 0 while the calculator's entries are
    // not read.
    int connections() { return table()->model()->columnCount(); }
    // The table's row of a quantity, by its heading: the rows of the load
    // show only with a holding torque. -1 where it is not shown.
    int rowOf(int quantity) {
        // The heading is made by the same function the program has for it, so a reworded heading
        // does not break the lookup. Only the position in the table is searched for.
        const QString heading = QString::fromStdU16String(QuantityHeading(TQuantityRow(quantity)));
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            if (table()->model()->headerData(row, Qt::Vertical).toString() == heading)
                return row;
        return -1;
    }
    // One quantity across the connections, left to right; none where the
    // row is not shown.
    QStringList quantity(int quantity) {
        // An absent row gives an empty list rather than a failure here; a comparison with the
        // expected texts then fails on the size. The condition on row is tested in the loop, so
        // cell() is not asked for row -1.
        QStringList texts;
        const int row = rowOf(quantity);
        for (int c = 0; row >= 0 && c < connections(); ++c)
            texts << cell(row, c);
        return texts;
    }
    QStringList speeds() { return quantity(QWorkingSpeed); }
    QStringList names() {
        QStringList texts;
        for (int c = 0; c < connections(); ++c)
            texts << table()->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    // The colour of connection c, a column despite the name: the swatch its heading carries as
    // decoration. The chart test compares it with the colour of the line drawn for the same
    // connection.
    QColor rowColour(int c) {
        return table()->model()->headerData(c, Qt::Horizontal, Qt::DecorationRole).value<QColor>();
    }
    QLineEdit* planEntry(const char* name) {
        return comparison()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Types into one of the comparison's own entries.
    void plan(const char* name, const QString& text) {
        QLineEdit* edit = planEntry(name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Steps downwards only, until the wanted value is current. From an entry already below it, or
    // for a value not in the list, the loop ends on the last entry instead of running on.
    void chooseMicrosteps(int microsteps) {
        auto* box = comparison()->findChild<QComboBox*>(QStringLiteral("Microsteps"));
        box->setFocus();
        while (box->currentData().toInt() != microsteps && box->currentIndex() + 1 < box->count())
            QTest::keyClick(box, Qt::Key_Down);  // as a person steps through it
    }
    // The builder's setup: an 8-lead NEMA 23 motor (2,6 mH, 0,9 Ohm and
    // 2,8 A a half winding) at 48 V with a 10 mm screw, series selected.
    bool openTheBuildersSetup() {
        clickOption(4);
        retype("Edit1", "48");
        retype("Edit2", "2,6");
        retype("Edit3", "0,9");
        retype("Edit5", "2,8");
        retype("Edit6", "10");
        return open() != nullptr;
    }
    // The chart as drawn, and where its plot lies in that image.
    QImage chartImage(QRect& plot) {
        QImage image = chart()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRectF area = dynamic_cast<TSpeedChart*>(chart())->PlotArea();
        plot = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
        return image;
    }
    // The sum of the three channel differences has to stay under 30. Against the orange 213, 94, 0
    // a pixel of 220, 100, 10 differs by 7 + 6 + 10 = 23 and counts, while a line's edge pixels
    // blended half into a white ground do not.
    static bool Near(QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
    }


private slots:
    // Runs before each test function and before each data row of one, so no entry, choice or
    // window carries over between them.
    void init() { QVERIFY(showForm()); }
    // The comparison is a child of the form and is destroyed with it.
    void cleanup() { form.reset(); }

    // The window is made on first use only. A pass of the calculator, caused here by the retyped
    // voltage, must not create it either.
    void nothingIsBuiltBeforeItOpens() {
        QVERIFY(!comparison());
        retype("Edit1", "48");
        QVERIFY(!comparison());
    }

    // Opening twice must not build a second window: after Escape the widget is only hidden, F2
    // shows the same pointer again, and the count of children by that name stays 1.
    void f2OpensOneNonModalWindow() {
        QWidget* w = open();
        QVERIFY(w);
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("— Dravolin")));
        QVERIFY(w->windowTitle().contains(QStringLiteral("Сравнение подключений")));
        // Again: the same window, raised; typing in the calculator goes on.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(open(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(form->findChildren<QWidget*>(QStringLiteral("ConnectionComparison")).size(), 1);
        retype("Edit1", "48");
        QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("48"));
    }

    void menusAndTheLinkOpenIt_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("background menu") << "background";
        QTest::newRow("result line menu") << "result line";
        QTest::newRow("link") << "link";
        QTest::newRow("link pressed by a screen reader") << "press";
    }
    // Four ways lead to one check at the end. The screen reader's way goes through the accessible
    // action interface and not through a mouse event, and first checks that the link presents
    // itself as a button with a name that mentions the key.
    void menusAndTheLinkOpenIt() {
        QFETCH(QString, way);
        const QString entry = QStringLiteral("Сравнить подключения…");
        if (way == "link") {
            QWidget* link = control("ComparisonLink");
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        } else if (way == "press") {
            QAccessibleInterface* link = QAccessible::queryAccessibleInterface(control("ComparisonLink"));
            QCOMPARE(link->role(), QAccessible::Button);
            QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Сравнить подключения (F2)"));
            QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            // The background: the group box's empty right part by the speed line.
            QMenu* menu = way == "background" ? OpenContextMenu("GroupBox1", QPoint(500, 452))
                                              : OpenContextMenu("Label9");
            QVERIFY(menu);
            QVERIFY(MenuTexts(menu).contains(entry));
            ClickMenu(menu, entry);
        }
        QTRY_VERIFY(comparison() && comparison()->isVisible());  // a pressed button clicks after a moment
    }

    void eightLeadDefaults() {
        clickOption(4);
        QVERIFY(open());
        QCOMPARE(comparison()->findChild<QLabel*>(QStringLiteral("ComparisonMotor"))->text(),
                 QStringLiteral("8-и выводной мотор"));  // the lead count once, the columns by their short names
        QCOMPARE(names(), (QStringList{"Включение одного плеча каждой обмотки", "Последовательное включение",
                                       "Параллельное включение"}));
        QCOMPARE(speeds(), (QStringList{"436,54", "109,13", "436,54"}));
        QCOMPARE(quantity(QInductance), (QStringList{"3,5", "14", "3,5"}));
        QCOMPARE(quantity(QResistance), (QStringList{"0,5", "1", "0,25"}));
        QCOMPARE(quantity(QCurrentPeak), (QStringList{"4,24", "3,00", "6,00"}));
        QCOMPARE(quantity(QResistiveLimit), (QStringList{"642,86", "150,00", "664,29"}));
        QCOMPARE(quantity(QLimit), QStringList(3, QStringLiteral("предел по индуктивности")));
        QCOMPARE(quantity(QAxisSpeed), (QStringList{"2182,70", "545,67", "2182,70"}));
        QCOMPARE(quantity(QMinimumVoltage), (QStringList{"1,50", "3,00", "0,75"}));
        QCOMPARE(quantity(QVoltageForTarget), QStringList(3, QStringLiteral("—")));  // no plan yet
        // Series is selected; half winding and parallel tie for the fastest.
        QCOMPARE(quantity(QMarks), (QStringList{"самое быстрое", "выбрано", "самое быстрое"}));
        QVERIFY(table()->model()->index(0, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!table()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        // The symbols V and VR only in the hints; the minimum voltage explained.
        const auto heading = [this](int row) {
            return QTextDocumentFragment::fromHtml(
                       table()->model()->headerData(row, Qt::Vertical, Qt::ToolTipRole).toString()).toPlainText();
        };
        QVERIFY(heading(QInductiveLimit).startsWith(QStringLiteral("V: ")));
        QVERIFY(heading(rowOf(QMinimumVoltage)).contains(QStringLiteral("не минимальное напряжение блока питания")));
        QCOMPARE(table()->model()->headerData(QInductiveLimit, Qt::Vertical).toString(),
                 QStringLiteral("Предел по индуктивности, об/мин"));
    }

    // The window is already open while the calculator's entries change, so these values arrive
    // through its updates and not through the opening.
    void itFollowsEveryPass() {
        clickOption(3);
        QVERIFY(open());
        retype("Edit1", "48");
        // Twice the voltage gives twice the inductive limit: 436,54 becomes 873,08 and 109,13
        // becomes 218,27, the doubling being done before rounding.
        QCOMPARE(speeds(), (QStringList{"873,08", "218,27", "873,08"}));
        // Below the series connection's drop it does not turn, and says so
        // instead of showing a negative speed.
        retype("Edit1", "2");
        // At 2 V the resistive limit takes over: (2 - 1,5) / 3,5 x 100 = 14,29 for half winding
        // and (2 - 0,75) / 3,5 x 100 = 35,71 for parallel, just under its inductive 36,38. Series
        // would need 3 V for its drop alone. The tie for the fastest is broken here, so only
        // parallel carries that mark.
        QCOMPARE(speeds(), (QStringList{"14,29", "не вращается (ниже 3,00 В)", "35,71"}));
        QCOMPARE(quantity(QLimit), (QStringList{"предел по сопротивлению", "—", "предел по сопротивлению"}));
        QCOMPARE(quantity(QMarks), (QStringList{"выбрано", "", "самое быстрое"}));
        // A new connection re-highlights; the numbers stay.
        clickOption(5);
        QCOMPARE(quantity(QMarks), (QStringList{"", "", "выбрано, самое быстрое"}));
    }

    void leadCountDecidesTheRows_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("speeds");
        QTest::newRow("4-lead") << 0 << QStringList{"436,54"};
        QTest::newRow("6-lead half winding") << 1 << QStringList{"436,54", "109,13"};
        QTest::newRow("6-lead series") << 2 << QStringList{"436,54", "109,13"};
        QTest::newRow("8-lead parallel") << 5 << QStringList{"436,54", "109,13", "436,54"};
    }
    // The window opens on an 8-lead motor and the option is changed afterwards, so the table has
    // to lose columns while it is showing. The parallel row makes sure that a change within the
    // 8-lead motor keeps all three.
    void leadCountDecidesTheRows() {
        QFETCH(int, selected);
        QFETCH(QStringList, speeds);
        clickOption(3);
        QVERIFY(open());
        clickOption(selected);
        QCOMPARE(this->speeds(), speeds);
    }

    // With the comma as decimal separator "1.8" is no number. The window must then show no column
    // at all and name the item, rather than go on with old or fallback values. The item numbers
    // are those printed on the form and do not follow the field names: Edit4 is item 5 and Edit5
    // is item 4.
    void unreadableEntriesShowNoNumbers() {
        QVERIFY(open());
        retype("Edit4", "1.8");
        auto* note = comparison()->findChild<QLabel*>(QStringLiteral("ComparisonNote"));
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("не читаются (пункт 5)")));
        QCOMPARE(connections(), 0);
        QVERIFY(chart()->accessibleDescription().contains(QStringLiteral("не читаются")));
        // Emptied first so that a copy which silently did nothing could not pass on an earlier
        // test's text.
        QApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().endsWith(note->text() + u'\n'));  // no numbers
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("Рабочая скорость, об/мин")));

        // No option at all, and an empty current: both items named.
        control<TRadioGroup>("RadioGroup1")->setItemIndex(-1);
        retype("Edit5", "");
        QVERIFY(note->text().contains(QStringLiteral("(пункты 4, 5, 6)")));
        retype("Edit4", "1,8");
        retype("Edit5", "3");
        control<TRadioGroup>("RadioGroup1")->setItemIndex(0);
        QVERIFY(!note->isVisible());
        QCOMPARE(speeds(), QStringList{"436,54"});
    }

    // The separator is changed after init() has shown the form, so its entries still hold 3,5 and
    // 0,5 and 1,8 with commas. Those are items 2, 3 and 5; the whole numbers stay readable in
    // either setting and are not listed.
    void theDefaultsWithAFullStopSeparator() {
        // As a user whose region writes "3.5" sees it before typing anything.
        FormatSettings.DecimalSeparator = u'.';
        QVERIFY(open());
        auto* note = comparison()->findChild<QLabel*>(QStringLiteral("ComparisonNote"));
        QCOMPARE(note->text(), QStringLiteral("Значения главного окна не читаются (пункты 2, 3, 5). "
                                              "Десятичный разделитель: «.»."));
        QCOMPARE(connections(), 0);
        retype("Edit2", "3.5");
        retype("Edit3", "0.5");
        retype("Edit4", "1.8");
        QVERIFY(!note->isVisible());
        QCOMPARE(speeds(), QStringList{"436.54"});
    }

    // A separator outside ASCII, the Arabic decimal sign, has to be understood in the entries and
    // written in the results. It shows that neither side has a comma or a full stop built in.
    void theSeparatorIsTheCalculators() {
        FormatSettings.DecimalSeparator = u'\u066B';
        retype("Edit2", QStringLiteral("3\u066B5"));
        retype("Edit3", QStringLiteral("0\u066B5"));
        retype("Edit4", QStringLiteral("1\u066B8"));
        QVERIFY(open());
        QCOMPARE(speeds(), QStringList{QStringLiteral("436\u066B54")});
        QCOMPARE(cell(QInductance, 0), QStringLiteral("3\u066B5"));
    }

    void chartHasALinePerRowAndTheMarkerAtTheVoltage_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("lines");
        QTest::newRow("8-lead") << 4 << 3;
        QTest::newRow("6-lead") << 2 << 2;
        QTest::newRow("4-lead") << 0 << 1;
    }
    // The image is checked and not only the table: each connection's line must be there in its own
    // colour, and the colours of connections the motor does not have must not occur in the plot at
    // all.
    void chartHasALinePerRowAndTheMarkerAtTheVoltage() {
        QFETCH(int, selected);
        QFETCH(int, lines);
        clickOption(selected);
        QVERIFY(open());
        // The voltage is typed after opening, so the axis and the marker have to follow it. The
        // axis then runs from 0 to 72 V with 36 V in the middle.
        retype("Edit1", "36");
        QCOMPARE(connections(), lines);
        QRect plot;
        const QImage image = chartImage(plot);
        const QColor colours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115)};
        for (int k = 0; k < 3; ++k) {
            // More than 100 pixels make a line rather than a stray blend of other colours. For the
            // unused colours the count must be exactly 0, which also requires that nothing else in
            // the plot comes near them.
            const int drawn = CountPixels(image, plot, [&](QColor c) { return Near(c, colours[k]); });
            if (k < lines) {
                QCOMPARE(rowColour(k), colours[k]);
                QVERIFY2(drawn > 100, qPrintable(QStringLiteral("row %1: %2 pixels").arg(k).arg(drawn)));
            } else {
                QCOMPARE(drawn, 0);
            }
        }
        // The marker: the one grey column through the whole plot, halfway
        // across it, since the axis runs to twice the voltage.
        int best = -1, bestCount = 0;
        // Looks for the column with the most grey pixels, so a marker drawn dashed is found as
        // well. The outermost columns are left out, where the plot's frame could be taken for the
        // marker.
        for (int x = plot.left() + 2; x < plot.right() - 1; ++x) {
            const int grey = CountPixels(image, QRect(x, plot.top(), 1, plot.height()), [](QColor c) {
                return qAbs(c.red() - 96) < 12 && qAbs(c.green() - 96) < 12 && qAbs(c.blue() - 96) < 12;
            });
            if (grey > bestCount)
                best = x, bestCount = grey;
        }
        // A vertical line fills more than half the height of its column, which text or a crossing
        // grid line does not. Without this check the best of several poor candidates would pass as
        // the marker.
        QVERIFY(bestCount > plot.height() / 2);
        QVERIFY2(qAbs(best - (plot.left() + plot.width() / 2.0)) <= 1.5 * image.devicePixelRatio(),
                 qPrintable(QStringLiteral("marker at %1 in %2..%3").arg(best).arg(plot.left()).arg(plot.right())));
        // And a reading there says 36 V.
        const qreal ratio = image.devicePixelRatio();
        // Back from device pixels to the widget's units, which mouse events use. The event is sent
        // directly, so the test does not depend on where the real pointer is.
        const QPointF at(best / ratio, plot.center().y() / ratio);
        QMouseEvent move(QEvent::MouseMove, at, chart()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart(), &move);
        const QString reading = chart()->accessibleDescription();
        QVERIFY2(reading.startsWith(QStringLiteral("При 3")), qPrintable(reading));
        const QString volts = reading.mid(4, reading.indexOf(u' ', 4) - 4);
        // One pixel column stands for a fraction of a volt, so the reading may miss 36 slightly;
        // half a volt is allowed.
        QVERIFY2(qAbs(QString(volts).replace(u',', u'.').toDouble() - 36) < 0.5, qPrintable(reading));
        QVERIFY2(!volts.contains(u',') || volts.section(u',', 1).size() == 1, qPrintable(volts));  // steps of 0,1 В
    }

    void linesStartAtTheirMinimumVoltage() {
        // 8-lead at 4 V: series needs 3 V before it turns at all.
        clickOption(4);
        QVERIFY(open());
        retype("Edit1", "4");
        QRect plot;
        const QImage image = chartImage(plot);
        // The axis runs to twice the 4 V entered, so 3 V lies at three eighths of the plot's
        // width.
        const int series = qFloor(plot.left() + plot.width() * 3.0 / 8.0);  // 3 V of 0..8 V
        // Both rectangles keep clear of the starting column by about two pixels, since the line's
        // width and smoothing spread across it. The lowest four pixel rows are left out as well,
        // so that ink right at the axis does not count.
        const QRect before(plot.left() + 1, plot.top(), series - 2 - plot.left(), plot.height() - 4);
        const QRect after(series + 2, plot.top(), plot.right() - series - 2, plot.height() - 4);
        auto orange = [](QColor c) { return Near(c, QColor(213, 94, 0)); };
        QCOMPARE(CountPixels(image, before, orange), 0);
        QVERIFY(CountPixels(image, after, orange) > 20);
    }

    // Extreme but possible texts for the entries, each with two expectations: whether the chart
    // has a line to summarise, and how many columns the table keeps. The two differ on purpose, as
    // at 0 V, where three connections are listed and none turns.
    void extremeEntriesStillGiveAChart_data() {
        QTest::addColumn<QStringList>("entries");  // field=text
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("columns");  // none where an entry has no meaning for a motor
        QTest::newRow("huge voltage") << QStringList{"Edit1=1e300"} << true << 3;
        // The axis runs to twice the voltage, and 2e308 is beyond the largest double, about
        // 1,8e308. At 1e300 the doubling still fits and the chart is drawn.
        QTest::newRow("voltage beyond half the range") << QStringList{"Edit1=1e308"} << false << 3;
        QTest::newRow("tiny voltage below every drop") << QStringList{"Edit1=1e-300"} << false << 3;
        // 4,9e-324 is the smallest positive double. Without resistance there is no drop to stop
        // the motor, so this case tests the arithmetic of the axis alone.
        QTest::newRow("smallest voltage, no resistance") << QStringList{"Edit1=4,9e-324", "Edit3=0"} << false << 3;
        QTest::newRow("subnormal voltage, no resistance") << QStringList{"Edit1=1e-310", "Edit3=0"} << true << 3;
        QTest::newRow("small voltage, no resistance") << QStringList{"Edit1=1e-300", "Edit3=0"} << true << 3;
        // The half winding's speed grows to about 436,54 x 3,5 / 1e-305 = 1,5e308 rpm, still just
        // below the largest double of 1,8e308.
        QTest::newRow("speeds near the double range") << QStringList{"Edit2=1e-305"} << true << 3;
        QTest::newRow("zero voltage") << QStringList{"Edit1=0"} << false << 3;
        QTest::newRow("negative voltage") << QStringList{"Edit1=-24"} << false << 0;
        QTest::newRow("no resistance") << QStringList{"Edit3=0"} << true << 3;
        QTest::newRow("negative current") << QStringList{"Edit5=-3"} << false << 0;
        // The resistive limit far above the inductive one that binds.
        QTest::newRow("huge negative resistance") << QStringList{"Edit1=1e-300", "Edit3=-1e300"} << false << 0;
        QTest::newRow("huge negative resistance at 24 V") << QStringList{"Edit3=-1e300"} << false << 0;
    }
    void extremeEntriesStillGiveAChart() {
        QFETCH(QStringList, entries);
        QFETCH(bool, drawn);
        QFETCH(int, columns);
        clickOption(4);
        QVERIFY(open());
        for (const QString& entry : entries)
            retype(entry.section(u'=', 0, 0).toLatin1().constData(), entry.section(u'=', 1));
        QCOMPARE(connections(), columns);  // the table shows what the model gives, or why not
        QRect plot;
        chartImage(plot);  // painted, in bounded time
        // The summary over the whole voltage range is what the description holds when lines could
        // be drawn and nothing is being read; otherwise it begins with a different text.
        const bool summary = chart()->accessibleDescription().startsWith(QStringLiteral("От 0 до"));
        QCOMPARE(summary, drawn);
    }

    // Goes through the chart with the keyboard alone: Tab from the table passes the choice of view
    // and then reaches the chart. The description that a screen reader gets has to change with
    // every key that moves the reading.
    void keyboardReadsTheChart() {
        clickOption(3);
        QVERIFY(open());
        QWidget* t = table();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Tab);  // the chart's view, then the chart
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ChartView"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chart());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(chart());
        QCOMPARE(read->role(), QAccessible::Chart);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("График рабочей скорости от напряжения питания"));
        QVERIFY(chart()->accessibleDescription().contains(QStringLiteral("при 24 В 436,54 об/мин")));
        // The first key starts a reading at the entered voltage and does not move from it yet; the
        // second moves on, here from 24 to 24,8 V. Home goes to 0 V, where the drop leaves no
        // connection turning.
        QTest::keyClick(chart(), Qt::Key_Right);  // the first press reads at the entered voltage
        QCOMPARE(chart()->accessibleDescription(),
                 QStringLiteral("При 24 В: Включение одного плеча каждой обмотки: 436,54 об/мин, 2182,70 мм/мин "
                                "(предел по индуктивности) Последовательное включение: 109,13 об/мин, "
                                "545,67 мм/мин (предел по индуктивности) Параллельное включение: 436,54 об/мин, "
                                "2182,70 мм/мин (предел по индуктивности)"));
        QTest::keyClick(chart(), Qt::Key_Right);  // in round steps
        QVERIFY(chart()->accessibleDescription().startsWith(QStringLiteral("При 24,8 В:")));
        QTest::keyClick(chart(), Qt::Key_Home);
        QCOMPARE(chart()->accessibleDescription(),
                 QStringLiteral("При 0 В: Включение одного плеча каждой обмотки: не вращается "
                                "Последовательное включение: не вращается Параллельное включение: не вращается"));
    }

    void screenReadersReadEachCell() {
        clickOption(4);
        QVERIFY(open());
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table());
        QVERIFY(view && view->tableInterface());
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Подключения обмоток"));
        QCOMPARE(view->tableInterface()->columnCount(), 3);
        // The quantity's number serves as the row here, which is right only while no row above it
        // is hidden. For the later rows the tests go through rowOf().
        QAccessibleInterface* speed = view->tableInterface()->cellAt(QWorkingSpeed, 1);
        QVERIFY(speed);
        QCOMPARE(speed->text(QAccessible::Name), QStringLiteral("Рабочая скорость: 109,13 об/мин"));
        QCOMPARE(view->tableInterface()->cellAt(QLimit, 0)->text(QAccessible::Name),
                 QStringLiteral("Что ограничивает: предел по индуктивности"));
        // Arrow keys walk the cells.
        table()->setFocus();
        // From the inductance of half winding, one step down leads to its resistance and one to
        // the right to that of series: twice the entered 0,5 Ohm, shown as 1.
        table()->setCurrentIndex(table()->model()->index(0, 0));
        QTest::keyClick(table(), Qt::Key_Down);
        QTest::keyClick(table(), Qt::Key_Right);
        QCOMPARE(table()->currentIndex().data().toString(), QStringLiteral("1"));  // R of series
    }

    void copiesAPlainTextBlockAndATableForASpreadsheet() {
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "10000");
        chooseMicrosteps(16);
        // The same copy has to come from the table and from the chart, whichever has the focus.
        // The cast gives both elements the type QWidget*, which the braced list needs to have one
        // element type.
        for (QWidget* focus : {static_cast<QWidget*>(table()), chart()}) {
            QApplication::clipboard()->clear();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            const QString text = QApplication::clipboard()->text();
            const QStringList lines = text.split(u'\n');
            QCOMPARE(lines[0], QStringLiteral("1. Напряжение питания драйвера: 48 В"));
            QCOMPARE(lines[3], QStringLiteral("4. Рабочий ток для униполярного включения RMS: 2,8 A"));
            QCOMPARE(lines[5], QStringLiteral("6. Подключение обмоток: 8-и выводной мотор. Последовательное включение."));
            QCOMPARE(lines[6], QStringLiteral("7. Линейное перемещение за 1 оборот мотора: 10 мм"));
            QCOMPARE(lines[11], caption("Label9"));
            QVERIFY2(text.contains(QStringLiteral("\nПлан: цель 10000 мм/мин; контроллер микрошаг 1/16\n")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("\nРабочая скорость, об/мин  ")), qPrintable(text));
            // Aligned: every line of the table as long as its widest, the numbers right-aligned.
            const QString speedLine = lines.filter(QStringLiteral("Рабочая скорость, об/мин")).value(0);
            const QString voltsLine = lines.filter(QStringLiteral("Напряжение для цели, В")).value(0);
            QCOMPARE(speedLine.size(), voltsLine.size());
            QVERIFY(speedLine.endsWith(QStringLiteral("1259,25")));
        }
        // The spreadsheet copy: a line of headings, then a line per connection.
        QApplication::clipboard()->clear();
        const QList<QAction*> actions = table()->actions();
        // The actions are taken by position: 0 is the plain copy on the standard shortcut and 1
        // the copy for a spreadsheet. A new action put in front of them would shift these indices.
        QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
        QVERIFY(actions[0]->isShortcutVisibleInContextMenu());
        QCOMPARE(actions[1]->text(), QStringLiteral("Копировать для таблицы"));
        actions[1]->trigger();
        const QStringList rows = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        // One line of headings and three connections. Empty parts are skipped because the text
        // ends with a line break.
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows[0].startsWith(QStringLiteral("Подключение\tL, мГн\tR, Ом\tТок RMS, A\t")));
        const QStringList series = rows[2].split(u'\t');
        // Every row but the five of the load, which need a holding torque,
        // and the supply for the full current, which needs a load.
        QCOMPARE(series.size(), 1 + QuantityCount - 6);
        QCOMPARE(series[0], QStringLiteral("8-и выводной мотор. Последовательное включение."));
        QCOMPARE(series[1 + QWorkingSpeed], QStringLiteral("314,81"));
        QCOMPARE(series.last(), QStringLiteral("выбрано"));
    }

    // While a calculator entry is not read, the copy shows no fallback numbers.
    void theCopyOfAnUnreadSetupHasNoNumbers() {
        QVERIFY(openTheBuildersSetup());
        // The full stop makes the current unreadable. The calculator itself then falls back to
        // 0,00, and the copy must write a dash in its place while still quoting the entry as it
        // was typed.
        retype("Edit5", "2.8");
        QVERIFY(caption("Label9").endsWith(QStringLiteral("0,00 об/мин.")));  // the calculator's own fallback
        table()->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines[3], QStringLiteral("4. Рабочий ток для униполярного включения RMS: 2.8 A"));
        QCOMPARE(lines[10], QStringLiteral("Ток, задаваемый на драйвере (расчетный): RMS — A / Peak — A"));
        QCOMPARE(lines[11], QStringLiteral("Максимальная рабочая скорость: — об/мин."));
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("0,00")));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("не читаются (пункт 4)")));
    }

    // The builder's drive plan: 10 000 mm/min, a 50 V / 4,2 A driver, 1/16 at 100 kHz.
    void theDriverRefusesWhatItCannotGive() {
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "10000");
        plan("DriverVoltage", "50");
        plan("DriverCurrent", "4,2");
        chooseMicrosteps(16);
        plan("PulseRate", "100");
        // Parallel needs 5,60 A: refused, and once more at the driver's 4,20 A.
        QCOMPARE(quantity(QVoltageForTarget), (QStringList{"38,12", "152,48", "38,12", "28,59"}));
        QCOMPARE(quantity(QPulseRate), (QStringList{"67,16", "16,79", "67,16", "89,55"}));
        QCOMPARE(quantity(QPulseRateAtTarget), QStringList(4, QStringLiteral("53,33")));
        QCOMPARE(quantity(QDriver), (QStringList{"подходит", "нужно 152,48 В, драйвер до 50 В",
                                                 "драйвер даёт до 4,20 A (пик)", "подходит"}));
        QCOMPARE(names().last(), QStringLiteral("Параллельное включение при 4,20 A (пик)"));
        // Refused columns are grey and their numbers struck out; only a
        // served one is the fastest.
        const QModelIndex parallel = table()->model()->index(QWorkingSpeed, 2);
        QVERIFY(parallel.data(Qt::FontRole).value<QFont>().strikeOut());
        QVERIFY(parallel.data(Qt::ForegroundRole).isValid());
        QCOMPARE(parallel.data(Qt::ToolTipRole).toString(), QStringLiteral("драйвер даёт до 4,20 A (пик)"));
        QVERIFY(!table()->model()->index(QWorkingSpeed, 0).data(Qt::ForegroundRole).isValid());
        QCOMPARE(quantity(QMarks), (QStringList{"", "выбрано", "", "ток снижен до 4,20 A (пик), самое быстрое"}));
        // Without the driver's limits every row is served again.
        plan("DriverCurrent", "");
        plan("DriverVoltage", " ");
        QCOMPARE(quantity(QDriver), (QStringList{"подходит", "подходит от 152,48 В", "подходит"}));
        QCOMPARE(quantity(QMarks), (QStringList{"самое быстрое", "выбрано", "самое быстрое"}));
    }

    // The controller's settings: the third view, chosen and copied as a person does.
    void theControllersSettingsAreShownCopiedAndKept() {
        QVERIFY(openTheBuildersSetup());
        auto* view = comparison()->findChild<QComboBox*>(QStringLiteral("ChartView"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentText(), QStringLiteral("Настройки контроллера"));
        auto* text = comparison()->findChild<QPlainTextEdit*>(QStringLiteral("ControllerText"));
        auto* copy = comparison()->findChild<QPushButton*>(QStringLiteral("CopySettings"));
        QVERIFY(text->isVisible());
        QCOMPARE(text->toPlainText(), QStringLiteral("нужен микрошаг контроллера"));
        QVERIFY(!copy->isEnabled());
        chooseMicrosteps(16);
        plan("PulseRate", "100");
        // LinuxCNC first; series at 1,98 A: 16 x 200 / 10 = 320 steps per mm,
        // the working speed 314,81 rpm, 52,46 mm/s cut to 52,4.
        QVERIFY2(text->toPlainText().startsWith(QStringLiteral("[JOINT_0]\nSCALE = 320\nMAX_VELOCITY = 52.4\n")),
                 qPrintable(text->toPlainText()));
        QVERIFY(text->toPlainText().contains(QStringLiteral("# драйвер: 1.98 A RMS, 2.80 A пик, микрошаг 1/16")));
        auto* controller = comparison()->findChild<QComboBox*>(QStringLiteral("ControllerChoice"));
        auto* axis = comparison()->findChild<QComboBox*>(QStringLiteral("AxisChoice"));
        controller->setFocus();
        QTest::keyClick(controller, Qt::Key_Down);  // grbl
        axis->setFocus();
        QTest::keyClick(axis, Qt::Key_Down);  // Y
        QCOMPARE(text->toPlainText(), QStringLiteral("$101=320 (Y, steps/mm)\n$111=3144 (Y, mm/min)\n"
                                                     "($121: needs the holding torque and the rotor inertia)\n"
                                                     "(driver: 1.98 A RMS, 2.80 A peak, microstep 1/16)\n"));
        QCOMPARE(comparison()->findChild<QLabel*>(QStringLiteral("ControllerFor"))->text(),
                 QStringLiteral("Для столбца «Последовательное включение»; другой столбец — щелчком в таблице."));
        // Copied by the button and by Ctrl+Shift+C.
        QApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), text->toPlainText());
        QApplication::clipboard()->clear();
        QTest::keyClick(axis, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), text->toPlainText());
        // Another column, picked in the table: parallel, at 3,96 A.
        auto* tableView = static_cast<QTableView*>(table());
        QTest::mouseClick(tableView->viewport(), Qt::LeftButton, {},
                          tableView->visualRect(table()->model()->index(0, 2)).center());
        QVERIFY2(text->toPlainText().contains(QStringLiteral("(driver: 3.96 A RMS, 5.60 A peak, microstep 1/16)")),
                 qPrintable(text->toPlainText()));
        QVERIFY(comparison()->findChild<QLabel*>(QStringLiteral("ControllerFor"))->text().contains(
            QStringLiteral("«Параллельное включение»")));
        // An unread field: the text says why, and nothing is copied.
        retype("Edit3", "abc");
        QVERIFY2(text->toPlainText().contains(QStringLiteral("пункт 3")), qPrintable(text->toPlainText()));
        QVERIFY(!copy->isEnabled());
        retype("Edit3", "0,9");
        // The choice is kept when the window is closed and opened again.
        QTest::keyClick(comparison(), Qt::Key_Escape);
        QTRY_VERIFY(!comparison()->isVisible());
        QVERIFY(open());
        QCOMPARE(controller->currentText(), QStringLiteral("grbl / grblHAL"));
        QCOMPARE(axis->currentText(), QStringLiteral("Y"));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("$101=320")));
    }

    // A dialog that opens next: `text` typed into its line (a file dialog's
    // name, an input dialog's text), then Enter, as a person does.
    void answerNextDialog(const QString& name, const QString& text) {
        auto* poll = new QTimer(form.get());
        poll->setInterval(10);
        // The captures are copies because this function has long returned when the timer fires.
        // The timer is also the context object, so the connection ends when it is deleted.
        connect(poll, &QTimer::timeout, poll, [poll, name, text] {
            QWidget* dialog = QApplication::activeModalWidget();
            // A dialog of another name is left alone and the timer keeps polling. If the awaited
            // one never comes, the timer ends with the form, its parent.
            if (!dialog || dialog->objectName() != name)
                return;
            // Stopped before the dialog is answered, so that a further tick during the answer
            // cannot do it twice. deleteLater() is used because the timer's own signal is still
            // being handled.
            poll->stop();
            poll->deleteLater();
            // The text pasted in (typing would open the file name's completer),
            // then the dialog's OK or Save button clicked.
            auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!line)
                line = dialog->findChild<QLineEdit*>();
            line->setFocus();
            line->setText(text);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QPushButton* accept = nullptr;
            // The button is found by its role and not by its text, which differs between Open,
            // Save and OK.
            for (QAbstractButton* button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    accept = qobject_cast<QPushButton*>(button);
            QTest::mouseClick(accept, Qt::LeftButton);
        });
        poll->start();
    }
    QString status() { return comparison()->findChild<QLabel*>(QStringLiteral("SetupStatus"))->text(); }
    // A key to the comparison, active as after a click on it (a closed
    // dialog leaves no window active offscreen).
    void keyToComparison(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        comparison()->windowHandle()->requestActivate();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == comparison(); }));
        QTest::keyClick(comparison(), key, modifiers);
    }
    // What a person sees of the setup: the fields, the connection, the plan and the settings.
    QStringList shownSetup() {
        QStringList shown;
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
            shown << static_cast<QLineEdit*>(control(name))->text();
        for (int k = 0; k < 6; ++k)
            shown << QString::number(option(k)->isChecked());
        for (QLineEdit* edit : comparison()->findChildren<QLineEdit*>())
            if (edit->parentWidget()->objectName() != QStringLiteral("qt_spinbox_lineedit"))
                shown << edit->objectName() + u'=' + edit->text();
        for (QComboBox* box : comparison()->findChildren<QComboBox*>())
            shown << box->objectName() + u'=' + box->currentText();
        shown << comparison()->findChild<QPlainTextEdit*>(QStringLiteral("ControllerText"))->toPlainText();
        return shown;
    }

    void aSetupIsSavedAndOpenedWhole() {
        QTemporaryDir folder;
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "10000");
        plan("DriverCurrent", "4,2");
        chooseMicrosteps(16);
        plan("HoldingTorque", "1,89");
        plan("Margin", "");  // cleared: kept as cleared
        auto* controller = comparison()->findChild<QComboBox*>(QStringLiteral("ControllerChoice"));
        controller->setFocus();
        QTest::keyClick(controller, Qt::Key_End);  // Mach
        const QStringList saved = shownSetup();
        const QString path = folder.filePath(QStringLiteral("x-axis"));
        answerNextDialog(QStringLiteral("SaveSetupDialog"), path);
        keyToComparison(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(path + QStringLiteral(".dravolin")));  // the type's own extension
        QFile file(path + QStringLiteral(".dravolin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("v=1&u=48&l=2.6&r=0.9&i=2.8&a=1.8&s=10&c=4&t=10000&dc=4.2&ht=1.89&ef=90&mg=&m=16&ctl=6\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("x-axis.dravolin")});  // no leftovers

        // Everything changed, then the file opened again: the same window.
        retype("Edit1", "24");
        retype("Edit6", "5");
        clickOption(3);
        plan("TargetSpeed", "1");
        plan("DriverCurrent", "");
        plan("Margin", "20");
        chooseMicrosteps(2);
        QTest::keyClick(controller, Qt::Key_Home);
        QVERIFY(shownSetup() != saved);
        answerNextDialog(QStringLiteral("OpenSetupDialog"), path + QStringLiteral(".dravolin"));
        keyToComparison(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(shownSetup(), saved);
        QVERIFY(status().isEmpty());

        // A link from the web edition, pasted into «Открыть ссылку…» of the calculator's menu.
        QMenu* menu = OpenContextMenu("Label10");
        QVERIFY(menu);
        QAction* openLink = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Открыть ссылку…"))
                openLink = action;
        QVERIFY(openLink);
        answerNextDialog(QStringLiteral("OpenLinkDialog"),
                         QStringLiteral("https://example.org/dravolin.html#u=36&l=1.2&r=0.4&i=2&a=0.9&s=8&c=5&t=600&tu=1"));
        menu->setActiveAction(openLink);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QStringLiteral("36"));
        QCOMPARE(static_cast<QLineEdit*>(control("Edit2"))->text(), QStringLiteral("1,2"));
        QVERIFY(option(5)->isChecked());
        QCOMPARE(planEntry("TargetSpeed")->text(), QStringLiteral("600"));
        QCOMPARE(planEntry("DriverCurrent")->text(), QString());  // not in the link: as a fresh window has it
        QCOMPARE(planEntry("Margin")->text(), QStringLiteral("50"));
        // A link without c keeps the connection as it is (the browser test opens the same link).
        menu = OpenContextMenu("Label10");
        QVERIFY(menu);
        answerNextDialog(QStringLiteral("OpenLinkDialog"), QStringLiteral("https://example.org/dravolin.html#u=30&l=1.5"));
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Открыть ссылку…"))
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QStringLiteral("30"));
        QCOMPARE(static_cast<QLineEdit*>(control("Edit2"))->text(), QStringLiteral("1,5"));
        QVERIFY(option(5)->isChecked());
    }

    // A builder pastes the maker's curve as the sheet prints it, in oz·in
    // over pulses per second at 800 per revolution: the plan fits κ to it,
    // the torque view draws its points and says what the band rests on,
    // and a file and a link carry it back.
    void theMakersCurveIsPastedFittedDrawnAndKept() {
        QTemporaryDir folder;
        clickOption(0);  // the LDO-42STH60-3004AH, 4-lead
        retype("Edit1", "24");
        retype("Edit2", "1,6");
        retype("Edit3", "1");
        retype("Edit5", "3");
        retype("Edit6", "8");
        QVERIFY(open());
        plan("HoldingTorque", "0,8");
        plan("CurveSupply", "48");
        plan("CurveCurrent", "3");
        plan("CurvePulses", "800");
        const auto choose = [this](const char* name, int index) {
            auto* box = comparison()->findChild<QComboBox*>(QString::fromLatin1(name));
            box->setFocus();
            while (box->currentIndex() < index)
                QTest::keyClick(box, Qt::Key_Down);
        };
        choose("CurveCurrentUnit", 1);  // A RMS
        choose("CurveSpeedUnit", 1);    // имп/с
        choose("CurveTorqueUnit", 3);   // oz·in
        // The sheet: the model at κ 1,93 at the sheet's conditions, 1/4, as it would print it.
        TTorqueSetup sheet;
        sheet.Entries = {48, 0.0016, 1.0, 3.0, 1.8, 8, 0};
        sheet.HoldingTorque = 0.8;
        sheet.CurrentRms = 3;
        sheet.Microsteps = 4;
        sheet.ReactanceFactor = 1.93;
        QString points;
        for (int rpm = 150; rpm <= 3000; rpm += 150)
            points += QString::number(rpm / 0.075) + u'\t' +
                      QString::number(EstimateTorque(sheet, rpm).High / 0.00706155181422, 'f', 4).replace(u'.', u',') +
                      u'\n';
        QApplication::clipboard()->setText(points);
        auto* pointsEntry = comparison()->findChild<QPlainTextEdit*>(QStringLiteral("CurvePoints"));
        pointsEntry->setFocus();
        QTest::keyClick(pointsEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pointsEntry->toPlainText(), points);
        QVERIFY(pointsEntry->palette().color(QPalette::Text) != QColor(Qt::red));
        QVERIFY2(pointsEntry->toolTip().contains(QStringLiteral("κ = 1,93 по кривой производителя: 20 точек, медианная "
                                                                "ошибка 0 %.")),
                 qPrintable(pointsEntry->toolTip()));

        // The torque view: the points drawn, and what the band rests on.
        QTest::keyClick(pointsEntry, Qt::Key_F3);
        auto* torque = static_cast<TTorqueChart*>(comparison()->findChild<QWidget*>(QStringLiteral("TorqueChart")));
        QVERIFY(torque->isVisible());
        QVERIFY2(torque->accessibleDescription().contains(
                     QStringLiteral("Полоса — модель с κ = 1,93 по кривой производителя: 20 точек, медианная ошибка 0 %. "
                                    "Точки: Кривая производителя: 48 В, 3,00 A RMS, микрошаг 1/4.")),
                 qPrintable(torque->accessibleDescription()));
        const QImage drawn = torque->grab().toImage();
        const auto inkAt = [](const QImage& image, QPointF at) {
            const qreal ratio = image.devicePixelRatio();
            int ink = 0;
            for (int dy = -5; dy <= 5; ++dy)
                for (int dx = -5; dx <= 5; ++dx)
                    ink += qGray(image.pixel(int(at.x() * ratio) + dx, int(at.y() * ratio) + dy)) < 100;
            return ink;
        };
        std::vector<QPointF> where;
        for (int rpm = 300; rpm <= 1500; rpm += 300)
            where.push_back(torque->At(rpm, EstimateTorque(sheet, rpm).High));
        pointsEntry->setFocus();
        QTest::keyClick(pointsEntry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pointsEntry, Qt::Key_Delete);
        QVERIFY(torque->accessibleDescription().contains(QStringLiteral("Полоса — модель с κ = 1,5:")));
        const QImage plain = torque->grab().toImage();
        for (const QPointF& at : where)
            QVERIFY2(inkAt(drawn, at) > inkAt(plain, at) + 6, qPrintable(QStringLiteral("no ring at %1, %2").arg(at.x()).arg(at.y())));
        QTest::keyClick(pointsEntry, Qt::Key_V, Qt::ControlModifier);

        // Saved and opened again, and as a link: the points as typed, the fit back.
        const QString path = folder.filePath(QStringLiteral("sheet.dravolin"));
        answerNextDialog(QStringLiteral("SaveSetupDialog"), path);
        keyToComparison(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll()).trimmed();
        QVERIFY2(saved.contains(QStringLiteral("&cu=48&ci=3&cp=800&cr=1&cs=1&ct=3&pt=")), qPrintable(saved));
        for (const bool asLink : {false, true}) {
            plan("CurveSupply", "60");
            pointsEntry->setFocus();
            QTest::keyClick(pointsEntry, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pointsEntry, Qt::Key_Delete);
            if (asLink) {
                answerNextDialog(QStringLiteral("OpenLinkDialog"), QStringLiteral("https://example.org/dravolin.html#") + saved);
                for (QAction* action : comparison()->actions())
                    if (action->text() == QStringLiteral("Открыть ссылку…"))
                        action->trigger();
            } else {
                answerNextDialog(QStringLiteral("OpenSetupDialog"), path);
                keyToComparison(Qt::Key_O, Qt::ControlModifier);
            }
            QTRY_COMPARE(pointsEntry->toPlainText(), points);
            QCOMPARE(planEntry("CurveSupply")->text(), QStringLiteral("48"));
            QVERIFY(pointsEntry->toolTip().contains(QStringLiteral("κ = 1,93 по кривой производителя")));
        }
    }

    // On a screen too low for the whole comparison F3 brings the chart into view.
    void f3BringsTheChartIntoView() {
        QVERIFY(openTheBuildersSetup());
        comparison()->resize(comparison()->width(), 360);
        planEntry("TargetSpeed")->setFocus();
        auto* scroll = comparison()->findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(0);
        QWidget* torque = comparison()->findChild<QWidget*>(QStringLiteral("TorqueChart"));
        QTest::keyClick(planEntry("TargetSpeed"), Qt::Key_F3);
        QTRY_VERIFY(torque->isVisible());
        const QRect shown = scroll->viewport()->rect();
        const QRect chart(torque->mapTo(scroll->viewport(), QPoint(0, 0)), torque->size());
        QVERIFY2(shown.intersects(chart), "the chart stays below the fold");
    }

    // A wanted acceleration needs the rotor's inertia, and says so in every verdict.
    void aWantedAccelerationNeedsTheRotor() {
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "6000");
        plan("HoldingTorque", "1,89");
        plan("Thrust", "300");
        plan("WantedAcceleration", "2000");
        for (const QString& verdict : quantity(QDriver))
            QVERIFY2(verdict.endsWith(QStringLiteral("ускорение не проверено: нет инерции ротора")), qPrintable(verdict));
        plan("RotorInertia", "480");
        QVERIFY(!quantity(QDriver).join(u'|').contains(QStringLiteral("ускорение не проверено")));
    }

    // A unit slipped is said beside the plan, and goes when it is mended.
    void aLikelySlipOfAUnitIsSaid() {
        QVERIFY(openTheBuildersSetup());
        plan("HoldingTorque", "1,89");
        plan("Efficiency", "0,9");
        auto* notes = comparison()->findChild<QLabel*>(QStringLiteral("UnitNotes"));
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->text(), QStringLiteral("КПД 0,9 % — может быть, 90 %?"));
        plan("Efficiency", "90");
        QVERIFY(!notes->isVisible());
        retype("Edit2", "0,0026");  // henries typed as millihenries
        QVERIFY(notes->isVisible());
        QVERIFY2(notes->text().startsWith(QStringLiteral("L/R = 0,0058 мс")), qPrintable(notes->text()));
    }

    // Every QObject of the windows knows its own class: a lookup by type
    // finds that object, not the first QObject of any kind.
    void lookupsByClassFindTheirOwn() {
        QVERIFY(open());
        QCOMPARE(form->findChildren<TSetupFiles*>().size(), 1);
        QCOMPARE(form->findChild<TSetupFiles*>()->metaObject()->className(), "TSetupFiles");
        QCOMPARE(comparison()->findChild<TTorqueChart*>()->objectName(), QStringLiteral("TorqueChart"));
        QCOMPARE(comparison()->findChildren<TSpeedChart*>().size(), 1);
    }

    // Ctrl+S and Ctrl+O from the calculator's own window, before the
    // comparison was ever opened, and the menus name the shortcuts. What
    // became of it is said there, at the window's foot, not in a window
    // the person did not ask for.
    void theCalculatorSavesAndOpensSetupsToo() {
        QTemporaryDir folder;
        retype("Edit1", "36");
        const auto said = [this] { return form->findChild<QLabel*>(QStringLiteral("SetupSaid")); };
        const auto keyToCalculator = [this](Qt::Key key) {
            form->windowHandle()->requestActivate();
            QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
            QTest::keyClick(form.get(), key, Qt::ControlModifier);
        };
        const QString path = folder.filePath(QStringLiteral("desk.dravolin"));
        answerNextDialog(QStringLiteral("SaveSetupDialog"), path);
        keyToCalculator(Qt::Key_S);
        QTRY_VERIFY(QFile::exists(path));
        QTRY_VERIFY(said() && said()->isVisible());
        QCOMPARE(said()->text(), QStringLiteral("Расчёт сохранён в «desk.dravolin»."));
        const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
        QVERIFY(window.contains(QRect(said()->pos(), said()->size())));  // over the calculator
        QVERIFY(!form->findChild<TConnectionComparison*>());               // nothing else opened

        // A file that is no setup: said here too, and nothing changes.
        const QString notes = folder.filePath(QStringLiteral("notes.dravolin"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
        file.close();
        answerNextDialog(QStringLiteral("OpenSetupDialog"), notes);
        keyToCalculator(Qt::Key_O);
        QTRY_VERIFY2(said()->text().contains(QStringLiteral("Это не расчёт Dravolin")), qPrintable(said()->text()));
        QCOMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QStringLiteral("36"));
        QVERIFY(!form->findChild<TConnectionComparison*>());

        retype("Edit1", "12");
        answerNextDialog(QStringLiteral("OpenSetupDialog"), path);
        keyToCalculator(Qt::Key_O);
        QTRY_COMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QStringLiteral("36"));
        QVERIFY(!said()->isVisible());  // opened whole: nothing left to say
        QMenu* menu = OpenContextMenu("Label10");
        QVERIFY(menu);
        QStringList shortcuts;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("Сохранить")) || action->text().startsWith(QStringLiteral("Открыть расчёт")))
                shortcuts << action->shortcut().toString();
        QCOMPARE(shortcuts, (QStringList{QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+O")}));
        menu->close();
    }

    // «Копировать ссылку» in the calculator's menu: the link's part after
    // "#", which the web edition takes after its address and «Открыть
    // ссылку…» takes here, to the same setup.
    void theCalculatorCopiesALink() {
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "10000");
        const QStringList before = shownSetup();
        const auto choose = [this](const QString& text) {
            QMenu* menu = OpenContextMenu("Label10");
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    menu->setActiveAction(action);
            QVERIFY(menu->activeAction() && menu->activeAction()->text() == text);
            QTest::keyClick(menu, Qt::Key_Return);
        };
        QApplication::clipboard()->clear();
        choose(QStringLiteral("Копировать ссылку"));
        const QString link = QApplication::clipboard()->text();
        QCOMPARE(link, QStringLiteral("#v=1&u=48&l=2.6&r=0.9&i=2.8&a=1.8&s=10&c=4&t=10000&ef=90&mg=50"));
        QTRY_VERIFY(form->findChild<QLabel*>(QStringLiteral("SetupSaid"))->isVisible());
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("SetupSaid"))->text().startsWith(QStringLiteral("Ссылка на расчёт скопирована")));
        retype("Edit1", "24");
        plan("TargetSpeed", "");
        QVERIFY(shownSetup() != before);
        // The link dialog's field shows 80 characters of a link, not a few dozen.
        int shown = 0;
        auto* measure = new QTimer(form.get());
        connect(measure, &QTimer::timeout, measure, [this, &shown, measure, link] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QStringLiteral("OpenLinkDialog"))
                return;
            auto* line = dialog->findChild<QLineEdit*>();
            shown = line->width() / line->fontMetrics().averageCharWidth();
            measure->stop();
            measure->deleteLater();
            answerNextDialog(QStringLiteral("OpenLinkDialog"), QStringLiteral("https://example.org/dravolin.html") + link);
        });
        measure->start(5);
        choose(QStringLiteral("Открыть ссылку…"));
        QTRY_COMPARE(shownSetup(), before);
        QVERIFY2(shown >= 80, qPrintable(QString::number(shown)));
    }

    void damagedHugeAndNewerFilesSayWhyInTheWindow() {
        QTemporaryDir folder;
        QVERIFY(openTheBuildersSetup());
        // Scrolled to its foot, as a person reading the settings is: the status still shows.
        comparison()->resize(comparison()->width(), 360);
        auto* scroll = comparison()->findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        const struct {
            const char* Name;
            QByteArray Bytes;
            const char* Said;  // what the window says
            const char* Edit1;  // afterwards
        } cases[] = {
            {"damaged.dravolin", QByteArray("\xFF\xFEu\x00=\x00", 6), "не читается: это не текст в UTF-8", "48"},
            {"huge.dravolin", QByteArray(64 * 1024 + 1, 'u'), "больше 64 КиБ", "48"},
            {"notes.dravolin", QByteArray("shopping list\n"), "Это не расчёт Dravolin", "48"},
            {"newer.dravolin", QByteArray("v=7&u=30&c=5&zz=1\n"), "из более новой версии", "30"},
            {"hostile.dravolin", QByteArray("u=%3Cb%3E&l=%ZZ&c=4\n"), "Не прочитано: l.", "<b>"},
        };
        for (const auto& c : cases) {
            const QString path = folder.filePath(QString::fromLatin1(c.Name));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(c.Bytes);
            file.close();
            answerNextDialog(QStringLiteral("OpenSetupDialog"), path);
            keyToComparison(Qt::Key_O, Qt::ControlModifier);
            QTRY_VERIFY2(status().contains(QString::fromUtf8(c.Said)), qPrintable(status()));
            auto* shown = comparison()->findChild<QLabel*>(QStringLiteral("SetupStatus"));
            QVERIFY(shown->isVisible());
            QVERIFY(comparison()->rect().contains(QRect(shown->mapTo(comparison(), QPoint(0, 0)), shown->size())));
            QCOMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QString::fromUtf8(c.Edit1));
        }
        // A text that is no number is marked as a typed one would be.
        QCOMPARE(control("Edit1")->palette().color(QPalette::Text), QColor(Qt::red));
        // A save that cannot be made says so, and leaves nothing behind.
        answerNextDialog(QStringLiteral("SaveSetupDialog"), folder.filePath(QStringLiteral("no/such/folder/x.dravolin")));
        keyToComparison(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY2(status().contains(QStringLiteral("не сохранён")), qPrintable(status()));
    }

    void theControllerCapsTheSpeed() {
        QVERIFY(openTheBuildersSetup());
        chooseMicrosteps(16);
        // 40000 pulses a second / (200 x 16) = 12,5 turns a second, which is 750 rpm. Half winding
        // and parallel could reach 1259,25 and are cut; series with 314,81 stays below and keeps
        // its own limit.
        plan("PulseRate", "40");  // 750 об/мин at 1/16
        QCOMPARE(speeds(), (QStringList{"750,00", "314,81", "750,00"}));
        QCOMPARE(quantity(QLimit), (QStringList{"контроллер", "предел по индуктивности", "контроллер"}));
        QCOMPARE(quantity(QAxisSpeed), (QStringList{"7500,00", "3148,12", "7500,00"}));
        chart()->setFocus();
        QTest::keyClick(chart(), Qt::Key_End);
        QVERIFY2(chart()->accessibleDescription().contains(QStringLiteral("750,00 об/мин, 7500,00 мм/мин (контроллер)")),
                 qPrintable(chart()->accessibleDescription()));
    }

    // An entry that is not read must be visible as such in three ways, by its colour, its tooltip
    // and its accessible description, and it must have no effect on the table.
    void thePlansEntriesAreMarkedWithTheirReason() {
        QVERIFY(open());
        plan("TargetSpeed", "1.5");
        QLineEdit* target = planEntry("TargetSpeed");
        QCOMPARE(target->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(target->toolTip().contains(QStringLiteral("«.» вместо десятичного разделителя «,»")));
        QVERIFY(target->accessibleDescription().contains(QStringLiteral("не читается")));
        QCOMPARE(quantity(QVoltageForTarget), QStringList{"—"});  // not applied
        plan("TargetSpeed", "2182,69");
        QVERIFY(target->palette().color(QPalette::Text) != QColor(Qt::red));
        // The needed voltage is rounded up to hundredths. The unrounded speed is 2182,6964 mm/min,
        // so a target of 2182,69 needs 23,99993 V and shows 24,00.
        QCOMPARE(quantity(QVoltageForTarget), QStringList{"24,00"});
        // In motor revolutions instead of axis millimetres.
        auto* unit = comparison()->findChild<QComboBox*>(QStringLiteral("TargetUnit"));
        unit->setFocus();
        QTest::keyClick(unit, Qt::Key_Down);
        plan("TargetSpeed", "436,54");
        // 436,54 rpm is slightly more than the unrounded 436,5393 the motor reaches at 24 V. It
        // needs 24,00004 V, and rounding up shows 24,01.
        QCOMPARE(quantity(QVoltageForTarget), QStringList{"24,01"});
        plan("DriverCurrent", "abc");
        QCOMPARE(planEntry("DriverCurrent")->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(planEntry("DriverCurrent")->accessibleDescription().contains(QStringLiteral("пиков")));
        // Kept while the program runs: closed and opened again, still there.
        comparison()->close();
        QVERIFY(open());
        QCOMPARE(planEntry("TargetSpeed")->text(), QStringLiteral("436,54"));
    }

    void theNoteNamesWhatMakesEverySpeedZero_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("cause");
        QTest::newRow("inductance") << "Edit2" << "индуктивность (пункт 2) равна 0";
        QTest::newRow("current") << "Edit5" << "рабочий ток (пункт 4) равен 0";
        QTest::newRow("step angle") << "Edit4" << "угловой шаг (пункт 5) равен 0";
    }
    // Zero is a readable number, so the window has a result, but one in which nothing turns. The
    // chart's text then names the entry to blame by its item number.
    void theNoteNamesWhatMakesEverySpeedZero() {
        QFETCH(QString, field);
        QFETCH(QString, cause);
        QVERIFY(open());
        retype(field.toLatin1().constData(), "0");
        QVERIFY2(chart()->accessibleDescription().contains(cause), qPrintable(chart()->accessibleDescription()));
    }

    // The worked example's NEMA 23 in parallel, given 1,89 N·m there, on a
    // 5 mm ball screw, 3000 mm/min (600 rpm) wanted with 300 N.
    void theLoadGivesTorqueRowsARefusalAndATorqueView() {
        QVERIFY(openTheBuildersSetup());
        clickOption(5);
        retype("Edit6", "5");
        QCOMPARE(rowOf(QTorqueAtTarget), -1);  // no holding torque, no load rows
        plan("TargetSpeed", "3000");
        chooseMicrosteps(16);
        QCOMPARE(planEntry("Efficiency")->text(), QStringLiteral("90"));
        QCOMPARE(planEntry("Margin")->text(), QStringLiteral("50"));

        // Marked with the reason, like the other entries.
        plan("HoldingTorque", "1.89");
        QCOMPARE(planEntry("HoldingTorque")->palette().color(QPalette::Text), QColor(Qt::red));
        auto* why = comparison()->findChild<QLabel*>(QStringLiteral("PlanWhy"));
        QVERIFY(why->isVisible());
        QVERIFY2(why->text().startsWith(QStringLiteral("Момент удержания: Текст не читается как число")),
                 qPrintable(why->text()));
        plan("HoldingTorque", "1,89");
        QVERIFY(planEntry("HoldingTorque")->palette().color(QPalette::Text) != QColor(Qt::red));
        plan("Efficiency", "120");
        QCOMPARE(why->text(), QStringLiteral("КПД винта: Должно быть больше 0 и не больше 100."));
        plan("Efficiency", "90");
        plan("Thrust", "300");

        QCOMPARE(quantity(QTorqueAtTarget), (QStringList{"1,14–1,27", "0,29–0,64", "1,16–1,30"}));
        QCOMPARE(quantity(QThrustAtTarget), (QStringList{"1290,54–1432,72", "326,51–722,96", "1316,62–1470,15"}));
        QCOMPARE(quantity(QSpeedForThrust), (QStringList{"1928,65", "964,32", "1961,37"}));
        QCOMPARE(quantity(QStepsPerMm), QStringList(3, QStringLiteral("640,00")));
        QCOMPARE(quantity(QDriver), QStringList(3, QStringLiteral("подходит")));

        // 800 N with 50 % is more than series has at the target at 48 V: it
        // has it from 78,65 V, which a 50 V driver cannot give.
        plan("Thrust", "800");
        plan("RotorInertia", "480");
        QCOMPARE(quantity(QDriver), (QStringList{"подходит", "подходит от 78,65 В", "подходит"}));
        plan("DriverVoltage", "50");
        QCOMPARE(quantity(QDriver), (QStringList{"подходит",
                                                 "нужно 78,65 В, драйвер до 50 В; на цели до 0,64 Н·м, нужно 1,06 Н·м "
                                                 "с запасом 50 %",
                                                 "подходит"}));
        QCOMPARE(quantity(QAcceleration), (QStringList{"2274,30", "нет: момент уходит на усилие", "2640,00"}));
        QVERIFY(table()->model()->index(QWorkingSpeed, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        // The struck range keeps its dash clear: no line runs from one number into the other.
        {
            const QModelIndex range = table()->model()->index(rowOf(QTorqueAtTarget), 1);
            QCOMPARE(range.data().toString(), QStringLiteral("0,29–0,64"));
            QVERIFY(range.data(Qt::FontRole).value<QFont>().strikeOut());
            auto* tableView = static_cast<QTableView*>(table());
            const QRect cellRect = tableView->visualRect(range);
            const QImage image = tableView->viewport()->grab(cellRect).toImage();
            const qreal ratio = image.devicePixelRatio();
            const int textWidth = QFontMetrics(range.data(Qt::FontRole).value<QFont>()).horizontalAdvance(range.data().toString());
            int longest = 0, inked = 0;
            for (int y = 0; y < image.height(); ++y) {
                int run = 0;
                for (int x = 0; x < image.width(); ++x) {
                    const bool ink = qGray(image.pixel(x, y)) < 160;
                    run = ink ? run + 1 : 0;
                    inked += ink;
                    longest = std::max(longest, run);
                }
            }
            QVERIFY(inked > 0);
            QVERIFY2(longest < 0.7 * textWidth * ratio, qPrintable(QStringLiteral("%1 of %2").arg(longest).arg(textWidth)));
            // And every number, a range too, takes one line in its column.
            QFont bold = tableView->font();
            bold.setBold(true);
            for (int row = 0; row < tableView->model()->rowCount(); ++row)
                for (int c = 0; c < connections(); ++c) {
                    const QModelIndex index = tableView->model()->index(row, c);
                    if (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
                        QVERIFY2(QFontMetrics(bold).horizontalAdvance(index.data().toString()) <=
                                     tableView->visualRect(index).width() - 8,
                                 qPrintable(index.data().toString()));
                }
        }

        // A 4,2 A driver: parallel once more at its current.
        plan("DriverCurrent", "4,2");
        QCOMPARE(connections(), 4);
        QCOMPARE(quantity(QTorqueAtTarget).last(), QStringLiteral("1,16–1,30"));
        QCOMPARE(quantity(QMarks).last(), QStringLiteral("ток снижен до 4,20 A (пик), самое быстрое"));
        plan("DriverCurrent", "");

        // F3 shows the torque view; the keys read it, the first press at the target.
        QTest::keyClick(planEntry("Thrust"), Qt::Key_F3);
        auto* view = comparison()->findChild<QComboBox*>(QStringLiteral("ChartView"));
        QCOMPARE(view->currentIndex(), 1);
        QWidget* torque = comparison()->findChild<QWidget*>(QStringLiteral("TorqueChart"));
        QVERIFY(torque->isVisible() && !chart()->isVisible());
        QVERIFY2(torque->accessibleDescription().startsWith(QStringLiteral("Оценка момента от скорости при 48 В")),
                 qPrintable(torque->accessibleDescription()));
        torque->setFocus();
        QTest::keyClick(torque, Qt::Key_Right);
        QCOMPARE(torque->accessibleDescription(),
                 QStringLiteral("При 600 об/мин, 3000 мм/мин: Включение одного плеча каждой обмотки: 1,14–1,27 Н·м. "
                                "Последовательное включение: 0,29–0,64 Н·м. Параллельное включение: 1,16–1,30 Н·м."));
        QTest::keyClick(torque, Qt::Key_Home);
        QVERIFY(torque->accessibleDescription().startsWith(QStringLiteral("При 0 об/мин, 0 мм/мин: ")));
        // A tap, as Qt gives a touch, reads where it lands: at the middle of the plot.
        const QRectF plot = static_cast<TTorqueChart*>(torque)->PlotArea();
        QTest::mouseClick(torque, Qt::LeftButton, {}, plot.center().toPoint());
        QVERIFY2(torque->accessibleDescription().startsWith(QStringLiteral("При ")) &&
                     !torque->accessibleDescription().startsWith(QStringLiteral("При 0 ")),
                 qPrintable(torque->accessibleDescription()));
        QTest::keyClick(torque, Qt::Key_F3);
        QCOMPARE(view->currentIndex(), 0);
        QVERIFY(chart()->isVisible());
        const QRectF speedPlot = static_cast<TSpeedChart*>(chart())->PlotArea();
        QTest::mouseClick(chart(), Qt::LeftButton, {}, speedPlot.center().toPoint());
        QVERIFY2(chart()->accessibleDescription().startsWith(QStringLiteral("При ")),
                 qPrintable(chart()->accessibleDescription()));

        // The copies carry the load and its rows.
        QApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("нагрузка момент удержания 1,89 Н·м, КПД 90 %, усилие 800 Н, "
                                              "ротор 480 г·см², запас 50 %")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nМомент на цели (оценка), Н·м ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("нужно 78,65 В, драйвер до 50 В; на цели до 0,64 Н·м, нужно 1,06 Н·м с запасом 50 %")));
        table()->actions()[1]->trigger();
        const QStringList rows = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(rows[0].contains(QStringLiteral("\tМомент на цели (оценка), Н·м\tУсилие на цели (оценка), Н\t")));
        QVERIFY(rows[2].contains(QStringLiteral("\t0,29–0,64\t")));
    }

    // The screw's entries, the empty margin and an entry the copies must
    // not carry as if it were read, as a person types them.
    void theScrewTheEmptyMarginAndAnUnreadThrust() {
        QVERIFY(openTheBuildersSetup());
        clickOption(5);
        retype("Edit6", "5");
        plan("TargetSpeed", "3000");
        plan("HoldingTorque", "1,89");
        plan("Thrust", "300");
        plan("RotorInertia", "480");
        const QStringList withoutScrew = quantity(QAcceleration);
        // Tab goes on from the margin to the screw's diameter and length.
        planEntry("Margin")->setFocus();
        QTest::keyClick(planEntry("Margin"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), planEntry("ScrewDiameter"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), planEntry("ScrewLength"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1500"));
        // What a solid steel cylinder of 1,6 cm by 150 cm gives about its axis: pi / 32 x 7,85
        // g/cm³ x 150 x 1,6 to the fourth power = 757,60 g·cm².
        QVERIFY2(planEntry("ScrewLength")->toolTip().contains(QStringLiteral("Инерция винта: 757,60 г·см².")),
                 qPrintable(planEntry("ScrewLength")->toolTip()));
        QVERIFY(planEntry("ScrewDiameter")->toolTip().contains(QStringLiteral("Больше 0 и не больше 200.")));
        QVERIFY(quantity(QAcceleration) != withoutScrew);  // the screw's inertia slows it
        // An emptied margin is the default 50 %, and its hint says so.
        const QStringList verdicts = quantity(QDriver), speeds = quantity(QSpeedForThrust);
        plan("Margin", "");
        QVERIFY(planEntry("Margin")->palette().color(QPalette::Text) != QColor(Qt::red));
        QVERIFY(planEntry("Margin")->toolTip().contains(QStringLiteral("Пустое поле: запас 50 %.")));
        QCOMPARE(quantity(QSpeedForThrust), speeds);
        plan("Margin", "0");
        // A margin of 0 has to change the result. This shows that the equality just checked came
        // from the default and not from a margin that is ignored.
        QVERIFY(quantity(QSpeedForThrust) != speeds);
        plan("Margin", "50");
        // A thrust that is not read: marked, every verdict says the check
        // was not made, and the copy does not carry it as read.
        plan("Thrust", "abc");
        QCOMPARE(planEntry("Thrust")->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(quantity(QDriver), QStringList(3, QStringLiteral("усилие не проверено: усилие не прочитано")));
        QApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("не прочитано: усилие «abc»")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("усилие abc Н")));
        plan("Thrust", "300");
        QCOMPARE(quantity(QDriver), verdicts);
    }

    void theChartShowsTheTargetTheDriverAndItsFocus() {
        QVERIFY(openTheBuildersSetup());
        QRect plot;
        const QImage plain = chartImage(plot);
        plan("TargetSpeed", "10000");
        plan("DriverVoltage", "50");
        const QImage planned = chartImage(plot);
        // Dark guide lines: across the plot at the target, and down it at 50 V.
        auto dark = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
        // Compared with the chart before the plan was entered, so axis texts and other dark ink
        // cancel out. Half the plot's width is enough, as the lines may be dashed.
        QVERIFY(CountPixels(planned, plot, dark) > CountPixels(plain, plot, dark) + plot.width() / 2);
        // A focus frame when the keyboard is on the chart.
        table()->setFocus();
        const QImage unfocused = chart()->grab().toImage();
        chart()->setFocus();
        const QImage focused = chart()->grab().toImage();
        const QColor highlight = chart()->palette().color(QPalette::Highlight);
        // The top three pixel rows lie outside the plot, so highlight-coloured pixels there can
        // only come from the frame. Without the focus there must be none.
        const QRect edge(0, 0, focused.width(), 3);
        auto frame = [&](QColor c) { return Near(c, highlight); };
        QVERIFY(CountPixels(focused, edge, frame) > focused.width() / 2);
        QCOMPARE(CountPixels(unfocused, edge, frame), 0);
    }

    // No text of either chart is cut at its edges or covers another, at
    // the widths a chart gets beside the calculator on a 1366 and on a
    // 1024 pixel wide screen, and narrower still: the target's label at the
    // right, the second speed axis's 10000 and 12000 мм/мин, the reading's
    // box near the start.
    void theChartsTextsAreWholeAndApart_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1366 x 768") << 760;
        QTest::newRow("1024 x 768") << 460;
        QTest::newRow("narrow") << 320;
    }
    void theChartsTextsAreWholeAndApart() {
        QFETCH(int, width);
        QVERIFY(openTheBuildersSetup());
        plan("TargetSpeed", "10000");
        plan("HoldingTorque", "1,89");
        plan("Thrust", "300");
        // A generic lambda, since both charts offer LabelRects() and ReadingBoxRect() but are
        // different types. It returns nothing, as QVERIFY2 leaves it by a plain return.
        const auto check = [width](auto* chart, const char* which) {
            chart->resize(width, chart->height());
            // The image is thrown away: the grab makes the chart paint itself at the new width, so
            // the rectangles read next belong to that width.
            chart->grab();
            const std::vector<QRectF>& labels = chart->LabelRects();
            // Guards the loop below, which would find no fault with an empty list.
            QVERIFY2(labels.size() > 8, which);
            const QRectF whole = QRectF(chart->rect());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                QVERIFY2(whole.contains(labels[i]), qPrintable(QStringLiteral("%1: text %2 cut").arg(which).arg(i)));
                // Each pair is compared once, with j running below i.
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY2(!labels[i].intersects(labels[j]),
                             qPrintable(QStringLiteral("%1: texts %2 and %3 overlap").arg(which).arg(j).arg(i)));
            }
            // A reading at the start keeps its box inside the chart.
            chart->setFocus();
            QTest::keyClick(chart, Qt::Key_Home);
            chart->grab();
            QVERIFY2(whole.contains(chart->ReadingBoxRect()), which);
        };
        check(static_cast<TSpeedChart*>(chart()), "speed chart");
        QTest::keyClick(planEntry("Thrust"), Qt::Key_F3);
        auto* torque = comparison()->findChild<TTorqueChart*>(QStringLiteral("TorqueChart"));
        QVERIFY(torque->isVisible());
        check(torque, "torque view");
    }

    // F2 is a toggle between the two windows. The comparison stays visible while the calculator is
    // active, so the key only moves the activation.
    void f2GoesBothWays() {
        QWidget* w = open();
        QVERIFY(w);
        QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        QTest::keyClick(chart(), Qt::Key_F2);
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(control("Edit1"), Qt::Key_F2);
        QVERIFY(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        QVERIFY(w->isVisible());
    }

    void placementKeepsTheCalculatorInSight_data() {
        QTest::addColumn<QRect>("calculator");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("movedCalculator");
        QTest::addColumn<QRect>("placed");
        // The expected places follow from a gap of 8 pixels. At the left: 10 + 540 + 8 = 558
        // across, and 728 - 720 = 8 down, as 30 + 720 would pass the lower edge. In the middle
        // neither side has 708 pixels free, so the calculator moves to its nearer edge, and 0 +
        // 540 + 8 = 548.
        const QRect laptop(0, 0, 1366, 728);  // 1366 x 768 with a 40 px taskbar
        QTest::newRow("laptop, calculator at the left")
            << QRect(10, 30, 540, 620) << laptop << QRect(10, 30, 540, 620) << QRect(558, 8, 700, 720);
        QTest::newRow("laptop, calculator at the right")
            << QRect(820, 30, 540, 620) << laptop << QRect(820, 30, 540, 620) << QRect(112, 8, 700, 720);
        QTest::newRow("laptop, calculator in the middle: it moves to the left edge")
            << QRect(400, 30, 540, 620) << laptop << QRect(0, 30, 540, 620) << QRect(548, 8, 700, 720);
        QTest::newRow("laptop, calculator right of the middle: it moves to the right edge")
            << QRect(500, 30, 540, 620) << laptop << QRect(826, 30, 540, 620) << QRect(118, 8, 700, 720);
        QTest::newRow("wide screen")
            << QRect(100, 100, 540, 620) << QRect(0, 0, 1920, 1040) << QRect(100, 100, 540, 620)
            << QRect(648, 100, 700, 720);
        QTest::newRow("a second screen on the left")
            << QRect(-1800, 50, 540, 620) << QRect(-1920, 0, 1920, 1040) << QRect(-1800, 50, 540, 620)
            << QRect(-1252, 50, 700, 720);
        QTest::newRow("1024 wide: narrowed beside it")
            << QRect(200, 0, 540, 600) << QRect(0, 0, 1024, 600) << QRect(0, 0, 540, 600) << QRect(548, 0, 476, 600);
        // Beside the calculator only 800 - 548 = 252 pixels could be had, less than the minimum of
        // 400. The calculator then stays where it was, and the comparison takes its 400 at the
        // right edge and covers part of it.
        QTest::newRow("800 wide: over part of it")
            << QRect(100, 0, 540, 600) << QRect(0, 0, 800, 600) << QRect(100, 0, 540, 600) << QRect(400, 0, 400, 600);
    }
    void placementKeepsTheCalculatorInSight() {
        QFETCH(QRect, calculator);
        QFETCH(QRect, available);
        QFETCH(QRect, movedCalculator);
        QFETCH(QRect, placed);
        // Called directly with made-up rectangles, so screens that the testing machine does not
        // have are covered. 700 x 720 is the wanted size and 400 the least width.
        const auto got = TComparisonPlacement::Placement(calculator, QSize(700, 720), 400, available);
        QCOMPARE(got.Calculator, movedCalculator);
        QCOMPARE(got.Comparison, placed);
        QVERIFY(available.contains(got.Comparison));
        // Both fit side by side from 540 + 8 + 400 = 948 pixels on; below that an overlap is
        // accepted.
        if (available.width() >= calculator.width() + 8 + 400)
            QVERIFY(!got.Comparison.intersects(got.Calculator));
    }

    // Also run under a real window manager, which frames the window.
    void itFitsBesideTheCalculatorWithoutScrolling_data() {
        QTest::addColumn<bool>("eightLeadFirst");  // or opened with one column, then three
        QTest::addColumn<int>("columns");
        QTest::newRow("8-lead when opened") << true << 3;
        // At 4,2 A in series a 5,6 A driver refuses half winding and
        // parallel at their full current, and gives both once more at its own.
        QTest::newRow("8-lead, five columns") << true << 5;
        QTest::newRow("8-lead after opening") << false << 3;
    }
    void itFitsBesideTheCalculatorWithoutScrolling() {
        QFETCH(bool, eightLeadFirst);
        QFETCH(int, columns);
        if (columns == 5)
            retype("Edit5", "4,2");
        if (eightLeadFirst)
            clickOption(4);
        QWidget* w = open();
        QVERIFY(w);
        clickOption(4);
        if (columns == 5)
            plan("DriverCurrent", "5,6");
        QCOMPARE(connections(), columns);
        const QRect screen = w->screen()->availableGeometry();
        // With its frame, once the window manager has framed it.
        QTRY_VERIFY2(screen.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
        // When the window opened with one column it grew afterwards, so freedom from overlap is
        // asked only where it opened at its full width.
        if (screen.width() >= 1366 && eightLeadFirst)
            QVERIFY2(!w->frameGeometry().intersects(form->frameGeometry()),
                     qPrintable(QStringLiteral("%1 and %2").arg(w->frameGeometry().x()).arg(form->frameGeometry().right())));
        // The whole table shows: no scroll bar, every column inside the view,
        // and the view inside the window, a scroll bar of its own or not.
        auto* view = dynamic_cast<QAbstractScrollArea*>(table());
        QVERIFY(!view->horizontalScrollBar()->isVisible() || view->horizontalScrollBar()->maximum() == 0);
        QVERIFY(view->viewport()->width() >= view->horizontalScrollBar()->maximum() + 1);
        // The window's own scroll area. The table is a QAbstractScrollArea but no QScrollArea, so
        // the search cannot return it by mistake.
        auto* scroll = w->findChild<QScrollArea*>();
        const QHeaderView* columnHeader = static_cast<QTableView*>(view)->horizontalHeader();
        const int last = connections() - 1;
        // Right edge of the last column, in the coordinates of the window's scroll area. A
        // function and not a value, because the layout may still be settling and QTRY_VERIFY2 has
        // to measure anew at each attempt.
        auto lastRight = [&] {
            return columnHeader->mapTo(scroll->viewport(),
                                       QPoint(columnHeader->sectionViewportPosition(last) + columnHeader->sectionSize(last), 0)).x();
        };
        if (screen.width() >= 1366) {
            QTRY_VERIFY2(lastRight() <= scroll->viewport()->width(),
                         qPrintable(QStringLiteral("%1 > %2").arg(lastRight()).arg(scroll->viewport()->width())));
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        } else {  // a screen too narrow: the window scrolls to the last column, and cuts none
            QTRY_VERIFY(lastRight() <= scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum());
        }
        // Every heading is whole: each row's, and each connection's in its
        // section on the lines the header has.
        const QHeaderView* rowHeader = static_cast<QTableView*>(view)->verticalHeader();
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            const QString text = table()->model()->headerData(row, Qt::Vertical).toString();
            // The heading is wrapped into the header's width with ample height allowed; the height
            // it then takes must fit the row.
            const QRect needed = rowHeader->fontMetrics().boundingRect(
                QRect(0, 0, rowHeader->width() - 8, 1000), Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= rowHeader->sectionSize(row), qPrintable(text));
        }
        QFont bold = columnHeader->font();
        bold.setBold(true);  // the selected connection's heading
        for (int c = 0; c <= last; ++c) {
            const QString text = table()->model()->headerData(c, Qt::Horizontal).toString();
            const QRect needed = QFontMetrics(bold).boundingRect(
                QRect(0, 0, columnHeader->sectionSize(c) - 8, 1000), Qt::TextWordWrap, text);
            // The width is checked as well as the height, because wrapping breaks between words
            // only: a single word longer than the column sticks out without adding a line.
            QVERIFY2(needed.width() <= columnHeader->sectionSize(c) - 8 && needed.height() <= columnHeader->height(),
                     qPrintable(QStringLiteral("%1: %2x%3 in %4x%5").arg(text).arg(needed.width()).arg(needed.height())
                                    .arg(columnHeader->sectionSize(c)).arg(columnHeader->height())));
        }
    }

    // The table measures texts once for each shape, yet a cell that grows
    // past its column widens it on the keystroke, and the column narrows
    // back when it shrinks: typed key by key, 24 V to 0,25 V, where the
    // working speed reads «не вращается (ниже 1,50 В)», and back.
    void cellsThatGrowWidenTheirColumns() {
        QVERIFY(open());
        const auto* header = static_cast<QTableView*>(table())->horizontalHeader();
        const int fixed = header->sectionSize(0);
        QFont bold = table()->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const auto fits = [&] {
            for (int c = 0; c < connections(); ++c)
                for (int row = 0; row < table()->model()->rowCount(); ++row)
                    if (!Quantities[static_cast<const TComparisonModel*>(table()->model())->Quantity(row)].Words &&
                        metrics.horizontalAdvance(cell(row, c)) + 12 > header->sectionSize(c))
                        return false;
            return true;
        };
        QLineEdit* supply = control<QLineEdit>("Edit1");
        supply->setFocus();
        QTest::keyClick(supply, Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'0', ',', '2', '5'}) {  // "0", "0,", "0,2", "0,25": the digits alone change last
            QTest::keyClick(supply, key);
            QVERIFY2(fits(), qPrintable(supply->text()));
        }
        QVERIFY(cell(QWorkingSpeed, 0).startsWith(QStringLiteral("не вращается")));
        QVERIFY(header->sectionSize(0) > fixed);
        QTest::keyClick(supply, Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'2', '4'})
            QTest::keyClick(supply, key);
        QVERIFY(fits());
        QCOMPARE(header->sectionSize(0), fixed);
    }

    // Opening a setup in any view keeps the comparison beside the
    // calculator, never over it. Also run on a laptop's screen and under
    // a real window manager.
    void itStaysBesideTheCalculatorWhenASetupOpens_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("the speed chart") << 0;
        QTest::newRow("the torque view") << 1;
        QTest::newRow("the controller's settings") << 2;
    }
    void itStaysBesideTheCalculatorWhenASetupOpens() {
        QFETCH(int, view);
        QVERIFY(openTheBuildersSetup());
        comparison()->findChild<QComboBox*>(QStringLiteral("ChartView"))->setCurrentIndex(view);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("gantry.dravolin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("v=1&u=60&l=3.8&r=0.9&i=4.2&a=1.8&s=10&c=0&t=10000&dv=60&dc=5.6&m=8&pr=100&ht=3&th=250&ri=680&mm=25\n");
        file.close();
        answerNextDialog(QStringLiteral("OpenSetupDialog"), path);
        keyToComparison(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(static_cast<QLineEdit*>(control("Edit1"))->text(), QStringLiteral("60"));
        QWidget* w = comparison();
        const QRect screen = w->screen()->availableGeometry();
        QTRY_VERIFY2(screen.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
        if (screen.width() >= 1366)
            QTRY_VERIFY2(!w->frameGeometry().intersects(form->frameGeometry()),
                         qPrintable(QStringLiteral("%1 and %2").arg(w->frameGeometry().x()).arg(form->frameGeometry().right())));
    }

    // The rows' hints wrap to a width one reads, not to the screen's: the
    // longest one, shown as a tooltip at the screen's middle, lies whole on
    // the screen and takes at most half its width.
    void rowTipsStayOnTheScreen() {
        QVERIFY(open());
        QString longest;
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            const QString tip = table()->model()->headerData(row, Qt::Vertical, Qt::ToolTipRole).toString();
            if (tip.size() > longest.size())
                longest = tip;
        }
        const QRect screen = comparison()->screen()->availableGeometry();
        QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(QTextDocumentFragment::fromHtml(longest).toPlainText()) >
                screen.width());  // on one line it would run off the screen
        QToolTip::showText(screen.center(), longest, table());
        QWidget* shown = nullptr;
        QTRY_VERIFY((shown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        }()));
        QVERIFY2(screen.contains(shown->geometry()) && shown->width() <= screen.width() / 2,
                 qPrintable(QStringLiteral("%1 wide on %2").arg(shown->width()).arg(screen.width())));
        QToolTip::hideText();
    }

    // A window wider than the table leaves no blank strip inside its frame:
    // the frame hugs the columns, at the window's left.
    void theTablesFrameHugsItsColumns() {
        QVERIFY(open());
        clickOption(0);  // one column
        const int wide = comparison()->screen()->availableGeometry().width();
        comparison()->resize(wide, comparison()->height());
        auto* view = static_cast<QTableView*>(table());
        QTRY_VERIFY(comparison()->width() >= wide - 50);
        const int columns = view->horizontalHeader()->length() + view->verticalHeader()->width();
        QCOMPARE(view->width(), columns + 2 * view->frameWidth());
        QVERIFY(view->width() < comparison()->width() - 100);
        QCOMPARE(view->x(), comparison()->findChild<QComboBox*>(QStringLiteral("ChartView"))->x());  // at the left
    }

    // Tab goes through the plan's entries in the order its form gives them,
    // then to the table, the chart's view and the chart.
    void tabGoesThroughThePlanInItsFormsOrder() {
        QVERIFY(open());
        planEntry("TargetSpeed")->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 29; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"TargetSpeed", "TargetUnit", "DriverVoltage", "DriverCurrent", "DriverCurrentUnit",
                                     "Microsteps", "PulsesPerRevolution", "PulseRate", "HoldingTorque", "Efficiency",
                                     "Thrust", "HoldingCurrent", "WantedAcceleration", "RotorInertia", "MovingMass",
                                     "Margin", "ScrewDiameter", "ScrewLength", "CurveSupply", "CurveCurrent",
                                     "CurveCurrentUnit", "CurveMicrosteps", "CurvePulses", "CurveSpeedUnit",
                                     "CurveTorqueUnit", "CurvePoints", "ComparisonTable", "ChartView", "SpeedChart",
                                     order.last()}));
    }

    void calculatorKeepsItsDesign() {
        // Every designed control's place, size and text, and the tab order.
        auto snapshot = [this] {
            QStringList state;
            for (QWidget* w : form->findChildren<QWidget*>()) {
                // The comparison is a child of the form, so findChildren() returns its widgets
                // too; the window() test leaves them out. Unnamed and hidden widgets and the link
                // itself are no part of the design compared here.
                if (w->objectName().isEmpty() || w->objectName() == QStringLiteral("ComparisonLink") ||
                    w->window() != form.get() || !w->isVisibleTo(form.get()))
                    continue;
                const QRect g = w->geometry();
                auto* label = qobject_cast<QLabel*>(w);
                state << QStringLiteral("%1 %2,%3 %4x%5 %6")
                             .arg(w->objectName())
                             .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                             .arg(label ? label->text() : QString());
            }
            return state;
        };
        auto tabOrder = [this] {
            control("Edit1")->setFocus();
            QStringList order{QApplication::focusWidget()->objectName()};
            for (int i = 0; i < 7; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            return order;
        };
        retype("Edit1", "30");
        const QStringList before = snapshot();
        // Guards against a snapshot that found next to nothing and would match itself trivially.
        QVERIFY(before.size() > 30);
        QVERIFY(open());
        QVERIFY(activateCalculator());
        // The same voltage typed again makes the calculator run a pass with the comparison open.
        // Its labels must come out as they did before.
        retype("Edit1", "30");
        QCOMPARE(snapshot(), before);
        // Seven Tab presses lead round the whole form and back to Edit1, so an added stop would
        // show. Edit5 comes before Edit4, as their item numbers do.
        QCOMPARE(tabOrder(), (QStringList{"Edit1", "Edit2", "Edit3", "Edit5", "Edit4", "RadioGroup1_0",
                                          "Edit6", "Edit1"}));
        QCOMPARE(form->size(), QSize(526, 590));

        // The link sits in the empty strip under the group box and is no tab stop.
        QWidget* link = control("ComparisonLink");
        const QRect frame = control("GroupBox1")->geometry();
        QVERIFY(link->geometry().top() > frame.bottom());
        QVERIFY(form->rect().contains(link->geometry()));
        QVERIFY(link->isVisible());
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
    }

    void closingTheCalculatorClosesIt() {
        QVERIFY(open());
        // The comparison is a window of its own and would not vanish from the screen merely
        // because another one closes. It is only hidden here, since the form that owns it lives on
        // until cleanup().
        form->close();
        QVERIFY(!comparison()->isVisible());
    }
};

QTEST_MAIN(ComparisonTest)
#include "comparison_test.moc"
