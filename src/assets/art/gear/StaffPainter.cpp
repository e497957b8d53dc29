// Staffs: one upright shaft with a head that grows from a knotted stick to a celestial star.
#include <cmath>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {
namespace {

// Colours and decoration of the shaft for one tier. The band colour serves the spiral, the butt
// cap and the middle band, while heads from tier 3 up use the tier's metal instead.
struct ShaftLook {
    Color wood;
    Color band;
    bool spiral;
};

// Looks up the row for tier - 1 after its own clamp, so a tier out of range gets the nearest end
// of the table. PaintStaff reads the same row to match the wooden parts of the heads.
ShaftLook ShaftOf(int tier) {
    static const ShaftLook looks[12] = {
        {Hex(0xC48E57), Hex(0x8A6A48), false}, {Hex(0xB0733F), Hex(0xC7804A), false},
        {Hex(0x7A4A2E), Hex(0x9AA4B0), false}, {Hex(0x6E4128), Hex(0xD08E4C), false},
        {Hex(0xE6D8C0), Hex(0xDCE4EE), true},  {Hex(0x6E8F4A), Hex(0x7FD6A4), false},
        {Hex(0x34456E), Hex(0xE4EAF4), false}, {Hex(0x4A3060), Hex(0xF3C64A), false},
        {Hex(0xEDE6DA), Hex(0xFFD54F), true},  {Hex(0x7A2233), Hex(0xFFCF40), true},
        {Hex(0xBFE6F5), Hex(0xEAF6FF), false}, {Hex(0x2E2466), Hex(0xFFE27A), true},
    };
    return looks[std::clamp(tier, 1, 12) - 1];
}

// Draws everything below the head, from topY down to the rounded end. The order matters: the
// spiral goes over the wood, and the grip and metal bands then cover parts of the spiral.
void Shaft(cairo_t* cr, int tier, double topY) {
    ShaftLook look = ShaftOf(tier);
    double w0 = 7.5, w1 = 6.0;
    cairo_move_to(cr, -w0, 98);
    // The control points of both sides are shifted the same way, 1 to the left at y = 40 and 2 to
    // the right at y = 0. This gives the shaft a slight sway, while it still narrows from 15 at
    // the bottom to 12 at the top.
    cairo_curve_to(cr, -w0 - 1, 40, -w1 + 2, 0, -w1, topY);
    cairo_line_to(cr, w1, topY);
    cairo_curve_to(cr, w1 + 2, 0, w0 - 1, 40, w0, 98);
    // With y pointing down, the arc from 0 to half a turn passes below the shaft, from the right
    // edge to the left one, and rounds the end at y = 105.5.
    cairo_arc(cr, 0, 98, w0, 0, kPi);
    cairo_close_path(cr);
    PaintSolidAcross(cr, look.wood, -w0, w0, 3);
    if (tier <= 2) {
        // Knots in plain wood.
        for (double ky : {60.0, 12.0}) {
            // The knots sit on opposite sides of the middle: the lower one at y = 60 goes 1.5 to
            // the right, the upper one at y = 12 goes 1.5 to the left.
            EllipsePath(cr, ky > 30 ? 1.5 : -1.5, ky, 2.4, 4);
            SetColor(cr, Shade(look.wood, -0.4f), 0.8f);
            cairo_fill(cr);
        }
    }
    if (tier == 11) {
        // Crystal shaft: a bright core line.
        cairo_move_to(cr, -1.5, 90);
        cairo_line_to(cr, -1.5, topY + 4);
        StrokeOutline(cr, Hex(0xFFFFFF, 0.8f), 2);
    }
    if (look.spiral) {
        Saved s(cr);
        // Keeps the stroke edges of the turns from running above the shaft's top into the head
        // area. The rectangle is wider than the wood, so it does not trim the turns to the shaft's
        // outline.
        cairo_rectangle(cr, -10, topY, 20, 100 - topY);
        cairo_clip(cr);
        // Each turn climbs 12 while crossing 16, and turns repeat every 16. This loop and the one
        // below must use the same numbers, since the first makes the dark edge for the second:
        // widths 4.5 and 2.5 leave 1 on each side.
        for (double y = topY + 8; y < 92; y += 16) {
            cairo_move_to(cr, -8, y + 6);
            cairo_curve_to(cr, -3, y + 2, 3, y - 2, 8, y - 6);
        }
        StrokeOutline(cr, Shade(look.band, -0.35f), 4.5);
        for (double y = topY + 8; y < 92; y += 16) {
            cairo_move_to(cr, -8, y + 6);
            cairo_curve_to(cr, -3, y + 2, 3, y - 2, 8, y - 6);
        }
        StrokeOutline(cr, look.band, 2.5);
    }
    // Grip wrap.
    if (tier >= 2) {
        // Brown for tiers 2 to 4, a darkened staff colour for 5 to 8, and a fixed red from 9,
        // which the next line replaces at tier 12.
        Color wrap = tier < 5 ? Hex(0x7B4B2A) : (tier < 9 ? Shade(TierColor(kStaffKind, tier), -0.25f) : Hex(0x8B2A3A));
        if (tier == 12) wrap = Hex(0x5B3FB0);
        for (int i = 0; i < 4; ++i) {
            // Four wraps of height 6 start at y = -6, 1, 8 and 15, leaving a gap of 1 in between.
            double y = -6 + i * 7;
            RoundedRectPath(cr, -8.5, y, 17, 6, 3);
            PaintSolidAcross(cr, wrap, -8.5, 8.5, 2);
        }
    }
    // Metal butt cap and bands.
    if (tier >= 2) {
        RoundedRectPath(cr, -9, 88, 18, 12, 5);
        PaintSolidAcross(cr, look.band, -9, 9, 2.5);
        if (tier >= 3) {
            RoundedRectPath(cr, -8.5, 45, 17, 6, 3);
            PaintSolidAcross(cr, look.band, -8.5, 8.5, 2);
        }
    } else {
        // A rope wrap on the plainest stick.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -8, 2 + i * 5);
            cairo_line_to(cr, 8, -1 + i * 5);
        }
        StrokeOutline(cr, Hex(0x8A6A48), 3.2);
    }
}

// A collar 9 high whose top edge is y, not its middle. Heads place it near the neck, where it
// hides the joint between head and shaft.
void Band(cairo_t* cr, double y, double halfW, Color c) {
    RoundedRectPath(cr, -halfW, y, halfW * 2, 9, 4);
    PaintSolidAcross(cr, c, -halfW, halfW, 2.5);
    Highlight(cr, -halfW * 0.4, y + 3, halfW * 0.35, 1.6, 0.6f);
}

// The side is 1 or -1 and flips the drawing, so one set of coordinates serves both wings; the
// saved state removes the flip again.
void Wing(cairo_t* cr, double side, Color c) {
    // A three-feather wing opening sideways from the head.
    Saved s(cr);
    cairo_scale(cr, side, 1);
    // Counts down so that the longest and highest feather is painted last, on top. Lengths are 22,
    // 28 and 34, and the angle rises from slightly below level to about 31 degrees above it.
    for (int i = 2; i >= 0; --i) {
        double len = 34 - i * 6, ang = -0.55 + i * 0.42;
        // The root is a fixed point instead of being worked out from kStaffHeadY, so moving the
        // head centre means moving this as well.
        double x0 = 12, y0 = -74;
        double x1 = x0 + len * std::cos(ang), y1 = y0 + len * std::sin(ang) - 6;
        LeafPath(cr, x0, y0, x1, y1, 7.5 - i);
        PaintSolid(cr, Shade(c, 0.1f * i), 2.2);
    }
}

void Aura(cairo_t* cr, Color c, double r) {
    Glow(cr, 0, kStaffHeadY, r, c, 0.55f);
}

}  // namespace

// Paints the aura, then the shaft, then the head in a scaled frame. The aura and shaft keep their
// plain size because they are drawn before the scale is set.
void PaintStaff(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    TierMaterial m = TierMat(tier);
    Color gem = TierColor(kStaffKind, tier);
    ShaftLook look = ShaftOf(tier);
    const double hy = kStaffHeadY;
    if (m.aura) Aura(cr, gem, tier == 12 ? 66 : 56);
    // Where each head meets the shaft, below the head centre.
    static const double kNeck[12] = {18, 22, 26, 24, 26, 24, 22, 22, 24, 24, 24, 24};
    Shaft(cr, tier, hy + kNeck[tier - 1]);
    // Heads are drawn a little larger than life so they read on a small board cell.
    Saved headFrame(cr);
    // Moving to the neck, scaling, and moving back enlarges the head around the neck, which itself
    // stays in place. At tier 1 the head centre is 18 above the neck and ends up about 22 above
    // it. Tiers 10 to 12 use the smaller factor.
    cairo_translate(cr, 0, hy + kNeck[tier - 1]);
    const double headScale = tier >= 10 ? 1.08 : 1.22;
    cairo_scale(cr, headScale, headScale);
    cairo_translate(cr, 0, -(hy + kNeck[tier - 1]));

    switch (tier) {
        case 1: {  // knotted stick with a pebble tied on
            // Six points stored as x, y pairs, so the count passed on is 6 and not 12. The lowest
            // ones are 4 below the shaft's top, which makes the knob overlap the stick.
            double knob[] = {-13, hy + 22, -15, hy + 4, -6, hy - 12, 8, hy - 10, 15, hy + 6, 10, hy + 22};
            SmoothClosedPath(cr, knob, 6);
            PaintSolid(cr, look.wood, 3);
            EllipsePath(cr, -2, hy + 2, 3, 5);
            SetColor(cr, Shade(look.wood, -0.4f), 0.8f);
            cairo_fill(cr);
            LeafPath(cr, 6, hy - 8, 26, hy - 26, 7);
            PaintSolid(cr, pal::Leaf, 2.2);
            cairo_move_to(cr, -12, hy + 12);
            cairo_curve_to(cr, -20, hy + 20, -18, hy + 30, -14, hy + 34);
            StrokeOutline(cr, Hex(0x8A6A48), 2.5);
            Gem(cr, -14, hy + 38, 8, gem);
            break;
        }
        case 2: {  // curled crook around a small gem
            cairo_move_to(cr, 0, hy + 26);
            cairo_curve_to(cr, 0, hy - 8, 30, hy - 22, 30, hy + 2);
            cairo_curve_to(cr, 30, hy + 18, 12, hy + 20, 12, hy + 4);
            // The crook is an open curve given thickness by strokes: 14 wide in dark, then 9 in
            // wood over the same curve, leaving an edge of 2.5. A change to the curve has to be
            // made in both copies.
            StrokeOutline(cr, OutlineOf(look.wood), 14);
            cairo_move_to(cr, 0, hy + 26);
            cairo_curve_to(cr, 0, hy - 8, 30, hy - 22, 30, hy + 2);
            cairo_curve_to(cr, 30, hy + 18, 12, hy + 20, 12, hy + 4);
            StrokeOutline(cr, look.wood, 9);
            cairo_move_to(cr, -2, hy + 18);
            cairo_curve_to(cr, -1, hy - 2, 20, hy - 16, 26, hy - 8);
            StrokeOutline(cr, Shade(look.wood, 0.35f), 2.5);
            Band(cr, hy + 22, 9.5, look.band);
            Gem(cr, 20, hy + 1, 9, gem);
            break;
        }
        case 3: {  // iron fork holding a green stone
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, side * 4, hy + 28);
                cairo_curve_to(cr, side * 24, hy + 16, side * 24, hy - 8, side * 12, hy - 24);
                cairo_line_to(cr, side * 6, hy - 18);
                cairo_curve_to(cr, side * 14, hy - 6, side * 12, hy + 10, 0, hy + 20);
                cairo_close_path(cr);
                PaintSolid(cr, m.metal, 2.6);
            }
            Gem(cr, 0, hy - 2, 13, gem);
            Band(cr, hy + 24, 10, m.metal);
            break;
        }
        case 4: {  // bronze claws around a coral stone
            Glow(cr, 0, hy - 2, 30, gem, 0.35f);
            Gem(cr, 0, hy - 4, 16, gem);
            for (int i = 0; i < 3; ++i) {
                // Gives -1, 0 and 1: the outer claws move out by 12 and lean about 20 degrees away
                // from the middle, while the centre one stands upright. They follow the stone, so
                // they appear to hold it from the front.
                double side = i - 1.0;
                Saved s(cr);
                cairo_translate(cr, side * 12, hy + 16);
                cairo_rotate(cr, side * 0.35);
                cairo_move_to(cr, -4, 4);
                cairo_curve_to(cr, -8 + side * 2, -10, -4, -26, side * 4, -34);
                cairo_curve_to(cr, 2, -22, 4, -10, 5, 4);
                cairo_close_path(cr);
                PaintSolid(cr, m.metal, 2.4);
            }
            Band(cr, hy + 20, 12, m.metal);
            break;
        }
        case 5: {  // silver ring with a floating sapphire
            CirclePath(cr, 0, hy - 4, 28);
            CirclePath(cr, 0, hy - 4, 20);
            // The two circles overlap under the even-odd rule to make a ring from 20 to 28. The
            // normal rule is set again right after, because it would otherwise stay in force for
            // the shapes that follow.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            PaintSolid(cr, m.metal, 2.6);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            for (int i = 0; i < 3; ++i) {
                double a = -kPi / 2 + (i - 1) * 0.7;
                // The crystals are 0.7 radians apart on the ring, which is about 40 degrees, so
                // tilts of -40, 0 and 40 make them point outwards.
                Crystal(cr, 27 * std::cos(a), hy - 4 + 27 * std::sin(a), 11, 6, (i - 1) * 40, m.metal);
            }
            Glow(cr, 0, hy - 4, 22, gem, 0.5f);
            Gem(cr, 0, hy - 4, 13, gem);
            Band(cr, hy + 22, 10, m.metal);
            break;
        }
        case 6: {  // living jade: vines wrapped round a crystal
            Glow(cr, 0, hy - 6, 30, gem, 0.45f);
            Crystal(cr, 0, hy + 20, 50, 20, 0, gem);
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, side * 4, hy + 26);
                cairo_curve_to(cr, side * 22, hy + 12, side * 20, hy - 14, side * 6, hy - 22);
                StrokeOutline(cr, Shade(look.wood, -0.5f), 7);
                cairo_move_to(cr, side * 4, hy + 26);
                cairo_curve_to(cr, side * 22, hy + 12, side * 20, hy - 14, side * 6, hy - 22);
                StrokeOutline(cr, look.wood, 4);
                LeafPath(cr, side * 18, hy + 2, side * 32, hy - 8, 5.5);
                PaintSolid(cr, pal::Leaf, 2);
            }
            LeafPath(cr, 4, hy + 18, 20, hy + 30, 4.5);
            PaintSolid(cr, pal::Grass, 2);
            break;
        }
        case 7: {  // silver crescent moon
            // The crescent opens upwards, its horns reaching past the gem.
            cairo_arc(cr, 0, hy - 4, 32, -0.05 * kPi, 1.05 * kPi);
            cairo_arc_negative(cr, 0, hy - 14, 26, 1.1 * kPi, -0.1 * kPi);
            cairo_close_path(cr);
            PaintSolid(cr, m.metal, 2.6);
            Glow(cr, 0, hy - 12, 26, gem, 0.5f);
            Gem(cr, 0, hy - 12, 14, gem);
            StarPath(cr, 0, hy - 42, 7, 3, 5);
            PaintSolid(cr, pal::GoldLight, 1.6);
            Band(cr, hy + 22, 10, m.metal);
            break;
        }
        case 8: {  // golden cup with little wings and an amethyst
            // Wings come first so that the cup, glow and gem cover their roots.
            Wing(cr, 1, pal::Cream);
            Wing(cr, -1, pal::Cream);
            cairo_move_to(cr, -20, hy - 4);
            cairo_curve_to(cr, -18, hy + 12, -8, hy + 22, 0, hy + 24);
            cairo_curve_to(cr, 8, hy + 22, 18, hy + 12, 20, hy - 4);
            cairo_close_path(cr);
            PaintSolid(cr, m.metal, 2.6);
            Glow(cr, 0, hy - 10, 28, gem, 0.5f);
            Gem(cr, 0, hy - 10, 17, gem);
            Band(cr, hy + 22, 10, m.metal);
            break;
        }
        case 9: {  // golden sun behind an aquamarine
            StarPath(cr, 0, hy - 6, 36, 24, 12, -90);
            PaintSolid(cr, m.metal, 2.4);
            // The disc's radius of 23 is just inside the star's inner radius of 24, so the points
            // stay visible around it as rays.
            CirclePath(cr, 0, hy - 6, 23);
            PaintSolid(cr, Shade(m.metal, 0.25f), 2);
            Glow(cr, 0, hy - 6, 26, gem, 0.55f);
            Gem(cr, 0, hy - 6, 17, gem);
            Band(cr, hy + 22, 11, m.metal);
            break;
        }
        case 10: {  // golden talons gripping a great ruby
            Gem(cr, 0, hy - 8, 21, gem);
            for (int i = 0; i < 4; ++i) {
                // Passes 0 and 1 draw the left side, 2 and 3 the right, each with the wide talon
                // before the narrow one. The inner factor also sets the height: 1.0 reaches 38 up
                // and 0.55 about 33.
                double side = (i < 2 ? -1 : 1), inner = (i % 2 == 0) ? 1.0 : 0.55;
                Saved s(cr);
                cairo_translate(cr, side * 6 * inner, hy + 16);
                cairo_scale(cr, side, 1);
                cairo_move_to(cr, -3, 4);
                cairo_curve_to(cr, 14 * inner + 8, -4, 22 * inner + 4, -22, 10 * inner + 2, -38 * (0.7 + inner * 0.3));
                cairo_curve_to(cr, 12 * inner + 6, -22, 8 * inner + 2, -8, 4, 6);
                cairo_close_path(cr);
                PaintSolid(cr, m.metal, 2.4);
            }
            Band(cr, hy + 20, 12, m.metal);
            Sparkle(cr, 14, hy - 30, 7, pal::White);
            break;
        }
        case 11: {  // crystal cluster on a platinum cup
            Glow(cr, 0, hy - 10, 40, gem, 0.5f);
            double ang[] = {-48, -24, 24, 48, 0};
            double len[] = {30, 40, 40, 30, 56};
            // The upright crystal is last in the table, so the longest and widest one stands in
            // front. Bases spread by 0.12 per degree of tilt, about 5.8 for the outer pair, and
            // the cup painted next hides them.
            for (int i = 0; i < 5; ++i) Crystal(cr, ang[i] * 0.12, hy + 16, len[i], i == 4 ? 18 : 13, ang[i], gem);
            cairo_move_to(cr, -18, hy + 10);
            cairo_curve_to(cr, -16, hy + 24, 16, hy + 24, 18, hy + 10);
            cairo_close_path(cr);
            PaintSolid(cr, m.metal, 2.4);
            Band(cr, hy + 22, 11, m.metal);
            Sparkle(cr, -22, hy - 30, 6, pal::White);
            Sparkle(cr, 20, hy - 40, 5, pal::White);
            break;
        }
        default: {  // 12: celestial star on golden wings
            Wing(cr, 1, pal::GoldLight);
            Wing(cr, -1, pal::GoldLight);
            // Unlike in the other heads with a band, it is painted before the main piece, so the
            // star lies over it.
            Band(cr, hy + 22, 12, m.metal);
            StarPath(cr, 0, hy - 10, 34, 15, 5);
            PaintSolid(cr, m.metal, 2.6);
            StarPath(cr, 0, hy - 10, 22, 10, 5);
            SetColor(cr, Shade(m.metal, 0.35f), 0.8f);
            cairo_fill(cr);
            Glow(cr, 0, hy - 9, 20, pal::White, 0.6f);
            // Uses a fixed colour here; the tier's gem colour appears only in the aura at this
            // tier.
            Gem(cr, 0, hy - 9, 10, Hex(0xB4A6FF));
            Sparkle(cr, 30, hy - 38, 7, pal::White);
            Sparkle(cr, -28, hy - 40, 5, pal::GoldLight);
            break;
        }
    }
}

}  // namespace assets::art
