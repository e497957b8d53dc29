// Spell icons: a rounded badge in the spell's colour with its symbol; "<name>Inactive" is the
// greyed, darker version shown while the spell is locked or cooling down.
#include <cmath>
#include <functional>
#include <string>

#include "assets/art/ArtNames.h"
#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/board/BoardPainter.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {

namespace {

// Draws spell icons as vector art with cairo and collects them in a sprite atlas. The static table
// in Icons pairs an atlas name and badge colour with a painter callback, and BuildSpellIconAtlas
// paints the badge, runs the callback over it, then stores the picture and a desaturated copy.
// Shape helpers take a centre and a size, while the callbacks use fixed pixel positions grouped
// around (48, 48). The badge follows kIconSize but those positions do not, so a new icon size
// means rescaling the callbacks too. Painting order matters throughout: later shapes cover earlier
// ones.
void Badge(cairo_t* cr, Color c) {
    const double S = kIconSize;
    RoundedRectPath(cr, 3, 5, S - 6, S - 6, 20);
    SetColor(cr, pal::Ink, 0.3f);
    cairo_fill(cr);
    RoundedRectPath(cr, 3, 3, S - 6, S - 6, 20);
    PaintSolid(cr, Shade(c, 0.1f), Shade(c, -0.35f), OutlineOf(c), 3);
    RoundedRectPath(cr, 9, 9, S - 18, S - 18, 15);
    FillRadial(cr, S / 2, S * 0.42, S * 0.55, Shade(c, 0.45f), Shade(c, -0.2f));
    cairo_new_path(cr);
    RoundedRectPath(cr, 14, 10, S - 28, 10, 5);
    SetColor(cr, pal::White, 0.25f);
    cairo_fill(cr);
}

// The corner table is in units of h around the centre, running from -0.5 to 0.52 vertically, so h
// = 44 gives a bolt about 45 pixels tall. The loop bound of 7 must match the number of corners.
void Bolt(cairo_t* cr, double cx, double cy, double h, Color c) {
    const double p[][2] = {{0.05, -0.5}, {0.3, -0.5}, {0.1, -0.08}, {0.32, -0.08}, {-0.18, 0.52}, {-0.02, 0.05}, {-0.24, 0.05}};
    cairo_move_to(cr, cx + p[0][0] * h, cy + p[0][1] * h);
    for (int i = 1; i < 7; ++i) cairo_line_to(cr, cx + p[i][0] * h, cy + p[i][1] * h);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(c, 0.4f), c, OutlineOf(Shade(c, -0.2f)), 2.4);
}

// Three circles and a flat rounded base are laid out for a width of 60 and scaled by k, so w = 62
// gives k of about 1.03. The same four shapes are issued for each pass, so a change to one set
// must be made in all of them.
void Cloud(cairo_t* cr, double cx, double cy, double w, Color c) {
    const double k = w / 60;
    CirclePath(cr, cx - 16 * k, cy + 2 * k, 13 * k);
    CirclePath(cr, cx, cy - 8 * k, 17 * k);
    CirclePath(cr, cx + 17 * k, cy + 1 * k, 13 * k);
    RoundedRectPath(cr, cx - 28 * k, cy, 56 * k, 15 * k, 7 * k);
    PaintSolid(cr, Shade(c, 0.2f), Shade(c, -0.2f), OutlineOf(c), 0);
    CirclePath(cr, cx - 16 * k, cy + 2 * k, 13 * k);
    CirclePath(cr, cx, cy - 8 * k, 17 * k);
    CirclePath(cr, cx + 17 * k, cy + 1 * k, 13 * k);
    RoundedRectPath(cr, cx - 28 * k, cy, 56 * k, 15 * k, 7 * k);
    // The winding rule counts overlapping shapes that run the same way as inside; even-odd would
    // punch holes where two of them overlap. The setting stays on the context after the function
    // returns.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Outline of the union: stroke first, then cover the inner strokes with the fill.
    StrokeOutline(cr, OutlineOf(c), 5);
    // The 5-wide stroke is centred on the edge, so this last fill leaves about 2.5 pixels of it
    // showing around the outside.
    CirclePath(cr, cx - 16 * k, cy + 2 * k, 13 * k);
    CirclePath(cr, cx, cy - 8 * k, 17 * k);
    CirclePath(cr, cx + 17 * k, cy + 1 * k, 13 * k);
    RoundedRectPath(cr, cx - 28 * k, cy, 56 * k, 15 * k, 7 * k);
    FillVertical(cr, Shade(c, 0.25f), Shade(c, -0.15f));
    cairo_new_path(cr);
}

// The right side is drawn from top to tip, then the left side goes back up with the same offsets
// negated in x. Edit the curves in mirrored pairs to keep the shield symmetrical.
void Shield(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.38, cx + s * 0.34, cy - s * 0.38, cx + s * 0.42, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.44, cy + s * 0.05, cx + s * 0.3, cy + s * 0.35, cx, cy + s * 0.52);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.35, cx - s * 0.44, cy + s * 0.05, cx - s * 0.42, cy - s * 0.4);
    cairo_curve_to(cr, cx - s * 0.34, cy - s * 0.38, cx - s * 0.2, cy - s * 0.38, cx, cy - s * 0.5);
    cairo_close_path(cr);
    PaintSolid(cr, c, 3);
}

// The point lies 0.6 s above the centre and the round bottom reaches 0.18 s + 0.45 s = 0.63 s
// below it, so the drop is taller than s: 38 gives about 47 pixels.
void Drop(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_move_to(cr, cx, cy - s * 0.6);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.25, cx + s * 0.45, cy, cx + s * 0.45, cy + s * 0.18);
    // With y pointing down, sweeping from 0 to pi passes through the bottom. The arc starts and
    // ends exactly where the side curves meet it, so no stray joining line appears.
    cairo_arc(cr, cx, cy + s * 0.18, s * 0.45, 0, kPi);
    cairo_curve_to(cr, cx - s * 0.45, cy, cx - s * 0.2, cy - s * 0.25, cx, cy - s * 0.6);
    cairo_close_path(cr);
    PaintSolid(cr, c, 2.4);
    Highlight(cr, cx - s * 0.16, cy + s * 0.05, s * 0.1, s * 0.16, 0.7f);
}

// Three crossed bars, each with two pairs of twigs.
void SnowflakePath(cairo_t* cr, double cx, double cy, double r) {
    // Turning by 60 degrees each time makes three full bars read as six arms. Points are
    // transformed as they are added and cairo's save and restore leave the path alone, so the
    // whole flake survives for the caller to stroke.
    for (int i = 0; i < 3; ++i) {
        Saved s(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, 0, -r);
        cairo_line_to(cr, 0, r);
        for (double d : {-0.55, 0.55}) {
            // The offset takes the sign of d so that twigs lean away from the centre at both ends:
            // they start at 0.55 r and end at 0.8 r.
            double e = d < 0 ? -0.25 : 0.25;
            cairo_move_to(cr, 0, d * r);
            cairo_line_to(cr, r * 0.25, (d + e) * r);
            cairo_move_to(cr, 0, d * r);
            cairo_line_to(cr, -r * 0.25, (d + e) * r);
        }
    }
}

// The path is built twice, for a wide stroke and a narrower one on top. The extra 4 pixels leave a
// 2-pixel outline on either side of each line.
void Snowflake(cairo_t* cr, double cx, double cy, double r, Color c, double w) {
    SnowflakePath(cr, cx, cy, r);
    StrokeOutline(cr, OutlineOf(c), w + 4);
    SnowflakePath(cr, cx, cy, r);
    StrokeOutline(cr, c, w);
}

// The stem goes first so that the leaves cover its upper end. Each leaf is the same heart, pushed
// off the centre and turned to 45, 135, 225 or 315 degrees.
void Clover(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx + s * 0.05, cy + s * 0.3, cx + s * 0.15, cy + s * 0.42, cx + s * 0.3, cy + s * 0.5);
    StrokeOutline(cr, pal::LeafDark, 4);
    for (int i = 0; i < 4; ++i) {
        Saved sv(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * kPi / 2 + kPi / 4);
        HeartPath(cr, 0, -s * 0.2, s * 0.36);
        PaintSolid(cr, pal::Leaf, 2.4);
    }
    CirclePath(cr, cx, cy, s * 0.05);
    SetColor(cr, pal::LeafDark);
    cairo_fill(cr);
}

void Book(cairo_t* cr, double cx, double cy, double s) {
    Glow(cr, cx, cy - s * 0.15, s * 0.6, pal::GoldLight, 0.7f);
    // Multiplying x offsets by side mirrors one page definition into the left and right pages.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, cy + s * 0.28);
        cairo_curve_to(cr, cx + side * s * 0.16, cy + s * 0.2, cx + side * s * 0.34, cy + s * 0.22, cx + side * s * 0.46, cy + s * 0.3);
        cairo_line_to(cr, cx + side * s * 0.46, cy - s * 0.2);
        cairo_curve_to(cr, cx + side * s * 0.34, cy - s * 0.28, cx + side * s * 0.16, cy - s * 0.3, cx, cy - s * 0.2);
        cairo_close_path(cr);
        PaintSolid(cr, pal::Cream, pal::Parchment, OutlineOf(pal::ParchmentDark), 2.6);
        // The three text lines gather in one path and are stroked together after the loop, at 0.1
        // s above the centre, then 0.01 s and 0.12 s below it.
        for (int i = 0; i < 3; ++i) {
            double y = cy - s * 0.1 + i * s * 0.11;
            cairo_move_to(cr, cx + side * s * 0.08, y);
            cairo_line_to(cr, cx + side * s * 0.36, y + s * 0.02);
        }
        StrokeOutline(cr, Hex(0xB08A60, 0.7f), 1.8);
    }
    // The spine is drawn after both pages so that it covers the seam where their outlines meet.
    cairo_move_to(cr, cx, cy - s * 0.2);
    cairo_line_to(cr, cx, cy + s * 0.28);
    StrokeOutline(cr, Hex(0x9A7048), 2.4);
    Sparkle(cr, cx + s * 0.1, cy - s * 0.42, s * 0.12, pal::White);
    Sparkle(cr, cx - s * 0.25, cy - s * 0.36, s * 0.08, pal::White);
}

void Boulder(cairo_t* cr, double cx, double cy, double s) {
    const double pts[] = {cx - s * 0.42, cy + s * 0.1, cx - s * 0.3,  cy - s * 0.32, cx + s * 0.05, cy - s * 0.42,
                          cx + s * 0.4,  cy - s * 0.2, cx + s * 0.44, cy + s * 0.22, cx + s * 0.1,  cy + s * 0.42,
                          cx - s * 0.3,  cy + s * 0.36};
    // The count is in points, not array elements: 14 doubles make 7 points.
    SmoothClosedPath(cr, pts, 7);
    PaintSolid(cr, pal::Stone, 3);
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.3);
    cairo_line_to(cr, cx, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.05);
    // This crack branches off the bend of the previous one, so both must keep the same point.
    cairo_move_to(cr, cx, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.02);
    cairo_move_to(cr, cx + s * 0.1, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.18);
    StrokeOutline(cr, pal::StoneDark, 2.4);
    Highlight(cr, cx - s * 0.16, cy - s * 0.2, s * 0.14, s * 0.07, 0.5f, -25);
}

void Flask(cairo_t* cr, double cx, double cy, double s, Color liquid) {
    // Heart-bellied potion.
    RoundedRectPath(cr, cx - s * 0.09, cy - s * 0.48, s * 0.18, s * 0.2, s * 0.04);
    PaintSolid(cr, pal::Wood, 2.2);
    // The neck overlaps the stopper by 0.04 s and is painted later, so the stopper appears to sit
    // inside it.
    RoundedRectPath(cr, cx - s * 0.12, cy - s * 0.32, s * 0.24, s * 0.12, s * 0.04);
    PaintSolid(cr, Hex(0xD6ECF5), 2.2);
    HeartPath(cr, cx, cy + s * 0.06, s * 0.78);
    PaintSolid(cr, Hex(0xE8F6FC), Hex(0xBFDCEB), Hex(0x4A6A80), 2.6);
    Saved sv(cr);
    HeartPath(cr, cx, cy + s * 0.06, s * 0.78);
    // Clipping to the heart lets a plain rectangle act as the liquid: its top edge gives a level
    // surface at 0.05 s above the centre, and its excess width and depth are cut away. The glass
    // above stays visible. Clipping also consumes the heart path, so only the rectangle is filled.
    cairo_clip(cr);
    cairo_rectangle(cr, cx - s, cy - s * 0.05, 2 * s, s);
    FillVertical(cr, Shade(liquid, 0.25f), Shade(liquid, -0.2f));
    cairo_new_path(cr);
    for (auto [x, y, r] : {std::tuple{-0.1, 0.08, 0.05}, {0.08, 0.18, 0.035}, {0.0, 0.3, 0.03}}) {
        CirclePath(cr, cx + x * s, cy + y * s, r * s);
        SetColor(cr, pal::White, 0.6f);
        cairo_fill(cr);
    }
    // Lifts the clip so that the highlight is not cut at the glass edge. This drops the entire
    // clip, including one set by a caller, until sv restores the state at the end of the function.
    cairo_reset_clip(cr);
    Highlight(cr, cx - s * 0.2, cy - s * 0.08, s * 0.08, s * 0.12, 0.75f, 30);
}

// Side must be 1 or -1, as it mirrors the feathers through the x scale; zero would put the cairo
// context into an error state. Successive feathers reach less far out and rise higher: for s = 28,
// 12.6 across and 2.8 up, then 10.4 and 7.3, then 8.1 and 11.8.
void Wingtip(cairo_t* cr, double x, double y, double side, double s) {
    Saved sv(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side, 1);
    for (int i = 0; i < 3; ++i) {
        LeafPath(cr, 0, 0, s * (0.45 - i * 0.08), -s * (0.1 + i * 0.16), s * 0.08);
        PaintSolid(cr, pal::White, 2);
    }
}

using Painter = std::function<void(cairo_t*)>;

struct SpellIcon {
    // A view, not a copy, so it must refer to text that outlives the table; the string literals
    // used here do.
    std::string_view name;
    Color badge;
    Painter symbol;
};

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid. Its length is not returned: the 12 here and the loop bound in BuildSpellIconAtlas
// must change together. A slot left without a painter would throw std::bad_function_call when
// drawn.
const SpellIcon* Icons() {
    static const SpellIcon icons[12] = {
        {"LightningStorm", Hex(0x4B4FB8),
         [](cairo_t* cr) {
             Glow(cr, 48, 52, 30, pal::GoldLight, 0.5f);
             Bolt(cr, 42, 58, 44, pal::GoldLight);
             Bolt(cr, 64, 62, 30, pal::GoldLight);
             // Painted after the bolts to hide their tops: the larger one starts at 58 - 22 = 36,
             // while the cloud's base reaches down to about 47.5.
             Cloud(cr, 48, 32, 62, Hex(0xB8B4D8));
         }},
        {"MuniteCaster", Hex(0xC9452E),
         [](cairo_t* cr) {
             Glow(cr, 58, 30, 26, pal::FireHot, 0.8f);
             {
                 // The staff is scaled, turned by 0.5 radians and then moved into place. The inner
                 // scope ends these transforms before the arrow, whose points are plain icon
                 // pixels.
                 Saved s(cr);
                 cairo_translate(cr, 46, 52);
                 cairo_rotate(cr, 0.5);
                 cairo_scale(cr, 0.34, 0.34);
                 PaintStaff(cr, 4);
             }
             // Up arrow: attack raised.
             cairo_move_to(cr, 22, 44);
             cairo_line_to(cr, 32, 30);
             cairo_line_to(cr, 42, 44);
             cairo_line_to(cr, 36, 44);
             cairo_line_to(cr, 36, 58);
             cairo_line_to(cr, 28, 58);
             cairo_line_to(cr, 28, 44);
             cairo_close_path(cr);
             PaintSolid(cr, Hex(0xFFE45A), 2.4);
         }},
        {"HealingLight", Hex(0x3FA55A),
         [](cairo_t* cr) {
             Rays(cr, 48, 48, 44, 10, pal::GoldLight, 0.6f);
             Glow(cr, 48, 48, 32, pal::White, 0.6f);
             PaintHeart(cr, 48, 50, 52);
         }},
        {"ArcaneShield", Hex(0x2E7FD8),
         [](cairo_t* cr) {
             Glow(cr, 48, 48, 36, pal::ArcaneLight, 0.6f);
             Shield(cr, 48, 50, 58, Hex(0x86C8FF));
             // The smaller shield shares the centre of the larger one, leaving a pale rim that is
             // 29 - 20 = 9 pixels deep at the top.
             Shield(cr, 48, 50, 40, Hex(0x3F74D8));
             StarPath(cr, 48, 49, 10, 4, 4, -90);
             PaintSolid(cr, pal::White, 1.6);
         }},
        {"AcidSpray", Hex(0x5E9E2A),
         [](cairo_t* cr) {
             Drop(cr, 40, 48, 38, pal::Acid);
             Drop(cr, 64, 36, 22, pal::Acid);
             Drop(cr, 62, 66, 18, Hex(0xC8F060));
             for (auto [x, y] : {std::pair{24.0, 30.0}, {74.0, 56.0}, {30.0, 72.0}}) {
                 CirclePath(cr, x, y, 3.5);
                 PaintSolid(cr, pal::Acid, 1.5);
             }
         }},
        {"Haste", Hex(0xE08A1E),
         [](cairo_t* cr) {
             // Chevrons start at x = 30, 46 and 62, each where the previous tip ends. Stroking 13
             // wide and then 7 leaves a 3-pixel border, and finishing one chevron before the next
             // lets the later border overlap it.
             for (int i = 0; i < 3; ++i) {
                 double x = 30 + i * 16;
                 cairo_move_to(cr, x, 30);
                 cairo_line_to(cr, x + 16, 48);
                 cairo_line_to(cr, x, 66);
                 StrokeOutline(cr, OutlineOf(pal::GoldDark), 13);
                 cairo_move_to(cr, x, 30);
                 cairo_line_to(cr, x + 16, 48);
                 cairo_line_to(cr, x, 66);
                 StrokeOutline(cr, i == 2 ? pal::White : Mix(pal::GoldLight, pal::White, i * 0.3f), 7);
             }
             for (double y : {36.0, 60.0}) {
                 cairo_move_to(cr, 14, y);
                 cairo_line_to(cr, 24, y);
             }
             StrokeOutline(cr, pal::White.WithAlpha(0.8f), 3);
         }},
        {"FrostNova", Hex(0x2F8FC8),
         [](cairo_t* cr) {
             Glow(cr, 48, 48, 40, pal::Ice, 0.7f);
             Snowflake(cr, 48, 48, 30, pal::White, 5);
             // Covers the crossing of the three bars with a solid hub.
             CirclePath(cr, 48, 48, 7);
             PaintSolid(cr, pal::Ice, 2);
         }},
        {"GoldenTouch", Hex(0xD09A1A),
         [](cairo_t* cr) {
             Rays(cr, 48, 44, 44, 12, pal::GoldLight, 0.5f);
             for (int i = 0; i < 3; ++i) {
                 // Stacked from the bottom up at y = 70, 62 and 54, so each coin partly covers the
                 // one beneath.
                 EllipsePath(cr, 40, 70 - i * 8, 20, 7);
                 PaintSolid(cr, pal::Gold, 2.2);
             }
             PaintCoin(cr, 56, 42, 20);
             Sparkle(cr, 26, 30, 8, pal::White);
             Sparkle(cr, 76, 22, 6, pal::White);
         }},
        {"LuckyChest", Hex(0x7A48C8),
         [](cairo_t* cr) {
             PaintChest(cr, ChestLook::Normal, 50, 60, 58);
             Clover(cr, 34, 30, 36);
             Sparkle(cr, 74, 26, 7, pal::White);
         }},
        {"ScholarsPath", Hex(0x8A5A2E),
         [](cairo_t* cr) { Book(cr, 48, 52, 66); }},
        {"StoneSkin", Hex(0x7A7068),
         [](cairo_t* cr) {
             Shield(cr, 48, 50, 62, pal::StoneLight);
             Boulder(cr, 48, 50, 36);
         }},
        {"Vitality", Hex(0xC23A5A),
         [](cairo_t* cr) {
             Glow(cr, 48, 54, 30, pal::Heart, 0.5f);
             Flask(cr, 48, 54, 64, pal::Heart);
             Wingtip(cr, 26, 54, -1, 28);
             Wingtip(cr, 70, 54, 1, 28);
         }},
    };
    return icons;
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> BuildSpellIconAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>("SpellIconAtlas");
    const SpellIcon* icons = Icons();
    for (int i = 0; i < 12; ++i) {
        auto icon = Draw(kIconSize, kIconSize, [&](cairo_t* cr) {
            Badge(cr, icons[i].badge);
            icons[i].symbol(cr);
        });
        // The table name is the atlas key, so renaming an entry changes the keys of both its
        // sprites.
        atlas->Add(std::string(icons[i].name), icon);
        // Derived from the finished picture, so badge and symbol edits carry over to the locked
        // look without a second drawing; "Haste" yields "Haste" and "HasteInactive".
        atlas->Add(std::string(icons[i].name) + "Inactive", Desaturate(*icon, 0.42f));
    }
    return atlas;
}

}  // namespace assets::art
