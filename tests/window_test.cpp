#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"

#include <QApplication>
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

const QString SpeedPrefix = QStringLiteral("Максимальная рабочая скорость: ");
const QString LinearPrefix = QStringLiteral("Скорость линейного перемещения: ");

// Pixels a person sees as red text: pure red, or red blended into white.
int RedPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                ++count;
        }
    return count;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    template <typename T = QWidget>
    T* control(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString caption(const char* name) { return control<QLabel>(name)->text(); }
    // Replaces a field's text the way a person does: select all, type.
    void retype(const char* field, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    QRadioButton* option(int index) {
        return form->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_%1").arg(index));
    }
    // Clicks an option on its caption, where a person aims.
    void clickOption(int index) {
        QRadioButton* button = option(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
    }
    bool isRed(const char* name) {
        QWidget* w = control(name);
        return w->palette().color(w->foregroundRole()) == QColor(Qt::red);
    }

private slots:
    void initTestCase() {
        // As the program does at start, unless this run checks the look
        // with whatever wider font the system has instead of Tahoma.
        if (!qEnvironmentVariableIsSet("DRAVOLIN_TEST_WITHOUT_DESIGN_FONT"))
            LoadDesignFont();
    }

    void init() {
        FormatSettings.DecimalSeparator = u',';
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void startsWithTheDesignCaptions() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Dravolin"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 3,5 мГн"));
        QCOMPARE(caption("Label11"), QStringLiteral("Итоговое (расчетное) сопротивление: 0,5 Ом"));
        QCOMPARE(caption("Label16"),
                 QStringLiteral("Ток, задаваемый на драйвере (расчетный): RMS 3,00 A / Peak 4,24 A"));
        QCOMPARE(caption("Label9"), SpeedPrefix);
        QCOMPARE(caption("Label18"), LinearPrefix);
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки"));
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(),
                 QStringLiteral("Расчет максимальной  рабочей скорости шагового мотора"));
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 0);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
        const char* texts[] = {"24", "3,5", "0,5", "1,8", "3", "5"};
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
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(128, 128)));
    }

    void designPositionsAndFonts() {
        QCOMPARE(control("GroupBox1")->geometry(), QRect(8, 12, 510, 549));
        QCOMPARE(control("Edit5")->geometry(), QRect(362, 138, 67, 26));
        QCOMPARE(control("Edit6")->geometry(), QRect(362, 500, 67, 26));
        QCOMPARE(control("RadioGroup1")->geometry(), QRect(0, 190, 510, 155));
        QCOMPARE(control("Label8")->pos(), QPoint(8, 161));
        QCOMPARE(control("Label18")->pos(), QPoint(8, 515));
        QCOMPARE(control("Edit1")->font().pixelSize(), 15);
        QCOMPARE(control("Label12")->font().pixelSize(), 11);
        QVERIFY(control("Label9")->font().bold());
        QVERIFY(control("GroupBox1")->font().bold());
        QVERIFY(!control("Label10")->font().bold());
        QCOMPARE(form->font().pixelSize(), 11);
    }

    void typingRecalculates_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::newRow("defaults retyped") << "Edit1" << "24" << "Label9" << SpeedPrefix + "436,54 об/мин.";
        QTest::newRow("linear speed") << "Edit6" << "5" << "Label18" << LinearPrefix + "2182,70 мм/мин.";
        QTest::newRow("inductance in exponent form") << "Edit2" << "1e3" << "Label10"
                                                     << "Итоговая (расчетная) индуктивность: 1000 мГн";
        QTest::newRow("supply below the resistive drop") << "Edit1" << "1" << "Label9"
                                                         << SpeedPrefix + "-14,29 об/мин.";
        QTest::newRow("empty current") << "Edit5" << "" << "Label16"
                                       << "Ток, задаваемый на драйвере (расчетный): RMS 0,00 A / Peak 0,00 A";
        QTest::newRow("unreadable step angle falls back") << "Edit4" << "abc" << "Label9"
                                                          << SpeedPrefix + "436,54 об/мин.";
    }
    void typingRecalculates() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, line);
        retype(field.toLatin1().constData(), text);
        QCOMPARE(caption(label.toLatin1().constData()), line);
    }

    void everyKeystrokeIsOnePass() {
        QSignalSpy changes(control<QLineEdit>("Edit1"), &QLineEdit::textChanged);
        retype("Edit1", "25");
        QCOMPARE(changes.count(), 2);  // "2", then "25"
        QCOMPARE(caption("Label9"), SpeedPrefix + "454,73 об/мин.");
        QTest::keyClick(control("Edit1"), Qt::Key_Backspace);  // "2": the resistive limit
        QCOMPARE(caption("Label9"), SpeedPrefix + "14,29 об/мин.");
    }

    void fieldTurnsRedAndBack() {
        retype("Edit4", "1.8");
        QVERIFY(isRed("Edit4"));
        QVERIFY(RedPixels(control("Edit4")) > 0);
        QVERIFY(!isRed("Edit2"));

        retype("Edit5", "");
        QVERIFY(isRed("Edit5"));
        QCOMPARE(caption("Label9"), SpeedPrefix + "0,00 об/мин.");
        QTest::keyClicks(control("Edit5"), "3");
        QVERIFY(!isRed("Edit5"));

        retype("Edit4", "1,8");
        QVERIFY(!isRed("Edit4"));
        QCOMPARE(RedPixels(control("Edit4")), 0);
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");
    }

    void cutPasteAndUndoRecalculate() {
        QLineEdit* edit = control<QLineEdit>("Edit2");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(isRed("Edit2"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 0 мГн"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("3,5"));
        QVERIFY(!isRed("Edit2"));
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 3,5 мГн"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(isRed("Edit2"));
    }

    void optionClickRecalculatesAndRewords() {
        clickOption(2);
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 2);
        QCOMPARE(caption("Label10"), QStringLiteral("Итоговая (расчетная) индуктивность: 14 мГн"));
        QCOMPARE(caption("Label9"), SpeedPrefix + "109,13 об/мин.");
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
        QCOMPARE(caption("Label3"), QStringLiteral("3. Сопротивление одного плеча обмотки"));
        QCOMPARE(caption("Label13"), QStringLiteral("4. Рабочий ток для униполярного включения RMS"));

        clickOption(0);
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки "));
        QCOMPARE(caption("Label3"), QStringLiteral("3. Сопротивление обмотки "));
        QCOMPARE(caption("Label13"), QStringLiteral("4. Рабочий ток обмотки RMS "));
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");
    }

    void clickingTheSelectedOptionRunsNothing() {
        QSignalSpy clicks(control<TRadioGroup>("RadioGroup1"), &TRadioGroup::Click);
        clickOption(0);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(caption("Label9"), SpeedPrefix);  // still the design caption
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность обмотки"));
    }

    void arrowKeysChangeTheOption() {
        option(0)->setFocus();
        QTest::keyClick(option(0), Qt::Key_Down);
        QCOMPARE(control<TRadioGroup>("RadioGroup1")->ItemIndex(), 1);
        QVERIFY(option(1)->hasFocus());
        QCOMPARE(caption("Label9"), SpeedPrefix + "436,54 об/мин.");  // same factors
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
        QTest::keyClick(option(1), Qt::Key_Down);
        QCOMPARE(caption("Label9"), SpeedPrefix + "109,13 об/мин.");
    }

    void editingNeverRewords() {
        clickOption(4);
        retype("Edit1", "36");
        QCOMPARE(caption("Label2"), QStringLiteral("2. Индуктивность одного плеча обмотки"));
    }

    void noSelectionMarksTheGroupRed() {
        auto* group = control<TRadioGroup>("RadioGroup1");
        QCOMPARE(RedPixels(group), 0);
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
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "Edit5", "Edit4", "RadioGroup1_0",
                                     "Edit6", "Edit1"}));

        // The group is one stop, at whichever option is selected.
        clickOption(3);
        control("Edit4")->setFocus();
        QTest::keyClick(control("Edit4"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_3"));
    }

    void separatorChangeMarksTheDefaults() {
        FormatSettings.DecimalSeparator = u'.';
        retype("Edit1", "24");
        QVERIFY(isRed("Edit2"));
        QVERIFY(isRed("Edit3"));
        QVERIFY(isRed("Edit4"));
        QVERIFY(!isRed("Edit1"));
        QCOMPARE(caption("Label9"), SpeedPrefix + "0.00 об/мин.");
    }

    void localeChangeRereadsTheSeparator() {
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
        GetFormatSettings();
        QCOMPARE(FormatSettings.DecimalSeparator, u',');
        retype("Edit2", "2,8");
        QVERIFY(!isRed("Edit2"));
        QCOMPARE(caption("Label9"), SpeedPrefix + "545,67 об/мин.");
    }

    void resultLinesCanBeSelectedButAreNoTabStops() {
        QLabel* speed = control<QLabel>("Label9");
        retype("Edit1", "24");
        QVERIFY(!(speed->focusPolicy() & Qt::TabFocus));
        // Drag across the line with the mouse, as a person selects text.
        const int y = speed->height() / 2;
        const QPoint from(1, y), to(speed->width() - 1, y);
        QTest::mouseMove(speed, from);
        QVERIFY(!(speed->focusPolicy() & Qt::TabFocus));
        QTest::mousePress(speed, Qt::LeftButton, {}, from);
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
        for (int index : {1, 0, 5}) {
            clickOption(index);
            for (const auto& [label, field] : rows) {
                QWidget* l = control(label);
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
            QVERIFY2(8 + title < group->width(), name);
        }
        for (int i = 0; i < 6; ++i)
            QVERIFY(option(i)->width() >= option(i)->sizeHint().width());
    }

    void aWideFallbackFontShrinksTheCaption() {
        QWidget parent;
        parent.resize(400, 40);
        QLabel label(&parent);
        QFont wide(QStringLiteral("DejaVu Sans"));
        wide.setPixelSize(15);
        wide.setStretch(QFont::Expanded);
        label.setFont(wide);
        label.move(8, 8);
        SetCaption(&label, QStringLiteral("5. Угловой шаг мотора (в режиме полного шага)"), 350);
        QVERIFY(label.geometry().right() < 350);
        QVERIFY(label.font().pixelSize() < 15);
        // A short caption gets the design size back.
        SetCaption(&label, QStringLiteral("5. Шаг"), 350);
        QCOMPARE(label.font().pixelSize(), 15);
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
