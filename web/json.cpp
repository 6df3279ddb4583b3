#include "web/json.h"

#include "calc/extended.h"

#include <cmath>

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
    Out += Closers.back();
    Closers.pop_back();
    return *this;
}

TJson& TJson::Key(const char* name) {
    Comma();
    Out += u'"';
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
    if (value < 0)
        Out += u'-';
    const double size = std::fabs(value);
    char16_t digits[24];
    int n = 0;
    // Whole numbers as they are, the usual case for counts and speeds; -0 as 0.
    if (size < 1e15 && size == std::floor(size)) {
        for (auto whole = static_cast<unsigned long long>(size); n == 0 || whole; whole /= 10)
            digits[n++] = static_cast<char16_t>(u'0' + whole % 10);
        while (n)
            Out += digits[--n];
        return *this;
    }
    const TDecimal18 d = ExtendedToDecimal18(TExtended(size));
    int count = d.Count;
    while (count > 1 && d.Digits[count - 1] == '0')
        --count;
    Out += static_cast<char16_t>(d.Digits[0]);
    if (count > 1)
        Out += u'.';
    for (int i = 1; i < count; ++i)
        Out += static_cast<char16_t>(d.Digits[i]);
    // 0.d1d2... x 10^Exponent is d1.d2... x 10^(Exponent - 1).
    if (int exponent = d.Exponent - 1; exponent != 0) {
        Out += u'e';
        if (exponent < 0)
            Out += u'-';
        for (unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); n == 0 || e; e /= 10)
            digits[n++] = static_cast<char16_t>(u'0' + e % 10);
        while (n)
            Out += digits[--n];
    }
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
