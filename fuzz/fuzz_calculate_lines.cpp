// One whole pass on arbitrary field texts: byte 0 picks the option index,
// bytes 1-2 the separator, the rest is UTF-16 split into the six fields at
// each U+FFFF. Then what the connection comparison computes from the same
// entries: its rows and each row's speeds over the supply voltage.
#include "calc/motor/connections.h"
#include "calc/recalculation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int index = static_cast<int>(static_cast<std::int8_t>(data[0]));
    char16_t separator;
    std::memcpy(&separator, data + 1, 2);

    std::array<std::u16string, 6> texts;
    std::size_t field = 0;
    for (std::size_t i = 3; i + 1 < size; i += 2) {
        char16_t unit;
        std::memcpy(&unit, data + i, 2);
        if (unit == 0xFFFF) {
            if (++field == texts.size())
                break;
        } else {
            texts[field] += unit;
        }
    }

    const TPassResult r = CalculateLines(texts, index, separator);
    if (r.Marks[6] != (index < 0 || index > 5))
        std::abort();
    for (const std::u16string& line : r.Lines)
        if (line.empty() || line.size() > 200)
            std::abort();

    std::array<bool, 7> marks;
    const TMotorParameters entries = ReadEntries(texts, index, separator, marks);
    if (marks != r.Marks)
        std::abort();
    const std::vector<TConnectionEstimate> rows = CompareConnections(entries);
    if (rows.size() != SameLeadConnections(index).size())
        std::abort();
    for (const TConnectionEstimate& row : rows) {
        TMotorParameters p = entries;
        p.WiringIndex = row.WiringIndex;
        const std::vector<TSpeedPoint> points = SpeedOverVoltage(p, 2 * entries.U, 32);
        if (!points.empty() && (points.size() < 33 || points.size() > 35 || points.front().U != 0))
            std::abort();
    }
    return 0;
}
