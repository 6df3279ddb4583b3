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

#include <string>
#include <string_view>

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
