// The loaded plan, decided by the torque: the stepping mode's estimate,
// the supply a load needs, the verdicts and the fastest connection, the
// load's entries (ranges, the empty margin, the screw, the checks an
// unread entry leaves unmade) and the copies; and properties over random
// realistic loaded plans.
#include "calc/number/number_text.h"
#include "calc/views/comparison_table.h"
#include "calc/views/torque_chart.h"
#include "tests/builders_axis.h"
#include "tests/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::u16string>;
constexpr double Pi = 3.14159265358979323846;

Cells Row(const std::vector<TPlanColumn>& columns, TQuantityRow row) {
    Cells cells;
    for (const TPlanColumn& c : columns)
        cells.push_back(c.Cells[row]);
    return cells;
}

// The LDO-42STH60-3004AH of the model's worked example, 4-lead.
TTorqueSetup Ldo(double microsteps, double u = 48) {
    TTorqueSetup s;
    s.Entries = {u, 0.0016, 1.0, 3.0, 1.8, 5, 0};
    s.HoldingTorque = 0.8;
    s.CurrentRms = 3.0;
    s.Microsteps = microsteps;
    return s;
}

TEST(EstimateTorque, TheSteppingModes) {
    const double k = 0.8 / (std::sqrt(2.0) * 3), peak = k * 3 * std::sqrt(2.0);
    const struct {
        const char* Case;
        double Microsteps, Rpm, Low, High;
    } cases[] = {
        // Full step: K I where the static curves cross, the square wave's
        // fundamental (4 / pi) I above it, until the supply runs out.
        {"full step at standstill", 1, 0, k * 3, k * 3 * 4 / Pi},
        {"full step at 1500 rpm", 1, 1500, 0.5657, 0.7203},
        {"full step at 2000 rpm", 1, 2000, 0.4982, 0.6480},
        {"a fraction of a step is a full step", 0.5, 0, k * 3, k * 3 * 4 / Pi},
        {"half step", 2, 0, peak * 0.92388, peak},
        {"1/4", 4, 0, peak * 0.98079, peak},
        {"1/16 at 1000 rpm", 16, 1000, 0.7990, 0.8000},
        {"1,5 from pulses per revolution", 1.5, 0, peak * std::cos(Pi / 6), peak},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TTorqueBand band = EstimateTorque(Ldo(c.Microsteps), c.Rpm);
        EXPECT_NEAR(band.Low, c.Low, 5e-5);
        EXPECT_NEAR(band.High, c.High, 5e-5);
    }
    // Not given: exactly the sine estimates, bit for bit.
    for (const double n : {0.0, -1.0, std::nan(""), HUGE_VAL})
        for (const double rpm : {0.0, 900.0, 2500.0}) {
            const TTorqueBand band = EstimateTorque(Ldo(n), rpm);
            EXPECT_EQ(band.Low, InPhaseTorque(Ldo(n), rpm));
            EXPECT_EQ(band.High, PullOutTorque(Ldo(n), rpm));
        }
    // The supply limits the held current: at 2 V the winding takes 2 A.
    EXPECT_NEAR(EstimateTorque(Ldo(1, 2), 0).Low, k * 2, 1e-12);
    EXPECT_NEAR(EstimateTorque(Ldo(16, 2), 0).Low, k * 2 * std::cos(Pi / 64), 1e-12);
    // The zero cases stay zero.
    TTorqueSetup none = Ldo(1);
    none.CurrentRms = 0;
    EXPECT_EQ(EstimateTorque(none, 100).High, 0);
    EXPECT_EQ(EstimateTorque(Ldo(1, 0), 0).High, 0);
    // The speed and the supply searches take High in the stepping mode.
    EXPECT_EQ(SupplyForTorque(Ldo(1), 2000, 0.6), 43.91);
    EXPECT_EQ(SpeedForTorque(Ldo(1), 0.7), 1761.11);
    EXPECT_EQ(SpeedForTorque(Ldo(1), 0.6), 2195.25);
    EXPECT_EQ(SupplyForTorque(Ldo(1), 2000, 100), std::nullopt);
    EXPECT_EQ(SupplyForTorque(Ldo(1), -1, 0.6), std::nullopt);
}

TEST(EstimateTorque, TheStepsOfTheSearchesAreTheModelsOwn) {
    Random r(30);
    for (int k = 0; k < 200; ++k) {
        const double microsteps[] = {0, 1, 2, 8, 256};
        TTorqueSetup s = Ldo(microsteps[r.Below(5)], 12 + 60 * r.Unit());
        s.Entries.L = 0.0005 + 0.01 * r.Unit();
        s.Entries.R = 0.2 + 3 * r.Unit();
        SCOPED_TRACE(testing::Message() << "case " << k);
        const double top = EstimateTorque(s, 0).High;
        EXPECT_LE(EstimateTorque(s, 700 * r.Unit()).Low, EstimateTorque(s, 700 * r.Unit()).High + top);
        const double rpm = 2000 * r.Unit(), torque = top * r.Unit();
        const std::optional<double> u = SupplyForTorque(s, rpm, torque);
        if (!u)
            continue;
        TTorqueSetup at = s, below = s;
        at.Entries.U = *u;
        below.Entries.U = (std::round(*u * 100) - 1) / 100;
        EXPECT_TRUE(CoversLoad(EstimateTorque(at, rpm).High, torque)) << *u;
        EXPECT_FALSE(CoversLoad(EstimateTorque(below, rpm).High, torque)) << *u;
    }
}

// The builder's X axis: XMotor and XPlan (tests/builders_axis.h).
TDriveLimits Read(const TLimitTexts& texts, const TMotorParameters& entries, TLimitNotes* out = nullptr) {
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
    if (out)
        *out = notes;
    return limits;
}

TEST(LoadedPlan, TheBuildersAxisIsServedAt60Volts) {
    const TMotorParameters entries = XMotor();
    const TDriveLimits limits = Read(XPlan(), entries);
    const std::vector<TConnectionPlan> plans = PlanConnections(entries, limits);
    ASSERT_EQ(plans.size(), 2u);  // the rated 5,94 A peak, then at the driver's 5,6 A
    EXPECT_TRUE(plans[0].CurrentBeyondDriver && !plans[0].Served());
    const TConnectionPlan& reduced = plans[1];
    EXPECT_TRUE(reduced.Served());
    EXPECT_TRUE(reduced.Fastest);
    EXPECT_LT(*reduced.VoltageForTarget, 60);
    EXPECT_EQ(reduced.VoltageForTarget, 40.8);
    EXPECT_EQ(reduced.VoltageForFullCurrent, 78.79);  // the speed model's figure, no reason to refuse
    EXPECT_FALSE(reduced.VoltageBeyondDriver);
    const auto columns = PlanColumns(entries, limits, u',');
    EXPECT_EQ(Row(columns, QVoltageForTarget), (Cells{u"40,80", u"40,80"}));
    EXPECT_EQ(Row(columns, QVoltageForFullCurrent), (Cells{u"83,57", u"78,79"}));
    EXPECT_EQ(Row(columns, QTorqueAtTarget), (Cells{u"0,45–0,99", u"0,45–0,99"}));
    EXPECT_EQ(Row(columns, QSpeedForThrust), (Cells{u"1490,17", u"1490,17"}));
    EXPECT_EQ(Row(columns, QDriver), (Cells{u"драйвер даёт до 5,60 A (пик)", u"подходит"}));
    EXPECT_EQ(Row(columns, QMarks), (Cells{u"выбрано", u"ток снижен до 5,60 A (пик), самое быстрое"}));
    // At 24 V the torque at the target falls short: the 60 V driver serves
    // it from 40,80 V, and the verdict says so; a 36 V one refuses it.
    TMotorParameters low = entries;
    low.U = 24;
    EXPECT_EQ(Row(PlanColumns(low, Read(XPlan(), low), u','), QDriver)[1], u"подходит от 40,80 В");
    TLimitTexts small = XPlan();
    small.DriverVoltage = u"36";
    EXPECT_EQ(Row(PlanColumns(low, Read(small, low), u','), QDriver)[1],
              u"нужно 40,80 В, драйвер до 36 В; на цели до 0,38 Н·м, нужно 0,66 Н·м с запасом 50 %");
}

// A thrust of 0 is an axis that only moves: the plan decides exactly as
// with no thrust, every cell alike, where 0 once made «Усилия хватает до
// 1E13 об/мин» and every column the fastest. And «Усилия хватает до» is
// never read past what hybrid steppers are run at.
TEST(LoadedPlan, NoThrustIsNoLoadAndTheModelStopsAt6000Rpm) {
    const TMotorParameters entries = XMotor();
    TLimitTexts zero = XPlan(), empty = XPlan();
    zero.Thrust = u"0";
    empty.Thrust = u"";
    const auto zeroColumns = PlanColumns(entries, Read(zero, entries), u',');
    const auto emptyColumns = PlanColumns(entries, Read(empty, entries), u',');
    ASSERT_EQ(zeroColumns.size(), emptyColumns.size());
    for (std::size_t c = 0; c < zeroColumns.size(); ++c) {
        EXPECT_EQ(zeroColumns[c].Cells, emptyColumns[c].Cells) << "column " << c;
        EXPECT_EQ(zeroColumns[c].Served, emptyColumns[c].Served);
        EXPECT_EQ(zeroColumns[c].Fastest, emptyColumns[c].Fastest);
    }
    EXPECT_FALSE(HasLoad(entries, Read(zero, entries)));
    // A load with no target: the verdict is the standstill's check, not «—».
    TLimitTexts still = XPlan();
    still.Target = u"";
    still.DriverVoltage = u"";
    still.DriverCurrent = u"";
    EXPECT_EQ(Row(PlanColumns(entries, Read(still, entries), u','), QDriver), (Cells{u"подходит"}));
    still.Thrust = u"100000";
    EXPECT_EQ(Row(PlanColumns(entries, Read(still, entries), u','), QDriver)[0].substr(0, 11), u"в покое до ");
    // 1 N on a 10 mm screw: the torque holds it far beyond 6000 rpm.
    TLimitTexts light = XPlan();
    light.Thrust = u"1";
    const TDriveLimits limits = Read(light, entries);
    const auto columns = PlanColumns(entries, limits, u',');
    EXPECT_EQ(Row(columns, QSpeedForThrust), (Cells{u"выше 6000 об/мин", u"выше 6000 об/мин"}));
    const std::vector<TConnectionPlan> plans = PlanConnections(entries, limits);
    EXPECT_EQ(plans[1].Torque.SpeedForThrust, 6000);
    EXPECT_TRUE(plans[1].Torque.SpeedForThrustBeyondModel);
}

// A wanted acceleration: the needed torque takes J·α too, a column is
// served exactly where the acceleration the plan shows reaches it, the
// acceleration alone is a load, and without the rotor no check is made.
TEST(WantedAcceleration, TheNeededTorqueTakesItAndTheVerdictAgrees) {
    const TMotorParameters entries{48, 0.0026, 0.9, 2.8, 1.8, 5, 5};
    TLimitTexts texts;
    texts.Target = u"600";
    texts.TargetInRpm = true;
    texts.HoldingTorque = u"1,89";
    texts.Thrust = u"300";
    texts.RotorInertia = u"480";
    texts.MovingMass = u"5";
    texts.WantedAcceleration = u"2000";
    const TDriveLimits limits = Read(texts, entries);
    // (0,26526 + J·α) × 1,5 with J = 51,17 g·cm² through the lead, α = 2513 rad/s².
    EXPECT_NEAR(*NeededTorque(entries, limits), 0.590780, 1e-6);
    for (const char16_t* wanted : {u"1000", u"2500", u"5000", u"9000", u"20000"}) {
        texts.WantedAcceleration = wanted;
        const TDriveLimits l = Read(texts, entries);
        for (const TConnectionPlan& plan : PlanConnections(entries, l)) {
            SCOPED_TRACE(testing::Message() << std::string(wanted, wanted + 5) << " connection " << plan.Row.WiringIndex);
            const double shown = plan.Torque.Acceleration.value_or(0);  // at the entered supply
            if (plan.Turns && plan.VoltageForTarget && *plan.VoltageForTarget <= entries.U) {
                EXPECT_EQ(shown >= *l.WantedAcceleration * (1 - 1e-9), true) << shown;
            }
            if (plan.Served() && *plan.VoltageForTarget <= entries.U) {
                EXPECT_GE(shown, *l.WantedAcceleration * (1 - 1e-9));
            }
        }
    }
    // The acceleration alone is the load.
    texts.Thrust = u"0";
    texts.WantedAcceleration = u"2000";
    EXPECT_TRUE(HasLoad(entries, Read(texts, entries)));
    // Without the rotor's inertia J·α is not known: said, and nothing served.
    texts.RotorInertia = u"";
    const TDriveLimits none = Read(texts, entries);
    ASSERT_EQ(none.Unchecked.size(), 1u);
    EXPECT_EQ(none.Unchecked[0], u"ускорение не проверено: нет инерции ротора");
    for (const TConnectionPlan& plan : PlanConnections(entries, none))
        EXPECT_FALSE(plan.Served());
}

// Likely slips of a unit are said beside the plan, and nothing when the
// figures are a stepper motor's.
TEST(UnitSlipNotes, AnUnusualRatioRotorOrEfficiency) {
    const struct {
        const char* Case;
        TMotorParameters Entries;
        const char16_t* Inertia;
        const char16_t* Efficiency;
        std::vector<std::u16string> Notes;
    } cases[] = {
        {"a stepper motor's", XMotor(), u"680", u"90", {}},
        {"the inductance in henries", {60, 0.0000038, 0.9, 4.2, 1.8, 10, 0}, u"680", u"90",
         {u"L/R = 0,0042 мс — для шагового мотора необычно: проверьте единицы (мГн)"}},
        {"the rotor in kg·m²", XMotor(), u"0,00068", u"90",
         {u"Ротор 0,00068 г·см² — для шагового мотора необычно: проверьте единицы (г·см²)"}},
        {"the efficiency as a fraction", XMotor(), u"680", u"0,9", {u"КПД 0,9 % — может быть, 90 %?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TLimitTexts texts = XPlan();
        texts.RotorInertia = c.Inertia;
        texts.Efficiency = c.Efficiency;
        EXPECT_EQ(UnitSlipNotes(c.Entries, Read(texts, c.Entries), u','), c.Notes);
    }
}

TEST(LoadedPlan, OneNeededTorqueForTheVerdictAndTheChart) {
    TLimitTexts texts = XPlan();
    texts.Margin = u"1000";
    const TMotorParameters entries = XMotor();
    const TDriveLimits limits = Read(texts, entries);
    const std::u16string verdict = Row(PlanColumns(entries, limits, u','), QDriver)[1];
    const TTorqueChartData chart = TorqueChart(entries, limits, u',');
    ASSERT_TRUE(chart.Needed);
    EXPECT_EQ(chart.Needed->Label, u"нужно 4,86 Н·м (с запасом 1000 %)");
    EXPECT_NE(verdict.find(u"нужно 4,86 Н·м с запасом 1000 %"), std::u16string::npos) << verdict.size();
    for (const TConnectionPlan& plan : PlanConnections(entries, limits)) {
        EXPECT_EQ(plan.Torque.NeededTorque, chart.Needed->Value);
        if (plan.Torque.SpeedForThrust) {
            EXPECT_GE(EstimateTorque(PlanSetup(entries, limits, plan.Row.WiringIndex,
                                               plan.Row.Estimate.CurrentRms.ToDouble()),
                                     *plan.Torque.SpeedForThrust)
                          .High,
                      chart.Needed->Value);
        }
    }
}

TEST(LoadedPlan, OneModelDecidesEachVerdict) {
    // An 8-lead motor in series below I R: the speed model has no full
    // current, the torque model still turns it with 4 / 5,04 of it.
    const TMotorParameters entries{4.0, 0.0026, 0.9, 2.8, 1.8, 5, 4};
    TLimitTexts texts;
    texts.Target = u"20";
    texts.TargetInRpm = true;
    texts.HoldingTorque = u"1,89";
    texts.Thrust = u"50";
    const auto columns = PlanColumns(entries, Read(texts, entries), u',');
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(Row(columns, QWorkingSpeed)[1], u"нет полного тока (ниже 5,04 В)");
    EXPECT_EQ(Row(columns, QDriver)[1], u"подходит");
    EXPECT_TRUE(columns[1].Served);
    // Without the thrust the speed model decides, as before: the entered
    // 4 V refuses nothing, and 6,99 V reaches the target.
    texts.Thrust.clear();
    const auto plain = PlanColumns(entries, Read(texts, entries), u',');
    EXPECT_EQ(Row(plain, QWorkingSpeed)[1], u"не вращается (ниже 5,04 В)");
    EXPECT_EQ(Row(plain, QDriver)[1], u"подходит от 6,99 В");
    EXPECT_TRUE(plain[1].Served);
    // The fastest with a load: the served column whose torque holds the
    // thrust the farthest, not the fastest working speed.
    const TMotorParameters nema{48, 0.0026, 0.9, 2.8, 1.8, 5, 5};
    texts.Target = u"300";
    texts.Thrust = u"300";
    const std::vector<TConnectionPlan> plans = PlanConnections(nema, Read(texts, nema));
    double farthest = 0;
    for (const TConnectionPlan& p : plans)
        farthest = std::max(farthest, p.Torque.SpeedForThrust.value_or(0));
    for (const TConnectionPlan& p : plans)
        EXPECT_EQ(p.Fastest, p.Served() && p.Torque.SpeedForThrust == farthest) << p.Row.WiringIndex;
}

TEST(LoadEntries, RangesDefaultsScrewAndUncheckedChecks) {
    const TMotorParameters entries = XMotor();
    const struct {
        const char* Case;
        void (*Change)(TLimitTexts&);
        TLimitMark Entry;
        bool Marked;
        std::u16string_view Reason;
        std::u16string_view Unchecked;  // in the verdict, "" for none
    } cases[] = {
        {"a mass of 1e30 kg", [](TLimitTexts& t) { t.MovingMass = u"1e30"; }, MMovingMass, true,
         u"Не может быть больше 10000.", u""},
        {"a thrust of 1e20 N", [](TLimitTexts& t) { t.Thrust = u"1e20"; }, MThrust, true,
         u"Не может быть больше 100000.", u"усилие не проверено: усилие не прочитано"},
        {"an inertia of 1e30", [](TLimitTexts& t) { t.RotorInertia = u"1e30"; }, MRotorInertia, true,
         u"Не может быть больше 100000.", u""},
        {"a thrust of 0 is an axis that only moves", [](TLimitTexts& t) { t.Thrust = u"0"; }, MThrust, false, u"",
         u""},
        {"an efficiency of 0", [](TLimitTexts& t) { t.Efficiency = u"0"; }, MEfficiency, true,
         u"Должно быть больше 0 и не больше 100.", u"усилие не проверено: КПД не прочитан"},
        {"an efficiency of 150", [](TLimitTexts& t) { t.Efficiency = u"150"; }, MEfficiency, true,
         u"Должно быть больше 0 и не больше 100.", u"усилие не проверено: КПД не прочитан"},
        {"no efficiency", [](TLimitTexts& t) { t.Efficiency.clear(); }, MThrust, false,
         u"Не учитывается: не задан КПД винта.", u"усилие не проверено: не задан КПД винта"},
        {"a margin that is not read", [](TLimitTexts& t) { t.Margin = u"abc"; }, MMargin, true,
         u"Текст не читается как число (лишние знаки).", u"усилие не проверено: запас не прочитан"},
        {"a driver current that is not read", [](TLimitTexts& t) { t.DriverCurrent = u"5.6"; }, MDriverCurrent, true,
         u"Текст не читается как число («.» вместо десятичного разделителя «,»).",
         u"ток не проверен: ток драйвера не прочитан"},
        {"a pulse rate without microstepping", [](TLimitTexts& t) { t.Microsteps = 0; }, MPulseRate, false,
         u"Не учитывается: не задан микрошаг.", u"импульсы не проверены: не задан микрошаг"},
        {"a thrust without the holding torque", [](TLimitTexts& t) { t.HoldingTorque.clear(); }, MThrust, false,
         u"Не учитывается: не задан момент удержания.", u"усилие не проверено: не задан момент удержания"},
        {"a screw diameter alone", [](TLimitTexts& t) { t.ScrewDiameter = u"16"; }, MScrewDiameter, false,
         u"Не учитывается: не задана длина винта.", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TLimitTexts texts = XPlan();
        c.Change(texts);
        TLimitNotes notes;
        const TDriveLimits limits = Read(texts, entries, &notes);
        EXPECT_EQ(notes.Marks[c.Entry], c.Marked);
        EXPECT_EQ(notes.Reasons[c.Entry], c.Reason);
        const auto columns = PlanColumns(entries, limits, u',');
        ASSERT_FALSE(columns.empty());
        if (c.Unchecked.empty()) {
            EXPECT_TRUE(limits.Unchecked.empty());
        } else {
            for (const TPlanColumn& column : columns) {
                EXPECT_NE(column.Cells[QDriver].find(c.Unchecked), std::u16string::npos) << column.Cells[QDriver].size();
                EXPECT_FALSE(column.Served) << "a check not made is no verdict";
            }
        }
    }
    // An empty margin is the default 50 % and says so; 0 is none.
    TLimitTexts texts = XPlan();
    texts.Margin = u"";
    TLimitNotes notes;
    EXPECT_EQ(Read(texts, entries, &notes).MarginPercent, 50);
    EXPECT_EQ(notes.Remarks[MMargin], u"Пустое поле: запас 50 %.");
    EXPECT_FALSE(notes.Marks[MMargin]);
    texts.Margin = u"0";
    EXPECT_EQ(Read(texts, entries, &notes).MarginPercent, 0);
    EXPECT_EQ(notes.Remarks[MMargin], u"");
    // The screw: steel, J = pi rho L d^4 / 32, said in the hint.
    EXPECT_NEAR(ScrewInertia(16, 1500) * 1e7, 757.60, 0.005);
    texts = XPlan();
    texts.ScrewDiameter = u"16";
    texts.ScrewLength = u"1500";
    const TDriveLimits screw = Read(texts, entries, &notes);
    EXPECT_EQ(notes.Remarks[MScrewLength], u"Инерция винта: 757,60 г·см².");
    EXPECT_EQ(screw.ScrewInertia, ScrewInertia(16, 1500));
    EXPECT_EQ(Row(PlanColumns(entries, screw, u','), QAcceleration)[1], u"1664,26");
    EXPECT_EQ(Row(PlanColumns(entries, Read(XPlan(), entries), u','), QAcceleration)[1], u"2624,35");
    // The acceleration needs the rotor: a mass alone gives no figure, and
    // an entry it needs that is not read says so.
    texts = XPlan();
    texts.RotorInertia.clear();
    EXPECT_EQ(Row(PlanColumns(entries, Read(texts, entries), u','), QAcceleration)[1], u"нужна инерция ротора");
    texts.MovingMass = u"-2";
    EXPECT_EQ(Row(PlanColumns(entries, Read(texts, entries), u','), QAcceleration)[1],
              u"не рассчитано: масса не прочитана");
}

TEST(LoadCopies, EntriesOnlyAsTheyWereRead) {
    const TMotorParameters entries = XMotor();
    TLimitTexts texts = XPlan();
    texts.Thrust = u"abc";
    texts.Margin = u"";
    TLimitNotes notes;
    Read(texts, entries, &notes);
    const std::u16string line = PlanLine(texts, notes);
    EXPECT_EQ(line, u"План: цель 10000 мм/мин; драйвер до 60 В, до 5,6 A (пик); контроллер микрошаг 1/8, до 100 кГц; "
                    u"нагрузка момент удержания 3 Н·м, КПД 90 %, ротор 680 г·см², масса 25 кг, запас 50 % (пустое поле); "
                    u"не прочитано: усилие «abc»");
    EXPECT_EQ(line.find(u"усилие abc"), std::u16string::npos);
    const std::u16string text = PlanPlainText(u"setup", true, texts, notes, PlanColumns(entries, Read(texts, entries), u','),
                                              u"", u',');
    EXPECT_NE(text.find(line), std::u16string::npos);
    // An entry not applied says so.
    texts = XPlan();
    texts.Microsteps = 0;
    Read(texts, entries, &notes);
    EXPECT_NE(PlanLine(texts, notes).find(u"контроллер до 100 кГц (не учитывается)"), std::u16string::npos);
}

TEST(LoadRows, EachCellsLookForBothEditions) {
    const TMotorParameters entries = XMotor();
    const auto columns = PlanColumns(entries, Read(XPlan(), entries), u',');
    ASSERT_EQ(columns.size(), 2u);
    const TPlanColumn &refused = columns[0], &served = columns[1];
    const struct {
        TQuantityRow Row;
        TCellLook Refused, Served;
    } cases[] = {
        {QWorkingSpeed, TCellLook::StruckNumber, TCellLook::Number},
        {QLimit, TCellLook::Words, TCellLook::Words},                   // "предел по индуктивности"
        {QSpeedForThrust, TCellLook::StruckNumber, TCellLook::Number},  // a number in a row of words
        {QDriver, TCellLook::Words, TCellLook::Words},
        {QTorqueAtTarget, TCellLook::StruckNumber, TCellLook::Number},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellLook(refused, c.Row), c.Refused) << c.Row;
        EXPECT_EQ(CellLook(served, c.Row), c.Served) << c.Row;
    }
    EXPECT_EQ(QuantityHeading(QVoltageForFullCurrent), u"Полный ток на цели от, В");
    // A struck band gives its two numbers, as BandText wrote them; a served
    // one, a single struck number and words give none.
    ASSERT_EQ(refused.Cells[QTorqueAtSpeed], u"1,06–1,38");
    const auto parts = StruckRangeParts(refused, QTorqueAtSpeed);
    ASSERT_TRUE(parts);
    EXPECT_EQ((*parts)[0], u"1,06");
    EXPECT_EQ((*parts)[1], u"1,38");
    EXPECT_FALSE(StruckRangeParts(served, QTorqueAtSpeed));
    EXPECT_FALSE(StruckRangeParts(refused, QWorkingSpeed));
    EXPECT_FALSE(StruckRangeParts(refused, QDriver));
}

TEST(LoadRows, TheTravelPerMicrostepKeepsItsDigits) {
    // 1/256 on a 0,5 mm lead with a 0,9° motor: 0,0049 µm, not 0,00.
    const TMotorParameters entries{24, 0.0035, 0.5, 2, 0.9, 0.5, 0};
    TLimitTexts texts;
    texts.Microsteps = 256;
    EXPECT_EQ(Row(PlanColumns(entries, Read(texts, entries), u','), QMicronsPerStep), Cells{u"0,0049"});
    const struct {
        double Value;
        const char16_t* Text;
    } cases[] = {{1.5625, u"1,56"}, {0.0048828125, u"0,0049"}, {0.0999, u"0,10"}, {0.00999, u"0,010"},
                 {0.5, u"0,50"}, {0, u"0,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(SignificantText(c.Value, u','), c.Text) << c.Value;
}

// Random realistic loaded plans: the voltage for the target is where the
// counted-on torque first covers the load; a served column counts on
// enough; a turning column within every limit that counts on enough is
// served.
TEST(LoadedPlanProperties, VerdictsAgreeWithTheirFigures) {
    Random r(20261218);
    int served = 0, refused = 0;
    for (int k = 0; k < 300; ++k) {
        const int index = r.Below(6);
        const TMotorParameters entries{12 + 68 * r.Unit(), 0.0008 + 0.008 * r.Unit(), 0.2 + 3 * r.Unit(),
                                       0.8 + 5 * r.Unit(), r.Below(2) ? 1.8 : 0.9, 2 + 18 * r.Unit(), index};
        TLimitTexts texts;
        texts.TargetInRpm = true;
        auto number = [](double x) {
            std::u16string s;
            for (const char c : std::to_string(std::round(x * 100) / 100))
                s += c == '.' ? u',' : char16_t(c);
            return s;
        };
        texts.Target = number(50 + 1500 * r.Unit());
        texts.HoldingTorque = number(0.2 + 4 * r.Unit());
        texts.Thrust = number(2000 * r.Unit());
        texts.Margin = number(100 * r.Unit());
        texts.RotorInertia = number(50 + 1000 * r.Unit());
        texts.MovingMass = number(40 * r.Unit());
        const int steps[] = {0, 1, 2, 8, 16, 256};
        texts.Microsteps = steps[r.Below(6)];
        if (r.Below(2))
            texts.DriverVoltage = number(24 + 60 * r.Unit());
        if (r.Below(2))
            texts.DriverCurrent = number(1 + 6 * r.Unit());
        if (texts.Microsteps && r.Below(2))
            texts.PulseRateKHz = number(20 + 200 * r.Unit());
        TLimitNotes notes;
        const TDriveLimits limits = ReadLimits(texts, entries, u',', notes);
        ASSERT_TRUE(HasLoad(entries, limits)) << k;
        const double needed = *NeededTorque(entries, limits);
        for (const TConnectionPlan& plan : PlanConnections(entries, limits)) {
            SCOPED_TRACE(testing::Message() << "plan " << k << ", connection " << plan.Row.WiringIndex);
            const TTorqueSetup setup =
                PlanSetup(entries, limits, plan.Row.WiringIndex, plan.Row.Estimate.CurrentRms.ToDouble());
            if (plan.VoltageForTarget) {
                TTorqueSetup at = setup, below = setup;
                at.Entries.U = *plan.VoltageForTarget;
                below.Entries.U = (std::round(*plan.VoltageForTarget * 100) - 1) / 100;
                EXPECT_TRUE(CoversLoad(EstimateTorque(at, *limits.TargetRpm).High, needed));
                EXPECT_FALSE(CoversLoad(EstimateTorque(below, *limits.TargetRpm).High, needed));
            }
            const bool enough = CoversLoad(EstimateTorque(setup, *limits.TargetRpm).High, needed);
            if (plan.Served()) {
                // Within the driver's range, and enough at the larger of
                // the entered supply and the voltage for the target.
                TTorqueSetup at = setup;
                at.Entries.U = std::max(entries.U, plan.VoltageForTarget.value_or(0));
                EXPECT_TRUE(CoversLoad(EstimateTorque(at, *limits.TargetRpm).High, needed));
                if (limits.DriverMaxVoltage && plan.VoltageForTarget) {
                    EXPECT_LE(*plan.VoltageForTarget, *limits.DriverMaxVoltage);
                }
            }
            const bool withinLimits = !plan.CurrentBeyondDriver && !plan.SupplyBeyondDriver &&
                                      !plan.TargetBeyondController;
            if (withinLimits && plan.VoltageForTarget &&
                (!limits.DriverMaxVoltage || *plan.VoltageForTarget <= *limits.DriverMaxVoltage)) {
                EXPECT_TRUE(plan.Served()) << "the hardware serves it at " << *plan.VoltageForTarget << " V";
            }
            // The verdict agrees with the voltage beside it.
            if (plan.VoltageForTarget && *plan.VoltageForTarget <= entries.U) {
                EXPECT_TRUE(enough);
            }
            if (plan.VoltageForTarget && enough) {
                EXPECT_LE(*plan.VoltageForTarget, std::ceil(entries.U * 100) / 100);
            }
            (plan.Served() ? served : refused)++;
        }
    }
    EXPECT_GT(served, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
