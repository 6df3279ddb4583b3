#pragma once

// The module's answers to the page as JSON, which the page reads with
// JSON.parse, by name. Written in UTF-16 into a string, as the page reads
// the module's output. Commas go where JSON needs them: a value or a key
// after another gets one, so a writer is a sequence of calls, e.g.
//   TJson(out).Open().Key("note").Text(u"").Key("marks").List().Bool(true).Bool(false).Close().Close()
//     -> {"note":"","marks":[true,false]}
// Numbers are written so that JSON.parse gives back the same double: whole
// numbers and those of at most six decimals as they are (where doubles are
// computed as doubles), others with 18 significant digits, correctly
// rounded, trailing zeros left out. A NaN or an infinity is written as
// null, where the page means "none".
//   600 -> 600;  -0.0 -> 0;  0.05 -> 0.05;  -62.5 -> -62.5;
//   0.1 + 0.2 -> 3.00000000000000044e-1;  1e300 -> 1.00000000000000005e300;  NaN -> null
//   on the x87, where every fraction takes the long way, with the same
//   double read back: 0.05 -> 5.00000000000000028e-2;  -62.5 -> -6.25e1

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TJson {
public:
    explicit TJson(std::u16string& out) : Out(out) {}

    TJson& Open();   // {
    TJson& List();   // [
    TJson& Close();  // } or ], as the innermost one opened
    TJson& Key(const char* name);  // a name of ASCII letters, then a value
    TJson& Text(std::u16string_view text);
    TJson& Number(double value);
    TJson& Bool(bool value);
    TJson& Null();

private:
    void Comma();
    std::u16string& Out;
    std::u16string Closers;
};

// The page's requests, one JSON object each (JSON.stringify's text), read
// by name: objects, lists, texts, numbers, true, false and null, nested at
// most 32 deep. Anything else, or text after the value, is no request.
//   v = ReadJson(u"{\"fields\":{\"Edit1\":\"24\"},\"connection\":3}") -> an object:
//     (*v)["fields"]["Edit1"].TextOr(u"") == u"24", (*v)["connection"].NumberOr(-1) == 3,
//     (*v)["plan"] is Null (absent), so each Or of it gives its fallback
//   ReadJson(u"{\"a\":") -> nothing
class TJsonValue {
public:
    enum class TKind { Null, Bool, Number, Text, Object, List };

    TKind Kind = TKind::Null;
    bool Truth = false;
    double Value = 0;
    std::u16string String;
    std::vector<TJsonValue> Items;      // a list's items, or an object's values
    std::vector<std::u16string> Names;  // an object's names of its Items, in the text's order

    // A member (the last of that name), or Null where there is none or this
    // is no object; `key` in ASCII.
    const TJsonValue& operator[](std::string_view key) const;
    std::u16string TextOr(std::u16string_view fallback) const;
    double NumberOr(double fallback) const;  // null (JSON.stringify's NaN) gives the fallback
    bool BoolOr(bool fallback) const;
};

std::optional<TJsonValue> ReadJson(std::u16string_view text);
