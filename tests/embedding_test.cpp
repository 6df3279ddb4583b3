// A host that creates the application more than once in a process, as test
// runners and plug-in hosts do: each round builds an application and the
// calculator, checks what belongs to the application (Qt's Russian texts,
// the result lines' selection under the mouse, the design font), and
// destroys both. Every round must look like the first.
#include "ui/Startup.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

int passes = 0;
int failures = 0;
QString designFamily;  // as the first round found it

void Check(bool ok, int round, const char* what) {
    std::printf("%s: round %d: %s\n", ok ? "PASS" : "FAIL", round, what);
    ++(ok ? passes : failures);
}

void Round(int round, int argc, char** argv) {
    QApplication app(argc, argv);
    LoadQtRussianTexts();  // as the program does at start
    FormatSettings.DecimalSeparator = u',';
    auto form = std::make_unique<TForm1>();
    form->show();
    Check(QTest::qWaitForWindowExposed(form.get()) &&
              QTest::qWaitFor([&form] { return form->findChild<QWidget*>(QStringLiteral("ComparisonLink")); }),
          round, "the window shows, and then what sits beside its design");

    QStringList texts;
    {
        const std::unique_ptr<QMenu> menu(form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->createStandardContextMenu());
        for (QAction* action : menu->actions())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
    }
    Check(texts.contains(QStringLiteral("Копировать")) && !texts.contains(QStringLiteral("Copy")), round,
          "Qt's own menus are in Russian");

    auto* line = form->findChild<QLabel*>(QStringLiteral("Label10"));
    QEnterEvent enter(QPointF(5, 5), line->mapTo(form.get(), QPointF(5, 5)), line->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(line, &enter);
    Check(line->textInteractionFlags() & Qt::TextSelectableByMouse, round, "a result line is selectable under the mouse");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(line, &leave);
    Check(line->textInteractionFlags() == Qt::NoTextInteraction, round, "and not once the mouse leaves");

    const QString family = QFontInfo(form->findChild<QLabel*>(QStringLiteral("Label1"))->font()).family();
    if (round == 1)
        designFamily = family;
    Check(family == designFamily, round, "the captions' font is the first round's");
    form.reset();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (int round = 1; round <= 2; ++round)
        Round(round, argc, argv);
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
