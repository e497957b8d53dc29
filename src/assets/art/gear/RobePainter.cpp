// Robes: a flared robe with bell sleeves and a cape; trims, belts and pauldrons grow with the tier.
#include <cmath>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {
namespace {

// Indexes the table by tier - 1 and clamps for itself, so tier 0 gives the first colour and tier
// 13 the last. PaintRobeTorso also uses it for the belt from tier 9, so a new cape colour changes
// that belt too.
Color CapeOf(int tier) {
    static const Color capes[12] = {Hex(0x7E6247), Hex(0x8A6A3C), Hex(0x2C5F78), Hex(0x9C3B3B),
                                    Hex(0x3A2E6E), Hex(0x1F5E48), Hex(0x4B2440), Hex(0x8C2E1F),
                                    Hex(0xB8322F), Hex(0x2A1E4A), Hex(0x6FA8D8), Hex(0xE8B93A)};
    return capes[std::clamp(tier, 1, 12) - 1];
}

// Tiers 1 and 2 get parchment, 3 and 4 cream, and from 5 the tier's own metal. The tier goes to
// TierMat as it comes, so callers clamp first.
Color LiningOf(int tier) {
    TierMaterial m = TierMat(tier);
    return tier <= 2 ? pal::Parchment : (tier <= 4 ? pal::Cream : m.metal);
}

// Only adds the outline to the current path; the caller decides whether to paint it or clip to it.
// It goes down the left side from the neck, narrows to 33 either side at y = 54, flares to 55 at y
// = 104 and mirrors back up.
void TorsoPath(cairo_t* cr) {
    cairo_move_to(cr, -15, -2);
    cairo_curve_to(cr, -26, 2, -38, 4, -40, 18);
    cairo_curve_to(cr, -40, 30, -34, 42, -33, 54);
    cairo_curve_to(cr, -40, 72, -50, 90, -55, 104);
    cairo_curve_to(cr, -30, 112, 30, 112, 55, 104);
    cairo_curve_to(cr, 50, 90, 40, 72, 33, 54);
    cairo_curve_to(cr, 34, 42, 40, 30, 40, 18);
    cairo_curve_to(cr, 38, 4, 26, 2, 15, -2);
    cairo_curve_to(cr, 8, 2, -8, 2, -15, -2);
    cairo_close_path(cr);
}

// The lower edge repeats the hem curve of TorsoPath, so the two have to be changed together. The
// upper edge is the same curve raised by inset and pulled in by 0.35 of it, close to the slope of
// the robe's sides there. An inset of 12 puts the upper corners at (±50.8, 92).
void HemPath(cairo_t* cr, double inset) {
    cairo_move_to(cr, -55, 104);
    cairo_curve_to(cr, -30, 112, 30, 112, 55, 104);
    cairo_line_to(cr, 55 - inset * 0.35, 104 - inset);
    cairo_curve_to(cr, 30, 112 - inset, -30, 112 - inset, -55 + inset * 0.35, 104 - inset);
    cairo_close_path(cr);
}

}  // namespace

// Cape length and width go up in steps: 70 by 100 for tiers 1 to 3, 96 by 128 for 4 to 6, and 116
// by 128 after that. The hood or collar is painted last, over the top of the cape.
void PaintRobeCape(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    Color cape = CapeOf(tier);
    TierMaterial m = TierMat(tier);
    double len = tier <= 3 ? 70 : (tier <= 6 ? 96 : 116);
    double spread = tier <= 3 ? 50 : 64;
    cairo_move_to(cr, -26, -4);
    cairo_curve_to(cr, -40, 4, -spread + 4, len * 0.5, -spread, len);
    // Wavy bottom.
    int waves = tier <= 3 ? 3 : 4;
    double step = spread * 2 / waves;
    for (int i = 0; i < waves; ++i) {
        double x0 = -spread + i * step;
        // Each wave starts where the last one ended, and together they cross exactly twice the
        // spread, so the right side can begin at x = spread. At tier 1 the step is 33.3 and the
        // waves end at about -16.7, 16.7 and 50. End heights alternate between 2 above and 2 below
        // len to keep the hem uneven.
        cairo_curve_to(cr, x0 + step * 0.3, len + 8, x0 + step * 0.7, len - 4, x0 + step, len + (i % 2 ? 2 : -2));
    }
    // Mirror of the left side, with its control points in reverse order because this edge is drawn
    // from the bottom up.
    cairo_curve_to(cr, spread - 4, len * 0.5, 40, 4, 26, -4);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(cape, 0.1f), Shade(cape, -0.35f), OutlineOf(cape), 3);
    // Folds.
    for (double x : {-spread * 0.45, spread * 0.1, spread * 0.6}) {
        // Each fold starts at 0.4 of its final x, so the lines fan out from the neck, and it ends
        // 4 short of the hem.
        cairo_move_to(cr, x * 0.4, 12);
        cairo_curve_to(cr, x * 0.7, len * 0.4, x, len * 0.7, x, len - 4);
    }
    StrokeOutline(cr, Shade(cape, -0.4f).WithAlpha(0.5f), 2.5);
    if (tier >= 9) {
        // Trimmed edge.
        cairo_move_to(cr, -26, -4);
        // Repeats the side curves of the silhouette above, so a change there is needed here too.
        // The wavy bottom gets no trim.
        cairo_curve_to(cr, -40, 4, -spread + 4, len * 0.5, -spread, len);
        cairo_move_to(cr, 26, -4);
        cairo_curve_to(cr, 40, 4, spread - 4, len * 0.5, spread, len);
        StrokeOutline(cr, m.metal, 3);
    }
    // Hood or a standing collar behind the neck.
    if (tier <= 4) {
        // The hood covers tiers 1 to 4 and the standing collar starts at tier 8; tiers 5 to 7 have
        // neither.
        cairo_move_to(cr, -28, 0);
        cairo_curve_to(cr, -30, -26, 30, -26, 28, 0);
        cairo_curve_to(cr, 14, 8, -14, 8, -28, 0);
        cairo_close_path(cr);
        PaintSolid(cr, Shade(cape, -0.05f), Shade(cape, -0.3f), OutlineOf(cape), 3);
    } else if (tier >= 8) {
        for (double side : {-1.0, 1.0}) {
            // Mirrored by multiplying each x by side, which leaves the transform alone and so
            // needs no saved state.
            cairo_move_to(cr, side * 8, 2);
            cairo_curve_to(cr, side * 14, -12, side * 30, -20, side * 38, -14);
            cairo_curve_to(cr, side * 42, -4, side * 36, 4, side * 26, 8);
            cairo_close_path(cr);
            PaintSolid(cr, Shade(cape, 0.05f), Shade(cape, -0.3f), OutlineOf(cape), 2.6);
        }
        if (tier >= 10) {
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, side * 11, -1);
                cairo_curve_to(cr, side * 16, -11, side * 30, -17, side * 36, -12);
            }
            StrokeOutline(cr, m.metal, 2);
        }
    }
}

// The order of painting hides the joints: the front trim starts at y = 30, under the collar whose
// point reaches y = 34, and the belt then crosses the trim. Buttons, pauldrons and sparkles go on
// top.
void PaintRobeTorso(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    TierMaterial m = TierMat(tier);
    Color cloth = TierColor(kRobeKind, tier);
    Color lining = LiningOf(tier);
    TorsoPath(cr);
    PaintSolid(cr, Shade(cloth, 0.2f), Shade(cloth, -0.2f), OutlineOf(cloth), 3);

    // Cloth pattern for the upper tiers, clipped to the robe.
    if (tier >= 10) {
        // Limits the clip to this block; otherwise belt, pauldrons and sparkles that reach past
        // the robe would be cut as well.
        Saved s(cr);
        TorsoPath(cr);
        cairo_clip(cr);
        Color dot = tier == 11 ? Hex(0x9CC6EA) : pal::GoldLight;
        for (int row = 0; row < 5; ++row)
            for (int col = -3; col <= 3; ++col) {
                // Odd rows move by 8, half the column spacing, to give a staggered pattern. The
                // grid is wider than the upper robe on purpose of coverage: row 1, column 3 falls
                // at x = 56, y = 43, and the clip removes it.
                double x = col * 16 + (row % 2) * 8, y = 26 + row * 17;
                if (tier == 12) {
                    StarPath(cr, x, y, 3.6, 1.6, 5);
                    SetColor(cr, dot, 0.85f);
                    cairo_fill(cr);
                } else {
                    CirclePath(cr, x, y, 1.8);
                    SetColor(cr, dot, 0.7f);
                    cairo_fill(cr);
                }
            }
    }
    // Front opening trim.
    if (tier >= 3) {
        cairo_move_to(cr, 0, 30);
        cairo_curve_to(cr, 1, 60, 2, 86, 2, 108);
        // A dark stroke of width 7 under a metal one of width 4 leaves an edge of 1.5 on both
        // sides. The same curve is built again for the second stroke.
        StrokeOutline(cr, OutlineOf(m.metal), 7);
        cairo_move_to(cr, 0, 30);
        cairo_curve_to(cr, 1, 60, 2, 86, 2, 108);
        StrokeOutline(cr, m.metal, 4);
    } else {
        cairo_move_to(cr, 0, 30);
        cairo_curve_to(cr, 1, 60, 2, 86, 2, 108);
        StrokeOutline(cr, Shade(cloth, -0.35f), 2);
    }
    // Hem band.
    if (tier >= 2) {
        HemPath(cr, tier >= 6 ? 12 : 8);
        Color hem = tier < 5 ? Shade(cloth, -0.3f) : m.metal;
        PaintSolid(cr, hem, 2.2);
        if (tier >= 7) {
            // Zigzag stitched into the band.
            cairo_move_to(cr, -48, 100);
            // Twelve steps of 8 carry the line from x = -48 to 48. Odd steps return to y = 100 and
            // even ones go down; the small offset belongs to the low points only, giving 105.2 at
            // i = 0 and 104 at i = 6.
            for (int i = 0; i < 12; ++i) cairo_line_to(cr, -48 + (i + 1) * 8, (i % 2) ? 100 : 104 + std::abs(6 - i) * 0.2);
            StrokeOutline(cr, OutlineOf(hem), 1.4);
        }
    }
    if (tier == 1) {
        // A patched knee.
        RoundedRectPath(cr, -34, 76, 15, 13, 3);
        PaintSolid(cr, Hex(0xC9A46A), 1.8);
        cairo_move_to(cr, -31, 79);
        cairo_line_to(cr, -22, 86);
        StrokeOutline(cr, Hex(0x6E4B2A), 1.2);
    }

    // Collar: lapels forming a V.
    cairo_move_to(cr, -16, -2);
    cairo_curve_to(cr, -14, 12, -6, 26, 0, 34);
    cairo_curve_to(cr, 6, 26, 14, 12, 16, -2);
    cairo_curve_to(cr, 8, 4, -8, 4, -16, -2);
    cairo_close_path(cr);
    PaintSolid(cr, lining, 2.6);
    cairo_move_to(cr, -10, 2);
    // A smaller V in dark cloth, ending at y = 26 instead of 34, leaves the lining visible as a
    // border around the neck opening.
    cairo_curve_to(cr, -6, 12, -3, 20, 0, 26);
    cairo_curve_to(cr, 3, 20, 6, 12, 10, 2);
    cairo_close_path(cr);
    SetColor(cr, Shade(cloth, -0.45f));
    cairo_fill(cr);

    // Belt.
    Color belt = tier == 1 ? Hex(0xB08A5A) : (tier < 5 ? Hex(0x6E4128) : (tier < 9 ? Hex(0x4B2E22) : Shade(CapeOf(tier), -0.2f)));
    cairo_move_to(cr, -34, 50);
    // The belt's ends lie slightly outside the waist, which is about 33 wide on either side here,
    // so it wraps over the robe's outline.
    cairo_curve_to(cr, -12, 56, 12, 56, 34, 50);
    cairo_line_to(cr, 35, 60);
    cairo_curve_to(cr, 12, 66, -12, 66, -35, 60);
    cairo_close_path(cr);
    PaintSolid(cr, belt, 2.4);
    if (tier == 1) {
        // A rope tie.
        cairo_move_to(cr, 4, 58);
        cairo_curve_to(cr, 8, 70, 4, 78, 8, 86);
        cairo_move_to(cr, 8, 58);
        cairo_curve_to(cr, 14, 68, 14, 76, 16, 82);
        StrokeOutline(cr, belt, 3);
    } else if (tier < 6) {
        RoundedRectPath(cr, -8, 50, 16, 14, 3);
        RoundedRectPath(cr, -4, 54, 8, 6, 1);
        // With the even-odd rule the inner rectangle becomes a hole and the belt shows through the
        // buckle. The fill rule is part of the graphics state, so it is set back afterwards or
        // later overlapping shapes would also get holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        PaintSolid(cr, tier == 2 ? pal::Bronze : m.metal, 2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {
        CirclePath(cr, 0, 57, 10);
        PaintSolid(cr, m.metal, 2.2);
        Gem(cr, 0, 57, 6.5, m.gem);
    }
    // Buttons or gems down the front.
    if (m.ornament >= 2) {
        for (int i = 0; i < 2; ++i) {
            double y = 74 + i * 14;
            // The x of 1.5 follows the front trim, which drifts from 0 to 2 on its way down.
            if (m.ornament >= 4) Gem(cr, 1.5, y, 4, m.gem);
            else {
                CirclePath(cr, 1.5, y, 3.4);
                PaintSolid(cr, m.metal, 1.6);
            }
        }
    }
    // Pauldrons from tier 7.
    if (tier >= 7) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 18, 2);
            cairo_curve_to(cr, side * 30, -4, side * 46, 2, side * 46, 18);
            cairo_curve_to(cr, side * 40, 22, side * 28, 20, side * 20, 14);
            cairo_close_path(cr);
            PaintSolid(cr, m.metal, 2.6);
            Highlight(cr, side * 32, 6, 7, 3, 0.6f);
            if (m.ornament >= 4) Gem(cr, side * 33, 11, 4.5, m.gem);
        }
    }
    if (m.stars) {
        Sparkle(cr, -40, 40, 6, pal::White);
        Sparkle(cr, 44, 80, 5, pal::GoldLight);
    }
}

// Drawn upright around its own origin, from just above y = 0 down to y = 46, so the caller's
// transform has to place and turn it. The sleeve has a separate frame of the same kind.
void PaintRobeArm(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    Color cloth = TierColor(kRobeKind, tier);
    cairo_move_to(cr, -11, -4);
    cairo_curve_to(cr, -13, 14, -12, 30, -10, 46);
    cairo_line_to(cr, 10, 46);
    cairo_curve_to(cr, 12, 30, 13, 14, 11, -4);
    cairo_curve_to(cr, 6, -9, -6, -9, -11, -4);
    cairo_close_path(cr);
    PaintSolidAcross(cr, cloth, -12, 12, 3);
    cairo_move_to(cr, -4, 8);
    cairo_curve_to(cr, -5, 20, -4, 32, -3, 42);
    StrokeOutline(cr, Shade(cloth, -0.3f).WithAlpha(0.5f), 2);
    TierMaterial m = TierMat(tier);
    if (m.ornament >= 3) {
        // An armband.
        RoundedRectPath(cr, -12, 22, 24, 6, 3);
        PaintSolidAcross(cr, m.metal, -12, 12, 1.8);
    }
}

void PaintRobeSleeve(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    Color cloth = TierColor(kRobeKind, tier);
    TierMaterial m = TierMat(tier);
    // Grows by one per tier up to tier 8, from 15 to 22, and then stays. The cuff is 2 wider on
    // each side, so it ends at 17 to 24 from the middle.
    double flare = 14 + std::min(tier, 8) * 1.0;
    cairo_move_to(cr, -11, 0);
    cairo_curve_to(cr, -13, 12, -flare, 22, -flare - 2, 32);
    cairo_curve_to(cr, -flare / 2, 38, flare / 2, 38, flare + 2, 32);
    cairo_curve_to(cr, flare, 22, 13, 12, 11, 0);
    cairo_close_path(cr);
    PaintSolidAcross(cr, cloth, -flare, flare, 3);
    // Opening of the cuff with its lining.
    EllipsePath(cr, 0, 33, flare * 0.8, 4.5);
    SetColor(cr, Shade(cloth, -0.55f));
    cairo_fill(cr);
    if (tier >= 3) {
        cairo_move_to(cr, -flare - 1, 30);
        cairo_curve_to(cr, -flare / 2, 36, flare / 2, 36, flare + 1, 30);
        StrokeOutline(cr, OutlineOf(m.metal), 6);
        cairo_move_to(cr, -flare - 1, 30);
        cairo_curve_to(cr, -flare / 2, 36, flare / 2, 36, flare + 1, 30);
        // Tiers 3 and 4 show cream on an edge still taken from the metal; from tier 5 both colours
        // come from the metal. The widths 6 and 3.5 leave 1.25 of edge on each side.
        StrokeOutline(cr, tier < 5 ? pal::Cream : m.metal, 3.5);
    }
    if (m.ornament >= 4) Gem(cr, 0, 24, 4, m.gem);
}

}  // namespace assets::art
