// Screen art: panels, buttons, bars, icons, toggles, spell-tree pieces, the tutorial finger and
// guide, the boss frame and banner, the loading bar, the privacy popup and the splash.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Parallel.h"
#include "assets/art/Shapes.h"
#include "assets/art/board/BoardPainter.h"
#include "assets/art/ui/AppIcon.h"

namespace assets::art {

namespace {

// Paints the UI sprites as cairo vectors and packs them into one atlas. Defs() lists each sprite
// as a name, a pixel size, a nine-slice border and a paint closure; BuildUIAtlas() runs the
// closures through ParallelFor, one bitmap per table index, then registers the results one after
// another in table order. The painters above the table mostly take a centre and a size, so one
// shape can serve several sprites: Skull draws an icon, the boss icon and the middle of the boss
// warning. The closures run after Defs() has returned, so they hold what they need by value.
struct UiDef {
    std::string name;
    // Goes to Draw as the bitmap's size. The closure usually repeats these numbers as its own
    // literals, so a size change has to be made in both places.
    int w, h;
    int border;  // nine-slice border on all sides, 0 = none
    // Called from ParallelFor, possibly beside other entries, so a closure must not write to
    // anything another one uses or keep a reference to a local of Defs().
    std::function<void(cairo_t*)> paint;
    // A fraction of the sprite, not pixels. The add helper in Defs() leaves it out, so every table
    // entry gets this centred default.
    engine::Vec2 pivot{0.5f, 0.5f};
};

// ---- panels and buttons -------------------------------------------------------------------

void WindowPanel(cairo_t* cr, double w, double h) {
    // The shadow has the same size as the frame but lies 6 units lower. At h = 200 it spans y 10
    // to 198 and the frame 4 to 192, so a 6-unit strip shows under the frame.
    RoundedRectPath(cr, 4, 10, w - 8, h - 12, 40);
    SetColor(cr, pal::Ink, 0.35f);
    cairo_fill(cr);
    RoundedRectPath(cr, 4, 4, w - 8, h - 12, 40);
    PaintSolid(cr, Hex(0xC98A4A), Hex(0x8E5A2E), Hex(0x4A2A18), 4);
    // Each layer sits further in with a smaller corner radius (40, 32, 24), which keeps the curves
    // roughly parallel from the frame to the parchment.
    RoundedRectPath(cr, 12, 10, w - 24, h - 26, 32);
    StrokeOutline(cr, pal::GoldLight.WithAlpha(0.8f), 3);
    RoundedRectPath(cr, 22, 22, w - 44, h - 48, 24);
    PaintSolid(cr, pal::Cream, pal::Parchment, Hex(0x9A6A3A), 3);
    // Studs come last so they lie over the parchment's corners. They must stay inside the 64-unit
    // nine-slice border or they would stretch with the panel: the left ones end at 24 + 7 = 31,
    // and the lower ones start at 200 - 30 - 7 = 163, below the border line at 136. Only the first
    // element names std::pair; the others take their type from it.
    for (auto [x, y] : {std::pair{24.0, 24.0}, {w - 24, 24.0}, {24.0, h - 30}, {w - 24, h - 30}}) {
        CirclePath(cr, x, y, 7);
        PaintSolid(cr, pal::Gold, 2);
    }
}

// Both fill colours are slightly see-through (0.94) while the outer outline is opaque, so the edge
// stays crisp over a busy background. The corner curve ends at 3 + 30 = 33, inside the sprite's
// 48-unit border.
void DarkPanel(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 3, 3, w - 6, h - 6, 30);
    PaintSolid(cr, pal::PanelPurple.WithAlpha(0.94f), pal::PanelPurpleDark.WithAlpha(0.94f), Hex(0x1E1230), 4);
    RoundedRectPath(cr, 10, 10, w - 20, h - 20, 24);
    StrokeOutline(cr, Hex(0x9A7ACC, 0.6f), 2);
}

// The gradient runs from darker at the top to lighter at the bottom, the reverse of a raised
// button, so the panel looks sunk in. The faint ink strip drawn next adds a shadow under its upper
// edge.
void InnerPanel(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 3, 3, w - 6, h - 6, 22);
    PaintSolid(cr, Hex(0xE8CFA0), Hex(0xF6E6C4), Hex(0xB08A5A), 3);
    RoundedRectPath(cr, 6, 5, w - 12, 8, 4);
    SetColor(cr, pal::Ink, 0.12f);
    cairo_fill(cr);
}

// A flat slab in the outline colour goes down first and the shaded face over it. At h = 104 the
// slab spans y 10 to 102 and the face 4 to 94, so 8 units of slab stay visible below as the
// button's thickness.
void Button(cairo_t* cr, double w, double h, Color c) {
    RoundedRectPath(cr, 4, 10, w - 8, h - 12, (h - 12) / 2.4);
    SetColor(cr, OutlineOf(c));
    cairo_fill(cr);
    RoundedRectPath(cr, 4, 4, w - 8, h - 14, (h - 14) / 2.4);
    PaintSolid(cr, Shade(c, 0.3f), Shade(c, -0.08f), OutlineOf(c), 4);
    // The gloss is a third of the face high, and its radius is half its own height, which gives
    // round ends. For the 104-high buttons it spans y 9 to 39.6, inside their 44-unit top border,
    // so widening the button doesn't distort its height.
    RoundedRectPath(cr, 16, 9, w - 32, (h - 14) * 0.34, (h - 14) * 0.17);
    SetColor(cr, pal::White, 0.38f);
    cairo_fill(cr);
}

// Uses the same slab trick as Button, with discs: the dark one lies 4 units lower. The radius is 5
// short of half the size to leave room for that drop; at s = 112 the lower disc ends at 60 + 51 =
// 111.
void RoundButton(cairo_t* cr, double s, Color c) {
    CirclePath(cr, s / 2, s / 2 + 4, s / 2 - 5);
    SetColor(cr, OutlineOf(c));
    cairo_fill(cr);
    CirclePath(cr, s / 2, s / 2, s / 2 - 5);
    PaintSolid(cr, Shade(c, 0.3f), Shade(c, -0.1f), OutlineOf(c), 4);
    Highlight(cr, s / 2 - s * 0.12, s * 0.28, s * 0.22, s * 0.1, 0.55f);
}

// Draws either the empty track (frame true, c ignored) or the coloured fill with its gloss. Both
// start from the same pill outline, so a fill laid over a track of equal size lines up with it.
void Bar(cairo_t* cr, double w, double h, Color c, bool frame) {
    RoundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    if (frame) {
        PaintSolid(cr, Hex(0x3A2A44), Hex(0x24182E), Hex(0x120A18), 3);
    } else {
        PaintSolid(cr, Shade(c, 0.35f), Shade(c, -0.15f), OutlineOf(c), 2.5);
        RoundedRectPath(cr, 8, 5, w - 16, (h - 4) * 0.3, (h - 4) * 0.15);
        SetColor(cr, pal::White, 0.45f);
        cairo_fill(cr);
    }
}

// ---- icons ---------------------------------------------------------------------------------

void Cog(cairo_t* cr, double cx, double cy, double r, Color c) {
    // Starts a separate subpath so that no line runs in from an earlier current point.
    cairo_new_sub_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four of the 32 points, 11.25 degrees apart: two on the outer radius and
        // two on the inner one. With r = 38, points 0 and 1 lie at 38 and points 2 and 3 at 29.64,
        // then the pattern repeats.
        double a = i * 2 * kPi / (teeth * 4);
        double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.78;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The hub circle joins the same path as the teeth. Under the even-odd rule a point inside it
    // is enclosed twice, counts as outside and stays transparent, whichever way the two outlines
    // run.
    CirclePath(cr, cx, cy, r * 0.34);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    PaintSolid(cr, c, 3);
    // The fill rule belongs to the context and not to the path, so it has to be put back, or later
    // shapes with overlapping parts would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The shackle is stroked twice, dark and wide, then silver and narrower. The difference leaves a
// rim of (0.16 - 0.09) / 2 = 0.035 s on each side, 2.8 units at s = 80. The arc must be built
// again because cairo drops the path after a plain stroke. Angles grow clockwise on screen as y
// points down, so kPi to 2 * kPi is the upper half.
void Padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.26, kPi, 2 * kPi);
    StrokeOutline(cr, OutlineOf(pal::Iron), s * 0.16);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.26, kPi, 2 * kPi);
    StrokeOutline(cr, pal::Silver, s * 0.09);
    // The body is painted after the shackle and starts 0.02 s above the arc's ends, so it covers
    // them.
    RoundedRectPath(cr, cx - s * 0.36, cy - s * 0.12, s * 0.72, s * 0.56, s * 0.1);
    PaintSolid(cr, pal::Gold, 3);
    CirclePath(cr, cx, cy + s * 0.1, s * 0.08);
    SetColor(cr, pal::Ink);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.12);
    cairo_line_to(cr, cx, cy + s * 0.28);
    StrokeOutline(cr, pal::Ink, s * 0.06);
}

// The tick is stroked wide in the outline colour and again narrower in c. Both passes need
// identical points, so change them together; the rim left is 0.05 s per side, 2.8 units at s = 56.
void Check(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
    StrokeOutline(cr, OutlineOf(c), s * 0.24);
    cairo_move_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
    StrokeOutline(cr, c, s * 0.14);
}

void Cross(cairo_t* cr, double cx, double cy, double s, Color c) {
    // Both bars share one path in each pass. Finishing one bar before the other would draw the
    // second bar's dark rim across the first bar's colour where they meet.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.26);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.26);
        cairo_move_to(cr, cx + s * 0.26, cy - s * 0.26);
        cairo_line_to(cr, cx - s * 0.26, cy + s * 0.26);
        StrokeOutline(cr, pass ? c : OutlineOf(c), pass ? s * 0.13 : s * 0.22);
    }
}

// The shape is built around the origin with its tip at -0.36 s, so dir = 1 points left and dir =
// -1 mirrors it to the right. Zero is not allowed: cairo rejects a scale that cannot be inverted
// and puts the context into an error state.
void Arrow(cairo_t* cr, double cx, double cy, double s, double dir, Color c) {
    Saved sv(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, dir, 1);
    cairo_move_to(cr, -s * 0.36, 0);
    cairo_line_to(cr, 0, -s * 0.34);
    cairo_line_to(cr, 0, -s * 0.14);
    cairo_line_to(cr, s * 0.34, -s * 0.14);
    cairo_line_to(cr, s * 0.34, s * 0.14);
    cairo_line_to(cr, 0, s * 0.14);
    cairo_line_to(cr, 0, s * 0.34);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3.5);
}

void TrashCan(cairo_t* cr, double cx, double cy, double s) {
    const Color c = Hex(0x8FA0B0);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.4);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3);
    // The ribs lean inward to follow the tapering sides: at s = 84 the outer ones start about 10
    // units from the middle and end about 8.6 from it. They collect in one path and are stroked
    // together after the loop.
    for (double x : {-0.12, 0.0, 0.12}) {
        cairo_move_to(cr, cx + x * s, cy - s * 0.1);
        cairo_line_to(cr, cx + x * s * 0.85, cy + s * 0.32);
    }
    StrokeOutline(cr, Shade(c, -0.35f), 3);
    // The lid's lower edge meets the body's top at cy - 0.2 s. The handle, painted after it,
    // reaches 0.02 s into the lid so that no gap opens between them.
    RoundedRectPath(cr, cx - s * 0.38, cy - s * 0.32, s * 0.76, s * 0.12, s * 0.05);
    PaintSolid(cr, c, 3);
    RoundedRectPath(cr, cx - s * 0.1, cy - s * 0.42, s * 0.2, s * 0.12, s * 0.05);
    PaintSolid(cr, c, 3);
}

// The handle is an upper half circle ending level with the bag's top edge. It goes first so that
// the bag, painted over it, hides the lower part of the stroke.
void ShopBag(cairo_t* cr, double cx, double cy, double s) {
    const Color c = Hex(0xE0702E);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.14, s * 0.16, kPi, 2 * kPi);
    StrokeOutline(cr, OutlineOf(c), s * 0.1);
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.42);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3.5);
    PaintCoin(cr, cx, cy + s * 0.16, s * 0.17);
}

void SpellBook(cairo_t* cr, double cx, double cy, double s) {
    const Color c = pal::ButtonPurple;
    // The pages come before the cover, which is shifted left and up. That leaves 0.06 s of cream
    // showing at the right and 0.04 s at the bottom, about 5 and 3.4 units at s = 84.
    RoundedRectPath(cr, cx - s * 0.32, cy - s * 0.4, s * 0.66, s * 0.8, s * 0.06);
    PaintSolid(cr, pal::Cream, 3);
    RoundedRectPath(cr, cx - s * 0.36, cy - s * 0.42, s * 0.64, s * 0.78, s * 0.08);
    PaintSolid(cr, c, 3.5);
    // The spine has the cover's own left edge, top and height, so these values must move together
    // with the cover's.
    RoundedRectPath(cr, cx - s * 0.36, cy - s * 0.42, s * 0.12, s * 0.78, s * 0.05);
    SetColor(cr, Shade(c, -0.3f));
    cairo_fill(cr);
    StarPath(cr, cx + s * 0.02, cy - s * 0.04, s * 0.17, s * 0.07, 5);
    PaintSolid(cr, pal::GoldLight, 2);
    RoundedRectPath(cr, cx - s * 0.2, cy + s * 0.22, s * 0.44, s * 0.05, s * 0.02);
    SetColor(cr, pal::GoldLight, 0.8f);
    cairo_fill(cr);
}

// Cranium and jaw go into one path and are painted together, which leaves outline strokes where
// the two overlap. The jaw starts at cy + 0.1 s while the cranium reaches down to cy + 0.28 s.
void Skull(cairo_t* cr, double cx, double cy, double s, Color c) {
    CirclePath(cr, cx, cy - s * 0.06, s * 0.34);
    RoundedRectPath(cr, cx - s * 0.2, cy + s * 0.1, s * 0.4, s * 0.24, s * 0.08);
    PaintSolid(cr, c, 3);
    // Filling the cranium again hides the jaw's upper outline that crosses it, so the two read as
    // one bone. Eyes, nose and teeth must come after this or they would be covered.
    CirclePath(cr, cx, cy - s * 0.06, s * 0.34);
    FillVertical(cr, Shade(c, 0.2f), c);
    // Drops any path left from the cranium; otherwise the first eye's ink would fill the whole
    // skull.
    cairo_new_path(cr);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, cx + side * s * 0.13, cy - s * 0.04, s * 0.09, s * 0.1);
        SetColor(cr, pal::Ink);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.04, cy + s * 0.13);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.13);
    cairo_close_path(cr);
    SetColor(cr, pal::Ink);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - s * 0.1 + i * s * 0.1, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.1 + i * s * 0.1, cy + s * 0.32);
    }
    StrokeOutline(cr, pal::Ink, 2);
}

// The two note heads are painted first. The stems and beam then form a single open line: up the
// left stem, across the slanted beam and down the right one. Each stem runs 0.02 s inside the
// outer edge of its head, so they stay attached at any size.
void Note(cairo_t* cr, double cx, double cy, double s, Color c) {
    EllipsePath(cr, cx - s * 0.2, cy + s * 0.26, s * 0.14, s * 0.1);
    EllipsePath(cr, cx + s * 0.2, cy + s * 0.18, s * 0.14, s * 0.1);
    PaintSolid(cr, c, 3);
    cairo_move_to(cr, cx - s * 0.08, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.08, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.18);
    // First pass of the stems, twice as wide as the second; the same four points follow again in
    // the fill colour, so any change belongs in both lists.
    StrokeOutline(cr, OutlineOf(c), s * 0.12);
    cairo_move_to(cr, cx - s * 0.08, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.08, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.18);
    StrokeOutline(cr, c, s * 0.06);
}

void Speaker(cairo_t* cr, double cx, double cy, double s, Color c, bool on) {
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.16, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.06, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.34, cy + s * 0.12);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3);
    // With on false only the cone is drawn; the crossing slash is the caller's job, as in
    // IconSoundOff. The waves are arcs of about 46 degrees to each side of the axis, with radii
    // 0.16 s and 0.29 s, or 13.4 and 24.4 units at s = 84.
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // Without a new subpath cairo would join any current point to the start of the arc
            // with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.08, cy, s * (0.16 + i * 0.13), -0.8, 0.8);
            StrokeOutline(cr, c, s * 0.06);
        }
    }
}

// Must be called after the icon it strikes out. The wider white stroke below the red one separates
// the slash from the glyph by a rim of 0.035 s on each side.
void OffSlash(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.34);
    StrokeOutline(cr, pal::White, s * 0.16);
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.34);
    StrokeOutline(cr, pal::ButtonRed, s * 0.09);
}

void Clock(cairo_t* cr, double cx, double cy, double s) {
    CirclePath(cr, cx, cy, s * 0.38);
    PaintSolid(cr, pal::Cream, 3.5);
    CirclePath(cr, cx, cy, s * 0.38);
    StrokeOutline(cr, pal::ButtonBlue, s * 0.07);
    // Both hands are one line through the centre: straight up to twelve, then out to the right and
    // a little down, close to four o'clock. Drawing them as one stroke avoids a seam at the hub.
    cairo_move_to(cr, cx, cy - s * 0.24);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.16, cy + s * 0.08);
    StrokeOutline(cr, pal::Ink, s * 0.06);
}

void TvPlay(cairo_t* cr, double cx, double cy, double s) {
    RoundedRectPath(cr, cx - s * 0.4, cy - s * 0.28, s * 0.8, s * 0.56, s * 0.1);
    PaintSolid(cr, Hex(0x4A3A6A), 3);
    RoundedRectPath(cr, cx - s * 0.32, cy - s * 0.2, s * 0.64, s * 0.4, s * 0.06);
    FillVertical(cr, Hex(0x8FD3F4), Hex(0x4A8FD8));
    // Clears the screen's rectangle from the path before the play triangle starts, so the white
    // fill covers the triangle alone.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.08, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.14, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
    cairo_close_path(cr);
    PaintSolid(cr, pal::White, 2);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * s * 0.06, cy - s * 0.3);
        cairo_line_to(cr, cx + side * s * 0.18, cy - s * 0.44);
    }
    StrokeOutline(cr, Hex(0x4A3A6A), 3);
}

// Drawn upright around the origin and turned 45 degrees clockwise, so the tip points to the upper
// right. Going blade, guard, grip lets the guard cover the blade's square end at 0.14 s. The
// shapes are all in the turned frame, which Saved undoes on return.
void Sword(cairo_t* cr, double cx, double cy, double s) {
    Saved sv(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, -s * 0.06, s * 0.14);
    cairo_line_to(cr, -s * 0.06, -s * 0.34);
    cairo_line_to(cr, 0, -s * 0.44);
    cairo_line_to(cr, s * 0.06, -s * 0.34);
    cairo_line_to(cr, s * 0.06, s * 0.14);
    cairo_close_path(cr);
    PaintSolidAcross(cr, pal::Silver, -s * 0.06, s * 0.06, 3);
    RoundedRectPath(cr, -s * 0.2, s * 0.12, s * 0.4, s * 0.07, s * 0.03);
    PaintSolid(cr, pal::Gold, 2.5);
    RoundedRectPath(cr, -s * 0.04, s * 0.18, s * 0.08, s * 0.2, s * 0.03);
    PaintSolid(cr, pal::WoodDark, 2.5);
}

// Runs clockwise from the top point in four curves. The last two repeat the first two with x
// negated and the control points in reverse order, so a change on the right side needs its mirror
// on the left to keep the shield symmetric.
void ShieldIcon(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.32, cx + s * 0.34, cy - s * 0.34, cx + s * 0.38, cy - s * 0.34);
    cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.06, cx + s * 0.26, cy + s * 0.3, cx, cy + s * 0.44);
    cairo_curve_to(cr, cx - s * 0.26, cy + s * 0.3, cx - s * 0.4, cy + s * 0.06, cx - s * 0.38, cy - s * 0.34);
    cairo_curve_to(cr, cx - s * 0.34, cy - s * 0.34, cx - s * 0.2, cy - s * 0.32, cx, cy - s * 0.42);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3.5);
}

// ---- tutorial ------------------------------------------------------------------------------

void Finger(cairo_t* cr, double press) {
    // A pointing glove seen from above, its tip at (40, 24); press 0..1 pushes it down.
    const double dy = press * 8;
    // The press ripple shows only past the halfway point. Of the three frames, with press 0, 0.5
    // and 1, just the last has it, with radius 26 and alpha 0.6. It is drawn before the shift
    // below, so it stays around the tip's resting place while the hand moves down.
    if (press > 0.5) {
        CirclePath(cr, 40, 24, 14 + press * 12);
        StrokeOutline(cr, pal::White.WithAlpha(static_cast<float>(0.9 - press * 0.3)), 4);
    }
    Saved s(cr);
    cairo_translate(cr, 0, dy);
    // Finger, knuckles and thumb come before the palm, which starts at y 66 and covers their lower
    // ends; the cuff then covers the palm's. At full press the cuff ends at 116 + 8 = 124, still
    // inside the 128-high sprite.
    RoundedRectPath(cr, 30, 20, 20, 52, 10);
    PaintSolid(cr, pal::White, Hex(0xE4E0EA), Hex(0x4A4050), 3.5);
    const double knuckles[][2] = {{52, 56}, {62, 60}, {70, 66}};
    for (auto& k : knuckles) {
        RoundedRectPath(cr, k[0], k[1], 14, 30, 7);
        PaintSolid(cr, pal::White, Hex(0xE4E0EA), Hex(0x4A4050), 3);
    }
    cairo_move_to(cr, 26, 78);
    cairo_curve_to(cr, 20, 70, 16, 62, 22, 58);
    cairo_curve_to(cr, 28, 56, 32, 64, 34, 70);
    cairo_close_path(cr);
    PaintSolid(cr, pal::White, Hex(0xE4E0EA), Hex(0x4A4050), 3);
    RoundedRectPath(cr, 26, 66, 58, 40, 16);
    PaintSolid(cr, pal::White, Hex(0xE4E0EA), Hex(0x4A4050), 3.5);
    RoundedRectPath(cr, 30, 100, 50, 16, 6);
    PaintSolid(cr, pal::ButtonBlue, 3);
}

void GuideOwl(cairo_t* cr) {
    // Professor Hoot: a round owl in a tiny wizard hat, the tutorial's guide.
    const Color feather = Hex(0xB8835A), belly = Hex(0xF3DDB0);
    // The owl is layered from back to front: ground shadow, wings, body, belly, feet and eyes,
    // beak, spectacles, hat. Moving a step changes what covers what; the wings, for instance, need
    // the body after them to hide their inner halves.
    GroundShadow(cr, 130, 270, 70, 10, 0.3f);
    // side flips both the offset and the lean, so one wing outline serves left and right. Saved
    // ends with each pass; without it the second wing would be placed relative to the first.
    for (double side : {-1.0, 1.0}) {
        Saved s(cr);
        cairo_translate(cr, 130 + side * 78, 170);
        cairo_rotate(cr, side * 0.35);
        EllipsePath(cr, 0, 0, 26, 56);
        PaintSolid(cr, Shade(feather, -0.12f), 3.5);
    }
    EllipsePath(cr, 130, 180, 86, 90);
    PaintSolid(cr, feather, 4);
    EllipsePath(cr, 130, 200, 56, 62);
    PaintSolid(cr, belly, 3);
    for (int row = 0; row < 3; ++row)
        for (int i = -1; i <= 1; ++i) {
            // Each feather mark is the lower part of a circle, in its own subpath so that no lines
            // link the marks. Odd rows move 10 units to the right: row 0 has centres at x 105, 125
            // and 145, row 1 at 115, 135 and 155. All nine are stroked at once after the loops.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 130 + i * 20 + (row % 2) * 10 - 5, 186 + row * 22, 8, 0.2, kPi - 0.2);
        }
    StrokeOutline(cr, Hex(0xC8A070), 2.4);
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, 130 + side * 22, 268, 16, 8);
        PaintSolid(cr, pal::ButtonOrange, 3);
        CirclePath(cr, 130 + side * 34, 140, 30);
        PaintSolid(cr, pal::Cream, 3);
        CuteEye(cr, 130 + side * 34, 140, 20, Hex(0xF2A630), 0, 0.1);
    }
    cairo_move_to(cr, 120, 160);
    cairo_line_to(cr, 140, 160);
    cairo_line_to(cr, 130, 180);
    cairo_close_path(cr);
    PaintSolid(cr, pal::ButtonOrange, 2.6);
    // Round spectacles over the eyes.
    for (double side : {-1.0, 1.0}) {
        CirclePath(cr, 130 + side * 34, 140, 26);
        StrokeOutline(cr, pal::GoldDark, 3);
    }
    // The bridge spans the gap between the rings: the left one ends at 96 + 26 = 122 and the right
    // one starts at 164 - 26 = 138.
    cairo_move_to(cr, 122, 136);
    cairo_line_to(cr, 138, 136);
    StrokeOutline(cr, pal::GoldDark, 3);
    // Hat.
    EllipsePath(cr, 130, 96, 70, 16);
    PaintSolid(cr, Hex(0x4B4FB8), 3.5);
    // The cone follows the brim so that its base, at y 92, lies across the brim's ellipse and the
    // front of the brim shows below it.
    cairo_move_to(cr, 92, 92);
    cairo_curve_to(cr, 100, 50, 130, 20, 170, 8);
    cairo_curve_to(cr, 158, 30, 160, 60, 168, 92);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x4B4FB8), 3.5);
    StarPath(cr, 170, 10, 12, 5, 5);
    PaintSolid(cr, pal::Gold, 2.4);
    StarPath(cr, 134, 66, 8, 3.5, 5);
    PaintSolid(cr, pal::GoldLight, 2);
}

// ---- big pieces ----------------------------------------------------------------------------

void Logo(cairo_t* cr, double w, double h) {
    // An oval glow: a round one as wide would be cut flat by the sprite's top and bottom edges.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The glow's radius is set by the width, then squashed to fit the height. At 600 by 240 the
    // radius is 270 and the factor 115.2 / 270, about 0.43, so it reaches 115.2 units up and down,
    // within the 120 available. The restore below keeps the star and text from being squashed too.
    cairo_scale(cr, 1.0, h * 0.48 / (w * 0.45));
    Glow(cr, 0, 0, w * 0.45, pal::GoldLight, 0.35f);
    cairo_restore(cr);
    StarPath(cr, w * 0.5, h * 0.2, 26, 11, 5);
    PaintSolid(cr, pal::Gold, 3);
    OutlinedText(cr, "Brimwick", w / 2, h * 0.66, h * 0.36, pal::GoldLight, Hex(0x5A2A18), 10);
    OutlinedText(cr, "merge  \u00b7  battle  \u00b7  magic", w / 2, h * 0.9, h * 0.1, pal::Cream, Hex(0x5A2A18), 5);
    Sparkle(cr, w * 0.12, h * 0.35, 12, pal::White);
    Sparkle(cr, w * 0.9, h * 0.5, 10, pal::White);
}

void Splash(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Hex(0x2B2550), Hex(0xE98A6A));
    cairo_new_path(cr);
    // The stars are scattered by fixed steps wrapped to the sky's size rather than by random
    // numbers, so every build gives the same sky. For i = 10 at 540 by 960, x is 971.3 - 540 =
    // 431.3 and y is 537 - 480 = 57. Radii cycle through 1, 1.6 and 2.2.
    for (int i = 0; i < 40; ++i) {
        double x = std::fmod(i * 97.13, w), y = std::fmod(i * 53.7, h * 0.5);
        CirclePath(cr, x, y, 1 + (i % 3) * 0.6);
        SetColor(cr, pal::White, 0.7f);
        cairo_fill(cr);
    }
    CirclePath(cr, w * 0.75, h * 0.16, 40);
    PaintSolid(cr, Hex(0xFFF4D0), 0);
    Glow(cr, w * 0.75, h * 0.16, 90, Hex(0xFFF4D0), 0.4f);
    // Castle on the far hill.
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.6, h * 0.66, w, h * 0.6);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x5A4A7A));
    cairo_fill(cr);
    // The castle's base point, set to lie near the far hill's ridge. The hills scale with w and h,
    // but the tower, keep and window offsets are fixed units, so a splash of another size would
    // keep a castle of this size.
    const double bx = w * 0.56, by = h * 0.64;
    // Each tower grows upward from the base, with a roof as high as the tower is wide and 6 units
    // of overhang. The middle one tops out at 170 + 44 = 214 above the base. Towers, roofs and
    // keep collect in one path and are filled once as a single silhouette; their outlines all run
    // clockwise, so overlaps stay solid.
    for (auto [x, tw, th] : {std::tuple{-60.0, 30.0, 120.0}, {0.0, 44.0, 170.0}, {60.0, 30.0, 110.0}}) {
        cairo_rectangle(cr, bx + x - tw / 2, by - th, tw, th);
        cairo_move_to(cr, bx + x - tw / 2 - 6, by - th);
        cairo_line_to(cr, bx + x, by - th - tw);
        cairo_line_to(cr, bx + x + tw / 2 + 6, by - th);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, bx - 70, by - 70, 140, 70);
    SetColor(cr, Hex(0x3A2E5A));
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{0.0, -120.0}, {-60.0, -80.0}, {60.0, -76.0}, {-20.0, -40.0}, {20.0, -40.0}}) {
        RoundedRectPath(cr, bx + x - 4, by + y, 8, 12, 3);
        SetColor(cr, pal::GoldLight, 0.9f);
        cairo_fill(cr);
    }
    // The near hill goes last, over the lower part of the far one, and closes along the sprite's
    // bottom corners so that no gap is left below it.
    cairo_move_to(cr, 0, h * 0.84);
    cairo_curve_to(cr, w * 0.35, h * 0.76, w * 0.7, h * 0.86, w, h * 0.8);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x4E8A3A), Hex(0x2E5A2A));
    cairo_new_path(cr);
}

void HpWarning(cairo_t* cr, double w, double h) {
    // A red vignette: clear in the middle, red at the edges.
    Saved s(cr);
    // Scaling first makes the sprite a 2 by 2 square centred on (1, 1), so the round gradient
    // turns into an ellipse that fits the screen's shape. It has to precede cairo_set_source,
    // which ties the pattern to the coordinates in force at that moment.
    cairo_scale(cr, w / 2, h / 2);
    // Fully clear out to 0.55 from the centre, then rising to the edge colour at 1.45. The middle
    // of an edge, at distance 1, gets half of the 0.75 alpha; a corner, at about 1.41, gets nearly
    // all of it.
    cairo_pattern_t* g = cairo_pattern_create_radial(1, 1, 0.55, 1, 1, 1.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.1, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.1, 0.15, 0.75);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source; this gives up ours, which would
    // otherwise leak.
    cairo_pattern_destroy(g);
}

// Builds the table anew on each call. A sprite's position in it is also its bitmap's index in
// BuildUIAtlas, so the vector must not be reordered between painting and registering.
std::vector<UiDef> Defs() {
    std::vector<UiDef> d;
    // Fills UiDef in member order, so reordering the struct's fields would break it. It captures d
    // by reference, which is fine because it is called only within Defs(); the paint closures
    // passed to it outlive this function and must not do the same.
    auto add = [&](std::string name, int w, int h, int border, std::function<void(cairo_t*)> paint) {
        d.push_back({std::move(name), w, h, border, std::move(paint)});
    };
    // Panels.
    add("PanelWindow", 200, 200, 64, [](cairo_t* cr) { WindowPanel(cr, 200, 200); });
    add("PanelDark", 160, 160, 48, [](cairo_t* cr) { DarkPanel(cr, 160, 160); });
    add("PanelInner", 120, 120, 36, [](cairo_t* cr) { InnerPanel(cr, 120, 120); });
    // Layered like WindowPanel, with a lowered shadow, a body and an inner line, but in its own
    // white and blue. The 40-unit corners end at 44, inside the 64-unit border.
    add("PrivacyPanel", 200, 200, 64, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 10, 192, 186, 40);
        SetColor(cr, pal::Ink, 0.3f);
        cairo_fill(cr);
        RoundedRectPath(cr, 4, 4, 192, 186, 40);
        PaintSolid(cr, Hex(0xFFFFFF), Hex(0xE4EEF8), Hex(0x4A6A9A), 4);
        RoundedRectPath(cr, 14, 14, 172, 166, 30);
        StrokeOutline(cr, Hex(0x9AC0E8), 3);
    });
    add("PanelHeader", 440, 120, 0, [](cairo_t* cr) {
        // side mirrors one ribbon tail about the middle, x = 220. The right tail runs from 410 to
        // 438, just inside the 440-wide sprite, with its notch cut 14 units deep.
        for (double side : {-1.0, 1.0}) {
            double x = 220 + side * 190;
            cairo_move_to(cr, x, 40);
            cairo_line_to(cr, x + side * 28, 40);
            cairo_line_to(cr, x + side * 14, 70);
            cairo_line_to(cr, x + side * 28, 100);
            cairo_line_to(cr, x, 100);
            cairo_close_path(cr);
            PaintSolid(cr, Shade(pal::ButtonRed, -0.25f), 3.5);
        }
        // The lower edge repeats the upper one 64 units further down, control points included (24
        // and 8 become 88 and 72), so the ribbon bends without changing its thickness. The gold
        // line that follows bows the same way.
        cairo_move_to(cr, 40, 24);
        cairo_curve_to(cr, 150, 8, 290, 8, 400, 24);
        cairo_line_to(cr, 400, 88);
        cairo_curve_to(cr, 290, 72, 150, 72, 40, 88);
        cairo_close_path(cr);
        PaintSolid(cr, pal::ButtonRed, 4);
        cairo_move_to(cr, 52, 34);
        cairo_curve_to(cr, 150, 20, 290, 20, 388, 34);
        StrokeOutline(cr, pal::GoldLight.WithAlpha(0.8f), 3);
    });
    // The corners end at 4 + 40 = 44 and the gloss at 10 + 26 = 36, both inside the 50-unit
    // border, so neither changes height when the bar is stretched.
    add("HudBar", 300, 120, 50, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 4, 292, 108, 40);
        PaintSolid(cr, Hex(0x5A3A7A, 0.92f), Hex(0x3A2454, 0.92f), Hex(0x1E1230), 4);
        RoundedRectPath(cr, 14, 10, 272, 26, 13);
        SetColor(cr, pal::White, 0.12f);
        cairo_fill(cr);
    });
    add("MapNameBanner", 600, 140, 0, [](cairo_t* cr) {
        // A single outline with both swallowtail ends built in: the right side steps from 580 in
        // to 560 and back, the left from 20 in to 40 and back.
        cairo_move_to(cr, 20, 30);
        cairo_curve_to(cr, 200, 10, 400, 10, 580, 30);
        cairo_line_to(cr, 560, 70);
        cairo_line_to(cr, 580, 110);
        cairo_curve_to(cr, 400, 90, 200, 90, 20, 110);
        cairo_line_to(cr, 40, 70);
        cairo_close_path(cr);
        PaintSolid(cr, Hex(0x4A8FD8), 4);
        cairo_move_to(cr, 40, 40);
        cairo_curve_to(cr, 200, 22, 400, 22, 560, 40);
        StrokeOutline(cr, pal::GoldLight.WithAlpha(0.8f), 3);
        Sparkle(cr, 60, 36, 9, pal::White);
        Sparkle(cr, 540, 96, 8, pal::White);
    });
    add("GuideBubble", 160, 120, 44, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 6, 152, 110, 36);
        SetColor(cr, pal::Ink, 0.25f);
        cairo_fill(cr);
        RoundedRectPath(cr, 4, 4, 152, 106, 36);
        PaintSolid(cr, pal::White, pal::Cream, Hex(0x8A6A4A), 4);
    });
    // Filled first, then outlined along the two curves only. The second path is left open, so no
    // line crosses the top and the tail can run into a bubble; its cream is the colour GuideBubble
    // has at its lower end.
    add("GuideBubbleTail", 60, 50, 0, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 4);
        cairo_curve_to(cr, 20, 20, 24, 34, 16, 46);
        cairo_curve_to(cr, 34, 36, 46, 20, 54, 4);
        SetColor(cr, pal::Cream);
        cairo_fill_preserve(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 4);
        cairo_curve_to(cr, 20, 20, 24, 34, 16, 46);
        cairo_curve_to(cr, 34, 36, 46, 20, 54, 4);
        StrokeOutline(cr, Hex(0x8A6A4A), 4);
    });
    // Buttons.
    const std::pair<const char*, Color> buttons[] = {{"ButtonGreen", pal::ButtonGreen}, {"ButtonBlue", pal::ButtonBlue},
                                                     {"ButtonOrange", pal::ButtonOrange}, {"ButtonRed", pal::ButtonRed},
                                                     {"ButtonPurple", pal::ButtonPurple}, {"ButtonGray", pal::ButtonGray}};
    for (auto& [name, c] : buttons) {
        // A copy in a plain local, since lambdas cannot capture structured bindings before C++20.
        // It is captured by value because the array is gone by the time the closure runs.
        Color col = c;
        add(name, 240, 104, 44, [col](cairo_t* cr) { Button(cr, 240, 104, col); });
    }
    add("ButtonRound", 112, 112, 0, [](cairo_t* cr) { RoundButton(cr, 112, pal::Gold); });
    add("ButtonRoundBlue", 112, 112, 0, [](cairo_t* cr) { RoundButton(cr, 112, pal::ButtonBlue); });
    add("TabOn", 160, 80, 30, [](cairo_t* cr) { Button(cr, 160, 80, pal::ButtonOrange); });
    add("TabOff", 160, 80, 30, [](cairo_t* cr) { Button(cr, 160, 80, Hex(0x8A7A9A)); });
    // The knob sits to the right and the tick in the free space to the left. The track has the
    // same rectangle as in ToggleOff, so swapping the two sprites in place doesn't make the switch
    // jump.
    add("ToggleOn", 140, 70, 0, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 6, 132, 56, 28);
        PaintSolid(cr, Shade(pal::ButtonGreen, -0.1f), Shade(pal::ButtonGreen, 0.1f), OutlineOf(pal::ButtonGreen), 4);
        CirclePath(cr, 104, 34, 24);
        PaintSolid(cr, pal::White, 3);
        Check(cr, 42, 34, 34, pal::White);
    });
    // Mirrors ToggleOn within the 140-wide sprite: the knob moves from 104 to 36 and the mark from
    // 42 to 98.
    add("ToggleOff", 140, 70, 0, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 6, 132, 56, 28);
        PaintSolid(cr, Shade(pal::ButtonGray, -0.1f), Shade(pal::ButtonGray, 0.1f), OutlineOf(pal::ButtonGray), 4);
        CirclePath(cr, 36, 34, 24);
        PaintSolid(cr, pal::White, 3);
        Cross(cr, 98, 34, 30, pal::White);
    });
    // Bars.
    add("BarBg", 200, 40, 18, [](cairo_t* cr) { Bar(cr, 200, 40, pal::Ink, true); });
    // The fills share the size and border of BarBg, 200 by 40 with 18, so they stretch alike and
    // can lie directly over it.
    const std::pair<const char*, Color> fills[] = {{"BarFillGreen", pal::ButtonGreen}, {"BarFillRed", pal::ButtonRed},
                                                   {"BarFillBlue", pal::ButtonBlue}, {"BarFillYellow", pal::Gold},
                                                   {"BarFillPurple", pal::ButtonPurple}};
    for (auto& [name, c] : fills) {
        Color col = c;
        add(name, 200, 40, 18, [col](cairo_t* cr) { Bar(cr, 200, 40, col, false); });
    }
    // The dark channel starts at (12, 12) and measures 396 by 40, exactly the size of
    // LoadingBarFill. Changing one of them means changing the other.
    add("LoadingBarBg", 420, 64, 30, [](cairo_t* cr) {
        RoundedRectPath(cr, 2, 2, 416, 60, 30);
        PaintSolid(cr, Hex(0xC98A4A), Hex(0x8E5A2E), Hex(0x4A2A18), 4);
        RoundedRectPath(cr, 12, 12, 396, 40, 20);
        PaintSolid(cr, Hex(0x2A1A30), Hex(0x3A2A44), Hex(0x120A18), 2);
    });
    add("LoadingBarFill", 396, 40, 18, [](cairo_t* cr) {
        RoundedRectPath(cr, 2, 2, 392, 36, 18);
        PaintSolid(cr, pal::GoldLight, pal::ButtonOrange, OutlineOf(pal::ButtonOrange), 2);
        Saved s(cr);
        // The same pill serves as the clip, which trims the stripes to the bar's round ends. It
        // also applies to the gloss below and lasts until Saved goes out of scope.
        RoundedRectPath(cr, 2, 2, 392, 36, 18);
        cairo_clip(cr);
        // Stripes are 10 units wide, repeat every 20 and lean 20 to the right over the bar's
        // height. The loop starts left of the bar because of that lean: stripe -1 spans x -20 to
        // 10 and fills the upper left corner. What falls outside is clipped away.
        for (int i = -2; i < 24; ++i) {
            cairo_move_to(cr, i * 20, 40);
            cairo_line_to(cr, i * 20 + 10, 40);
            cairo_line_to(cr, i * 20 + 30, 0);
            cairo_line_to(cr, i * 20 + 20, 0);
            cairo_close_path(cr);
        }
        SetColor(cr, pal::White, 0.22f);
        cairo_fill(cr);
        RoundedRectPath(cr, 10, 6, 376, 9, 4.5);
        SetColor(cr, pal::White, 0.45f);
        cairo_fill(cr);
    });
    // Icons.
    const double I = kIconSize, C = I / 2;
    add("IconShop", 96, 96, 0, [=](cairo_t* cr) { ShopBag(cr, C, C, 80); });
    add("IconSpellBook", 96, 96, 0, [=](cairo_t* cr) {
        Glow(cr, C, C, 44, pal::ArcaneLight, 0.5f);
        SpellBook(cr, C, C, 84);
    });
    add("IconTrash", 96, 96, 0, [=](cairo_t* cr) { TrashCan(cr, C, C, 84); });
    add("IconSettings", 96, 96, 0, [=](cairo_t* cr) { Cog(cr, C, C, 38, Hex(0xB8C0CC)); });
    add("IconBack", 96, 96, 0, [=](cairo_t* cr) { Arrow(cr, C, C, 80, 1, pal::ButtonOrange); });
    add("IconClose", 96, 96, 0, [=](cairo_t* cr) {
        RoundButton(cr, I, pal::ButtonRed);
        // The mark sits 2 units above the face's centre, away from the darker rim that RoundButton
        // leaves at the bottom; IconCheck does the same.
        Cross(cr, C, C - 2, 56, pal::White);
    });
    add("IconLock", 96, 96, 0, [=](cairo_t* cr) { Padlock(cr, C, C, 80); });
    add("IconCheck", 96, 96, 0, [=](cairo_t* cr) {
        RoundButton(cr, I, pal::ButtonGreen);
        Check(cr, C, C - 2, 56, pal::White);
    });
    add("IconCoin", 96, 96, 0, [=](cairo_t* cr) { PaintCoin(cr, C, C, 38); });
    add("IconScroll", 96, 96, 0, [=](cairo_t* cr) { PaintScroll(cr, C, C, 84); });
    add("IconHeart", 96, 96, 0, [=](cairo_t* cr) { PaintHeart(cr, C, C + 2, 82); });
    add("IconSkull", 96, 96, 0, [=](cairo_t* cr) { Skull(cr, C, C, 84, pal::Bone); });
    add("IconStar", 96, 96, 0, [=](cairo_t* cr) {
        StarPath(cr, C, C + 3, 42, 19, 5);
        PaintSolid(cr, pal::Gold, 4);
        Highlight(cr, C - 8, C - 8, 10, 6, 0.6f, -30);
    });
    add("IconAd", 96, 96, 0, [=](cairo_t* cr) { TvPlay(cr, C, C + 4, 84); });
    add("IconMusicOn", 96, 96, 0, [=](cairo_t* cr) { Note(cr, C, C, 80, pal::White); });
    add("IconMusicOff", 96, 96, 0, [=](cairo_t* cr) {
        Note(cr, C, C, 80, pal::ButtonGray);
        OffSlash(cr, C, C, 80);
    });
    add("IconSoundOn", 96, 96, 0, [=](cairo_t* cr) { Speaker(cr, C, C, 84, pal::White, true); });
    add("IconSoundOff", 96, 96, 0, [=](cairo_t* cr) {
        // Passing false leaves out the sound waves, and the slash then goes over the greyed cone.
        Speaker(cr, C, C, 84, pal::ButtonGray, false);
        OffSlash(cr, C, C, 80);
    });
    add("IconChest", 96, 96, 0, [=](cairo_t* cr) { PaintChest(cr, ChestLook::Normal, C, C + 4, 84); });
    add("IconClock", 96, 96, 0, [=](cairo_t* cr) { Clock(cr, C, C, 88); });
    add("IconSword", 96, 96, 0, [=](cairo_t* cr) { Sword(cr, C, C, 86); });
    add("IconDefense", 96, 96, 0, [=](cairo_t* cr) { ShieldIcon(cr, C, C, 82, pal::ButtonBlue); });
    add("IconPlus", 96, 96, 0, [=](cairo_t* cr) {
        RoundButton(cr, I, pal::ButtonGreen);
        // Both bars are centred on C - 2, like the marks on the other round buttons. They form one
        // path and are filled together, so the overlap is covered only once.
        RoundedRectPath(cr, C - 8, C - 28, 16, 52, 6);
        RoundedRectPath(cr, C - 26, C - 10, 52, 16, 6);
        SetColor(cr, pal::White);
        cairo_fill(cr);
    });
    add("IconPrivacy", 96, 96, 0, [=](cairo_t* cr) {
        ShieldIcon(cr, C, C, 84, Hex(0x4DA8F0));
        Check(cr, C, C, 40, pal::White);
    });
    add("NotificationDot", 40, 40, 0, [](cairo_t* cr) {
        CirclePath(cr, 20, 20, 16);
        PaintSolid(cr, pal::ButtonRed, 3);
        OutlinedText(cr, "!", 20, 29, 24, pal::White, Shade(pal::ButtonRed, -0.4f), 2);
    });
    add("LevelBadge", 96, 96, 0, [=](cairo_t* cr) {
        // An eight-pointed star with a lighter disc on it. The disc's radius of 28 stays within
        // the star's inner radius of 30 even though their centres are 1 unit apart. The middle is
        // left empty.
        StarPath(cr, C, C + 3, 44, 30, 8, -90);
        PaintSolid(cr, pal::ButtonBlue, 3.5);
        CirclePath(cr, C, C + 2, 28);
        PaintSolid(cr, Shade(pal::ButtonBlue, 0.3f), 2.5);
    });
    // Spell tree and spell buttons.
    add("SpellPanelActive", 150, 180, 0, [](cairo_t* cr) {
        // The square well takes the upper part of the card, y 12 to 138, which leaves a strip of
        // 38 units below it, down to 176.
        RoundedRectPath(cr, 4, 4, 142, 172, 28);
        PaintSolid(cr, Hex(0xFFB04A), Hex(0xD0682A), Hex(0x5A2A10), 4);
        RoundedRectPath(cr, 12, 12, 126, 126, 22);
        PaintSolid(cr, Hex(0x5A2E1A), Hex(0x7A3E22), Hex(0x3A1A0A), 2);
    });
    // Same geometry as SpellPanelActive with other colours, so the two can be swapped in one
    // layout; keep their numbers equal.
    add("SpellPanelPassive", 150, 180, 0, [](cairo_t* cr) {
        RoundedRectPath(cr, 4, 4, 142, 172, 28);
        PaintSolid(cr, Hex(0x7FC8FF), Hex(0x3A78D0), Hex(0x1A2A5A), 4);
        RoundedRectPath(cr, 12, 12, 126, 126, 22);
        PaintSolid(cr, Hex(0x1E2E5A), Hex(0x2A3E74), Hex(0x0E1A3A), 2);
    });
    add("SpellIconFrame", 116, 116, 0, [](cairo_t* cr) {
        // Two nested rectangles filled under the even-odd rule leave a ring 9 units wide with a
        // transparent centre, through which an icon below can show. The rule is set back
        // afterwards because it stays with the context.
        RoundedRectPath(cr, 3, 3, 110, 110, 26);
        RoundedRectPath(cr, 12, 12, 92, 92, 20);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        PaintSolid(cr, pal::Gold, 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    });
    add("SpellUnlockFrameActive", 132, 132, 0, [](cairo_t* cr) {
        Glow(cr, 66, 66, 66, pal::FireHot, 0.6f);
        RoundedRectPath(cr, 10, 10, 112, 112, 26);
        StrokeOutline(cr, Hex(0xFFE08A), 6);
    });
    add("SpellUnlockFramePassive", 132, 132, 0, [](cairo_t* cr) {
        Glow(cr, 66, 66, 66, Hex(0x8FD3FF), 0.6f);
        RoundedRectPath(cr, 10, 10, 112, 112, 26);
        StrokeOutline(cr, Hex(0xD8F0FF), 6);
    });
    add("SpellEquip", 64, 64, 0, [](cairo_t* cr) {
        CirclePath(cr, 32, 32, 26);
        PaintSolid(cr, pal::ButtonGreen, 3.5);
        Check(cr, 32, 31, 34, pal::White);
    });
    add("SpellUnEquip", 64, 64, 0, [](cairo_t* cr) {
        CirclePath(cr, 32, 32, 26);
        PaintSolid(cr, pal::ButtonGray, 3.5);
        // The two bars cross at the disc's centre, (32, 32), and are filled as one path.
        RoundedRectPath(cr, 28, 16, 8, 32, 3);
        RoundedRectPath(cr, 16, 28, 32, 8, 3);
        SetColor(cr, pal::White);
        cairo_fill(cr);
    });
    add("SpellSlotEmpty", 116, 116, 0, [](cairo_t* cr) {
        RoundedRectPath(cr, 6, 6, 104, 104, 24);
        PaintSolid(cr, Hex(0x2A1E3A, 0.8f), Hex(0x3A2A4E, 0.8f), Hex(0x9A7ACC), 3);
        // 8 units drawn, 6 skipped. Set only after the slot's own solid outline has been painted,
        // so just the inner line is dashed.
        const double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        RoundedRectPath(cr, 16, 16, 84, 84, 18);
        StrokeOutline(cr, Hex(0x9A7ACC, 0.7f), 2.5);
        // Dashes are context state, like the fill rule; a count of zero brings back solid lines
        // for whatever is stroked next.
        cairo_set_dash(cr, nullptr, 0, 0);
    });
    add("SpellTreeLine", 64, 20, 8, [](cairo_t* cr) {
        RoundedRectPath(cr, 2, 3, 60, 14, 7);
        PaintSolid(cr, pal::White, Hex(0xDDDDDD), Hex(0x8A8A8A), 2);
    });
    add("CooldownMask", 96, 96, 0, [](cairo_t* cr) {
        RoundedRectPath(cr, 3, 3, 90, 90, 20);
        SetColor(cr, Hex(0x140A20, 0.62f));
        cairo_fill(cr);
    });
    add("SpellUnlockEffect", 300, 300, 0, [](cairo_t* cr) {
        // The rays reach 150 units, half the sprite, so they end at its edges. The glow goes over
        // them and softens the hub where they meet. The active and passive effects below are built
        // the same way.
        Rays(cr, 150, 150, 150, 14, pal::GoldLight, 0.7f);
        Glow(cr, 150, 150, 90, pal::White, 0.6f);
    });
    add("SpellActiveEffect", 300, 300, 0, [](cairo_t* cr) {
        Rays(cr, 150, 150, 150, 12, Hex(0xFFB04A), 0.65f);
        Glow(cr, 150, 150, 90, Hex(0xFFE0A0), 0.6f);
    });
    add("SpellPassiveEffect", 300, 300, 0, [](cairo_t* cr) {
        Rays(cr, 150, 150, 150, 12, Hex(0x7FC8FF), 0.65f);
        Glow(cr, 150, 150, 90, Hex(0xD8F0FF), 0.6f);
    });
    // Glows and overlays.
    add("GlowRays", 400, 400, 0, [](cairo_t* cr) {
        Rays(cr, 200, 200, 200, 16, pal::GoldLight, 0.75f);
        Glow(cr, 200, 200, 120, Hex(0xFFF4C0), 0.7f);
    });
    // A slanted band whose white fades in from left to right: alpha is 0 at x 30, 0.4 at 60 and
    // 0.8 at 90. The gradient runs straight across, so the slanted sides cut it at different
    // strengths from top to bottom.
    add("Shine", 120, 240, 0, [](cairo_t* cr) {
        cairo_move_to(cr, 50, 0);
        cairo_line_to(cr, 90, 0);
        cairo_line_to(cr, 70, 240);
        cairo_line_to(cr, 30, 240);
        cairo_close_path(cr);
        FillLinear(cr, 30, 0, 90, 0, Hex(0xFFFFFF, 0.0f), Hex(0xFFFFFF, 0.8f));
        cairo_new_path(cr);
    });
    add("HpWarning", 270, 480, 0, [](cairo_t* cr) { HpWarning(cr, 270, 480); });
    // Plain white throughout, so it can be stretched to any size with no visible seams.
    add("White", 16, 16, 4, [](cairo_t* cr) {
        SetColor(cr, pal::White);
        cairo_paint(cr);
    });
    // Tutorial pieces: the tapping finger's frames and the guide.
    for (int f = 1; f <= 3; ++f) {
        // Gives 0, 0.5 and 1 for the three frames. The divisor has to be a double; whole-number
        // division would turn the middle frame into a copy of the first.
        double press = (f - 1) / 2.0;
        add(FrameName("TutorialFinger", f), 96, 128, 0, [press](cairo_t* cr) { Finger(cr, press); });
    }
    add("TutorialGuide", 260, 290, 0, [](cairo_t* cr) { GuideOwl(cr); });
    // Boss pieces.
    add("BossFrame", 140, 140, 0, [](cairo_t* cr) {
        // The same rectangle is stroked twice, first 14 wide and see-through as a halo, then 4
        // wide and opaque as the line itself.
        RoundedRectPath(cr, 6, 6, 128, 128, 24);
        StrokeOutline(cr, Hex(0xFF3A3A, 0.45f), 14);
        RoundedRectPath(cr, 6, 6, 128, 128, 24);
        StrokeOutline(cr, Hex(0xFF8A7A), 4);
        // Each spike is drawn pointing along +x and turned by a degrees, clockwise on screen, to
        // face diagonally out of its corner: 225 points up and left for the corner at (6, 6), 45
        // down and right for (134, 134).
        for (auto [x, y, a] : {std::tuple{6.0, 6.0, 225.0}, {134.0, 6.0, 315.0}, {6.0, 134.0, 135.0}, {134.0, 134.0, 45.0}}) {
            Saved s(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a * kPi / 180);
            cairo_move_to(cr, 0, -8);
            cairo_line_to(cr, 16, 0);
            cairo_line_to(cr, 0, 8);
            cairo_close_path(cr);
            PaintSolid(cr, Hex(0xD8344A), 2);
        }
    });
    add("BossWarningBg", 600, 180, 0, [](cairo_t* cr) {
        // A red band that fades out at both ends.
        cairo_rectangle(cr, 0, 30, 300, 120);
        // The band is two halves with opposite gradients. Both reach 0.85 at x = 300, so the join
        // doesn't show; changing one alpha there without the other would leave a visible seam.
        FillLinear(cr, 0, 0, 300, 0, Hex(0xB8202A, 0.0f), Hex(0xB8202A, 0.85f));
        cairo_new_path(cr);
        cairo_rectangle(cr, 300, 30, 300, 120);
        FillLinear(cr, 300, 0, 600, 0, Hex(0xB8202A, 0.85f), Hex(0xB8202A, 0.0f));
        cairo_new_path(cr);
        // Slanted hazard marks along the band's upper and lower edges. Fifteen steps of 40 units
        // cover the full width of 600, and each row is filled in one go.
        for (double y : {30.0, 150.0}) {
            for (int i = 0; i < 15; ++i) {
                cairo_move_to(cr, i * 40, y - 6);
                cairo_line_to(cr, i * 40 + 20, y - 6);
                cairo_line_to(cr, i * 40 + 30, y + 6);
                cairo_line_to(cr, i * 40 + 10, y + 6);
                cairo_close_path(cr);
            }
            SetColor(cr, Hex(0xFFD23A, 0.85f));
            cairo_fill(cr);
        }
        Skull(cr, 300, 90, 96, pal::Bone);
    });
    add("BossIcon", 96, 96, 0, [=](cairo_t* cr) {
        // side mirrors a single horn outline. The horns are painted before the skull, so the skull
        // wins wherever they touch.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, C + side * 20, C - 22);
            cairo_curve_to(cr, C + side * 40, C - 30, C + side * 44, C - 44, C + side * 40, C - 48);
            cairo_curve_to(cr, C + side * 34, C - 36, C + side * 24, C - 32, C + side * 12, C - 30);
            cairo_close_path(cr);
            PaintSolid(cr, Hex(0x5A4A4A), 2.5);
        }
        Skull(cr, C, C + 6, 76, Hex(0xF0D8C8));
    });
    add("CountdownBadge", 180, 180, 0, [](cairo_t* cr) {
        Glow(cr, 90, 90, 90, Hex(0xFF5A3A), 0.6f);
        CirclePath(cr, 90, 90, 64);
        PaintSolid(cr, Hex(0xD8344A), 5);
        CirclePath(cr, 90, 90, 52);
        StrokeOutline(cr, Hex(0xFFD23A), 4);
    });
    // The chest button's countdown: a ring that fills (a filled image) over its dark track.
    add("CountdownRing", 180, 180, 0, [](cairo_t* cr) {
        // The outer circle runs clockwise and the inner one the other way, so under cairo's
        // default winding rule they cancel in the middle and leave a hole. The ring is 84 - 68 =
        // 16 units wide. Separate subpaths keep a line from joining the two circles.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 90, 90, 84, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 90, 90, 68, 2 * kPi, 0);
        PaintSolid(cr, Hex(0xFFE066), Hex(0xF0A020), Hex(0x7A3E10), 2.5);
    });
    // Uses the same centre and radii as CountdownRing so that the bright ring covers the track
    // exactly.
    add("CountdownRingTrack", 180, 180, 0, [](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 90, 90, 84, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 90, 90, 68, 2 * kPi, 0);
        PaintSolid(cr, Hex(0x3A2248), Hex(0x2A1836), Hex(0x1A0E22), 2.5);
    });
    add("Logo", 600, 240, 0, [](cairo_t* cr) { Logo(cr, 600, 240); });
    add("SplashBg", 540, 960, 0, [](cairo_t* cr) { Splash(cr, 540, 960); });
    return d;
}

}  // namespace

// Paints every table entry into its own bitmap, wraps each in a sprite with its border and pivot,
// and adds the app icon at the end. Each call makes new bitmaps and a new atlas.
std::shared_ptr<engine::SpriteAtlas> BuildUIAtlas() {
    auto defs = Defs();
    // Sized up front so that each task writes only to its own element. The vector never grows
    // while painting is under way, so no lock is needed.
    std::vector<std::shared_ptr<engine::Bitmap>> bitmaps(defs.size());
    // The loop below reads every slot, so all painting must have finished by the time ParallelFor
    // returns. The reference captures rely on this too, since they point at locals of this
    // function.
    ParallelFor(static_cast<int>(defs.size()), [&](int i) { bitmaps[i] = Draw(defs[i].w, defs[i].h, defs[i].paint); });
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kUIAtlas));
    // Registration stays on the calling thread, in table order, so the atlas is not touched by the
    // painting tasks.
    for (size_t i = 0; i < defs.size(); ++i) {
        engine::Sprite s = engine::Sprite::Whole(defs[i].name, bitmaps[i], defs[i].pivot);
        // The single border value applies to all four sides, so it must stay below half the
        // sprite's smaller side; LoadingBarBg, 64 high with a border of 30, keeps just 4 units to
        // stretch vertically.
        s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = defs[i].border;
        atlas->Add(s);
        // The finger's first frame also answers to its plain name.
        if (defs[i].name == FrameName("TutorialFinger", 1)) atlas->Add("TutorialFinger", bitmaps[i]);
    }
    // Not a table entry because AppIcon makes its own bitmap, scaled from its canvas to the
    // requested size. The name comes from the constant in AppIcon.h, so code looking up the sprite
    // can use the same one.
    atlas->Add(std::string(kAppIconName), AppIcon(kAppIconSpriteSize));
    return atlas;
}

}  // namespace assets::art
