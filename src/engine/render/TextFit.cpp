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
    TextLayout l;
    auto fits = [&](int px) {
        if (!LayoutTextAt(s, px, wrap, l)) {
            fontMissing = true;
            return false;
        }
        // A word cut between characters does not fit, however small.
        return Fits(s, l) && !l.brokeWord;
    };
    if (!wrap) {
        // On one line a text grows with its size: the layout at the largest size tells about where
        // the answer is, and a few steps from there find it. Each size tried keeps a font open
        // (some 200 KB each) for a while, so fewer of them is less memory.
        if (fits(hi) || fontMissing) return fontMissing ? 0 : hi;
        double share = 1;
        if (s.boxWidth > 0 && l.width > s.boxWidth) share = std::min(share, static_cast<double>(s.boxWidth) / l.width);
        if (s.boxHeight > 0 && l.height > s.boxHeight)
            share = std::min(share, static_cast<double>(s.boxHeight) / l.height);
        int px = std::clamp(static_cast<int>(hi * share), lo, hi - 1);
        if (fits(px)) {
            while (px + 1 < hi && fits(px + 1)) ++px;
            return fontMissing ? 0 : px;
        }
        while (--px >= lo && !fontMissing)
            if (fits(px)) return px;
        return 0;
    }
    int best = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else if (fontMissing) {
            return 0;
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
