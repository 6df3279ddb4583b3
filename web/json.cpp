/*
 * Writes JSON straight into a caller's UTF-16 string and reads JSON text into a tree of values.
 * The writer keeps no tree: the end of the output tells whether a comma is due, and a stack of
 * closing brackets tells how to end each level. The reader is a recursive descent over one
 * forward-moving position, where a false from any step rejects the whole text. Lookups in the
 * finished tree don't fail, since a missing name yields a shared Null value whose accessors give
 * their fallbacks.
 */
#include "web/json.h"

#include "calc/number/extended.h"
#include "calc/number/number_text.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

// The last character alone decides: after `{"a":` no comma is due, after `{"a":1` one is. A text
// that ends in a brace can't mislead it, because its closing quote comes last.
void TJson::Comma() {
    if (!Out.empty() && Out.back() != u'{' && Out.back() != u'[' && Out.back() != u':')
        Out += u',';
}

TJson& TJson::Open() {
    Comma();
    Out += u'{';
    Closers += u'}';
    return *this;
}

TJson& TJson::List() {
    Comma();
    Out += u'[';
    Closers += u']';
    return *this;
}

TJson& TJson::Close() {
    // Needs a level still open, as back() and pop_back() on an empty string are undefined.
    Out += Closers.back();
    Closers.pop_back();
    return *this;
}

TJson& TJson::Key(const char* name) {
    Comma();
    Out += u'"';
    // Copied without escaping, so the name must hold no quote, backslash or control character.
    for (; *name; ++name)
        Out += static_cast<char16_t>(*name);
    Out += u"\":";
    return *this;
}

TJson& TJson::Text(std::u16string_view text) {
    Comma();
    Out += u'"';
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            Out += u'\\';
            Out += c;
        } else if (c == u'\n') {
            Out += u"\\n";
        } else if (c == u'\t') {
            Out += u"\\t";
        } else if (c < 0x20) {
            const char16_t* hex = u"0123456789abcdef";
            Out += u"\\u00";
            Out += hex[c >> 4];
            Out += hex[c & 15];
        } else {
            Out += c;
        }
    }
    Out += u'"';
    return *this;
}


TJson& TJson::Number(double value) {
    if (!std::isfinite(value))
        return Null();
    Comma();
    // The sign goes out here and the rest works on the magnitude. -0.0 is not below 0, so it gets
    // no sign.
    if (value < 0)
        Out += u'-';
    const double size = std::fabs(value);
    // Whole numbers as they are, the usual case for counts and speeds; -0 as 0.
    if (size < 1e15 && size == std::floor(size)) {
        AppendWhole(Out, static_cast<unsigned long long>(size));
        return *this;
    }
#if FLT_EVAL_METHOD == 0
    // A value of at most six decimals, such as 62.5 or 0.05, as those
    // decimals, where the double's own division shows that the text reads
    // back as the same double: m / 10^k is correctly rounded, and so is
    // JSON.parse's reading of the text. Only where doubles are computed as
    // doubles; the x87 would round twice.
    if (size < 1e9) {
        // The first k that passes is the shortest form: for 0.05, k = 1 gives m = 1 and 0.1, no
        // match; k = 2 gives m = 5 and 5 / 100 matches. With size below 1e9, m stays within 1e15,
        // where a double holds whole numbers exactly.
        double scale = 1;
        for (int k = 1; k <= 6; ++k) {
            scale *= 10;
            const double m = std::round(size * scale);
            if (m / scale == size) {
                Out += DecimalText(TExtended(size), TDecimalForm::Decimals, u'.', k);
                return *this;
            }
        }
    }
#endif
    Out += DecimalText(TExtended(size), TDecimalForm::AllDigits, u'.');
    return *this;
}

TJson& TJson::Bool(bool value) {
    Comma();
    Out += value ? u"true" : u"false";
    return *this;
}

TJson& TJson::Null() {
    Comma();
    Out += u"null";
    return *this;
}

// ------------------------------------------------------------ reading

namespace {

// Returned by reference for absent members. It has no names itself, so a chain of lookups through
// it ends here again.
const TJsonValue NoValue;

class TJsonReader {
public:
    explicit TJsonReader(std::u16string_view text) : Text(text) {}

    // Expects a fresh value, whose Kind is already Null, and leaves the position just behind what
    // it read. The outermost value has depth 0 and one at depth 33 is refused, which bounds the
    // recursion.
    bool Value(TJsonValue& value, int depth) {
        Blanks();
        if (At >= Text.size() || depth > 32)
            return false;
        const char16_t c = Text[At];
        if (c == u'{' || c == u'[') {  // an object's values are its items, beside their names
            const bool object = c == u'{';
            const char16_t closing = object ? u'}' : u']';
            value.Kind = object ? TJsonValue::TKind::Object : TJsonValue::TKind::List;
            ++At;
            // Only here may a container be empty. After a comma the loop demands another item, so
            // `[1,]` fails.
            if (Take(closing))
                return true;
            do {
                if (object) {
                    std::u16string name;
                    Blanks();
                    if (!String(name) || !Take(u':'))
                        return false;
                    // One name is added for each item, duplicates included, so Names[i] belongs to
                    // Items[i].
                    value.Names.push_back(std::move(name));
                }
                value.Items.emplace_back();
                // The reference to the last item stays valid, as the recursion grows only that
                // item's own vectors.
                if (!Value(value.Items.back(), depth + 1))
                    return false;
            } while (Take(u','));
            return Take(closing);
        }
        if (c == u'"') {
            value.Kind = TJsonValue::TKind::Text;
            return String(value.String);
        }
        if (Word(u"true") || Word(u"false")) {
            value.Kind = TJsonValue::TKind::Bool;
            // Word has already moved on, so the first character, kept in c, tells which word it
            // was.
            value.Truth = c == u't';
            return true;
        }
        if (Word(u"null"))
            return true;
        return Number(value);
    }

    bool AtEnd() {
        Blanks();
        return At == Text.size();
    }

private:
    void Blanks() {
        while (At < Text.size() && (Text[At] == u' ' || Text[At] == u'\n' || Text[At] == u'\r' || Text[At] == u'\t'))
            ++At;
    }
    bool Take(char16_t c) {
        Blanks();
        if (At < Text.size() && Text[At] == c) {
            ++At;
            return true;
        }
        return false;
    }
    bool Word(std::u16string_view word) {
        if (Text.substr(At, word.size()) != word)
            return false;
        At += word.size();
        return true;
    }
    bool String(std::u16string& out) {
        if (!Take(u'"'))
            return false;
        while (At < Text.size()) {
            const char16_t c = Text[At++];
            if (c == u'"')
                return true;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (At >= Text.size())
                return false;
            const char16_t e = Text[At++];
            // Paired by index: `n` is at 5 in Plain, and the line feed is at 5 in Meant.
            static constexpr std::u16string_view Plain = u"\"\\/bfnrt", Meant = u"\"\\/\b\f\n\r\t";
            if (const std::size_t k = Plain.find(e); k != Plain.npos) {
                out += Meant[k];
            } else if (e == u'u' && At + 4 <= Text.size()) {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const char16_t h = Text[At++];
                    const int digit = h >= u'0' && h <= u'9' ? h - u'0'
                                      : h >= u'a' && h <= u'f' ? h - u'a' + 10
                                      : h >= u'A' && h <= u'F' ? h - u'A' + 10 : -1;
                    if (digit < 0)
                        return false;
                    unit = static_cast<char16_t>(unit * 16 + digit);
                }
                out += unit;
            } else {
                return false;
            }
        }
        return false;
    }
    // A number as JSON writes it, read as the core reads a field with a
    // full stop: twice rounded, so that both ends of a request agree.
    bool Number(TJsonValue& value) {
        // Takes the whole run of number characters in whatever order and leaves the verdict to
        // TryStrToFloat. An empty run fails, which also rejects unknown words.
        const std::size_t from = At;
        while (At < Text.size() && std::u16string_view(u"0123456789+-.eE").find(Text[At]) != std::u16string_view::npos)
            ++At;
        value.Kind = TJsonValue::TKind::Number;
        return At > from && TryStrToFloat(Text.substr(from, At - from), u'.', value.Value);
    }

    std::u16string_view Text;
    std::size_t At = 0;
};

}  // namespace

const TJsonValue& TJsonValue::operator[](std::string_view key) const {
    // Searching backwards makes the last duplicate win: `{"a":1,"a":2}` gives 2. A list has no
    // names, so it falls through to NoValue.
    for (std::size_t i = Names.size(); i-- > 0;)
        if (std::equal(Names[i].begin(), Names[i].end(), key.begin(), key.end()))
            return Items[i];
    return NoValue;
}

std::u16string TJsonValue::TextOr(std::u16string_view fallback) const {
    return Kind == TKind::Text ? String : std::u16string(fallback);
}

// The kind must match, nothing is converted: the text "24" gives the fallback.
double TJsonValue::NumberOr(double fallback) const { return Kind == TKind::Number ? Value : fallback; }

bool TJsonValue::BoolOr(bool fallback) const { return Kind == TKind::Bool ? Truth : fallback; }

std::optional<TJsonValue> ReadJson(std::u16string_view text) {
    TJsonReader reader(text);
    TJsonValue value;
    // AtEnd must come after Value, to refuse leftovers such as the `x` in `{} x`. A partly filled
    // value is dropped on failure.
    if (!reader.Value(value, 0) || !reader.AtEnd())
        return std::nullopt;
    return value;
}
