// Drive plans with the load against a file recorded once on x86-64: every
// platform, and the web edition in node (tests/web/core.test.js), must give
// the same torque, thrust, acceleration and verdict texts, character for
// character.
//
// The file (golden_plans.txt beside DRAVOLIN_GOLDEN_FILE) is UTF-8, one
// plan a line, fields separated by tabs: separator, index, the six field
// texts, the target in rpm, the driver's current, the holding torque, the
// efficiency, the thrust, the rotor inertia, the moving mass, the margin,
// microsteps, the screw's diameter and length; then the note ("" with columns) and a field per column: its
// option index and the cells of RecordedRows, joined by '|'.
// With DRAVOLIN_WRITE_GOLDEN=1 the test writes the file instead.
#include "calc/views/comparison_table.h"
#include "calc/recalculation.h"
#include "tests/random.h"
#include "tests/text_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The rows the file records, by id, as node finds them.
constexpr TQuantityRow RecordedRows[] = {QCurrentPeak,    QWorkingSpeed,   QVoltageForTarget, QVoltageForFullCurrent,
                                         QTorqueAtSpeed,  QTorqueAtTarget, QThrustAtTarget,   QSpeedForThrust,
                                         QAcceleration,   QStepsPerMm,     QMicronsPerStep,   QDriver,
                                         QMarks};

constexpr int InputFields = 19;  // separator, index, six fields, eleven plan entries

// A number with up to `decimals` decimals between lo and hi, or now and
// then a text that is not one or is out of range.
std::u16string Number(Random& r, double lo, double hi, int decimals, char16_t separator) {
    static const char* const Odd[] = {"", "abc", "-1", "0", "1.5", "1e400", "1e-300", "100000"};
    if (r.Below(12) == 0) {
        std::u16string s;
        for (const char* c = Odd[r.Below(std::size(Odd))]; *c; ++c)
            s += static_cast<char16_t>(*c == '.' ? separator == u'.' ? u',' : u'.' : *c);
        return s;
    }
    const double value = lo + (hi - lo) * r.Unit();
    std::string digits = std::to_string(static_cast<long long>(value * 1000));  // thousandths
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    std::u16string text(digits.begin(), digits.end() - 3);
    if (decimals > 0) {
        text += separator;
        text += std::u16string(digits.end() - 3, digits.end() - 3 + std::min(decimals, 3));
    }
    return text;
}

std::vector<std::vector<std::u16string>> Inputs() {
    std::vector<std::vector<std::u16string>> cases = {
        // The worked example: 8-lead NEMA 23 given in parallel, 600 rpm, 300 N.
        {u",", u"5", u"48", u"2,6", u"0,9", u"1,8", u"2,8", u"5", u"600", u"", u"1,89", u"90", u"300", u"480", u"5",
         u"50", u"16", u"", u""},
        {u",", u"4", u"48", u"2,6", u"0,9", u"1,8", u"2,8", u"5", u"600", u"4,2", u"1,89", u"90", u"800", u"480", u"",
         u"0", u"0", u"16", u"1500"},
        // The builder's X axis: a 4-lead NEMA 23 at 60 V on a 10 mm screw, 1000 rpm.
        {u",", u"0", u"60", u"3,8", u"0,9", u"1,8", u"4,2", u"10", u"1000", u"5,6", u"3", u"90", u"250", u"680", u"25",
         u"50", u"8", u"", u""},
    };
    Random r(20261215);
    // Microstepping: none, full step, half step, 1/8, 1/16, 1/256.
    static const std::u16string Steps[] = {u"0", u"1", u"2", u"8", u"16", u"256"};
    const char16_t separators[] = {u',', u',', u'.', u'\u066B'};
    while (cases.size() < 400) {
        const char16_t s = separators[r.Below(4)];
        cases.push_back({
            std::u16string(1, s), std::u16string(1, static_cast<char16_t>(u'0' + r.Below(6))),
            Number(r, 12, 80, 0, s), Number(r, 0.5, 12, 2, s), Number(r, 0.2, 4, 2, s), r.Below(2) ? u"1,8" : u"0,9",
            Number(r, 0.5, 5, 1, s), Number(r, 1, 40, 0, s),
            Number(r, 50, 3000, 0, s), r.Below(3) ? std::u16string() : Number(r, 1, 8, 1, s),
            Number(r, 0.1, 6, 2, s), r.Below(4) ? u"90" : Number(r, 20, 100, 0, s), Number(r, 10, 3000, 0, s),
            r.Below(2) ? std::u16string() : Number(r, 50, 2000, 0, s), r.Below(2) ? std::u16string() : Number(r, 0.5, 40, 1, s),
            r.Below(4) ? u"50" : Number(r, 0, 150, 0, s), Steps[r.Below(std::size(Steps))],
            r.Below(2) ? std::u16string() : Number(r, 8, 40, 0, s), r.Below(2) ? std::u16string() : Number(r, 200, 2000, 0, s),
        });
        // The fixed step angles are written with ','; keep them in the separator in force.
        for (char16_t& c : cases.back()[5])
            if (c == u',')
                c = s;
    }
    return cases;
}

std::string Record(const std::vector<std::u16string>& in) {
    const char16_t separator = in[0][0];
    std::array<std::u16string, 6> fields;
    for (int k = 0; k < 6; ++k)
        fields[k] = in[2 + k];
    const int index = in[1][0] - u'0';
    std::array<bool, MarkCount> marks{};
    const TMotorParameters entries = ReadEntries(fields, index, separator, marks);
    TLimitTexts texts;
    texts.Target = in[8];
    texts.TargetInRpm = true;
    texts.DriverCurrent = in[9];
    texts.HoldingTorque = in[10];
    texts.Efficiency = in[11];
    texts.Thrust = in[12];
    texts.RotorInertia = in[13];
    texts.MovingMass = in[14];
    texts.Margin = in[15];
    texts.Microsteps = std::stoi(Utf8(in[16]));
    texts.ScrewDiameter = in[17];
    texts.ScrewLength = in[18];
    TLimitNotes notes;
    const TDriveLimits limits = ReadLimits(texts, entries, separator, notes);
    std::u16string note = UnreadEntriesNote(marks, separator);
    if (note.empty())
        note = ComparisonBlocker(entries);
    std::string line;
    for (const std::u16string& text : in)
        line += Utf8(text) + '\t';
    line += Utf8(note);
    if (note.empty())
        for (const TPlanColumn& c : PlanColumns(entries, limits, separator)) {
            line += '\t' + std::to_string(c.WiringIndex);
            for (const TQuantityRow row : RecordedRows)
                line += '|' + Utf8(c.Cells[row]);
        }
    return line;
}

TEST(GoldenPlans, EveryPlanGivesTheRecordedTexts) {
    const std::string path = BesideGoldenFile("golden_plans.txt");
    if (path.empty())
        GTEST_SKIP() << "DRAVOLIN_GOLDEN_FILE is not set";

    if (std::getenv("DRAVOLIN_WRITE_GOLDEN") != nullptr) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& in : Inputs())
            out << Record(in) << '\n';
        ASSERT_TRUE(out.good());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path;
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = SplitTabs(line);
        ASSERT_GT(f.size(), std::size_t(InputFields)) << "line " << checked + 1;
        std::vector<std::u16string> inputs;
        for (int k = 0; k < InputFields; ++k)
            inputs.push_back(Utf16(f[std::size_t(k)]));
        EXPECT_EQ(Record(inputs), line) << "line " << checked + 1;
        ++checked;
    }
    EXPECT_EQ(checked, 400);
}

}  // namespace
