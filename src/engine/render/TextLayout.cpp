/*
 * Splits styled text into runs, places their words on lines as segments, and paints those segments
 * into a pixel buffer. A segment stores only an index into the run list, so the ellipsis and
 * rasterizing steps rebuild that list from the same style at the layout's final pixel size.
 * Rasterizing starts from a layout, gathers glyph colours and raw coverage in two buffers, then
 * composites the effects from the coverage and the glyphs on top. No state is kept here between
 * calls; fonts come from Fonts::Get.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {

// FNV-1a: xor a byte in, then multiply. The running hash is carried in h, so the order of the
// calls affects the result.
void HashBytes(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
// Hashes the object's raw bytes, so it suits only plain values without pointers or padding; a
// string has to go through its data instead.
template <class T>
void HashValue(uint64_t& h, const T& v) {
    HashBytes(h, &v, sizeof(v));
}

// A stretch of text with one font and colour. The font pointer is borrowed: nothing here closes
// it.
struct Run {
    std::string text;
    Color color;
    bool hasColor = false;
    TTF_Font* font = nullptr;
};

// Segment::run indexes this list, so the same style and pixel size must be passed whenever a
// finished layout is read back. Bold and italic from tags add to the style's own and cannot switch
// them off.
std::vector<Run> MakeRuns(const TextStyle& s, int px) {
    std::vector<Run> runs;
    if (s.richText) {
        for (RichTextRun& r : ParseRichText(s.text)) {
            Run run;
            run.text = std::move(r.text);
            run.hasColor = r.hasColor;
            run.color = r.color;
            run.font = Fonts::Get(px, s.bold || r.bold, s.italic || r.italic);
            runs.push_back(std::move(run));
        }
    } else {
        runs.push_back({s.text, {}, false, Fonts::Get(px, s.bold, s.italic)});
    }
    return runs;
}

// Gives 0 for a null font, empty text or a failed measurement, so a run without a font takes no
// room instead of failing the layout.
int Measure(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Steps over continuation bytes (10xxxxxx) to the start of the next character: for C3 A9 at index
// 0 it returns 2.
size_t Utf8Next(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Greedy line filling: each word goes on the current line if it ends within the box, otherwise on
// a new one. Only a missing base font makes it fail, and out is then left empty.
bool Layout(const TextStyle& s, int px, TextLayout& out) {
    out = {};
    TTF_Font* base = Fonts::Get(px, s.bold, s.italic);
    if (!base) return false;
    out.pixelSize = px;
    // The base font sets one height for all lines, whatever fonts their runs use: a line skip of
    // 19 with spacing 1.2 gives 22.8, rounded to 23.
    out.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(base) * s.lineSpacing)));
    std::vector<Run> runs = MakeRuns(s, px);
    const int box = s.boxWidth;
    // Starting with one line keeps lines.back() valid and makes empty text one line high.
    out.lines.emplace_back();
    int x = 0;
    // Spaces wait until a word follows on the same line; at a wrap they are dropped.
    struct Pending {
        int run;
        std::string text;
        int width;
    };
    std::vector<Pending> spaces;
    // Closes the current line at x before opening the next. Pending spaces are dropped at typed
    // line breaks too, so they don't count in the line's width.
    auto newLine = [&] {
        out.lines.back().width = x;
        out.lines.emplace_back();
        x = 0;
        spaces.clear();
    };
    // Text of one run placed side by side is measured as a whole: glyph advances do not add up
    // exactly when measured piece by piece.
    auto xAfter = [&](int run, const std::string& t) {
        const auto& segs = out.lines.back().segments;
        TTF_Font* f = runs[static_cast<size_t>(run)].font;
        if (!segs.empty() && segs.back().run == run && segs.back().x + segs.back().width == x)
            return segs.back().x + Measure(f, segs.back().text + t);
        return x + Measure(f, t);
    };
    // Extends the last segment when it belongs to the same run and ends at x, otherwise starts a
    // new one. The end is computed first, because xAfter reads the segment's text before t is
    // appended.
    auto place = [&](int run, const std::string& t) {
        auto& segs = out.lines.back().segments;
        int end = xAfter(run, t);
        if (!segs.empty() && segs.back().run == run && segs.back().x + segs.back().width == x) {
            segs.back().text += t;
            segs.back().width = end - segs.back().x;
        } else {
            segs.push_back({run, t, x, end - x});
        }
        x = end;
    };
    auto pendingText = [&](int run) {
        std::string all;
        for (auto& p : spaces)
            if (p.run == run) all += p.text;
        return all;
    };
    for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
        const Run& run = runs[static_cast<size_t>(ri)];
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                newLine();
                ++i;
                continue;
            }
            // Skipped, so "\r\n" breaks the line once.
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                // Each tab becomes a single space; there are no tab stops.
                std::string sp(j - i, ' ');
                spaces.push_back({ri, sp, Measure(run.font, sp)});
                i = j;
                continue;
            }
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
            std::string word = t.substr(i, j - i);
            i = j;
            // The first word of a line is never wrapped here, since that would leave an empty line
            // behind; if it is too wide, the cutting below handles it.
            bool lineHasText = !out.lines.back().segments.empty();
            if (box > 0 && lineHasText) {
                // Where the word would end: spaces of other runs count by their own widths.
                int otherSpaces = 0;
                bool sameRunSpaces = true;
                for (auto& p : spaces)
                    if (p.run != ri) {
                        otherSpaces += p.width;
                        sameRunSpaces = false;
                    }
                int end = sameRunSpaces ? xAfter(ri, pendingText(ri) + word)
                                        : x + otherSpaces + Measure(run.font, pendingText(ri) + word);
                // With a box of 100, x at 60, a space of 5 and a word of 40, the end is 105: the
                // word moves to x 0 of a new line and the space is dropped.
                if (end > box) {
                    newLine();
                    out.wrapped = true;
                }
            }
            // The word is known to stay on this line now, so the spaces before it are placed
            // first, each with its own run.
            for (auto& p : spaces) place(p.run, p.text);
            spaces.clear();
            if (box > 0 && xAfter(ri, word) > box) {
                // A word wider than the box is cut between characters.
                std::string piece;
                for (size_t k = 0; k < word.size();) {
                    size_t n = Utf8Next(word, k);
                    std::string more = piece + word.substr(k, n - k);
                    // A piece always takes at least one character, so even a box narrower than one
                    // glyph makes progress. With 10-pixel letters and a box of 30, "abcde" becomes
                    // "abc" and "de".
                    if (!piece.empty() && xAfter(ri, more) > box) {
                        place(ri, piece);
                        newLine();
                        out.wrapped = out.brokeWord = true;
                        piece = word.substr(k, n - k);
                    } else {
                        piece = std::move(more);
                    }
                    k = n;
                }
                // The rest stays on an open line, so following words can continue after it.
                if (!piece.empty()) place(ri, piece);
            } else {
                place(ri, word);
            }
        }
    }
    // Spaces typed at the very end of a line still count when nothing wraps them away.
    for (auto& p : spaces) place(p.run, p.text);
    out.lines.back().width = x;
    for (const auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lineHeight * static_cast<int>(out.lines.size());
    return true;
}


// Straight-alpha "source over destination" for one pixel.
inline uint32_t Over(uint32_t dst, float sr, float sg, float sb, float sa) {
    if (sa <= 0) return dst;
    float da = (dst >> 24) / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    float dr = ((dst >> 16) & 0xFF) / 255.0f, dg = ((dst >> 8) & 0xFF) / 255.0f, db = (dst & 0xFF) / 255.0f;
    // Colours are weighted by alpha and divided by the resulting alpha to stay straight. White at
    // 0.5 over opaque black gives alpha 1 and 127.5 per channel, rounded to 128.
    auto mix = [&](float s, float d) {
        return static_cast<uint32_t>(std::lround(std::clamp((s * sa + d * da * (1 - sa)) / oa, 0.0f, 1.0f) * 255));
    };
    uint32_t a = static_cast<uint32_t>(std::lround(oa * 255));
    return (a << 24) | (mix(sr, dr) << 16) | (mix(sg, dg) << 8) | mix(sb, db);
}

}  // namespace

// Covers every field of TextStyle and its effects. A field added there must be hashed here too, or
// styles that differ only in it get the same hash.
uint64_t HashTextStyle(const TextStyle& s) {
    uint64_t h = 1469598103934665603ull;
    HashBytes(h, s.text.data(), s.text.size());
    HashValue(h, s.pixelSize);
    HashValue(h, s.bold);
    HashValue(h, s.italic);
    HashValue(h, s.richText);
    HashValue(h, s.bakeColors);
    HashValue(h, s.color);
    HashValue(h, s.alignment);
    HashValue(h, s.boxWidth);
    HashValue(h, s.boxHeight);
    HashValue(h, s.lineSpacing);
    HashValue(h, s.bestFit);
    HashValue(h, s.minPixelSize);
    HashValue(h, s.maxPixelSize);
    for (const auto& e : s.effects) {
        HashValue(h, e.color);
        HashValue(h, e.dx);
        HashValue(h, e.dy);
        HashValue(h, e.outline);
    }
    return h;
}

bool LayoutText(const TextStyle& s, TextLayout& out) {
    if (!s.bestFit) return Layout(s, s.pixelSize, out);
    return FitTextLayout(s, out);
}

bool LayoutTextAt(const TextStyle& s, int px, bool wrap, TextLayout& out) {
    if (wrap || s.boxWidth <= 0) return Layout(s, px, out);
    // Layout wraps whenever boxWidth is positive, so wrapping is turned off through a copy with no
    // width.
    TextStyle one = s;
    one.boxWidth = 0;
    return Layout(one, px, out);
}

// Needs a layout that succeeded for this same style, which has at least one line. It returns
// without changes when no lines are cut and the last one already fits.
void EllipsizeLayout(const TextStyle& s, TextLayout& out) {
    const char* kEllipsis = "\u2026";
    // Whole lines only, but at least one: a box height of 50 with lines of 20 keeps 2, and a
    // height of 10 still keeps 1.
    const int keep = s.boxHeight > 0 ? std::max(1, s.boxHeight / std::max(1, out.lineHeight))
                                     : static_cast<int>(out.lines.size());
    const bool cutLines = static_cast<int>(out.lines.size()) > keep;
    if (cutLines) out.lines.resize(static_cast<size_t>(keep));
    TextLayout::Line& last = out.lines.back();
    if (!cutLines && (s.boxWidth <= 0 || last.width <= s.boxWidth)) return;
    std::vector<Run> runs = MakeRuns(s, out.pixelSize);
    // Without a box width, the ellipsis has to fit within the last line's former width.
    const int box = s.boxWidth > 0 ? s.boxWidth : last.width;
    // Drop characters from the end until the text and the ellipsis fit.
    while (true) {
        while (!last.segments.empty() && last.segments.back().text.empty()) last.segments.pop_back();
        if (last.segments.empty()) break;
        TextLayout::Segment& seg = last.segments.back();
        TTF_Font* f = runs[static_cast<size_t>(seg.run)].font;
        std::string trimmed = seg.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        int w = Measure(f, trimmed + kEllipsis);
        if (seg.x + w <= box || trimmed.empty()) {
            if (!trimmed.empty() || last.segments.size() == 1) {
                seg.text = trimmed + kEllipsis;
                seg.width = w;
                break;
            }
            last.segments.pop_back();
            continue;
        }
        // Backs up to the first byte of the last character so that no partial UTF-8 sequence
        // remains: "aé" is cut to "a".
        size_t cut = trimmed.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(trimmed[cut]) & 0xC0) == 0x80) --cut;
        seg.text = trimmed.substr(0, cut);
    }
    last.width = 0;
    for (const auto& seg : last.segments) last.width = std::max(last.width, seg.x + seg.width);
    out.width = 0;
    for (const auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lineHeight * static_cast<int>(out.lines.size());
    out.truncated = true;
}

bool RasterizeText(const TextStyle& s, TextImage& out) {
    out = {};
    TextLayout layout;
    if (!LayoutText(s, layout)) return false;
    const int px = layout.pixelSize;
    std::vector<Run> runs = MakeRuns(s, px);
    TTF_Font* base = Fonts::Get(px, s.bold, s.italic);
    const int baseAscent = TTF_FontAscent(base);

    for (const auto& e : s.effects) {
        int ax = std::abs(e.dx), ay = std::abs(e.dy);
        if (e.outline) {
            // An outline needs room on both sides, a single copy only on the side it moves to: dx
            // 3, dy -1 pads 3 right and 1 above.
            out.padLeft = std::max(out.padLeft, ax);
            out.padRight = std::max(out.padRight, ax);
            out.padTop = std::max(out.padTop, ay);
            out.padBottom = std::max(out.padBottom, ay);
        } else {
            out.padLeft = std::max(out.padLeft, -e.dx);
            out.padRight = std::max(out.padRight, e.dx);
            out.padTop = std::max(out.padTop, -e.dy);
            out.padBottom = std::max(out.padBottom, e.dy);
        }
    }
    out.pixelSize = px;
    out.contentWidth = std::max(1, layout.width);
    out.contentHeight = std::max(1, layout.height);
    // The 2 extra pixels are the one-pixel margins added to the pads below, so width stays
    // contentWidth plus both final pads.
    out.width = out.contentWidth + out.padLeft + out.padRight + 2;
    out.height = out.contentHeight + out.padTop + out.padBottom + 2;
    // One pixel of room on each side for glyphs that reach past their advance.
    out.padLeft += 1;
    out.padTop += 1;
    out.padRight += 1;
    out.padBottom += 1;
    const size_t n = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    std::vector<uint32_t> glyphs(n, 0u);
    // Keeps glyph alpha apart from the text colour, so a translucent text colour does not weaken
    // its shadow or outline.
    std::vector<uint8_t> coverage(n, 0);

    // The anchors are listed three to a row, so the remainder is the column: LowerCenter is 7,
    // giving 1. The vertical part is not applied here.
    int align = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const auto& line = layout.lines[li];
        // Lines align within the widest line, not the box: a line of 60 in a layout of 100 starts
        // at 20 when centred and 40 when right-aligned.
        int lineX = align == 0 ? 0 : align == 1 ? (layout.width - line.width) / 2 : layout.width - line.width;
        int lineY = static_cast<int>(li) * layout.lineHeight;
        for (const auto& seg : line.segments) {
            const Run& run = runs[static_cast<size_t>(seg.run)];
            if (!run.font || seg.text.find_first_not_of(' ') == std::string::npos) continue;
            SDL_Surface* surf = TTF_RenderUTF8_Blended(run.font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) continue;
            SDL_Surface* conv = surf;
            if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
                conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
                // The source is released whether or not the conversion worked; from here on conv
                // is the only surface to free.
                SDL_FreeSurface(surf);
                if (!conv) continue;
            }
            // A colour from a tag is kept even without bakeColors.
            Color c = run.hasColor ? run.color : (s.bakeColors ? s.color : Color::White());
            int ox = out.padLeft + lineX + seg.x;
            // Puts all runs on the base font's baseline: with a base ascent of 20, a run whose
            // ascent is 18 is drawn 2 pixels lower.
            int oy = out.padTop + lineY + (baseAscent - TTF_FontAscent(run.font));
            SDL_LockSurface(conv);
            for (int y = 0; y < conv->h; ++y) {
                int ty = oy + y;
                if (ty < 0 || ty >= out.height) continue;
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                                    static_cast<size_t>(y) * conv->pitch);
                for (int x = 0; x < conv->w; ++x) {
                    int tx = ox + x;
                    if (tx < 0 || tx >= out.width) continue;
                    uint32_t a = row[x] >> 24;
                    if (!a) continue;
                    size_t idx = static_cast<size_t>(ty) * out.width + tx;
                    glyphs[idx] = Over(glyphs[idx], c.r, c.g, c.b, (a / 255.0f) * c.a);
                    // The maximum, not the sum, so overlapping glyphs cannot push coverage past
                    // 255.
                    coverage[idx] = static_cast<uint8_t>(std::max<uint32_t>(coverage[idx], a));
                }
            }
            SDL_UnlockSurface(conv);
            SDL_FreeSurface(conv);
        }
    }

    out.pixels.assign(n, 0u);
    // Effects are drawn in list order, later ones over earlier ones. Overlapping outline copies
    // build up: two at alpha 0.5 give about 0.75.
    for (const auto& e : s.effects) {
        int offs[4][2] = {{e.dx, e.dy}, {e.dx, -e.dy}, {-e.dx, e.dy}, {-e.dx, -e.dy}};
        int count = e.outline ? 4 : 1;
        for (int k = 0; k < count; ++k) {
            int dx = offs[k][0], dy = offs[k][1];
            for (int y = 0; y < out.height; ++y) {
                // Works backwards from the target pixel to the coverage pixel that lands on it
                // after the shift.
                int sy = y - dy;
                if (sy < 0 || sy >= out.height) continue;
                for (int x = 0; x < out.width; ++x) {
                    int sx = x - dx;
                    if (sx < 0 || sx >= out.width) continue;
                    uint8_t a = coverage[static_cast<size_t>(sy) * out.width + sx];
                    if (!a) continue;
                    uint32_t& d = out.pixels[static_cast<size_t>(y) * out.width + x];
                    d = Over(d, e.color.r, e.color.g, e.color.b, (a / 255.0f) * e.color.a);
                }
            }
        }
    }
    // Glyphs go on last, so no effect of one letter covers its neighbour.
    for (size_t i = 0; i < n; ++i) {
        uint32_t g = glyphs[i];
        if (!(g >> 24)) continue;
        out.pixels[i] = Over(out.pixels[i], ((g >> 16) & 0xFF) / 255.0f, ((g >> 8) & 0xFF) / 255.0f,
                             (g & 0xFF) / 255.0f, (g >> 24) / 255.0f);
    }
    return true;
}

}  // namespace engine
