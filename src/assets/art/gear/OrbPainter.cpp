// Orbs: a glowing glass sphere with its own heart, a magic circle behind and, on the board, a claw stand.
#include <cmath>

#include "assets/art/Palette.h"
#include "assets/art/Shapes.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {
namespace {

// Builds two curved arms and strokes them as one path, so a translucent colour does not double up
// where the arms meet at the centre. Each pass turns the frame by another half circle before
// drawing, which puts the arms opposite each other, at turn + 180 and turn + 360 degrees. Line
// width is a tenth of r but not under 1.5, so r = 30 gives 3 and anything below r = 15 uses the
// floor.
void Swirl(cairo_t* cr, double r, Color c, float alpha, double turn) {
    Saved s(cr);
    cairo_rotate(cr, turn);
    for (int arm = 0; arm < 2; ++arm) {
        cairo_rotate(cr, kPi);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.5, -r * 0.1, r * 0.7, r * 0.4, r * 0.2, r * 0.7);
    }
    StrokeOutline(cr, c.WithAlpha(alpha), std::max(1.5, r * 0.1));
}

// Draws the motif inside the glass, centred on the origin and mostly sized as fractions of r. It
// does not clip: PaintOrbGlass sets the clip before calling, and has also clamped the tier, so the
// default branch means tier 12 only.
void Heart(cairo_t* cr, int tier, double r, Color glass) {
    Color light = Shade(glass, 0.6f);
    switch (tier) {
        case 1:  // drifting mist
            for (int i = 0; i < 3; ++i) {
                // The puffs sit at x = -0.3r, 0 and 0.3r, with the middle one lower (0.3r against
                // 0.1r). Each is filled on its own, so the white builds up where they overlap.
                EllipsePath(cr, -r * 0.3 + i * r * 0.3, r * 0.1 + (i % 2) * r * 0.2, r * 0.35, r * 0.14);
                SetColor(cr, pal::White, 0.45f);
                cairo_fill(cr);
            }
            break;
        case 2:  // a sprouting leaf
            LeafPath(cr, -r * 0.1, r * 0.45, r * 0.3, -r * 0.35, r * 0.2);
            PaintSolid(cr, Shade(glass, 0.35f), 1.8);
            LeafPath(cr, -r * 0.1, r * 0.45, -r * 0.45, -r * 0.05, r * 0.16);
            PaintSolid(cr, Shade(glass, 0.2f), 1.8);
            break;
        case 3:  // bubbles in water
            Swirl(cr, r * 0.8, light, 0.6f, 0.3);
            for (auto [x, y, rr] : {std::tuple{-0.3, 0.3, 0.12}, {0.25, 0.1, 0.09}, {0.05, -0.3, 0.07}, {0.35, 0.42, 0.06}}) {
                CirclePath(cr, x * r, y * r, rr * r);
                StrokeOutline(cr, pal::White.WithAlpha(0.8f), 1.5);
            }
            break;
        case 4: {  // a crackling bolt
            const double bolt[][2] = {{-0.08, -0.62}, {0.26, -0.62}, {0.06, -0.14}, {0.3, -0.14},
                                      {-0.16, 0.64}, {-0.02, 0.06}, {-0.26, 0.06}};
            Glow(cr, 0, 0, r * 0.75, pal::White, 0.55f);
            cairo_move_to(cr, bolt[0][0] * r, bolt[0][1] * r);
            // The bound 7 is the number of vertices in the bolt table and has to change with it.
            // The close below joins the last vertex back to the first.
            for (int i = 1; i < 7; ++i) cairo_line_to(cr, bolt[i][0] * r, bolt[i][1] * r);
            cairo_close_path(cr);
            PaintSolid(cr, Hex(0xFFF8C0), Hex(0xFFD84A), Hex(0x8A5A10), 1.8);
            break;
        }
        case 5:  // a purple nebula
            Swirl(cr, r * 0.85, light, 0.7f, 0.0);
            Swirl(cr, r * 0.55, pal::White, 0.5f, 1.2);
            Glow(cr, 0, 0, r * 0.4, pal::White, 0.7f);
            break;
        case 6:  // a heart of rose light
            Glow(cr, 0, 0, r * 0.7, pal::White, 0.4f);
            HeartPath(cr, 0, r * 0.05, r * 0.7);
            PaintSolid(cr, Shade(glass, 0.45f), 1.8);
            break;
        case 7: {  // a flame
            Glow(cr, 0, r * 0.1, r * 0.75, pal::FireHot, 0.55f);
            // Runs from the tip down the right side to the base, up the left side to a shoulder at
            // (-0.05r, -0.25r), then back to the tip. That last short curve makes the flame
            // lopsided.
            cairo_move_to(cr, 0, -r * 0.6);
            cairo_curve_to(cr, r * 0.45, -r * 0.1, r * 0.4, r * 0.45, 0, r * 0.5);
            cairo_curve_to(cr, -r * 0.4, r * 0.45, -r * 0.45, -r * 0.05, -r * 0.05, -r * 0.25);
            cairo_curve_to(cr, -r * 0.05, -r * 0.05, r * 0.05, -r * 0.3, 0, -r * 0.6);
            cairo_close_path(cr);
            PaintSolid(cr, pal::FireHot, pal::Fire, OutlineOf(pal::Ember), 1.8);
            break;
        }
        case 8:  // a small sun
            Rays(cr, 0, 0, r * 0.85, 10, pal::White, 0.6f);
            CirclePath(cr, 0, 0, r * 0.32);
            PaintSolid(cr, pal::FireHot, 1.8);
            break;
        case 9:  // a golden star
            Glow(cr, 0, 0, r * 0.8, pal::White, 0.5f);
            StarPath(cr, 0, r * 0.03, r * 0.5, r * 0.22, 5);
            PaintSolid(cr, pal::GoldLight, 1.8);
            break;
        case 10: {  // a watching rune eye
            CirclePath(cr, 0, 0, r * 0.55);
            StrokeOutline(cr, Shade(glass, 0.6f).WithAlpha(0.8f), 2);
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3;
                // Six spokes, 60 degrees apart, run from 0.45r to 0.65r and so cross the ring at
                // 0.55r. They gather in one path and share the stroke after the loop.
                cairo_move_to(cr, r * 0.45 * std::cos(a), r * 0.45 * std::sin(a));
                cairo_line_to(cr, r * 0.65 * std::cos(a), r * 0.65 * std::sin(a));
            }
            StrokeOutline(cr, Shade(glass, 0.6f).WithAlpha(0.8f), 2);
            EllipsePath(cr, 0, 0, r * 0.32, r * 0.2);
            SetColor(cr, pal::White, 0.9f);
            cairo_fill(cr);
            CirclePath(cr, 0, 0, r * 0.12);
            SetColor(cr, Shade(glass, -0.6f));
            cairo_fill(cr);
            break;
        }
        case 11:  // a snowflake
            for (int i = 0; i < 3; ++i) {
                // Restoring the state undoes the rotation but keeps the path, because cairo does
                // not save the path with the graphics state. The three turned lines therefore pile
                // up and are stroked together after the loop. Each line spans the full diameter,
                // so turns of 0, 60 and 120 degrees give six arms.
                Saved s(cr);
                cairo_rotate(cr, i * kPi / 3);
                cairo_move_to(cr, 0, -r * 0.6);
                cairo_line_to(cr, 0, r * 0.6);
                for (double d : {-0.35, 0.35}) {
                    cairo_move_to(cr, 0, d * r);
                    // The sign test makes the side twigs point outwards at both ends: d = -0.35
                    // ends at -0.5r and d = 0.35 ends at 0.5r.
                    cairo_line_to(cr, r * 0.15, (d + (d < 0 ? -0.15 : 0.15)) * r);
                    cairo_move_to(cr, 0, d * r);
                    cairo_line_to(cr, -r * 0.15, (d + (d < 0 ? -0.15 : 0.15)) * r);
                }
            }
            StrokeOutline(cr, Hex(0x6FB6E0), 3.2);
            Glow(cr, 0, 0, r * 0.3, pal::White, 0.9f);
            break;
        default:  // 12: a whole galaxy
            Swirl(cr, r * 0.9, Hex(0xFFB3F0), 0.7f, 0.4);
            Swirl(cr, r * 0.6, pal::White, 0.6f, 1.6);
            Glow(cr, 0, 0, r * 0.45, pal::White, 0.9f);
            for (auto [x, y, rr] : {std::tuple{-0.45, -0.2, 0.12}, {0.4, 0.3, 0.1}, {0.2, -0.5, 0.08}, {-0.25, 0.5, 0.08}})
                Sparkle(cr, x * r, y * r, rr * r * 1.6, pal::White);
            break;
    }
}

}  // namespace

// Paints from back to front: glow, glass body, clipped motif, rim light, outline, then
// reflections. The outline and reflections come after the motif so that the motif seems to lie
// inside the sphere. Everything is centred on the origin, so the caller's transform decides where
// the orb appears.
void PaintOrbGlass(cairo_t* cr, int tier, double r) {
    tier = std::clamp(tier, 1, 12);
    Color glass = TierColor(kOrbKind, tier);
    TierMaterial m = TierMat(tier);
    Glow(cr, 0, 0, r * (m.aura ? 1.7 : 1.35), glass, m.aura ? 0.6f : 0.4f);
    CirclePath(cr, 0, 0, r);
    // The gradient centre is moved up and left so the light seems to come from there. The farthest
    // point of the rim is about 1.46r from that centre, so a radius of 1.45r brings the dark end
    // just to the lower right edge.
    FillRadial(cr, -r * 0.3, -r * 0.35, r * 1.45, Shade(glass, 0.55f), Shade(glass, -0.45f));
    // Starts the clip from an empty path; a leftover shape would otherwise become part of the clip
    // region.
    cairo_new_path(cr);
    {
        // Keeps the clip local to this block. The outline drawn later reaches beyond r and would
        // be cut off if the clip were still active. For r = 40 the outline is 3 wide and covers
        // 38.5 to 41.5, while the motif stops at 38.4.
        Saved s(cr);
        CirclePath(cr, 0, 0, r * 0.96);
        cairo_clip(cr);
        Heart(cr, tier, r, glass);
    }
    // Rim light along the bottom and the glossy top.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so 45 to 135 degrees is the bottom of the sphere. The new
    // sub-path before it prevents a line from an earlier point to the start of the arc.
    cairo_arc(cr, 0, 0, r * 0.84, 0.25 * kPi, 0.75 * kPi);
    StrokeOutline(cr, Shade(glass, 0.5f).WithAlpha(0.6f), std::max(1.5, r * 0.07));
    CirclePath(cr, 0, 0, r);
    StrokeOutline(cr, OutlineOf(glass), std::max(2.0, r * 0.075));
    Highlight(cr, -r * 0.38, -r * 0.45, r * 0.36, r * 0.2, 0.85f, -35);
    CirclePath(cr, r * 0.42, -r * 0.18, r * 0.07);
    SetColor(cr, pal::White, 0.8f);
    cairo_fill(cr);
}

// Draws the circle at R = 1.45r, clear of the glass, with ticks inside it and markers on it. It
// covers nothing in the middle, apart from its faint glow.
void PaintOrbHalo(cairo_t* cr, int tier, double r) {
    tier = std::clamp(tier, 1, 12);
    Color glass = TierColor(kOrbKind, tier);
    TierMaterial m = TierMat(tier);
    double R = r * 1.45;
    Glow(cr, 0, 0, R * 1.1, glass, 0.3f);
    CirclePath(cr, 0, 0, R);
    StrokeOutline(cr, Shade(glass, 0.3f).WithAlpha(0.85f), std::max(2.0, r * 0.07));
    // Rune ticks between the rings.
    int ticks = 12 + tier * 2;
    for (int i = 0; i < ticks; ++i) {
        double a = i * 2 * kPi / ticks;
        double r0 = R * 0.86, r1 = R * (i % 3 == 0 ? 0.97 : 0.92);
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
    }
    StrokeOutline(cr, Shade(glass, 0.45f).WithAlpha(0.8f), std::max(1.2, r * 0.04));
    if (tier >= 4) {
        // The inner ring at 0.82R lies just below the tick starts at 0.86R, so the ticks stay
        // between the two circles.
        CirclePath(cr, 0, 0, R * 0.82);
        StrokeOutline(cr, Shade(glass, 0.2f).WithAlpha(0.6f), std::max(1.0, r * 0.035));
    }
    // Points on the circle: their number and shape climb with the tier.
    int points = 3 + (tier + 1) / 2;
    for (int i = 0; i < points; ++i) {
        double a = -kPi / 2 + i * 2 * kPi / points;
        double x = R * std::cos(a), y = R * std::sin(a);
        if (tier >= 9) {
            // The star's rotation is given in degrees, unlike the radians cairo uses, hence the
            // conversion.
            StarPath(cr, x, y, r * 0.16, r * 0.07, 4, a * 180 / kPi);
            PaintSolid(cr, m.metal, 1.5);
        } else if (tier >= 5) {
            Saved s(cr);
            cairo_translate(cr, x, y);
            // The extra quarter turn makes the diamond's long axis point away from the centre,
            // since its tip is drawn towards negative y. The saved state keeps one marker's move
            // and turn from affecting the next.
            cairo_rotate(cr, a + kPi / 2);
            cairo_move_to(cr, 0, -r * 0.15);
            cairo_line_to(cr, r * 0.08, 0);
            cairo_line_to(cr, 0, r * 0.15);
            cairo_line_to(cr, -r * 0.08, 0);
            cairo_close_path(cr);
            PaintSolid(cr, Shade(glass, 0.4f), 1.5);
        } else {
            CirclePath(cr, x, y, r * 0.075);
            PaintSolid(cr, Shade(glass, 0.45f), 1.4);
        }
    }
    if (m.stars) {
        for (int i = 0; i < 4; ++i) {
            double a = kPi / 4 + i * kPi / 2;
            Sparkle(cr, R * 1.12 * std::cos(a), R * 1.12 * std::sin(a), r * 0.14, pal::White);
        }
    }
}

// Builds the stand upwards from the foot, with later parts hiding the joints of earlier ones. It
// uses the same origin and r as the sphere, so both must be drawn in the same frame to fit.
void PaintOrbStand(cairo_t* cr, int tier, double r) {
    tier = std::clamp(tier, 1, 12);
    TierMaterial m = TierMat(tier);
    Color metal = tier <= 2 ? pal::Wood : m.metal;
    // Foot.
    EllipsePath(cr, 0, r * 1.22, r * 0.72, r * 0.2);
    PaintSolid(cr, Shade(metal, -0.1f), 2.6);
    cairo_move_to(cr, -r * 0.32, r * 1.18);
    cairo_curve_to(cr, -r * 0.26, r * 1.0, -r * 0.4, r * 0.9, -r * 0.55, r * 0.8);
    // The top of the pedestal ends inside the sphere's radius, its corners about 0.97r from the
    // centre, and the cup is painted over it.
    cairo_line_to(cr, r * 0.55, r * 0.8);
    cairo_curve_to(cr, r * 0.4, r * 0.9, r * 0.26, r * 1.0, r * 0.32, r * 1.18);
    cairo_close_path(cr);
    PaintSolidAcross(cr, metal, -r * 0.5, r * 0.5, 2.6);
    // A cup hugging the bottom of the sphere, with side claws from the middle tiers.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r * 1.06, 0.18 * kPi, 0.82 * kPi);
    // The inner arc runs backwards to close a band; a plain cairo_arc between these angles would
    // go round over the top. Its centre is raised by 0.05r, so at the bottom the cup reaches from
    // 0.85r to 1.06r.
    cairo_arc_negative(cr, 0, -r * 0.05, r * 0.9, 0.8 * kPi, 0.2 * kPi);
    cairo_close_path(cr);
    PaintSolid(cr, metal, 2.4);
    Highlight(cr, -r * 0.35, r * 0.93, r * 0.2, r * 0.05, 0.5f, 20);
    if (tier >= 5) {
        for (double side : {-1.0, 1.0}) {
            // The state must be restored for each side. Scales multiply, so without it the -1 of
            // the first pass would still hold in the second and both claws would land on the left.
            Saved s(cr);
            cairo_scale(cr, side, 1);
            cairo_move_to(cr, r * 0.72, r * 0.76);
            cairo_curve_to(cr, r * 1.12, r * 0.5, r * 1.14, r * 0.0, r * 0.9, -r * 0.36);
            cairo_curve_to(cr, r * 0.98, -r * 0.02, r * 0.92, r * 0.42, r * 0.58, r * 0.84);
            cairo_close_path(cr);
            PaintSolid(cr, metal, 2.2);
            if (tier >= 10) {
                CirclePath(cr, r * 0.9, -r * 0.38, r * 0.09);
                PaintSolid(cr, m.gem, 1.4);
            }
        }
    }
    if (tier >= 9) {
        // Little wings on the foot.
        for (double side : {-1.0, 1.0}) {
            Saved s(cr);
            // The move comes before the flip, so side is needed in the offset as well. After the
            // flip both wings use the same leaf coordinates, with each next feather steeper and
            // reaching less far out.
            cairo_translate(cr, side * r * 0.5, r * 1.05);
            cairo_scale(cr, side, 1);
            for (int i = 0; i < 3; ++i) {
                LeafPath(cr, 0, 0, r * (0.55 - i * 0.08), -r * (0.2 + i * 0.22), r * 0.1);
                PaintSolid(cr, pal::Cream, 1.8);
            }
        }
    }
    if (m.ornament >= 2) Gem(cr, 0, r * 1.02, r * 0.13, m.gem);
}

}  // namespace assets::art
