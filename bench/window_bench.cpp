// One keystroke in the inductance field, from the key event to the updated
// result lines; the painting that follows in the event loop is not run.
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_KeystrokeInInductance(benchmark::State& state) {
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.show();
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    auto* speed = form.findChild<QLabel*>(QStringLiteral("Label9"));
    edit->setFocus();
    edit->end(false);
    bool typed = false;
    for (auto _ : state) {
        // "3,5" -> "3,55" -> "3,5" -> ...: every press is one pass.
        QTest::keyClick(edit, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        benchmark::DoNotOptimize(speed->text());
    }
}
BENCHMARK(BM_KeystrokeInInductance)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
