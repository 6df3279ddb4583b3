/*
 * Works out positions for a chart's texts from widths measured beforehand, keeping no state
 * between calls. Labels are settled in one pass and a settled one is not moved again, so earlier
 * labels have priority. The tick anchor and the reading's box are worked out on their own, without
 * regard to placed labels.
 */
#include "calc/views/chart_labels.h"

#include <algorithm>
#include <cmath>

namespace {

// The first of the first `count` labels, as placed in `out`, that a box
// from `left` on the line of `baseline`, `w` wide, meets; `count` for none.
std::size_t Meets(const std::vector<TPlacedLabel>& out, const std::vector<TChartLabel>& labels, double line,
                  double left, double baseline, double w, std::size_t count) {
    std::size_t j = 0;
    for (; j < count; ++j) {
        const TPlacedLabel& b = out[j];
        // A label left out blocks nothing. The tests are strict, so boxes exactly LabelGap apart
        // do not meet.
        if (b.Shown && left < b.Left + labels[j].Width + LabelGap && b.Left < left + w + LabelGap &&
            std::abs(baseline - b.Baseline) < line)
            break;
    }
    return j;
}

}  // namespace

std::vector<TPlacedLabel> PlaceChartLabels(const std::vector<TChartLabel>& labels, const TLabelFrame& frame) {
    std::vector<TPlacedLabel> out(labels.size());
    const double line = frame.Ascent + frame.Descent;
    const auto meets = [&](double left, double baseline, double w, std::size_t count) {
        return Meets(out, labels, line, left, baseline, w, count);
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const TChartLabel& l = labels[i];
        const double w = l.Width;
        // The inner max keeps clamp's upper bound from falling below 1, so a text too wide for the
        // chart begins at 1.
        const auto inside = [&](double left) { return std::clamp(left, 1.0, std::max(1.0, frame.Width - 1 - w)); };
        TPlacedLabel& p = out[i];
        double left = l.Anchor == TLabelAnchor::Middle ? l.X - w / 2 : l.Anchor == TLabelAnchor::End ? l.X - w : l.X;
        if (left < l.Least)
            left = l.Anchor == TLabelAnchor::End && l.X + 8 + w <= frame.Width - 1 ? l.X + 8 : l.Least;
        p.Left = inside(left);
        p.Baseline = l.Baseline;
        std::size_t met = meets(p.Left, p.Baseline, w, i);
        if (met < i && l.Tick) {
            p.Shown = false;
            continue;
        }
        for (std::size_t tries = 0; met < i && tries < i; ++tries) {
            const TPlacedLabel& m = out[met];
            // Before a box at 100, a text 30 wide goes to 100 - 4 - 1 - 30 = 65. Clamping can push
            // a place back onto a box, so each is tested against all earlier labels.
            const double lefts[] = {inside(m.Left + labels[met].Width + LabelGap + 1), inside(m.Left - LabelGap - 1 - w),
                                    p.Left, p.Left};
            const double baselines[] = {l.Baseline, l.Baseline, l.Baseline + line, l.Baseline - line};
            int k = 0;
            while (k < 4 && (meets(lefts[k], baselines[k], w, i) < i || baselines[k] - frame.Ascent < 0 ||
                             baselines[k] + frame.Descent > frame.Height))
                ++k;
            // The label stays shown, even though it overlaps.
            if (k == 4)
                break;
            p.Left = lefts[k];
            p.Baseline = baselines[k];
            met = meets(p.Left, p.Baseline, w, i);
        }
    }
    return out;
}

TLabelAnchor XTickAnchor(double value) { return value == 0 ? TLabelAnchor::Start : TLabelAnchor::Middle; }

double ReadingBoxLeft(double x, double width, double plotRight, double chartWidth) {
    // With x 280, width 50 and plotRight 300, 338 is past the edge, so the box begins at 222.
    const double left = x + 8 + width < plotRight ? x + 8 : x - 8 - width;
    return std::clamp(left, 2.0, std::max(2.0, chartWidth - 2 - width));
}
