// One keystroke in the inductance field, from the key event to the updated
// result lines; the painting that follows in the event loop is not run.
// Then the same with the connection comparison open: up to its updated
// table and chart points, with every entry of the drive plan filled, and
// once more with both painted; and with the load filled and the torque
// view shown.
#include "calc/views/comparison_table.h"
#include "ui/Appearance.h"
#include "ui/FormatSettings.h"
#include "ui/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

enum class TComparison { Closed, Open, Planned, Painted, Torque };

// "3,5" -> "3,55" -> "3,5" -> ... in the inductance field: every press is
// one pass.
void KeystrokesInInductance(benchmark::State& state, TComparison comparison) {
    FormatSettings.DecimalSeparator = u',';
    TForm1 form;
    form.show();
    QWidget* window = nullptr;
    QAbstractItemView* table = nullptr;
    if (comparison != TComparison::Closed) {
        if (!QTest::qWaitForWindowActive(&form) ||
            !QTest::qWaitFor([&form] { return form.findChild<QWidget*>(QStringLiteral("ComparisonLink")); }))
            return state.SkipWithError("the window did not become active with its aids");
        // An 8-lead motor in series: three rows.
        QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("RadioGroup1_4")), Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_F2);
        window = form.findChild<QWidget*>(QStringLiteral("ConnectionComparison"));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return state.SkipWithError("F2 opened no comparison");
        table = window->findChild<QAbstractItemView*>(QStringLiteral("ComparisonTable"));
        if (comparison != TComparison::Open) {
            // Every entry of the plan: a target, the driver, the controller.
            for (const auto& [name, text] : {std::pair{"TargetSpeed", "2000"}, std::pair{"DriverVoltage", "50"},
                                             std::pair{"DriverCurrent", "4,2"}, std::pair{"PulseRate", "100"}})
                QTest::keyClicks(window->findChild<QLineEdit*>(QString::fromLatin1(name)), QString::fromUtf8(text));
            auto* microsteps = window->findChild<QComboBox*>(QStringLiteral("Microsteps"));
            microsteps->setCurrentIndex(microsteps->findData(16));
            if (comparison == TComparison::Torque) {
                // The load too, and the torque view shown.
                for (const auto& [name, text] :
                     {std::pair{"HoldingTorque", "1,89"}, std::pair{"Thrust", "300"},
                      std::pair{"RotorInertia", "480"}, std::pair{"MovingMass", "5"}})
                    QTest::keyClicks(window->findChild<QLineEdit*>(QString::fromLatin1(name)), QString::fromUtf8(text));
                window->findChild<QComboBox*>(QStringLiteral("ChartView"))->setCurrentIndex(1);
            }
        }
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
            benchmark::DoNotOptimize(table->model()->index(QWorkingSpeed, 1).data());
        if (comparison == TComparison::Painted)
            window->repaint();  // the table and the chart, drawn now
    }
    // Three connections; with the 4,2 A driver half winding and parallel
    // once more at its current.
    if (table && table->model()->columnCount() != (comparison == TComparison::Open ? 3 : 5))
        state.SkipWithError("the comparison shows not the connections it should");
}

void BM_KeystrokeInInductance(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Closed); }
void BM_KeystrokeWithTheComparisonOpen(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Open); }
void BM_KeystrokeWithTheDrivePlan(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Planned); }
void BM_KeystrokeWithTheComparisonPainted(benchmark::State& state) {
    KeystrokesInInductance(state, TComparison::Painted);
}
// Every entry filled, the load too, and the torque view shown.
void BM_KeystrokeWithTheTorqueView(benchmark::State& state) { KeystrokesInInductance(state, TComparison::Torque); }
BENCHMARK(BM_KeystrokeInInductance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheComparisonOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheDrivePlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheComparisonPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeWithTheTorqueView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
