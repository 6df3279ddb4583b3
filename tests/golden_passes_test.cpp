// Whole recalculation passes against a file recorded once on x86-64, whose
// long double is the x87 type the results are defined by. Every platform
// must give the same marks and lines, character for character.
//
// The file is UTF-8, one pass a line, fields separated by tabs:
//   separator, index, the six texts (Edit1 .. Edit6), the seven marks as
//   0/1, the five lines.
// DRAVOLIN_GOLDEN_FILE names it. With DRAVOLIN_WRITE_GOLDEN=1 the test
// writes the file from its own inputs instead of checking it.
#include "calc/recalculation.h"
#include "tests/random.h"
#include "tests/text_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::array<std::u16string, 6>;

struct Pass {
    char16_t separator;
    int index;
    Texts texts;
};

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A decimal with `decimals` digits after the separator, between lo and hi.
std::u16string Decimal(Random& r, long lo, long hi, int decimals, char16_t separator) {
    std::string digits = std::to_string(lo + static_cast<long>(r.Next() % static_cast<std::uint64_t>(hi - lo + 1)));
    std::u16string out = Ascii(digits);
    if (decimals > 0) {
        out += separator;
        for (int k = 0; k < decimals; ++k)
            out += static_cast<char16_t>(u'0' + r.Below(10));
    }
    return out;
}

// Texts that stress the grammar and the extremes; '#' stands for the
// separator in force.
const char* const Oddities[] = {
    "", " ", "-", "abc", "1.8", "1,8", "2 4", " 24 ", "+24", "-24", "0", "-0", "#", "5#", "#5",
    "1e3", "1e", "1E+", "1e400", "1e-400", "1e-5", "0#00001", "0#0001", "9#995", "99#996",
    "1#7976931348623157e308", "4#9406564584124654e-324", "2e-308", "123456789012345#4921874",
    "9#6202617433089E+302", "4#697444097860396E+306", "2805951#630921134", "80#5", "1e-320",
    "999999999#995", "0#005", "1#000000000000005", "3#1", "3#2", "36#9", "17", "15",
};

std::u16string Field(Random& r, int field, char16_t separator) {
    if (r.Below(5) == 0) {
        std::u16string s = Ascii(Oddities[r.Below(std::size(Oddities))]);
        for (char16_t& c : s)
            if (c == u'#')
                c = separator;
        return s;
    }
    if (r.Below(20) == 0) {  // anything a double can hold, in scientific form
        std::u16string s = Decimal(r, 1, 9, 15, separator) + u"E";
        return s + Ascii(std::to_string(r.Below(620) - 310));
    }
    switch (field) {
    case 0: return Decimal(r, 5, 90, r.Below(2), separator);   // voltage
    case 1: return Decimal(r, 0, 25, r.Below(3), separator);   // inductance, mH
    case 2: return Decimal(r, 0, 12, r.Below(3), separator);   // resistance
    case 3: return Decimal(r, 0, 15, r.Below(3), separator);   // step angle
    case 4: return Decimal(r, 0, 9, r.Below(3), separator);    // current
    default: return Decimal(r, 1, 60, r.Below(3), separator);  // travel
    }
}

std::vector<Pass> Inputs() {
    std::vector<Pass> passes = {
        // The cases that once gave other digits, or crashed, off x86.
        {u',', 0, {u"24", u"3,5", u"123456789012345,4921874", u"1,8", u"3", u"5"}},
        {u',', 0, {u"17", u"3,2", u"3,1", u"15", u"5", u"36,9"}},
        {u',', 0, {u"24", u"3,5", u"0," + std::u16string(399, u'0') + u"1", u"1,8", u"3", u"5"}},
        {u',', 5, {u"24", u"3,5", u"0,5", u"1,8", u"3", u"9,6202617433089E+302"}},
        {u',', 1, {u"24", u"3,5", u"0,5", u"2805951,630921134", u"80,5", u"4,697444097860396E+306"}},
    };
    Random r(20261214);
    const char16_t separators[] = {u',', u',', u',', u'.', u'\u066B'};
    while (passes.size() < 3000) {
        Pass p;
        p.separator = separators[r.Below(5)];
        p.index = r.Below(16) == 0 ? (r.Below(2) ? -1 : 6) : r.Below(6);
        for (int field = 0; field < 6; ++field)
            p.texts[field] = Field(r, field, p.separator);
        passes.push_back(p);
    }
    return passes;
}

std::string Record(const Pass& p, const TPassResult& result) {
    std::string line = Utf8(std::u16string(1, p.separator)) + '\t' + std::to_string(p.index);
    for (const auto& text : p.texts)
        line += '\t' + Utf8(text);
    line += '\t';
    for (bool mark : result.Marks)
        line += mark ? '1' : '0';
    for (const auto& text : result.Lines)
        line += '\t' + Utf8(text);
    return line;
}

TEST(GoldenPasses, EveryPassGivesTheRecordedMarksAndLines) {
    const char* path = std::getenv("DRAVOLIN_GOLDEN_FILE");
    if (path == nullptr)
        GTEST_SKIP() << "DRAVOLIN_GOLDEN_FILE is not set";

    if (std::getenv("DRAVOLIN_WRITE_GOLDEN") != nullptr) {
        std::ofstream out(path, std::ios::binary);
        for (const Pass& p : Inputs())
            out << Record(p, CalculateLines(p.texts, p.index, p.separator)) << '\n';
        ASSERT_TRUE(out.good());
        return;
    }

    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path;
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = SplitTabs(line);
        ASSERT_EQ(f.size(), 14u) << "line " << checked + 1;
        Pass p;
        p.separator = Utf16(f[0])[0];
        p.index = std::stoi(f[1]);
        for (int k = 0; k < 6; ++k)
            p.texts[k] = Utf16(f[2 + k]);
        const std::string got = Record(p, CalculateLines(p.texts, p.index, p.separator));
        EXPECT_EQ(got, line) << "line " << checked + 1;
        ++checked;
    }
    EXPECT_EQ(checked, 3000);
}

}  // namespace
