#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedChart.h"
#include "ui/Unit1.h"
#include "window_driver.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QImage>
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
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); });
    }
    QWidget* open() {
        if (!activateCalculator())  // F2 is the calculator's key
            return nullptr;
        control("Edit1")->setFocus();
        QTest::keyClick(control("Edit1"), Qt::Key_F2);
        QWidget* w = comparison();
        if (w && !QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }
    QAbstractItemView* table() {
        return comparison()->findChild<QAbstractItemView*>(QStringLiteral("ComparisonTable"));
    }
    QWidget* chart() { return comparison()->findChild<QWidget*>(QStringLiteral("SpeedChart")); }
    QString cell(int row, int column) { return table()->model()->index(row, column).data().toString(); }
    // One column of the table, top to bottom.
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < table()->model()->rowCount(); ++r)
            texts << cell(r, c);
        return texts;
    }
    QStringList speeds() { return column(WorkingSpeedColumn); }
    QColor rowColour(int row) {
        return table()->model()->index(row, 0).data(Qt::DecorationRole).value<QColor>();
    }
    // The chart as drawn, and where its plot lies in that image.
    QImage chartImage(QRect& plot) {
        QImage image = chart()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRectF area = dynamic_cast<TSpeedChart*>(chart())->PlotArea();
        plot = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
        return image;
    }
    static bool Near(QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
    }

    static constexpr int WorkingSpeedColumn = 7;
    static constexpr int MarksColumn = 11;

private slots:
    void init() { QVERIFY(showForm()); }
    void cleanup() { form.reset(); }

    void nothingIsBuiltBeforeItOpens() {
        QVERIFY(!comparison());
        retype("Edit1", "48");
        QVERIFY(!comparison());
    }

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
        const auto* group = control<TRadioGroup>("RadioGroup1");
        QCOMPARE(column(0), (QStringList{group->Items()[3], group->Items()[4], group->Items()[5]})
                                .replaceInStrings(QStringLiteral(". "), QStringLiteral(".\n")));
        QCOMPARE(speeds(), (QStringList{"436,54", "109,13", "436,54"}));
        QCOMPARE(column(1), (QStringList{"3,5", "14", "3,5"}));       // L, мГн
        QCOMPARE(column(2), (QStringList{"0,5", "1", "0,25"}));       // R, Ом
        QCOMPARE(column(4), (QStringList{"4,24", "3,00", "6,00"}));   // peak current
        QCOMPARE(column(6), (QStringList{"642,86", "150,00", "664,29"}));  // VR
        QCOMPARE(column(8), (QStringList{"V", "V", "V"}));
        QCOMPARE(column(9), (QStringList{"2182,70", "545,67", "2182,70"}));  // axis speed
        QCOMPARE(column(10), (QStringList{"1,50", "3,00", "0,75"}));  // minimum supply voltage
        // Series is selected; half winding and parallel tie for the fastest.
        QCOMPARE(column(MarksColumn),
                 (QStringList{"самое быстрое", "выбрано", "самое быстрое"}));
        QVERIFY(table()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!table()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    }

    void itFollowsEveryPass() {
        clickOption(3);
        QVERIFY(open());
        retype("Edit1", "48");
        QCOMPARE(speeds(), (QStringList{"873,08", "218,27", "873,08"}));
        // Below the series connection's drop its resistive limit sets a negative speed.
        retype("Edit1", "2");
        QCOMPARE(speeds(), (QStringList{"14,29", "-7,14", "35,71"}));
        QCOMPARE(column(8), (QStringList{"VR", "VR", "VR"}));
        QCOMPARE(column(MarksColumn), (QStringList{"выбрано", "", "самое быстрое"}));
        // A new connection re-highlights; the numbers stay.
        clickOption(5);
        QCOMPARE(column(MarksColumn), (QStringList{"", "", "выбрано\nсамое быстрое"}));
    }

    void leadCountDecidesTheRows_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("speeds");
        QTest::newRow("4-lead") << 0 << QStringList{"436,54"};
        QTest::newRow("6-lead half winding") << 1 << QStringList{"436,54", "109,13"};
        QTest::newRow("6-lead series") << 2 << QStringList{"436,54", "109,13"};
        QTest::newRow("8-lead parallel") << 5 << QStringList{"436,54", "109,13", "436,54"};
    }
    void leadCountDecidesTheRows() {
        QFETCH(int, selected);
        QFETCH(QStringList, speeds);
        clickOption(3);
        QVERIFY(open());
        clickOption(selected);
        QCOMPARE(this->speeds(), speeds);
    }

    void unreadableEntriesShowNoNumbers() {
        QVERIFY(open());
        retype("Edit4", "1.8");
        auto* note = comparison()->findChild<QLabel*>(QStringLiteral("ComparisonNote"));
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("не читаются (пункт 5)")));
        QCOMPARE(table()->model()->rowCount(), 0);
        QVERIFY(chart()->accessibleDescription().contains(QStringLiteral("не читаются")));
        QApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 1);  // the headings only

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

    void theDefaultsWithAFullStopSeparator() {
        // As a user whose region writes "3.5" sees it before typing anything.
        FormatSettings.DecimalSeparator = u'.';
        QVERIFY(open());
        auto* note = comparison()->findChild<QLabel*>(QStringLiteral("ComparisonNote"));
        QCOMPARE(note->text(), QStringLiteral("Значения главного окна не читаются (пункты 2, 3, 5). "
                                              "Десятичный разделитель: «.»."));
        QCOMPARE(table()->model()->rowCount(), 0);
        retype("Edit2", "3.5");
        retype("Edit3", "0.5");
        retype("Edit4", "1.8");
        QVERIFY(!note->isVisible());
        QCOMPARE(speeds(), QStringList{"436.54"});
    }

    void theSeparatorIsTheCalculators() {
        FormatSettings.DecimalSeparator = u'\u066B';
        retype("Edit2", QStringLiteral("3\u066B5"));
        retype("Edit3", QStringLiteral("0\u066B5"));
        retype("Edit4", QStringLiteral("1\u066B8"));
        QVERIFY(open());
        QCOMPARE(speeds(), QStringList{QStringLiteral("436\u066B54")});
        QCOMPARE(cell(0, 1), QStringLiteral("3\u066B5"));
    }

    void chartHasALinePerRowAndTheMarkerAtTheVoltage_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("lines");
        QTest::newRow("8-lead") << 4 << 3;
        QTest::newRow("6-lead") << 2 << 2;
        QTest::newRow("4-lead") << 0 << 1;
    }
    void chartHasALinePerRowAndTheMarkerAtTheVoltage() {
        QFETCH(int, selected);
        QFETCH(int, lines);
        clickOption(selected);
        QVERIFY(open());
        retype("Edit1", "36");
        QCOMPARE(table()->model()->rowCount(), lines);
        QRect plot;
        const QImage image = chartImage(plot);
        const QColor colours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115)};
        for (int k = 0; k < 3; ++k) {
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
        for (int x = plot.left() + 2; x < plot.right() - 1; ++x) {
            const int grey = CountPixels(image, QRect(x, plot.top(), 1, plot.height()), [](QColor c) {
                return qAbs(c.red() - 96) < 12 && qAbs(c.green() - 96) < 12 && qAbs(c.blue() - 96) < 12;
            });
            if (grey > bestCount)
                best = x, bestCount = grey;
        }
        QVERIFY(bestCount > plot.height() / 2);
        QVERIFY2(qAbs(best - (plot.left() + plot.width() / 2.0)) <= 1.5 * image.devicePixelRatio(),
                 qPrintable(QStringLiteral("marker at %1 in %2..%3").arg(best).arg(plot.left()).arg(plot.right())));
        // And a reading there says 36 V.
        const qreal ratio = image.devicePixelRatio();
        const QPointF at(best / ratio, plot.center().y() / ratio);
        QMouseEvent move(QEvent::MouseMove, at, chart()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart(), &move);
        const QString reading = chart()->accessibleDescription();
        QVERIFY2(reading.startsWith(QStringLiteral("При 3")), qPrintable(reading));
        const double volts = reading.mid(4, reading.indexOf(u' ', 4) - 4).replace(u',', u'.').toDouble();
        QVERIFY2(qAbs(volts - 36) < 0.5, qPrintable(reading));
    }

    void linesStartAtTheirMinimumVoltage() {
        // 8-lead at 4 V: series needs 3 V before it turns at all.
        clickOption(4);
        QVERIFY(open());
        retype("Edit1", "4");
        QRect plot;
        const QImage image = chartImage(plot);
        const int series = qFloor(plot.left() + plot.width() * 3.0 / 8.0);  // 3 V of 0..8 V
        const QRect before(plot.left() + 1, plot.top(), series - 2 - plot.left(), plot.height() - 4);
        const QRect after(series + 2, plot.top(), plot.right() - series - 2, plot.height() - 4);
        auto orange = [](QColor c) { return Near(c, QColor(213, 94, 0)); };
        QCOMPARE(CountPixels(image, before, orange), 0);
        QVERIFY(CountPixels(image, after, orange) > 20);
    }

    void extremeEntriesStillGiveAChart_data() {
        QTest::addColumn<QStringList>("entries");  // field=text
        QTest::addColumn<bool>("drawn");
        QTest::newRow("huge voltage") << QStringList{"Edit1=1e300"} << true;
        QTest::newRow("voltage beyond half the range") << QStringList{"Edit1=1e308"} << false;
        QTest::newRow("tiny voltage below every drop") << QStringList{"Edit1=1e-300"} << false;
        QTest::newRow("smallest voltage, no resistance") << QStringList{"Edit1=4,9e-324", "Edit3=0"} << false;
        QTest::newRow("subnormal voltage, no resistance") << QStringList{"Edit1=1e-310", "Edit3=0"} << true;
        QTest::newRow("small voltage, no resistance") << QStringList{"Edit1=1e-300", "Edit3=0"} << true;
        QTest::newRow("speeds near the double range") << QStringList{"Edit2=1e-305"} << true;
        QTest::newRow("zero voltage") << QStringList{"Edit1=0"} << false;
        QTest::newRow("negative voltage") << QStringList{"Edit1=-24"} << false;
        QTest::newRow("no resistance") << QStringList{"Edit3=0"} << true;
        QTest::newRow("negative current") << QStringList{"Edit5=-3"} << false;
        // The resistive limit far above the inductive one that binds.
        QTest::newRow("huge negative resistance") << QStringList{"Edit1=1e-300", "Edit3=-1e300"} << true;
        QTest::newRow("huge negative resistance at 24 V") << QStringList{"Edit3=-1e300"} << true;
    }
    void extremeEntriesStillGiveAChart() {
        QFETCH(QStringList, entries);
        QFETCH(bool, drawn);
        clickOption(4);
        QVERIFY(open());
        for (const QString& entry : entries)
            retype(entry.section(u'=', 0, 0).toLatin1().constData(), entry.section(u'=', 1));
        QCOMPARE(table()->model()->rowCount(), 3);  // the table shows what the model gives
        QRect plot;
        chartImage(plot);  // painted, in bounded time
        const bool summary = chart()->accessibleDescription().startsWith(QStringLiteral("От 0 до"));
        QCOMPARE(summary, drawn);
    }

    void keyboardReadsTheChart() {
        clickOption(3);
        QVERIFY(open());
        QWidget* t = table();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chart());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(chart());
        QCOMPARE(read->role(), QAccessible::Chart);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("График рабочей скорости от напряжения питания"));
        QVERIFY(chart()->accessibleDescription().contains(QStringLiteral("при 24 В 436,54 об/мин")));
        QTest::keyClick(chart(), Qt::Key_Right);  // the first press reads at the entered voltage
        QCOMPARE(chart()->accessibleDescription(),
                 QStringLiteral("При 24,00 В: Включение одного плеча каждой обмотки: 436,54 об/мин (V) "
                                "Последовательное включение: 109,13 об/мин (V) "
                                "Параллельное включение: 436,54 об/мин (V)"));
        QTest::keyClick(chart(), Qt::Key_Home);
        QVERIFY(chart()->accessibleDescription().startsWith(QStringLiteral("При 0,00 В:")));
        QVERIFY(chart()->accessibleDescription().contains(QStringLiteral("-42,86 об/мин (VR)")));
    }

    void screenReadersReadEachCell() {
        clickOption(4);
        QVERIFY(open());
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table());
        QVERIFY(view && view->tableInterface());
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Подключения обмоток"));
        QCOMPARE(view->tableInterface()->rowCount(), 3);
        QAccessibleInterface* speed = view->tableInterface()->cellAt(1, WorkingSpeedColumn);
        QVERIFY(speed);
        QCOMPARE(speed->text(QAccessible::Name), QStringLiteral("Рабочая скорость: 109,13 об/мин"));
        QCOMPARE(view->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Подключение: 8-и выводной мотор. Включение одного плеча каждой обмотки."));
        // Arrow keys walk the cells.
        table()->setFocus();
        table()->setCurrentIndex(table()->model()->index(0, 0));
        QTest::keyClick(table(), Qt::Key_Down);
        QTest::keyClick(table(), Qt::Key_Right);
        QCOMPARE(table()->currentIndex().data().toString(), QStringLiteral("14"));
    }

    void ctrlCCopiesTheTableAsTabSeparatedText() {
        clickOption(4);
        QVERIFY(open());
        retype("Edit1", "48");
        for (QWidget* focus : {static_cast<QWidget*>(table()), chart()}) {
            QApplication::clipboard()->clear();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 4);
            QVERIFY(lines[0].startsWith(QStringLiteral("Подключение\tL, мГн\tR, Ом\tТок RMS, A\t")));
            QVERIFY(lines[0].contains(QStringLiteral("\tРабочая скорость, об/мин\t")));
            const QStringList series = lines[2].split(u'\t');
            QCOMPARE(series.size(), 12);
            QCOMPARE(series[0], QStringLiteral("8-и выводной мотор. Последовательное включение."));
            QCOMPARE(series[WorkingSpeedColumn], QStringLiteral("218,27"));
            QCOMPARE(series[MarksColumn], QStringLiteral("выбрано"));
            QCOMPARE(lines[3].split(u'\t')[MarksColumn], QStringLiteral("самое быстрое"));
        }
    }

    void calculatorKeepsItsDesign() {
        // Every designed control's place, size and text, and the tab order.
        auto snapshot = [this] {
            QStringList state;
            for (QWidget* w : form->findChildren<QWidget*>()) {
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
        QVERIFY(before.size() > 30);
        QVERIFY(open());
        QVERIFY(activateCalculator());
        retype("Edit1", "30");
        QCOMPARE(snapshot(), before);
        QCOMPARE(tabOrder(), (QStringList{"Edit1", "Edit2", "Edit3", "Edit5", "Edit4", "RadioGroup1_0",
                                          "Edit6", "Edit1"}));
        QCOMPARE(form->size(), QSize(526, 590));

        // The link sits in the empty strip under the group box and is no tab stop.
        QWidget* link = control("ComparisonLink");
        const QRect frame = control("GroupBox1")->geometry();
        QVERIFY(link->geometry().top() > frame.bottom());
        QVERIFY(form->rect().contains(link->geometry()));
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
    }

    void closingTheCalculatorClosesIt() {
        QVERIFY(open());
        form->close();
        QVERIFY(!comparison()->isVisible());
    }
};

QTEST_MAIN(ComparisonTest)
#include "comparison_test.moc"
