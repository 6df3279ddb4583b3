/*
 * Groups the wirings that share a motor's lead count, estimates each one, samples one wiring's
 * limits over the supply voltage, and cuts the option texts into headings. One option index, 0 to
 * 5, ties these together: it picks the group, goes into WiringIndex for the speed model, and
 * selects the text. Nothing is kept between calls, and the estimates run on copies of the entries.
 */
#include "calc/motor/connections.h"

#include "calc/number/number_text.h"

#include <algorithm>
#include <cmath>

std::vector<int> SameLeadConnections(int index) {
    switch (index) {
    case 0:
        return {0};
    case 1:
    case 2:
        return {1, 2};
    case 3:
    case 4:
    case 5:
        return {3, 4, 5};
    default:
        return {};
    }
}

std::vector<TConnectionEstimate> CompareConnections(const TMotorParameters& entries) {
    std::vector<TConnectionEstimate> rows;
    double fastest = 0;
    for (const int index : SameLeadConnections(entries.WiringIndex)) {
        TMotorParameters p = entries;
        p.WiringIndex = index;
        TConnectionEstimate row;
        row.WiringIndex = index;
        row.Estimate = EstimateDrive(p);
        row.MinimumVoltage = MinimumSupplyVoltage(p);
        row.InductiveLimitBinds = InductiveLimitBinds(row.Estimate.V, row.Estimate.VR);
        fastest = std::max(fastest, row.Estimate.WorkingSpeed);
        rows.push_back(row);
    }
    // Needs a second pass, since the top speed is known only once every row is in. Exact
    // comparison works because fastest is a copy of one row's value; ties are all marked, and none
    // is when no speed is above 0.
    for (TConnectionEstimate& row : rows)
        row.Fastest = fastest > 0 && row.Estimate.WorkingSpeed == fastest;
    return rows;
}

std::vector<TSpeedPoint> SpeedOverVoltage(TMotorParameters entries, double uMax, int intervals) {
    std::vector<TSpeedPoint> points;
    // The negated comparison also turns away a NaN uMax.
    if (!(uMax > 0) || !std::isfinite(uMax) || intervals < 1)
        return points;
    // Where the working speed starts and where it bends.
    const double minimum = MinimumSupplyVoltage(entries).ToDouble();
    const double crossing = LimitsCrossingVoltage(entries).ToDouble();
    auto add = [&](double u) {
        entries.U = u;
        const TDriveEstimate e = EstimateDrive(entries);
        points.push_back({u, e.V, e.VR, e.WorkingSpeed});
    };
    // The intervals + 1 steps and at most two corners.
    points.reserve(intervals + 3);
    for (int k = 0; k <= intervals; ++k) {
        // In the extended type, so that every platform steps alike.
        const double u = k == intervals ? uMax : (TExtended(uMax) / intervals * k).ToDouble();
        // Lower corner first, to keep U rising. The strict bounds drop a corner that equals a step
        // or the other corner. With steps of 12, corners 1.5 and 4.1279 both land between 0 and
        // 12.
        for (const double corner : {std::min(minimum, crossing), std::max(minimum, crossing)}) {
            const double previous = points.empty() ? 0 : points.back().U;
            if (corner > previous && corner < u)
                add(corner);
        }
        add(u);
    }
    return points;
}

namespace {

constexpr std::u16string_view OptionTexts[6] = {
    u"4-х выводной мотор. ",
    u"6-и выводной мотор. Включение одного плеча каждой обмотки.",
    u"6-и выводной мотор. Последовательное включение.",
    u"8-и выводной мотор. Включение одного плеча каждой обмотки.",
    u"8-и выводной мотор. Последовательное включение.",
    u"8-и выводной мотор. Параллельное включение.",
};

}  // namespace

std::u16string_view ConnectionOptionText(int index) { return index >= 0 && index < 6 ? OptionTexts[index] : u""; }

std::u16string ConnectionShortName(int index) {
    const std::u16string_view option = ConnectionOptionText(index);
    const std::size_t dot = option.find(u". ");
    std::u16string name = TrimBlanks(option.substr(dot == std::u16string_view::npos ? 0 : dot + 2));
    // Index 0 has nothing after its ". ", so the whole text serves as the name.
    if (name.empty())
        name = TrimBlanks(option);
    if (!name.empty() && name.back() == u'.')
        name.pop_back();
    return name;
}

std::u16string LeadCountName(int index) {
    const std::u16string_view option = ConnectionOptionText(index);
    // With no dot, as in the empty text, find gives npos and substr takes everything.
    return TrimBlanks(option.substr(0, option.find(u'.')));
}
