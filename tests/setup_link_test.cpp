// A setup as a link and a file hold it: written and read back, links of
// older pages and of newer versions, and damaged or hostile texts, which
// are read as far as they go and never fail.
#include "calc/setup/setup_link.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Also serves as the base for reading: whatever a link does not set, or sets badly, must come out
// as one of these values.
TSetup Defaults() {
    TSetup s;
    s.Fields = {u"24", u"3,5", u"0,5", u"1,8", u"3", u"5"};
    s.Connection = 3;
    s.Plan.Efficiency = u"90";
    s.Plan.Margin = u"50";
    return s;
}

// The builder's setup with a plan, a load and a controller.
TSetup Builders() {
    // Built on Defaults, so the efficiency of 90 remains although it is not set here; it appears
    // as ef=90 in the expected link.
    TSetup s = Defaults();
    s.Fields = {u"48", u"2,6", u"0,9", u"1,8", u"2,8", u"10"};
    s.Connection = 4;
    s.Plan.Target = u"10000";
    s.Plan.DriverVoltage = u"50";
    s.Plan.DriverCurrent = u"4,2";
    s.Plan.Microsteps = 16;
    s.Plan.PulseRateKHz = u"100";
    s.Plan.HoldingTorque = u"1,89";
    s.Plan.Margin = u"";  // cleared: travels as cleared
    s.Plan.TargetInRpm = true;
    s.Controller = 3;
    s.Axis = 2;
    return s;
}

void ExpectSame(const TSetup& a, const TSetup& b) {
    EXPECT_EQ(a.Fields, b.Fields);
    EXPECT_EQ(a.Connection, b.Connection);
    EXPECT_EQ(a.Plan.Target, b.Plan.Target);
    EXPECT_EQ(a.Plan.TargetInRpm, b.Plan.TargetInRpm);
    EXPECT_EQ(a.Plan.DriverVoltage, b.Plan.DriverVoltage);
    EXPECT_EQ(a.Plan.DriverCurrent, b.Plan.DriverCurrent);
    EXPECT_EQ(a.Plan.Microsteps, b.Plan.Microsteps);
    EXPECT_EQ(a.Plan.PulseRateKHz, b.Plan.PulseRateKHz);
    EXPECT_EQ(a.Plan.PulsesPerRevolution, b.Plan.PulsesPerRevolution);
    EXPECT_EQ(a.Plan.HoldingTorque, b.Plan.HoldingTorque);
    EXPECT_EQ(a.Plan.Efficiency, b.Plan.Efficiency);
    EXPECT_EQ(a.Plan.Thrust, b.Plan.Thrust);
    EXPECT_EQ(a.Plan.RotorInertia, b.Plan.RotorInertia);
    EXPECT_EQ(a.Plan.MovingMass, b.Plan.MovingMass);
    EXPECT_EQ(a.Plan.Margin, b.Plan.Margin);
    EXPECT_EQ(a.Plan.ScrewDiameter, b.Plan.ScrewDiameter);
    EXPECT_EQ(a.Plan.ScrewLength, b.Plan.ScrewLength);
    EXPECT_EQ(a.Controller, b.Controller);
    EXPECT_EQ(a.Axis, b.Axis);
    EXPECT_TRUE(a == b) << "a field the lines above do not name differs";
}

TEST(SetupLink, TheHeadersExampleAndTheBuildersSetup) {
    // Numbers are written with a full stop whatever the separator, so 3,5 becomes l=3.5. The
    // current, Fields[4], comes before the step angle, Fields[3]. The empty target is left out,
    // but the margin cleared in the second setup is written as mg=, so that it reads back as
    // cleared.
    EXPECT_EQ(SetupLink(Defaults(), u','), u"v=1&u=24&l=3.5&r=0.5&i=3&a=1.8&s=5&c=3&ef=90&mg=50");
    EXPECT_EQ(SetupLink(Builders(), u','),
              u"v=1&u=48&l=2.6&r=0.9&i=2.8&a=1.8&s=10&c=4&t=10000&dv=50&dc=4.2&pr=100&ht=1.89&ef=90&mg=&tu=1&m=16"
              u"&ctl=3&ax=2");
}

TEST(SetupLink, ReadsBackWhatItWritesInEitherSeparator) {
    TSetup odd = Builders();
    odd.Fields[0] = u"48 В & 50%";  // text that is no number travels as typed
    odd.Fields[1] = u"абв=где";
    odd.Plan.Thrust = u"😀";
    odd.Plan.ScrewLength = u"1,5e3";
    TSetup curve = Builders();  // the maker's curve, its points as typed, line by line
    curve.Plan.HoldingCurrent = u"2,5";
    curve.Plan.DriverCurrentRms = true;
    curve.Plan.CurveSupply = u"60";
    curve.Plan.CurveCurrent = u"4,86";
    curve.Plan.CurveMicrosteps = 10;
    curve.Plan.CurvePulses = u"2000";
    curve.Plan.CurveSpeedUnit = 1;
    curve.Plan.CurveTorqueUnit = 3;
    curve.Plan.CurvePoints = u"300\t120,5\n600; 98.2\n\n 900  71\n";
    EXPECT_EQ(SetupLink(curve, u',').substr(87),
              u"&hc=2.5&cu=60&ci=4.86&cp=2000&tu=1&m=16&du=1&cm=10&cs=1&ct=3&pt=300%09120%2C5%0A600%3B%2098.2%0A%0A%20900"
              u"%20%2071%0A&ctl=3&ax=2");
    for (const TSetup& setup : {Defaults(), Builders(), odd, curve}) {
        const TSetupRead read = ReadSetupLink(SetupLink(setup, u','), u',', TSetup{});
        ExpectSame(read.Setup, setup);
        EXPECT_TRUE(read.Any);
        EXPECT_EQ(read.Note, u"");
    }
    // Read where the separator is a full stop, the numbers take it.
    const TSetupRead dotted = ReadSetupLink(SetupLink(Builders(), u','), u'.', TSetup{});
    EXPECT_EQ(dotted.Setup.Fields[1], u"2.6");
    EXPECT_EQ(dotted.Setup.Plan.HoldingTorque, u"1.89");
}

TEST(SetupLink, OlderAndNewerLinks) {
    const TSetup base = Defaults();
    const struct {
        const char* Case;
        std::u16string Text;
        std::u16string U;
        int Connection;
        std::u16string Note;
    } cases[] = {
        // An older page: no version, its own comma; a whole address.
        {"an older page's link", u"file:///dravolin.html#u=48&l=2,6&c=4", u"48", 4, u""},
        {"a file's line with its line break", u"v=1&u=36&c=5\r\n", u"36", 5, u""},
        // A newer version: what this one knows, and it says so.
        {"a newer version", u"v=2&u=60&zz=1&c=2", u"60", 2,
         u"Расчёт из более новой версии Dravolin: прочитано то, что эта версия знает."},
        {"an unknown key of this version", u"v=1&u=12&zz=1", u"12", 3, u"Не прочитано: zz."},
        {"a value that does not decode", u"u=%ZZ&l=%C3%28&c=1", u"24", 1, u"Не прочитано: u, l."},
        {"not a setup", u"hello", u"24", 3, u"Это не расчёт Dravolin: в нём нет ни одного поля."},
        {"an empty text", u"", u"24", 3, u"Это не расчёт Dravolin: в нём нет ни одного поля."},
        // Damaged values are named, and what they would set stays as it was.
        {"a connection out of range", u"c=9&u=1", u"1", 3, u"Не прочитано: c."},
        {"a microstepping out of range", u"u=1&m=100000", u"1", 3, u"Не прочитано: m."},
        {"a microstepping no choice offers", u"u=1&m=3&cm=7", u"1", 3, u"Не прочитано: m, cm."},
        {"a value cut", u"u=" + std::u16string(40000, u'7'), std::u16string(32767, u'7'), 3,
         u"Обрезано до 32767 знаков: u."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TSetupRead read = ReadSetupLink(c.Text, u',', base);
        EXPECT_EQ(read.Setup.Fields[0], c.U);
        EXPECT_EQ(read.Setup.Connection, c.Connection);
        EXPECT_EQ(read.Note, c.Note);
    }
}

TEST(SetupLink, HostileTextsAreOnlyTexts) {
    // A huge value is cut to a field's most; a line break in a value is
    // dropped; markup stays text.
    const std::u16string huge = u"u=" + std::u16string(100000, u'9') + u"&l=%0A%0D2.6&r=%3Cscript%3E";
    // The line breaks are escaped as %0A and %0D, so they appear only after decoding and have to
    // be dropped there. The number behind them still takes the reader's comma.
    const TSetupRead read = ReadSetupLink(huge, u',', Defaults());
    // The cut is at 32767 units, the same length that the test of long fields gives to
    // CalculateLines.
    EXPECT_EQ(read.Setup.Fields[0].size(), 32767u);
    EXPECT_EQ(read.Setup.Fields[1], u"2,6");
    EXPECT_EQ(read.Setup.Fields[2], u"<script>");
    // Thousands of pairs are read in one pass.
    std::u16string many;
    for (int k = 0; k < 20000; ++k)
        many += u"&u=" + std::u16string(1, char16_t(u'0' + k % 10));
    // For a repeated key the last pair wins: k ends at 19999, whose last digit is 9. The text
    // starts with &, so an empty pair must be skipped too.
    EXPECT_EQ(ReadSetupLink(many, u',', Defaults()).Setup.Fields[0], u"9");
}

TEST(SetupFileText, Utf8OnlyWithOrWithoutAByteOrderMark) {
    // A byte order mark is dropped, and a line break at the end stays in the text for
    // ReadSetupLink to deal with. C0 AF spells a one-byte character in two bytes, and ED A0 80
    // would be U+D800; strict UTF-8 forbids both. The row with a NUL passes its length, since the
    // string would otherwise end before it.
    const struct {
        std::string Bytes;
        bool Read;
        const char16_t* Text;
    } cases[] = {
        {"v=1&u=48\n", true, u"v=1&u=48\n"},
        {"\xEF\xBB\xBFu=48", true, u"u=48"},
        {"u=\xD0\xB0", true, u"u=а"},
        {"u=\xF0\x9F\x98\x80", true, u"u=😀"},
        {"u=\xC0\xAF", false, u""},          // overlong
        {"u=\xED\xA0\x80", false, u""},      // a surrogate
        {"u=\xD0", false, u""},              // cut short
        {std::string("u=4\0" "8", 5), false, u""},
        {"\xFF\xFEu\0", false, u""},         // UTF-16
    };
    for (const auto& c : cases) {
        std::u16string text;
        EXPECT_EQ(SetupFileText(c.Bytes, text), c.Read) << c.Bytes;
        // What text holds after a refusal is not checked, so callers should look at the return
        // value first.
        if (c.Read) {
            EXPECT_EQ(text, c.Text);
        }
    }
}

}  // namespace

namespace {

TEST(OpenSetup, WhatTheWindowSays) {
    // Size is judged first, then the encoding, then the content. A file read without remarks gives
    // an empty note. Otherwise the note says whether the setup was opened, names the file and adds
    // the remark from ReadSetupLink, so a setup from a newer version is opened and still commented
    // on.
    const struct {
        std::string Bytes;
        bool Any;
        const char16_t* Note;
    } cases[] = {
        {"v=1&u=48&c=4\n", true, u""},
        {std::string(SetupFileMostBytes + 1, 'u'), false, u"Файл «x.dravolin» больше 64 КиБ: это не расчёт Dravolin."},
        {"\xFF\xFE", false, u"Файл «x.dravolin» не читается: это не текст в UTF-8."},
        {"shopping list", false,
         u"Расчёт не открыт (файл «x.dravolin»). Это не расчёт Dravolin: в нём нет ни одного поля."},
        {"v=3&u=1", true,
         u"Расчёт открыт (файл «x.dravolin»). Расчёт из более новой версии Dravolin: прочитано то, что эта версия "
         u"знает."},
    };
    for (const auto& c : cases) {
        const TSetupRead read = OpenSetupFile(c.Bytes, u"x.dravolin", u',', Defaults());
        // Only the first 20 bytes go into the message, as one row is longer than 64 KiB.
        EXPECT_EQ(read.Any, c.Any) << c.Bytes.substr(0, 20);
        EXPECT_EQ(read.Note, c.Note) << c.Bytes.substr(0, 20);
    }
    // A link has the same limit as a file but its own wording, and one character past the limit is
    // enough to refuse it.
    EXPECT_EQ(OpenSetupLink(std::u16string(SetupFileMostBytes + 1, u'u'), u',', Defaults()).Note,
              u"Ссылка длиннее 64 КиБ: это не расчёт Dravolin.");
    // One undecodable value does not stop the opening: c is taken, u keeps its base value, and the
    // note calls the source a link because there is no file name.
    EXPECT_EQ(OpenSetupLink(u"u=%ZZ&c=2", u',', Defaults()).Note, u"Расчёт открыт (ссылка). Не прочитано: u.");
}

}  // namespace
