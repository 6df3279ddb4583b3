// One keystroke in the inductance field, from the key event to the updated
// result lines; the painting that follows in the event loop is not run.
// Then the same with the connection comparison open: up to its updated
// table and chart, and once more with both painted.
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

enum class TComparison { Closed, Open, Painted };

// "3,5" -> "3,55" -> "3,5" -> ... in the inductance field: every press is
// one pass.
void KeystrokesInInductance(benchmark::State& state, TComparison comparison) {
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.show();
    QWidget* window = nullptr;
    QAbstractItemView* table = nullptr;
    if (comparison != TComparison::Closed) {
        if (!QTest::qWaitForWindowActive(&form))
            return state.SkipWithError("the window did not become active");
        // An 8-lead motor in series: three rows.
        QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("RadioGroup1_4")), Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_F2);
        window = form.findChild<QWidget*>(QStringLiteral("ConnectionComparison"));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return state.SkipWithError("F2 opened no comparison");
        table = window->findChild<QAbstractItemView*>(QStringLiteral("ComparisonTable"));
        QApplication::processEvents();
    }
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* speed = form.findChild<QLabel*>(QStringLiteral("Label9"));
    edit->setFocus();
    edit->end(false);
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(edit, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        benchmark::DoNotOptimize(speed->text());
        if (table)
            benchmark::DoNotOptimize(table->model()->index(1, 7).data());
        if (comparison == TComparison::Painted)
            window->repaint();  // the table and the chart, drawn now
    }
    if (table && table->model()->rowCount() != 3)
        state.SkipWithError("the comparison shows no three rows");
}

void BM_KeystrokeInInductance(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Closed); }
void BM_KeystrokeWithTheComparisonOpen(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Open); }
void BM_KeystrokeWithTheComparisonPainted(benchmark::State& state) {
    KeystrokesInInductance(state, TComparison::Painted);
}
BENCHMARK(BM_KeystrokeInInductance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheComparisonOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheComparisonPainted)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
