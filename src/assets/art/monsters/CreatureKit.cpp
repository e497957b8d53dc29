/*
 * Draws body parts onto the caller's cairo context, in the coordinates current there, and keeps
 * nothing between calls. Parts paint over what is already drawn, so a creature painter calls them
 * from back to front. Sizes derive mainly from one radius or width argument, with lower limits on
 * some line widths so small faces stay readable. Eyes and mouths choose their variant from the
 * same Face value, which is how one painter yields three expressions.
 */
#include "assets/art/monsters/CreatureKit.h"

#include <cmath>

#include "assets/art/Shapes.h"

namespace assets::art {

Color OutlineColor(Color c) { return Mix(Shade(c, -0.62f), pal::Ink, 0.4f); }

// Strokes one path three times: outline, colour, streak. The outline is 6 wider than the limb, so
// a width of 14 gives 20 and leaves 3 px of dark on each side.
void PathLimb(cairo_t* cr, Color c, double width) {
    cairo_path_t* path = cairo_copy_path(cr);
    StrokeOutline(cr, OutlineColor(c), width + 6);
    cairo_append_path(cr, path);
    StrokeOutline(cr, c, width);
    cairo_append_path(cr, path);
    // A light streak along the limb.
    Saved s(cr);
    // The copied points are in user space, so adding them again after this shift moves the streak
    // up and left. At width 14 the shift is 2.52 px each way and the streak 4.2 px wide, which
    // keeps it inside the colour.
    cairo_translate(cr, -width * 0.18, -width * 0.18);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    StrokeOutline(cr, Shade(c, 0.3f).WithAlpha(0.6f), width * 0.3);
    cairo_path_destroy(path);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, Color c, double width) {
    cairo_move_to(cr, x0, y0);
    // Both control points are the middle point, so the curve leans towards it without reaching it.
    // Halfway along it lies at (p0 + 6 * p1 + p2) / 8: x values -28, -46, -54 give -44.75.
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    PathLimb(cr, c, width);
}

void Eyes(cairo_t* cr, double cx, double cy, double spacing, double r, Color iris, Face face) {
    for (double side : {-1.0, 1.0}) {
        double x = cx + side * spacing / 2;
        if (face == Face::Hurt) {
            ClosedEye(cr, x, cy, r, false, std::max(2.5, r * 0.3));
            continue;
        }
        CuteEye(cr, x, cy, r, iris, 0, face == Face::Angry ? 0.3 : 0.2);
        if (face == Face::Angry) {
            // Lid cut across the top and a fierce brow.
            cairo_move_to(cr, x + side * r * 1.1, cy - r * 1.2);
            // The inner end sits lower than the outer one, and side flips the x offsets, so both
            // brows slope down towards the nose.
            cairo_line_to(cr, x - side * r * 0.9, cy - r * 0.5);
            StrokeOutline(cr, pal::Ink, std::max(3.0, r * 0.35));
        }
    }
}

void GlowEyes(cairo_t* cr, double cx, double cy, double spacing, double r, Color glow, Face face) {
    for (double side : {-1.0, 1.0}) {
        double x = cx + side * spacing / 2;
        EllipsePath(cr, x, cy, r * 1.05, r * (face == Face::Angry ? 0.8 : 1.1));
        SetColor(cr, pal::Ink);
        cairo_fill(cr);
        if (face == Face::Hurt) {
            CrossEye(cr, x, cy, r * 0.9, std::max(2.0, r * 0.25));
            continue;
        }
        Glow(cr, x, cy, r * 1.6, glow, 0.7f);
        CirclePath(cr, x, cy, r * 0.42);
        SetColor(cr, Mix(glow, pal::White, 0.6f));
        cairo_fill(cr);
        if (face == Face::Angry) {
            cairo_move_to(cr, x + side * r * 1.2, cy - r * 1.3);
            cairo_line_to(cr, x - side * r * 0.9, cy - r * 0.55);
            StrokeOutline(cr, pal::Ink, std::max(3.0, r * 0.35));
        }
    }
}

void Mouth(cairo_t* cr, double cx, double cy, double w, Face face, bool fangs) {
    switch (face) {
        case Face::Normal:
            cairo_move_to(cr, cx - w / 2, cy);
            cairo_curve_to(cr, cx - w / 4, cy + w * 0.22, cx + w / 4, cy + w * 0.22, cx + w / 2, cy);
            StrokeOutline(cr, pal::Ink, std::max(2.0, w * 0.1));
            if (fangs) {
                for (double side : {-1.0, 1.0}) {
                    double x = cx + side * w * 0.25;
                    cairo_move_to(cr, x - w * 0.07, cy + w * 0.1);
                    cairo_line_to(cr, x, cy + w * 0.28);
                    cairo_line_to(cr, x + w * 0.07, cy + w * 0.1);
                    cairo_close_path(cr);
                    PaintSolid(cr, pal::White, pal::Bone, pal::Ink, 1.5);
                }
            }
            break;
        case Face::Angry: {
            cairo_move_to(cr, cx - w / 2, cy - w * 0.05);
            cairo_curve_to(cr, cx - w / 4, cy - w * 0.15, cx + w / 4, cy - w * 0.15, cx + w / 2, cy - w * 0.05);
            cairo_curve_to(cr, cx + w * 0.4, cy + w * 0.55, cx - w * 0.4, cy + w * 0.55, cx - w / 2, cy - w * 0.05);
            cairo_close_path(cr);
            PaintSolid(cr, Hex(0x7A2038), Hex(0x4A1024), pal::Ink, std::max(2.0, w * 0.08));
            // The mouth's lower edge reaches cy + 0.4w and the tongue ends at cy + 0.39w, so it
            // stays just inside.
            EllipsePath(cr, cx, cy + w * 0.3, w * 0.22, w * 0.09);
            SetColor(cr, Hex(0xE8607A));
            cairo_fill(cr);
            if (fangs) {
                for (double side : {-1.0, 1.0}) {
                    double x = cx + side * w * 0.26;
                    cairo_move_to(cr, x - w * 0.08, cy - w * 0.09);
                    cairo_line_to(cr, x, cy + w * 0.16);
                    cairo_line_to(cr, x + w * 0.08, cy - w * 0.09);
                    cairo_close_path(cr);
                    PaintSolid(cr, pal::White, pal::Bone, pal::Ink, 1.5);
                }
            }
            break;
        }
        case Face::Hurt:
            cairo_move_to(cr, cx - w / 2, cy + w * 0.1);
            // Odd steps go up and even ones down: w = 20 gives heights 2, -1.2, 2, -1.2, 2 at x =
            // -10, -5, 0, 5, 10 around the centre.
            for (int i = 1; i <= 4; ++i) cairo_line_to(cr, cx - w / 2 + i * w / 4, cy + (i % 2 ? -w * 0.06 : w * 0.1));
            StrokeOutline(cr, pal::Ink, std::max(2.0, w * 0.09));
            break;
    }
}

void Horn(cairo_t* cr, double bx, double by, double tx, double ty, double bw, Color c, double bend) {
    double mx = (bx + tx) / 2 + bend, my = (by + ty) / 2;
    cairo_move_to(cr, bx - bw / 2, by);
    cairo_curve_to(cr, mx - bw * 0.3, my, mx, my, tx, ty);
    cairo_curve_to(cr, mx + bw * 0.3, my + bw * 0.2, mx + bw * 0.4, my + bw * 0.3, bx + bw / 2, by);
    cairo_close_path(cr);
    PaintSolid(cr, c, 2.6);
}

void Claws(cairo_t* cr, double x, double y, double spacing, int count, double len, Color c) {
    for (int i = 0; i < count; ++i) {
        // Centres the row on x: three claws 7 apart land at -7, 0 and 7, two claws 6 apart at -3
        // and 3. A count of zero draws nothing.
        double cx = x + (i - (count - 1) / 2.0) * spacing;
        cairo_move_to(cr, cx - spacing * 0.35, y);
        cairo_curve_to(cr, cx - spacing * 0.2, y + len * 0.6, cx, y + len, cx + spacing * 0.1, y + len);
        cairo_curve_to(cr, cx + spacing * 0.2, y + len * 0.5, cx + spacing * 0.35, y + len * 0.2, cx + spacing * 0.35, y);
        cairo_close_path(cr);
        PaintSolid(cr, c, 1.8);
    }
}

}  // namespace assets::art
