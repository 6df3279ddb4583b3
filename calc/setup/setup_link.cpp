/*
 * Writes a setup as a line of key=value pairs and reads it back from a link or a file. SetupLink
 * walks the key tables and percent-encodes the values; ReadSetupLink splits the text at '&',
 * decodes each value and looks its key up in the same tables, so a row added there works in both
 * directions. Reading starts from a base setup, and a key that is absent or refused leaves the
 * base's value in place. Problems are gathered into a note for the user. OpenSetupFile and
 * OpenSetupLink check the size first and then share that reader.
 */
#include "calc/setup/setup_link.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The fields by their keys, in the page's order: Edit1, Edit2, Edit3,
// Edit5, Edit4, Edit6.
struct TFieldKey {
    std::u16string_view Key;
    int Field;  // of TSetup::Fields
};
// The current (index 4) is written before the step angle (index 3). Renaming a key would make
// links already written lose that field.
constexpr TFieldKey FieldKeys[] = {{u"u", 0}, {u"l", 1}, {u"r", 2}, {u"i", 4}, {u"a", 3}, {u"s", 5}};

// The plan's texts by their keys; `Default`: starts with a value, and so
// travels as cleared.
struct TPlanKey {
    std::u16string_view Key;
    std::u16string TLimitTexts::*Text;
    bool Default;
};
const TPlanKey PlanKeys[] = {
    {u"t", &TLimitTexts::Target, false},          {u"dv", &TLimitTexts::DriverVoltage, false},
    {u"dc", &TLimitTexts::DriverCurrent, false},  {u"pp", &TLimitTexts::PulsesPerRevolution, false},
    {u"pr", &TLimitTexts::PulseRateKHz, false},   {u"ht", &TLimitTexts::HoldingTorque, false},
    {u"ef", &TLimitTexts::Efficiency, true},      {u"th", &TLimitTexts::Thrust, false},
    {u"ri", &TLimitTexts::RotorInertia, false},   {u"mm", &TLimitTexts::MovingMass, false},
    {u"mg", &TLimitTexts::Margin, true},          {u"sd", &TLimitTexts::ScrewDiameter, false},
    {u"sl", &TLimitTexts::ScrewLength, false},    {u"hc", &TLimitTexts::HoldingCurrent, false},
    {u"cu", &TLimitTexts::CurveSupply, false},    {u"ci", &TLimitTexts::CurveCurrent, false},
    {u"cp", &TLimitTexts::CurvePulses, false},    {u"wa", &TLimitTexts::WantedAcceleration, false},
};

// The plan's choices by their keys: a whole number up to Most each, left
// out at 0; a flag is 1.
struct TChoiceKey {
    std::u16string_view Key;
    int Most;
    // Plain function pointers let flags and numbers share one table: a flag is read as 0 or 1 and
    // set by comparing with 1.
    int (*Get)(const TLimitTexts&);
    void (*Set)(TLimitTexts&, int);
};
// Most has to grow together with a choice's list. A torque unit of 4, for example, would be
// neither written by SetupLink nor accepted by ReadSetupLink while Most is 3.
const TChoiceKey ChoiceKeys[] = {
    {u"tu", 1, [](const TLimitTexts& p) { return int(p.TargetInRpm); }, [](TLimitTexts& p, int n) { p.TargetInRpm = n == 1; }},
    {u"m", 256, [](const TLimitTexts& p) { return p.Microsteps; }, [](TLimitTexts& p, int n) { p.Microsteps = n; }},
    {u"du", 1, [](const TLimitTexts& p) { return int(p.DriverCurrentRms); },
     [](TLimitTexts& p, int n) { p.DriverCurrentRms = n == 1; }},
    {u"cr", 1, [](const TLimitTexts& p) { return int(p.CurveCurrentRms); },
     [](TLimitTexts& p, int n) { p.CurveCurrentRms = n == 1; }},
    {u"cm", 256, [](const TLimitTexts& p) { return p.CurveMicrosteps; },
     [](TLimitTexts& p, int n) { p.CurveMicrosteps = n; }},
    {u"cs", 2, [](const TLimitTexts& p) { return p.CurveSpeedUnit; }, [](TLimitTexts& p, int n) { p.CurveSpeedUnit = n; }},
    {u"ct", 3, [](const TLimitTexts& p) { return p.CurveTorqueUnit; }, [](TLimitTexts& p, int n) { p.CurveTorqueUnit = n; }},
};
constexpr std::u16string_view PointsKey = u"pt";  // the maker's points, as typed, line by line

// The note in ReadSetupLink spells this number out, so the two must change together.
constexpr std::size_t MostCharacters = 32767;  // a line edit's

bool Unreserved(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           std::u16string_view(u"-_.!~*'()").find(c) != std::u16string_view::npos;
}

// Percent-encoded UTF-8, as encodeURIComponent writes it; a lone
// surrogate as U+FFFD.
std::u16string Encode(std::u16string_view text) {
    std::u16string out;
    // One byte as a percent sign and two upper-case digits: 0xD1 gives "%D1".
    auto byte = [&](unsigned b) {
        constexpr char16_t Hex[] = u"0123456789ABCDEF";
        out += u'%';
        out += Hex[b >> 4];
        out += Hex[b & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c < 0x80 && Unreserved(char16_t(c))) {
            out += char16_t(c);
            continue;
        }
        // A high surrogate followed by a low one makes one character, and ++i consumes the second
        // half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // One to four bytes by the size of the character, six bits in each byte after the first.
        // U+044F takes two: 0xC0 | 0x11 = D1 and 0x80 | 0x0F = 8F.
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | c >> 6);
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | c >> 12);
            byte(0x80 | (c >> 6 & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | c >> 18);
            byte(0x80 | (c >> 12 & 0x3F));
            byte(0x80 | (c >> 6 & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 bytes to UTF-16; false on a malformed sequence (an overlong form,
// a surrogate, beyond U+10FFFF) or a zero byte.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& out) {
    // After a failure, out holds whatever was converted up to that point, so callers must go by
    // the return value.
    out.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The top bits of the first byte tell how many bytes follow. A continuation byte in first
        // place (0x80 to 0xBF), or 0xF8 and above, gives -1.
        int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The last test refuses a sequence that the end of the text cuts short, before the loop
        // below reads its bytes.
        if (more < 0 || b == 0 || (more > 0 && i + std::size_t(more) >= bytes.size()))
            return false;
        std::uint32_t c = more == 0 ? b : more == 1 ? b & 0x1F : more == 2 ? b & 0x0F : b & 0x07;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        // The least character that needs each length. C0 AF decodes to 0x2F, below 0x80, and is
        // refused as overlong.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return false;
        // Beyond U+FFFF the character is split into a surrogate pair: U+1F600 less 0x10000 is
        // 0xF600, which gives D83D and DE00.
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += std::size_t(more) + 1;
    }
    return true;
}

// A percent-encoded value; nothing where it does not decode. Characters
// that are not encoded are taken as they are.
std::optional<std::u16string> Decode(std::u16string_view value, bool lines = false, bool* cut = nullptr) {
    auto hex = [](char16_t h) {
        return h >= u'0' && h <= u'9' ? h - u'0' : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                 : h >= u'a' && h <= u'f' ? h - u'a' + 10 : -1;
    };
    std::u16string text, part;
    std::string bytes;  // a run of %XX, decoded together
    // The loop runs one step past the end so that a run of encoded bytes closing the value is
    // still converted.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i < value.size() && value[i] == u'%') {
            // Two characters must follow the percent sign. If the first is missing or no hex
            // digit, low becomes -1 as well, so one test below covers both.
            const int high = i + 2 < value.size() ? hex(value[i + 1]) : -1;
            const int low = high >= 0 ? hex(value[i + 2]) : -1;
            if (low < 0)
                return std::nullopt;
            bytes += char(high << 4 | low);
            i += 2;
            continue;
        }
        // A character may span several %XX, so the bytes are converted only once their run ends:
        // "%D1%8F" must be seen whole to give U+044F.
        if (!bytes.empty()) {
            if (!Utf8ToUtf16(bytes, part))
                return std::nullopt;
            text += part;
            bytes.clear();
        }
        // Line breaks standing unencoded in the value are dropped, so a link folded over several
        // lines still reads.
        if (i < value.size() && value[i] != u'\r' && value[i] != u'\n')
            text += value[i];
    }
    std::u16string kept;
    // Encoded breaks are judged here: a carriage return goes, a line feed stays only where the
    // value may have lines. Points typed with CR LF thus come out with LF.
    for (const char16_t c : text)
        if (c != u'\r' && (c != u'\n' || lines))
            kept += c;
    // The length is measured after the breaks are gone. The flag is only ever raised, so the
    // caller must start it at false.
    if (kept.size() > MostCharacters) {
        kept.resize(MostCharacters);
        if (cut != nullptr)
            *cut = true;
    }
    return kept;
}

// A whole number from 0 to `most`, nothing otherwise.
std::optional<int> Small(std::u16string_view text, int most) {
    // Four digits at most keep n at 9999 or below, so it cannot overflow. "0016" reads as 16,
    // while "00016" is refused.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int n = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n <= most ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

std::u16string SetupLink(const TSetup& setup, char16_t separator) {
    // The version goes first because the reader consults it when it meets a key it does not know.
    std::u16string link = u"v=1";
    auto add = [&](std::u16string_view key, std::u16string_view value) {
        link.append(u"&").append(key).append(u"=").append(Encode(value));
    };
    // All six fields are written, empty ones too, so that an empty field replaces the text of the
    // base on reading.
    for (const TFieldKey& f : FieldKeys)
        add(f.Key, LinkNumberText(setup.Fields[std::size_t(f.Field)], separator));
    // With no connection selected the key is left out, and the reader keeps the one it has.
    if (setup.Connection >= 0 && setup.Connection < 6)
        add(u"c", std::u16string(1, char16_t(u'0' + setup.Connection)));
    for (const TPlanKey& p : PlanKeys) {
        // An empty text is normally left out. One that starts with a value is written as "ef=" or
        // "mg=", since otherwise the reader would bring its default back.
        const std::u16string written = LinkNumberText(setup.Plan.*p.Text, separator);
        if (!written.empty() || p.Default)
            add(p.Key, written);
    }
    // The digits come out lowest first and are put in front: 8, 28, 128. The test for an empty
    // string is what makes 0 give "0".
    auto number = [](int n) {
        std::u16string digits;
        for (unsigned k = unsigned(n); digits.empty() || k > 0; k /= 10)
            digits.insert(digits.begin(), char16_t(u'0' + k % 10));
        return digits;
    };
    // A number above Most is left out, as the reader would refuse it.
    for (const TChoiceKey& c : ChoiceKeys)
        if (const int n = c.Get(setup.Plan); n > 0 && n <= c.Most)
            add(c.Key, number(n));
    // The points are encoded as typed, without LinkNumberText, so their decimal separators are not
    // converted.
    if (!setup.Plan.CurvePoints.empty())
        add(PointsKey, setup.Plan.CurvePoints);
    if (setup.Controller > 0)
        add(u"ctl", number(setup.Controller));
    if (setup.Axis > 0)
        add(u"ax", number(setup.Axis));
    return link;
}

TSetupRead ReadSetupLink(std::u16string_view text, char16_t separator, const TSetup& base) {
    TSetupRead read;
    read.Setup = base;
    // Accepts a whole address or the bare pairs. A '#' inside a value was encoded as %23, so the
    // first one found ends the address.
    if (const std::size_t hash = text.find(u'#'); hash != std::u16string_view::npos)
        text.remove_prefix(hash + 1);
    // Encode writes spaces and breaks as %XX, so bare ones at the end, such as a file's last line
    // break, belong to no value.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' '))
        text.remove_suffix(1);
    std::u16string skipped, cuts;
    // Keeps the note short whatever the input: a key is cut to 20 characters, and no more are
    // added once the list has reached 200.
    auto skip = [&](std::u16string_view key) {
        if (skipped.size() < 200)
            skipped.append(skipped.empty() ? u"" : u", ").append(key.substr(0, 20));
    };
    while (!text.empty()) {
        const std::size_t end = text.find(u'&');
        const std::u16string_view pair = text.substr(0, end);
        // Without another '&' this was the last pair, and emptying the text ends the loop.
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
        const std::size_t at = pair.find(u'=');
        // A piece without '=' is passed over and not mentioned in the note.
        if (at == std::u16string_view::npos)
            continue;
        const std::u16string_view key = pair.substr(0, at);
        bool cut = false;
        // Of all the keys, only the points may keep their line breaks.
        const std::optional<std::u16string> value = Decode(pair.substr(at + 1), key == PointsKey, &cut);
        if (!value) {
            skip(key);
            continue;
        }
        bool known = false;
        for (const TFieldKey& f : FieldKeys) {
            if (key == f.Key) {
                // A key that occurs twice takes its last value. Any is raised by these fields and
                // by the connection but not by the plan's keys, so a text with plan entries alone
                // is not taken for a setup.
                read.Setup.Fields[std::size_t(f.Field)] = FieldTextFromLink(*value, separator);
                read.Any = known = true;
            }
        }
        for (const TPlanKey& p : PlanKeys) {
            if (key == p.Key) {
                read.Setup.Plan.*p.Text = FieldTextFromLink(*value, separator);
                known = true;
            }
        }
        if (key == u"c") {
            if (const std::optional<int> c = Small(*value, 5))
                read.Setup.Connection = *c;
            else
                skip(key);  // the connection as it was
            read.Any = known = true;
        } else if (key == u"v") {
            // A version that cannot be read counts as a newer one, so the rest is still read and
            // the note says so.
            read.Version = Small(*value, 9999).value_or(SetupVersion + 1);
            known = true;
        } else if (key == PointsKey) {
            read.Setup.Plan.CurvePoints = *value;
            known = true;
        } else if (key == u"ctl" || key == u"ax") {
            // SetupLink writes any Controller or Axis above 0, so these limits must be raised when
            // either gets more values.
            const std::optional<int> n = Small(*value, key == u"ctl" ? 6 : 3);
            if (!n)
                skip(key);
            else if (key == u"ctl")
                read.Setup.Controller = *n;
            else
                read.Setup.Axis = *n;
            known = true;
        }
        for (const TChoiceKey& c : ChoiceKeys) {
            if (key == c.Key) {
                const std::optional<int> n = Small(*value, c.Most);
                // For these two the range is not enough: 255 is within 256, yet it is refused
                // unless MicrostepChoices lists it.
                const bool microsteps = key == u"m" || key == u"cm";  // one of the choices offered, or none
                const auto choices = MicrostepChoices();
                if (n && (!microsteps || std::find(choices.begin(), choices.end(), *n) != choices.end()))
                    c.Set(read.Setup.Plan, *n);
                else
                    skip(key);
                known = true;
            }
        }
        // Unknown keys are to be expected from a newer version and are covered by its own note, so
        // they are named only up to the current one.
        if (!known && read.Version <= SetupVersion)
            skip(key);
        else if (known && cut)
            cuts.append(cuts.empty() ? u"" : u", ").append(key.substr(0, 20));
    }
    // Plan values may already have been stored in read.Setup by now, so a caller has to go by Any.
    // This note stands in for the ones below.
    if (!read.Any) {
        read.Note = u"Это не расчёт Dravolin: в нём нет ни одного поля.";
        return read;
    }
    // This assigns the note while the two below append to it, so it has to come first.
    if (read.Version > SetupVersion)
        read.Note = u"Расчёт из более новой версии Dravolin: прочитано то, что эта версия знает.";
    if (!skipped.empty())
        read.Note += (read.Note.empty() ? u"" : u" ") + (u"Не прочитано: " + skipped + u".");
    if (!cuts.empty())
        read.Note += (read.Note.empty() ? u"" : u" ") + (u"Обрезано до 32767 знаков: " + cuts + u".");
    return read;
}

// The plan, the controller and the axis start afresh. A link leaves out empty plan entries, so
// with the current plan as the base its old texts would show through as if they came from the
// link.
TSetup SetupBase(const TSetup& current) {
    TSetup base;
    base.Fields = current.Fields;
    base.Connection = current.Connection;
    return base;
}

bool SetupFileText(std::string_view bytes, std::u16string& text) {
    // A byte order mark would otherwise become part of the first key, which would then match
    // nothing. For fewer than three bytes substr returns what there is.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return Utf8ToUtf16(bytes, text);
}

namespace {

TSetupRead Opened(std::u16string_view text, std::u16string_view what, char16_t separator, const TSetup& base) {
    TSetupRead read = ReadSetupLink(text, separator, base);
    // The heading is added only where there is something to report; a setup read without remarks
    // leaves the note empty.
    if (!read.Note.empty())
        read.Note = (read.Any ? u"Расчёт открыт (" : u"Расчёт не открыт (") + std::u16string(what) + u"). " + read.Note;
    return read;
}

// The caller gets its base back unchanged, with the reason as the note.
TSetupRead Refused(std::u16string note, const TSetup& base) {
    TSetupRead read;
    read.Setup = base;
    read.Note = std::move(note);
    return read;
}

}  // namespace

TSetupRead OpenSetupFile(std::string_view bytes, std::u16string_view name, char16_t separator, const TSetup& base) {
    const std::u16string file = u"Файл «" + std::u16string(name) + u"»";
    // The size is checked before decoding, so an oversized file is refused without being
    // converted.
    if (bytes.size() > SetupFileMostBytes)
        return Refused(file + u" больше 64 КиБ: это не расчёт Dravolin.", base);
    std::u16string text;
    if (!SetupFileText(bytes, text))
        return Refused(file + u" не читается: это не текст в UTF-8.", base);
    return Opened(text, u"файл «" + std::u16string(name) + u"»", separator, base);
}

TSetupRead OpenSetupLink(std::u16string_view link, char16_t separator, const TSetup& base) {
    // The length counts UTF-16 units here, not bytes, against the same limit as for a file.
    if (link.size() > SetupFileMostBytes)
        return Refused(u"Ссылка длиннее 64 КиБ: это не расчёт Dravolin.", base);
    return Opened(link, u"ссылка", separator, base);
}
