#include "web/json.h"

#include "calc/number/extended.h"

#include <cfloat>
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

namespace {

// The digits of `whole` into `out`, at least `least` of them (zeros in front).
void Digits(std::u16string& out, unsigned long long whole, int least = 1) {
    char16_t digits[24];
    int n = 0;
    for (; n < least || whole; whole /= 10)
        digits[n++] = static_cast<char16_t>(u'0' + whole % 10);
    while (n)
        out += digits[--n];
}

}  // namespace

TJson& TJson::Number(double value) {
    if (!std::isfinite(value))
        return Null();
    Comma();
    if (value < 0)
        Out += u'-';
    const double size = std::fabs(value);
    // Whole numbers as they are, the usual case for counts and speeds; -0 as 0.
    if (size < 1e15 && size == std::floor(size)) {
        Digits(Out, static_cast<unsigned long long>(size));
        return *this;
    }
#if FLT_EVAL_METHOD == 0
    // A value of at most six decimals, such as 62.5 or 0.05, as those
    // decimals, where the double's own division shows that the text reads
    // back as the same double: m / 10^k is correctly rounded, and so is
    // JSON.parse's reading of the text. Only where doubles are computed as
    // doubles; the x87 would round twice.
    if (size < 1e9) {
        double scale = 1;
        for (int k = 1; k <= 6; ++k) {
            scale *= 10;
            const double m = std::round(size * scale);
            if (m / scale == size) {
                const auto whole = static_cast<unsigned long long>(m);
                Digits(Out, static_cast<unsigned long long>(whole / static_cast<unsigned long long>(scale)));
                Out += u'.';
                Digits(Out, whole % static_cast<unsigned long long>(scale), k);
                return *this;
            }
        }
    }
#endif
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
    if (const int exponent = d.Exponent - 1; exponent != 0) {
        Out += u'e';
        if (exponent < 0)
            Out += u'-';
        Digits(Out, static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent));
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
