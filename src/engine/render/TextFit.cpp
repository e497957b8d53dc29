// Best fit of a text in its box: shrink on the text's own lines, then wrap, then cut.
#include <algorithm>

#include "engine/render/TextLayout.h"

namespace engine {

namespace {

bool Fits(const TextStyle& s, const TextLayout& l) {
    return (s.boxWidth <= 0 || l.width <= s.boxWidth) && (s.boxHeight <= 0 || l.height <= s.boxHeight);
}

// The largest size in [lo, hi] whose layout fits, or 0.
int LargestFitting(const TextStyle& s, int lo, int hi, bool wrap, bool& fontMissing) {
    int best = 0;
    TextLayout l;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (!LayoutTextAt(s, mid, wrap, l)) {
            fontMissing = true;
            return 0;
        }
        // A word cut between characters does not fit, however small.
        if (Fits(s, l) && !l.brokeWord) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace

bool FitTextLayout(const TextStyle& s, TextLayout& out) {
    const int lo = std::max(1, std::min(s.minPixelSize, s.maxPixelSize));
    const int hi = std::max(lo, s.maxPixelSize);
    bool fontMissing = false;
    if (int px = LargestFitting(s, lo, hi, false, fontMissing)) return LayoutTextAt(s, px, false, out);
    if (fontMissing) return false;
    if (s.boxWidth > 0)
        if (int px = LargestFitting(s, lo, hi, true, fontMissing)) return LayoutTextAt(s, px, true, out);
    if (fontMissing || !LayoutTextAt(s, lo, true, out)) return false;
    EllipsizeLayout(s, out);
    return true;
}

}  // namespace engine
