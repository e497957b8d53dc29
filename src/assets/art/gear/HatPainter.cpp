// Wizard hats: a wide brim and a bent cone; trims, pins and stars grow with the tier.
#include <cmath>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {
namespace {

// The back brim and the front lip share these radii, which is what makes them meet at the sides.
constexpr double kBrimRx = 64, kBrimRy = 17;

struct ConeShape {
    double height;  // tip height above the brim
    double flop;    // how far the tip leans to the right
    double droop;   // how far the tip falls back down after leaning
};

// Gives the cone's shape for a tier, clamped to 1..12 so that the table is never read outside its
// bounds.
ConeShape ConeOf(int tier) {
    // Low tiers flop like soft felt; high tiers stand tall and proud.
    static const ConeShape shapes[12] = {
        {92, 34, 22}, {98, 32, 18}, {102, 28, 14}, {106, 26, 10}, {110, 22, 8},  {112, 24, 6},
        {114, 20, 4}, {116, 22, 4}, {118, 18, 2},  {118, 20, 2},  {120, 14, 0}, {122, 12, 0},
    };
    return shapes[std::clamp(tier, 1, 12) - 1];
}

void ConePath(cairo_t* cr, const ConeShape& s) {
    double h = s.height;
    // For tier 1 (92, 34, 22) the tip is at x = 42, y = -70, well below the crown of the bend at y
    // = -92. TipPoint repeats this formula, and the two must agree or the ornament comes off the
    // tip.
    double tipX = s.flop + 8, tipY = -h + s.droop;
    cairo_move_to(cr, -42, -6);
    // The outline climbs the left side, curls over the tip, returns down the right side and closes
    // with a shallow curve under the base.
    cairo_curve_to(cr, -30, -h * 0.45, -10, -h * 0.85, tipX - 10, -h);
    cairo_curve_to(cr, tipX - 2, -h - 4, tipX + 6, -h + 4, tipX, tipY);
    cairo_curve_to(cr, tipX - 10, -h + 6, 10, -h * 0.62, 42, -6);
    cairo_curve_to(cr, 20, 2, -20, 2, -42, -6);
    cairo_close_path(cr);
}

// The point where the tip ornament sits.
void TipPoint(const ConeShape& s, double& x, double& y) {
    x = s.flop + 8;
    y = -s.height + s.droop;
}

void StarPin(cairo_t* cr, double x, double y, double r, Color c) {
    StarPath(cr, x, y, r, r * 0.45, 5);
    // The outline grows with the star but never goes below 1.4, so a pin of radius 4 would get 0.8
    // and is raised to 1.4.
    PaintSolid(cr, c, std::max(1.4, r * 0.2));
}

void Moon(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_new_sub_path(cr);
    // The outer arc leaves a gap on the right, and the inner arc runs back the opposite way, so
    // that both form one closed crescent.
    cairo_arc(cr, x, y, r, 0.6, 2 * kPi - 0.6 + 0.0);
    cairo_arc_negative(cr, x + r * 0.55, y - r * 0.1, r * 0.75, 2 * kPi - 1.1, 1.1);
    cairo_close_path(cr);
    PaintSolid(cr, c, std::max(1.4, r * 0.18));
}

void Feather(cairo_t* cr, Color c) {
    Saved s(cr);
    // The quill is rooted at the left of the band and leans outward to the left.
    cairo_translate(cr, -30, -14);
    cairo_rotate(cr, -0.5);
    LeafPath(cr, 0, 0, 0, -52, 10);
    PaintSolid(cr, c, 2.4);
    cairo_move_to(cr, 0, 2);
    cairo_curve_to(cr, 1, -20, 0, -36, -1, -48);
    StrokeOutline(cr, Shade(c, -0.45f), 1.8);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, 0, -i * 10);
        // Barbs alternate sides as they go up and are stroked together after the loop.
        cairo_line_to(cr, (i % 2 ? 6 : -6), -i * 10 - 6);
    }
    StrokeOutline(cr, Shade(c, -0.3f), 1.2);
}

}  // namespace

// Drawn before PaintHatFront, and before the head when worn, so that the cone and lip cover its
// near side.
void PaintHatBack(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    Color cloth = TierColor(kHatKind, tier);
    EllipsePath(cr, 0, 0, kBrimRx, kBrimRy);
    PaintSolid(cr, Shade(cloth, -0.05f), Shade(cloth, -0.35f), OutlineOf(cloth), 3);
    // Under-side of the brim, seen inside the opening.
    EllipsePath(cr, 0, -1, kBrimRx * 0.68, kBrimRy * 0.55);
    SetColor(cr, Shade(cloth, -0.55f), 0.9f);
    cairo_fill(cr);
}

// Works outward from the cone: decorations, tip ornament, band, pins and last the brim lip, which
// covers the foot of what was drawn before it. Moving the lip earlier would let the band lie on
// top of it.
void PaintHatFront(cairo_t* cr, int tier) {
    tier = std::clamp(tier, 1, 12);
    TierMaterial m = TierMat(tier);
    Color cloth = TierColor(kHatKind, tier);
    ConeShape shape = ConeOf(tier);
    Color outline = OutlineOf(cloth);
    double tx, ty;
    TipPoint(shape, tx, ty);

    // The glow takes the staff's colour for this tier, not the hat's, and goes first so it stays
    // behind the cone.
    if (m.aura) Glow(cr, 0, -shape.height * 0.45, 70, TierColor(kStaffKind, tier), 0.35f);

    // Cone.
    ConePath(cr, shape);
    PaintSolid(cr, Shade(cloth, 0.22f), Shade(cloth, -0.18f), outline, 3);
    // A fold line and a soft sheen down the left of the cone.
    cairo_move_to(cr, -16, -20);
    cairo_curve_to(cr, -10, -shape.height * 0.5, 0, -shape.height * 0.78, tx - 14, -shape.height + 6);
    StrokeOutline(cr, Shade(cloth, -0.3f).WithAlpha(0.5f), 2.5);
    Highlight(cr, -22, -shape.height * 0.42, 7, 20, 0.32f, 18);

    // Cone decorations by tier.
    switch (tier) {
        case 1: {  // a sewn patch
            RoundedRectPath(cr, 4, -46, 18, 16, 3);
            PaintSolid(cr, Hex(0xC9A46A), 2);
            const double dash[] = {3, 3};
            cairo_set_dash(cr, dash, 2, 0);
            RoundedRectPath(cr, 7, -43, 12, 10, 2);
            StrokeOutline(cr, Hex(0x6E4B2A), 1.2);
            // The dash pattern stays set in the context, so without this reset the later outlines
            // could come out dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case 2:
            break;
        case 5:
            Moon(cr, 2, -50, 10, m.metal);
            break;
        case 7:
            StarPin(cr, -10, -46, 6, pal::GoldLight);
            StarPin(cr, 10, -70, 5, pal::GoldLight);
            StarPin(cr, 6, -30, 4, pal::GoldLight);
            break;
        case 9:
            // The three pins climb to the right while shrinking: radius 5 at (-12, -40), 4.5 at
            // (0, -54) and 4 at (12, -68).
            for (int i = 0; i < 3; ++i) StarPin(cr, -12 + i * 12, -40 - i * 14, 5 - i * 0.5, m.metal);
            break;
        case 10:
            Moon(cr, -8, -56, 9, pal::GoldLight);
            for (auto [x, y, r] : {std::tuple{10.0, -40.0, 5.0}, {2.0, -80.0, 4.5}, {-14.0, -30.0, 3.5}, {16.0, -66.0, 3.5}})
                StarPin(cr, x, y, r, pal::GoldLight);
            break;
        case 11:
            for (int i = 0; i < 3; ++i) Crystal(cr, -10 + i * 10, -28 - i * 6, 20 - i * 3, 8, -10 + i * 10, m.gem);
            break;
        case 12: {
            for (auto [x, y, r] : {std::tuple{-12.0, -40.0, 6.0}, {10.0, -62.0, 5.0}, {-2.0, -86.0, 4.0}, {14.0, -34.0, 3.5}})
                StarPin(cr, x, y, r, pal::GoldLight);
            Moon(cr, -6, -64, 7, pal::Silver);
            break;
        }
        default:
            break;
    }

    // Tip ornament.
    if (tier == 2) {
        CirclePath(cr, tx, ty + 3, 6);
        PaintSolid(cr, Hex(0xE9D27A), 2);
    } else if (tier >= 3 && tier <= 4) {
        CirclePath(cr, tx, ty + 3, 6.5);
        PaintSolid(cr, m.metal, 2);
    } else if (tier >= 5) {
        if (m.aura) Glow(cr, tx, ty, 18, pal::GoldLight, 0.6f);
        // The star grows from 8 to 11 at tier 10 and turns from the tier's metal to gold at tier
        // 8. Tier 1 gets no tip ornament.
        StarPin(cr, tx, ty + 2, tier >= 10 ? 11 : 8, tier >= 8 ? pal::Gold : m.metal);
    }

    // Band round the base.
    Color bandColor = tier <= 2 ? Hex(0x6E4B2A) : (tier == 11 ? Hex(0xF4F8FF) : Shade(cloth, -0.45f));
    cairo_move_to(cr, -40, -10);
    cairo_curve_to(cr, -20, -3, 20, -3, 40, -10);
    cairo_line_to(cr, 42, -22);
    cairo_curve_to(cr, 20, -15, -20, -15, -40, -22);
    cairo_close_path(cr);
    if (tier == 11) {
        // Fur trim: a puffy white band.
        PaintSolid(cr, bandColor, 2.6);
        for (int i = 0; i < 7; ++i) {
            // Puffs of radius 6 stand 12 apart, so neighbours just about touch and read as one
            // fluffy edge.
            CirclePath(cr, -36 + i * 12, -14 + std::abs(i - 3) * 1.0, 6);
        }
        PaintSolid(cr, pal::White, 2);
    } else {
        PaintSolid(cr, bandColor, 2.6);
    }
    if (tier >= 3 && tier != 11) {
        // Trim lines in the tier's metal.
        cairo_move_to(cr, -40, -11);
        cairo_curve_to(cr, -20, -4, 20, -4, 40, -11);
        StrokeOutline(cr, m.metal, 2);
        // Richer tiers get a second line along the upper edge of the band.
        if (m.ornament >= 3) {
            cairo_move_to(cr, -40, -21);
            cairo_curve_to(cr, -20, -14, 20, -14, 41, -21);
            StrokeOutline(cr, m.metal, 2);
        }
    }
    if (tier == 12) {
        // Little crown points on the band.
        for (int i = 0; i < 5; ++i) {
            double x = -28 + i * 14;
            cairo_move_to(cr, x - 5, -18);
            // The middle point (i = 2) rises 5 higher than the other four.
            cairo_line_to(cr, x, -30 - (i == 2 ? 5 : 0));
            cairo_line_to(cr, x + 5, -18);
            cairo_close_path(cr);
        }
        PaintSolid(cr, m.metal, 2);
    }
    // Buckle or pin at the front of the band.
    if (tier >= 3 && tier <= 5) {
        RoundedRectPath(cr, -9, -22, 18, 14, 3);
        RoundedRectPath(cr, -4.5, -18, 9, 6, 1.5);
        // Even-odd turns the inner rectangle into a hole, so the band shows through the buckle.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        PaintSolid(cr, m.metal, 2);
        // The rule outlives this shape, so it is put back for the ones that follow.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (tier >= 6 && tier != 11) {
        // Tiers 6 to 10 and 12 wear a gem here; 11 has its own branch, placed to suit the fur.
        Gem(cr, 0, -15, tier >= 10 ? 9 : 7.5, m.gem);
        if (m.ornament >= 4) {
            Gem(cr, -22, -13, 4.5, m.gem);
            Gem(cr, 22, -13, 4.5, m.gem);
        }
    } else if (tier == 11) {
        Gem(cr, 0, -14, 8, m.gem);
    }
    if (tier == 6) Feather(cr, Hex(0xF6F0E4));
    if (tier == 8) Feather(cr, Hex(0xFF8FB0));
    if (tier == 2) {
        Saved s(cr);
        cairo_translate(cr, -26, -14);
        LeafPath(cr, 0, 0, -12, -22, 6);
        PaintSolid(cr, pal::Leaf, 2);
    }

    // Brim lip in front of the wearer.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    // A unit circle scaled by the brim radii gives the ellipse. The scale is undone before
    // painting so that the outline keeps an even width.
    cairo_scale(cr, kBrimRx, kBrimRy);
    // With y down, angles from 0 to kPi trace the lower half, which is the front of the brim.
    cairo_arc(cr, 0, 0, 1, 0.02, kPi - 0.02);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_scale(cr, kBrimRx * 0.66, kBrimRy * 0.45);
    // The inner edge runs back from left to right, closing the lip into a crescent instead of a
    // filled half ellipse.
    cairo_arc_negative(cr, 0, -0.8, 1, kPi - 0.1, 0.1);
    cairo_restore(cr);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(cloth, 0.12f), Shade(cloth, -0.25f), outline, 3);
    if (tier >= 9) {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        // The reduced radii, 60 by 13.5, keep the metal line just inside the lip's outer edge.
        cairo_scale(cr, kBrimRx - 4, kBrimRy - 3.5);
        cairo_arc(cr, 0, 0, 1, 0.15, kPi - 0.15);
        cairo_restore(cr);
        StrokeOutline(cr, m.metal, 2);
    }
    if (m.stars) {
        Sparkle(cr, -50, -40, 7, pal::White);
        Sparkle(cr, 52, -70, 6, pal::GoldLight);
    }
}

}  // namespace assets::art
