/*
 * Turns drive plan entries into text and back: a microstep count into words, the entries with
 * their notes into one line, and a field's number into a link value that reads alike under either
 * decimal separator. The plan line does no checking of its own; it takes the marks and reasons in
 * the notes as given, so the notes must have been filled from the same texts beforehand. The two
 * link functions are a pair: what one marks with "~", the other unwraps.
 */
#include "calc/plan/entry_words.h"
#include "calc/plan/plan_entries.h"

#include "calc/number/number_text.h"

#include <algorithm>
#include <utility>

// The plan's texts: the microstep choices in words, the plan as one line,
// and entries as a link writes and reads them.

using plan_words::Blank;
using plan_words::Whole;
using plan_words::Words;

namespace {

constexpr int Choices[] = {0, 1, 2, 4, 5, 8, 10, 16, 20, 25, 32, 40, 50, 64, 100, 125, 128, 200, 250, 256};

// Changes each occurrence, so callers pass only text that has just read as a number with `from` as
// its separator.
std::u16string Replaced(std::u16string_view text, char16_t from, char16_t to) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const int> MicrostepChoices() { return Choices; }

std::u16string MicrostepName(int microsteps) {
    if (microsteps <= 0)
        return u"микрошаг —";
    if (microsteps == 1)
        return u"полный шаг";
    return u"микрошаг 1/" + Whole(microsteps);
}

// Pieces are added in a fixed order, while marked entries gather in `unread` as a side effect of
// `said`.
std::u16string PlanLine(const TLimitTexts& texts, const TLimitNotes& notes) {
    std::u16string line, unread;
    auto part = [&line](const std::u16string& text) { line += (line.empty() ? u"" : u"; ") + text; };
    // An entry as it was read: "" for a blank or marked one (a marked one
    // goes to the list of those not read), the pattern with its text, and
    // "(не учитывается)" where it is not applied.
    auto said = [&](const std::u16string& text, TLimitMark mark, std::u16string_view pattern) -> std::u16string {
        if (Blank(text))
            return {};
        // `Words` is indexed by the mark, so its order has to follow TLimitMark.
        if (notes.Marks[mark]) {
            unread += (unread.empty() ? u"" : u", ") + std::u16string(Words[mark].Name) + u" «" + TrimBlanks(text) + u"»";
            return {};
        }
        std::u16string out(pattern);
        // Each pattern needs a "#": without one, find gives npos and replace throws.
        out.replace(out.find(u'#'), 1, TrimBlanks(text));
        // A prefix test: the wording of the reason decides, so rewording it in the notes would
        // drop the suffix here.
        if (notes.Reasons[mark].rfind(u"Не учитывается", 0) == 0)
            out += u" (не учитывается)";
        return out;
    };
    // Pieces of one group joined by ", ".
    auto group = [](std::initializer_list<std::u16string> pieces) {
        std::u16string out;
        for (const std::u16string& piece : pieces)
            if (!piece.empty())
                out += (out.empty() ? u"" : u", ") + piece;
        return out;
    };
    if (const std::u16string target = said(texts.Target, MTarget, texts.TargetInRpm ? u"цель # об/мин" : u"цель # мм/мин");
        !target.empty())
        part(target);
    if (const std::u16string driver = group({said(texts.DriverVoltage, MDriverVoltage, u"до # В"),
                                             said(texts.DriverCurrent, MDriverCurrent, u"до # A (пик)")});
        !driver.empty())
        part(u"драйвер " + driver);
    // A pulse count that was read takes the place of the microstep choice.
    std::u16string steps = said(texts.PulsesPerRevolution, MPulsesPerRevolution, u"# имп/об");
    if (steps.empty() && texts.Microsteps > 0)
        steps = MicrostepName(texts.Microsteps);
    if (const std::u16string controller = group({steps, said(texts.PulseRateKHz, MPulseRate, u"до # кГц")});
        !controller.empty())
        part(u"контроллер " + controller);
    const std::u16string holding = said(texts.HoldingTorque, MHoldingTorque, u"момент удержания # Н·м");
    if (!holding.empty()) {
        // `said` gives "" for a blank margin and for a marked one; only the blank one becomes the
        // default, as the marked one is already in `unread`.
        std::u16string margin = said(texts.Margin, MMargin, u"запас # %");
        if (Blank(texts.Margin))
            margin = u"запас " + std::u16string(TLimitTexts::DefaultMargin) + u" % (пустое поле)";
        part(u"нагрузка " + group({holding, said(texts.Efficiency, MEfficiency, u"КПД # %"),
                                   said(texts.Thrust, MThrust, u"усилие # Н"),
                                   said(texts.RotorInertia, MRotorInertia, u"ротор # г·см²"),
                                   said(texts.MovingMass, MMovingMass, u"масса # кг"), margin,
                                   said(texts.ScrewDiameter, MScrewDiameter, u"винт ⌀ # мм"),
                                   said(texts.ScrewLength, MScrewLength, u"длина винта # мм")}));
    } else {
        // Without the holding torque the load is not read: only its
        // entries that were given and are marked are said.
        for (const auto& [text, mark] : {std::pair{&texts.Thrust, MThrust}, std::pair{&texts.RotorInertia, MRotorInertia},
                                         std::pair{&texts.MovingMass, MMovingMass}})
            if (notes.Marks[mark])
                said(*text, mark, u"#");
    }
    // Has to come last, once every `said` call has run. With nothing but marked entries, this is
    // the whole plan.
    if (!unread.empty())
        part(u"не прочитано: " + unread);
    return line.empty() ? line : u"План: " + line;
}

std::u16string LinkNumberText(std::u16string_view text, char16_t separator) {
    double value = 0;
    // Keeps an empty field empty in the link instead of a lone "~".
    if (text.empty())
        return {};
    if (TryStrToFloat(text, separator, value))
        return Replaced(text, separator, u'.');
    std::u16string marked(u"~");
    marked += text;
    return marked;
}

std::u16string FieldTextFromLink(std::u16string_view value, char16_t separator) {
    // Takes off one "~" only, so the rest comes back exactly as typed, even if it would read as a
    // number.
    if (!value.empty() && value.front() == u'~')
        return std::u16string(value.substr(1));
    double number = 0;
    // With separator ',', "3.5" reads at the first try and becomes "3,5"; "3,5" fails with '.',
    // reads with ',' and stays as it is.
    for (const char16_t written : {u'.', u','})
        if (TryStrToFloat(value, written, number))
            return Replaced(value, written, separator);
    return std::u16string(value);
}
