#pragma once

// A setup as a link and a file hold it, in one format: the part of the web
// edition's link after "#", a line of key=value pairs joined by "&", each
// value percent-encoded as UTF-8 (as encodeURIComponent writes it).
//   v    the format's version, 1; a link without it is version 1
//   u l r i a s   the calculator's fields Edit1, Edit2, Edit3, Edit5,
//        Edit4, Edit6 (items 1 to 5 and 7), numbers with a full stop
//        (LinkNumberText)
//   c    the connection, 0 to 5
//   t dv dc pp pr ht ef th ri mm mg sd sl   the plan's entries: target,
//        driver voltage and current, pulses per revolution, pulse rate,
//        holding torque, efficiency, thrust, rotor inertia, moving mass,
//        margin, screw diameter and length; an empty one is left out,
//        except the efficiency and the margin, which start with a value
//        and travel as cleared
//   hc cu ci cp wa   the holding torque's current, the maker's curve's
//        supply, current and pulses per revolution, and the wanted
//        acceleration, as the entries above
//   pt   the maker's points as typed, its lines kept (%0A between them)
//   tu   1 for a target in rpm; m the microstepping; du 1 for a driver's
//        current in RMS; cr 1 for the curve's current in RMS; cm the
//        curve's microstepping; cs and ct its speed and torque units (their
//        places in TCurveSpeedUnit, TCurveTorqueUnit); ctl the controller
//        (its place in TController); ax the axis, 0 to 3 for X, Y, Z, A;
//        each left out at 0
// Unknown keys are skipped, so that a newer setup opens with what this
// version knows.

#include "calc/plan/plan_entries.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr int SetupVersion = 1;

struct TSetup {
    std::array<std::u16string, 6> Fields;  // Edit1 .. Edit6, as typed
    int Connection = -1;                   // -1 for none
    TLimitTexts Plan;                      // as typed, with the target's unit and the microstepping
    int Controller = 0;                    // TController's place
    int Axis = 0;                          // 0 .. 3: X, Y, Z, A
    friend bool operator==(const TSetup&, const TSetup&) = default;  // every field, a new one too
};

// The setup as a link's part after "#", numbers with a full stop; the
// fields' and the entries' texts are read with `separator`.
//   the window's defaults ("24", "3,5", "0,5", "1,8", "3", "5"), connection
//   3, no plan, ',' -> "v=1&u=24&l=3.5&r=0.5&i=3&a=1.8&s=5&c=3&ef=90&mg=50"
std::u16string SetupLink(const TSetup& setup, char16_t separator);

// What a link or a file gives: the setup, with the fields and entries it
// does not name as `base` has them, texts with `separator`.
struct TSetupRead {
    TSetup Setup;
    bool Any = false;      // it named a field or the connection: a setup at all
    int Version = 1;       // as it says; above SetupVersion, a newer program's
    std::u16string Note;   // why it is not read, or what was skipped; "" when whole
};
// Reads a link, a file's text or a whole address (what follows "#" where
// there is one). Values that do not decode are skipped and said in Note;
// a value is cut at 32 767 characters, a field's most; line breaks in
// values are dropped. Never fails.
//   ("u=48&s=10&c=4", ',', defaults) -> U "48", Shifting "10", connection 4,
//     the rest as in `base`, Any, Note ""
//   ("hello", ...) -> not Any, Note "Это не расчёт Dravolin: в нём нет ни
//     одного поля."
TSetupRead ReadSetupLink(std::u16string_view text, char16_t separator, const TSetup& base);

// What a setup opened does not name stays as this gives it, the same in
// both editions: the fields and the connection as they are, the plan and
// the controller's choice as a fresh window has them.
//   a link without c -> the connection as it was
TSetup SetupBase(const TSetup& current);

// A file's bytes as text: UTF-8 (with or without a byte order mark) to
// UTF-16; false where they are not UTF-8 or hold a zero byte.
bool SetupFileText(std::string_view bytes, std::u16string& text);

// Opening a setup as both editions do: what is read, and as Note the
// sentence the window shows ("" when it opened whole). Any: apply it.
// The most a file may hold; read one byte more to tell a larger one.
inline constexpr std::size_t SetupFileMostBytes = 64 * 1024;
//   a file `name`: larger -> "Файл «x.dravolin» больше 64 КиБ: это не
//   расчёт Dravolin."; not UTF-8 -> "Файл «x.dravolin» не читается: это не
//   текст в UTF-8."; no setup -> "Расчёт не открыт (файл «x.dravolin»).
//   Это не расчёт Dravolin: в нём нет ни одного поля."; a newer one ->
//   "Расчёт открыт (файл «x.dravolin»). Расчёт из более новой версии ..."
TSetupRead OpenSetupFile(std::string_view bytes, std::u16string_view name, char16_t separator, const TSetup& base);
//   a link pasted: the same, "(ссылка)"; longer than SetupFileMostBytes
//   -> "Ссылка длиннее 64 КиБ: это не расчёт Dravolin."
TSetupRead OpenSetupLink(std::u16string_view link, char16_t separator, const TSetup& base);
