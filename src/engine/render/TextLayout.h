#pragma once
// Lays out and rasterizes a block of UI text with SDL2_ttf: rich-text runs, word wrapping in a
// box, line spacing, alignment of the lines, optional best fit, and shadow/outline copies baked
// under the glyphs. Sizes here are output pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextEffectStyle {
    Color color{0, 0, 0, 0.5f};
    int dx = 1, dy = 1;  // pixels, y down
    bool outline = false;  // four diagonal copies instead of one
    bool operator==(const TextEffectStyle&) const = default;
};

struct TextStyle {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    // With bakeColors the glyphs carry their colours (the base colour for untagged runs, which
    // then must be set); without, they are white and the drawing colour tints them.
    bool bakeColors = false;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    int boxWidth = 0;   // wrap width; 0 = no wrapping
    int boxHeight = 0;  // for best fit
    float lineSpacing = 1.0f;
    // Best fit: the largest size from max down to min that fits the box on the text's own lines;
    // failing that, wrapped; failing that, the min size wrapped and cut with an ellipsis.
    bool bestFit = false;
    int minPixelSize = 1;
    int maxPixelSize = 64;
    std::vector<TextEffectStyle> effects;
    bool operator==(const TextStyle&) const = default;
};

uint64_t HashTextStyle(const TextStyle& s);

struct TextLayout {
    struct Segment {
        int run = 0;
        std::string text;
        int x = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
    };
    std::vector<Line> lines;
    int pixelSize = 0;  // after best fit
    int lineHeight = 0;
    int width = 0;  // widest line
    int height = 0;
    bool wrapped = false;    // lines were broken to fit the width
    bool brokeWord = false;  // a word wider than the box was cut between characters
    bool truncated = false;  // best fit cut the text with an ellipsis
};

// False when no font is available.
bool LayoutText(const TextStyle& style, TextLayout& out);
// One layout at a pixel size, wrapping at the box width when wrap is set (no best fit).
bool LayoutTextAt(const TextStyle& style, int pixelSize, bool wrap, TextLayout& out);
// Best fit (TextFit.cpp).
bool FitTextLayout(const TextStyle& style, TextLayout& out);
// Cuts the layout to its first lines that fit the box height and ends the last one with "…"
// inside the box width.
void EllipsizeLayout(const TextStyle& style, TextLayout& out);

struct TextImage {
    std::vector<uint32_t> pixels;  // straight-alpha ARGB8888, rows top down
    int width = 0, height = 0;
    int padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;  // room for the effects around the text
    int contentWidth = 0, contentHeight = 0;                   // the laid-out block
    int pixelSize = 0;
};

bool RasterizeText(const TextStyle& style, TextImage& out);

}  // namespace engine
