#pragma once

// What the plan's readers and its texts share, inside calc/plan only.

#include "calc/number/number_text.h"
#include "calc/plan/plan_entries.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace plan_words {

// A count's digits: 16 -> "16"; a negative count as 0.
inline std::u16string Whole(int n) {
    std::u16string digits;
    AppendWhole(digits, static_cast<unsigned long long>(std::max(n, 0)));
    return digits;
}

inline bool Blank(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

// Each entry in words: its name in a list, and, for an entry a check or
// the acceleration needs, the phrase for one not read and the check it
// leaves unmade (nullptr where none).
struct TEntryWords {
    const char16_t* Name;
    const char16_t* Unread;
    const char16_t* Check;
};
inline constexpr TEntryWords Words[LimitMarkCount] = {
    {u"цель", u"скорость цели не прочитана", u"цель не проверена"},
    {u"напряжение драйвера", u"напряжение драйвера не прочитано", u"напряжение не проверено"},
    {u"ток драйвера", u"ток драйвера не прочитан", u"ток не проверен"},
    {u"микрошаг", nullptr, nullptr},
    {u"импульсов на оборот", u"число импульсов на оборот не прочитано", u"импульсы не проверены"},
    {u"частота импульсов", u"частота импульсов не прочитана", u"импульсы не проверены"},
    {u"момент удержания", u"момент удержания не прочитан", u"усилие не проверено"},
    {u"КПД", u"КПД не прочитан", u"усилие не проверено"},
    {u"усилие", u"усилие не прочитано", u"усилие не проверено"},
    {u"ротор", u"инерция ротора не прочитана", nullptr},
    {u"масса", u"масса не прочитана", nullptr},
    {u"запас", u"запас не прочитан", u"усилие не проверено"},
    {u"диаметр винта", u"диаметр винта не прочитан", nullptr},
    {u"длина винта", u"длина винта не прочитана", nullptr},
    {u"ток момента удержания", u"ток момента удержания не прочитан", u"усилие не проверено"},
    {u"напряжение кривой", nullptr, nullptr},
    {u"ток кривой", nullptr, nullptr},
    {u"импульсов на оборот кривой", nullptr, nullptr},
    {u"точки кривой", nullptr, nullptr},
    {u"ускорение", u"ускорение не прочитано", u"ускорение не проверено"},
};

}  // namespace plan_words
