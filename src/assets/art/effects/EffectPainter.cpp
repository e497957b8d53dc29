// Projectiles, hit bursts, spell effects and coin animations. Each effect is a short frame
// sequence ("1StaffHitEffect" …) drawn at phases 0..1; its plain name is the first frame.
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

namespace assets::art {

namespace {

// A cheap, repeatable scatter for sparks: the same frame always looks the same.
double Hash01(int a, int b) {
    // Unsigned multiplication wraps modulo 2^32, so large products stay well defined where int
    // would overflow.
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Only the low 16 bits are kept, which gives 0..1 with both ends possible.
    return (h & 0xFFFF) / 65535.0;
}

// Quick start and soft landing: 0 stays 0, 0.5 becomes 0.75 and 1 stays 1.
double EaseOut(double t) { return 1 - (1 - t) * (1 - t); }

// Built from back to front: halo, seven tongues, shaded disc, hot core. The motion repeats
// whenever t grows by 1, so callers can loop it or pass a multiple of their phase to make it swirl
// faster.
void FlameBall(cairo_t* cr, double cx, double cy, double r, double t, Color outer, Color inner) {
    Glow(cr, cx, cy, r * 2.0, outer, 0.6f);
    // Tongues of flame swirling round the core.
    for (int i = 0; i < 7; ++i) {
        // The tongues are spaced evenly, a seventh of a turn apart, and go round once while t runs
        // from 0 to 1.
        double a = t * 2 * kPi + i * 2 * kPi / 7;
        // The length swings between 1.0 and 1.5 r, twice per turn. Adding i puts the tongues out
        // of step with each other, and a tongue at its shortest ends under the disc drawn next.
        double len = r * (1.25 + 0.25 * std::sin(t * 4 * kPi + i));
        LeafPath(cr, cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2, cx + std::cos(a) * len, cy + std::sin(a) * len,
                 r * 0.42);
        SetColor(cr, outer, 0.85f);
        cairo_fill(cr);
    }
    CirclePath(cr, cx, cy, r);
    FillRadial(cr, cx - r * 0.25, cy - r * 0.25, r * 1.2, Mix(inner, pal::White, 0.6f), outer);
    // Whatever path is left from the disc is dropped, so the smaller core is filled on its own.
    cairo_new_path(cr);
    CirclePath(cr, cx - r * 0.1, cy - r * 0.1, r * 0.55);
    SetColor(cr, Mix(inner, pal::White, 0.7f), 0.9f);
    cairo_fill(cr);
}

void FireProjectile(cairo_t* cr, double t) {
    // A comet: trail down-left, head up-right (the way it flies towards the monsters).
    for (int i = 5; i >= 1; --i) {
        // k falls from 1 at the tail end to 0.2 next to the head, so the bigger, brighter discs
        // are painted over the smaller ones.
        double k = i / 5.0;
        double x = 48 - 30 * k, y = 48 + 30 * k;
        // The radius goes from 4.2 at the tail (k = 1) to about 12 near the head, with a 2 px
        // sideways wobble that runs along the trail because of the i term.
        CirclePath(cr, x + std::sin(t * 2 * kPi + i) * 2, y, 14 * (1 - k * 0.7));
        SetColor(cr, Mix(pal::Fire, pal::Ember, static_cast<float>(k)), 0.6f * (1 - k * 0.6f));
        cairo_fill(cr);
    }
    // The head comes last so that it hides the near end of the trail.
    FlameBall(cr, 56, 40, 18, t, pal::Fire, pal::FireHot);
}

// Coordinates are fixed for the 80 x 80 entry in Effects, with 40 as its centre. The rings, ball
// and sparkles are stacked in that order, and the rotation makes whole turns, so the sequence
// loops.
void OrbProjectile(cairo_t* cr, double t) {
    const double c = 40;
    Glow(cr, c, c, 38, pal::Arcane, 0.7f);
    for (int i = 0; i < 2; ++i) {
        Saved s(cr);
        cairo_translate(cr, c, c);
        // The two rings turn in opposite directions, and the second starts one radian ahead so
        // that they do not coincide at t = 0.
        cairo_rotate(cr, t * 2 * kPi * (i ? -1 : 1) + i);
        EllipsePath(cr, 0, 0, 28, 10);
        StrokeOutline(cr, Mix(pal::ArcaneLight, pal::White, 0.3f).WithAlpha(0.8f), 2.5);
    }
    CirclePath(cr, c, c, 15);
    FillRadial(cr, c - 4, c - 4, 18, pal::White, pal::Arcane);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // A step of 2.1 radians is close to a third of a turn, which spreads the three sparkles
        // round the orb.
        double a = t * 2 * kPi + i * 2.1;
        Sparkle(cr, c + std::cos(a) * 26, c + std::sin(a) * 26, 5, pal::White);
    }
}

// Three stages overlap: a star flash until t = 0.35, a shrinking fireball until 0.7 and smoke from
// 0.3 on. The eased value e drives the distances, while 1 - t drives most of the fading.
// Everything scales with size, so the burst can be drawn at another size without new numbers.
void FireBurst(cairo_t* cr, double t, double size) {
    const double c = size / 2, R = size * 0.46;
    double e = EaseOut(t);
    Glow(cr, c, c, R * (0.6 + 0.5 * e), pal::Fire, 0.8f * (1 - t));
    // Expanding ring of fire.
    CirclePath(cr, c, c, R * (0.25 + 0.7 * e));
    // The ring thins as it grows, and the extra 1 keeps the line visible when the first term nears
    // zero.
    StrokeOutline(cr, Mix(pal::FireHot, pal::Fire, static_cast<float>(t)).WithAlpha(static_cast<float>(0.9 * (1 - t))),
                  R * 0.22 * (1 - t) + 1);
    // The fireball at the centre shrinks away.
    if (t < 0.7) FlameBall(cr, c, c, R * 0.34 * (1 - t / 0.7), t * 2, pal::Fire, pal::FireHot);
    // Sparks flying out.
    for (int i = 0; i < 10; ++i) {
        // The second argument of Hash01 picks a separate random series for each property. Since t
        // is not part of it, a spark keeps its direction and speed from frame to frame instead of
        // jumping about. The furthest spark ends at 1.05 R, about 77 px from the centre at size
        // 160, still inside the 80 px half width.
        double a = Hash01(i, 1) * 2 * kPi, d = R * (0.3 + 0.75 * e * (0.6 + 0.4 * Hash01(i, 2)));
        double r = R * 0.07 * (1 - t) + 0.5;
        CirclePath(cr, c + std::cos(a) * d, c + std::sin(a) * d, r);
        SetColor(cr, pal::FireHot, static_cast<float>(1 - t * 0.8));
        cairo_fill(cr);
    }
    // A hard flash first, soft smoke drifting up at the end.
    if (t < 0.35) {
        // k drops from 1 to 0 over just this stage, so the flash has faded out when the branch
        // stops drawing it.
        float k = static_cast<float>(1 - t / 0.35);
        StarPath(cr, c, c, R * (0.5 + 0.5 * e), R * 0.18, 8, -90 + t * 60);
        SetColor(cr, Mix(pal::FireHot, pal::White, 0.5f), 0.9f * k);
        cairo_fill(cr);
    }
    if (t > 0.3) {
        for (int i = 0; i < 6; ++i) {
            // Smoke spreads outward with e, and the R * 0.25 * t term below lifts it, since y
            // points down.
            double a = Hash01(i, 21) * 2 * kPi, d = R * (0.2 + 0.4 * Hash01(i, 22)) * e;
            Glow(cr, c + std::cos(a) * d, c + std::sin(a) * d - R * 0.25 * t, R * 0.28 * (0.6 + t), Hex(0x9A8A88),
                 static_cast<float>(0.5 * (1 - t)));
        }
    }
}

// Two rings widen at different speeds while one shared fade takes them, the glow and the marks to
// nothing. The marks use the same radius formula as the outer ring, so a change to one has to be
// made in the other.
void ArcaneBurst(cairo_t* cr, double t, double size) {
    const double c = size / 2, R = size * 0.46;
    double e = EaseOut(t);
    float fade = static_cast<float>(1 - t);
    Glow(cr, c, c, R * (0.5 + 0.5 * e), pal::Arcane, 0.8f * fade);
    CirclePath(cr, c, c, R * (0.2 + 0.75 * e));
    StrokeOutline(cr, pal::ArcaneLight.WithAlpha(0.9f * fade), R * 0.12 * fade + 1);
    CirclePath(cr, c, c, R * (0.1 + 0.55 * e));
    StrokeOutline(cr, pal::White.WithAlpha(0.7f * fade), 2);
    // Rune marks riding on the ring.
    for (int i = 0; i < 8; ++i) {
        // Eight marks sit 45 degrees apart and drift by up to 1.5 radians over the sequence.
        double a = i * kPi / 4 + t * 1.5, d = R * (0.2 + 0.75 * e);
        Saved s(cr);
        cairo_translate(cr, c + std::cos(a) * d, c + std::sin(a) * d);
        // After this turn the local x axis points away from the centre, so the longer axis of the
        // diamond lies along the ring.
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, -R * 0.07);
        cairo_line_to(cr, R * 0.05, 0);
        cairo_line_to(cr, 0, R * 0.07);
        cairo_line_to(cr, -R * 0.05, 0);
        cairo_close_path(cr);
        SetColor(cr, pal::White, fade);
        cairo_fill(cr);
    }
    // Only the path depends on t. From t = 0.5 on, the fill below meets the empty path left by the
    // last mark's cairo_fill and draws nothing. Before that the star shrinks towards a radius of
    // 2.
    if (t < 0.5) StarPath(cr, c, c, R * 0.5 * (1 - t * 2) + 2, R * 0.12 * (1 - t * 2) + 1, 4, -90 + t * 90);
    SetColor(cr, pal::White, 0.9f);
    cairo_fill(cr);
}

void Storm(cairo_t* cr, double t, int w, int h) {
    // A dark cloud bank along the top with bolts striking down across the field.
    float flash = static_cast<float>(0.5 + 0.5 * std::cos(t * 2 * kPi * 2));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.18, 0.16, 0.35, 0.55);
    // Only this middle stop follows the flash, so the sky brightens from 0.15 to 0.25 alpha twice
    // per sequence.
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.3, 0.3, 0.55, 0.15 + 0.1 * flash);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.3, 0.55, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours has to be released here or it
    // would leak.
    cairo_pattern_destroy(g);
    for (int i = 0; i < 9; ++i) {
        // At a width of 540 the puffs are centred at 30, 90 and so on up to 510, swaying by 8 px
        // and staggered over three heights.
        double x = w * (i + 0.5) / 9 + std::sin(t * 2 * kPi + i) * 8, y = 30 + (i % 3) * 14;
        CirclePath(cr, x, y, 46 + (i % 2) * 14);
        SetColor(cr, Mix(Hex(0x4A4680), Hex(0x6E6AA8), (i % 3) / 3.0f), 0.95f);
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        // The lighter puffs have no t term, so they stay still while the dark ones sway below
        // them.
        double x = w * (i + 0.5) / 9 - 10, y = 16 + (i % 3) * 12;
        CirclePath(cr, x, y, 24);
        SetColor(cr, Hex(0x8A86C0), 0.5f);
        cairo_fill(cr);
    }
    // The phase becomes a whole step, rounded to the nearest so that a tiny error in t cannot fall
    // back a step: t = 0.5 gives 3. Bolt shapes hang on this number, which makes them jump rather
    // than glide.
    int frame = static_cast<int>(t * 6 + 0.5);
    for (int b = 0; b < 3; ++b) {
        // The bolts start near 20, 50 and 80 percent of the width, each moved by up to 40 px.
        double x0 = w * (0.2 + 0.3 * b) + (Hash01(frame, b) - 0.5) * 80;
        double y = 60, x = x0;
        std::vector<std::pair<double, double>> pts{{x, y}};
        for (int s = 1; s <= 7; ++s) {
            // Seven segments lead from y = 60 down to h - 20, which is 400 for a height of 420.
            y = 60 + (h - 80) * s / 7.0;
            // Each point strays up to 35 px from x0 and not from the point before, so the bolt
            // zigzags without wandering off. frame * 7 + s is different for each pair of frame and
            // segment, as s runs from 1 to 7.
            x = x0 + (Hash01(frame * 7 + s, b + 11) - 0.5) * 70;
            pts.push_back({x, y});
        }
        Glow(cr, pts.back().first, pts.back().second, 70, pal::GoldLight, 0.6f);
        // The same line is stroked from widest to thinnest, 18, 7 and 2.5, so that the white core
        // ends up on top of the gold and the violet haze.
        for (int pass = 0; pass < 3; ++pass) {
            cairo_move_to(cr, pts[0].first, pts[0].second);
            for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
            Color c = pass == 0 ? Hex(0x8A7AFF, 0.35f) : (pass == 1 ? pal::GoldLight : pal::White);
            StrokeOutline(cr, c, pass == 0 ? 18 : (pass == 1 ? 7 : 2.5));
        }
    }
}

void AcidSplash(cairo_t* cr, double t, double size) {
    const double c = size / 2;
    double e = EaseOut(t);
    // Full strength until t = 0.6, then a straight run down to 0 at t = 1; t = 0.8 gives 0.5.
    float fade = static_cast<float>(t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4);
    Glow(cr, c, c, size * 0.45, pal::Acid, 0.5f * fade);
    // Puddle spreading at the bottom.
    EllipsePath(cr, c, c + size * 0.25, size * (0.15 + 0.25 * e), size * (0.05 + 0.06 * e));
    SetColor(cr, pal::Poison, 0.7f * fade);
    cairo_fill(cr);
    // A blob bursting into droplets.
    if (t < 0.5) {
        // The blob shrinks from 20 to 10 percent of size and is gone from t = 0.5, leaving the
        // droplets to carry on.
        double r = size * 0.2 * (1 - t);
        CirclePath(cr, c, c, r);
        PaintSolid(cr, pal::Acid.WithAlpha(fade), 3);
    }
    for (int i = 0; i < 9; ++i) {
        // -kPi / 2 points up, and the droplets fan out by up to 1.3 radians on either side.
        double a = -kPi / 2 + (Hash01(i, 3) - 0.5) * 2.6, d = size * 0.4 * e * (0.5 + 0.5 * Hash01(i, 4));
        // The t * t term acts as gravity: d slows down as the fall speeds up, so droplets rise
        // first and then drop.
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + size * 0.3 * t * t;
        double r = size * 0.05 * (1 - 0.5 * t);
        CirclePath(cr, x, y, r);
        PaintSolid(cr, Mix(pal::Acid, Hex(0xD8FF80), static_cast<float>(Hash01(i, 5))).WithAlpha(fade), 1.8);
    }
    for (int i = 0; i < 4; ++i) {
        // Bubbles climb at their own speeds, between 0.15 and 0.45 of size over the sequence.
        double x = c + (Hash01(i, 6) - 0.5) * size * 0.5, y = c - size * 0.1 - size * 0.3 * t * (0.5 + Hash01(i, 7));
        CirclePath(cr, x, y, size * 0.03);
        StrokeOutline(cr, Hex(0xE8FFB0, 0.8f * fade), 1.6);
    }
}

// There is no fade here: the dome looks the same in each frame, and only the band of shine depends
// on t.
void ShieldBubble(cairo_t* cr, double t, double size) {
    const double c = size / 2, R = size * 0.44;
    Glow(cr, c, c, R * 1.1, Hex(0x6FB8FF), 0.35f);
    CirclePath(cr, c, c, R);
    FillRadial(cr, c - R * 0.3, c - R * 0.4, R * 1.3, Hex(0xDFF2FF, 0.15f), Hex(0x5AA8FF, 0.5f));
    StrokeOutline(cr, Hex(0xBFE6FF, 0.9f), 4);
    // Hexagon cells faint on the dome.
    Saved s(cr);
    // The clip stops 2 px short of the edge, where the inner half of the 4 px rim begins, so cells
    // and shine do not run over the rim.
    CirclePath(cr, c, c, R - 2);
    cairo_clip(cr);
    const double hx = R * 0.22;
    for (int row = -5; row <= 5; ++row)
        for (int col = -5; col <= 5; ++col) {
            // Flat-topped hexagons of radius hx pack with columns 1.5 hx apart and rows 1.732 hx
            // (the square root of 3) apart, odd columns moved by half a row. For negative odd
            // columns col % 2 is -1, which still counts as true, so the pattern holds left of the
            // centre.
            double x = c + col * hx * 1.5, y = c + row * hx * 1.732 + (col % 2 ? hx * 0.866 : 0);
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = k * kPi / 3;
                if (k == 0) cairo_move_to(cr, x + hx * std::cos(a), y + hx * std::sin(a));
                else cairo_line_to(cr, x + hx * std::cos(a), y + hx * std::sin(a));
            }
            cairo_close_path(cr);
        }
    // All 121 cells are stroked as one path. Neighbours share edges, and separate strokes would
    // make those edges darker where the transparent lines overlap.
    StrokeOutline(cr, Hex(0xE8F6FF, 0.25f), 1.5);
    // A sweep of shine crossing the dome over the sequence.
    double sx = c - R * 1.4 + t * R * 2.8;
    // The slanted band starts left of the dome at t = 0 and would leave it on the right at t = 1,
    // so the shine does not pop in or out; the clip cuts off what lies outside.
    cairo_move_to(cr, sx - 20, c - R);
    cairo_line_to(cr, sx + 10, c - R);
    cairo_line_to(cr, sx - 30 + R * 0.4, c + R);
    cairo_line_to(cr, sx - 60 + R * 0.4, c + R);
    cairo_close_path(cr);
    SetColor(cr, pal::White, 0.35f);
    cairo_fill(cr);
    // This lifts every clip in force, so the highlight below is not cut by the dome's.
    cairo_reset_clip(cr);
    Highlight(cr, c - R * 0.45, c - R * 0.5, R * 0.28, R * 0.14, 0.7f, -35);
}

// A cross of two rounded bars, s across and 0.36 s thick, painted in two coats. It leaves the fill
// rule set to winding and the current path empty.
void PlusSign(cairo_t* cr, double x, double y, double s, Color c, float alpha) {
    RoundedRectPath(cr, x - s * 0.18, y - s * 0.5, s * 0.36, s, s * 0.12);
    RoundedRectPath(cr, x - s * 0.5, y - s * 0.18, s, s * 0.36, s * 0.12);
    // With the winding rule the square where the bars cross is filled; even-odd would leave a hole
    // there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    PaintSolid(cr, c.WithAlpha(alpha), OutlineOf(c).WithAlpha(alpha), OutlineOf(c).WithAlpha(alpha), 0);
    // The bars are laid out again for the lighter gradient, which goes over the first coat.
    RoundedRectPath(cr, x - s * 0.18, y - s * 0.5, s * 0.36, s, s * 0.12);
    RoundedRectPath(cr, x - s * 0.5, y - s * 0.18, s, s * 0.36, s * 0.12);
    FillVertical(cr, Shade(c, 0.4f).WithAlpha(alpha), c.WithAlpha(alpha));
    cairo_new_path(cr);
}

void Healing(cairo_t* cr, double t, double size) {
    const double c = size / 2;
    float fade = static_cast<float>(t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3);
    EllipsePath(cr, c, size * 0.82, size * 0.4, size * 0.1);
    StrokeOutline(cr, Hex(0x9BFF8A, 0.8f * fade), 5);
    Glow(cr, c, size * 0.8, size * 0.42, Hex(0x9BFF8A), 0.5f * fade);
    // Beams of light rising.
    for (int i = 0; i < 5; ++i) {
        // The middle beam (i = 2) stands on the centre line, the others at steps of 15 percent of
        // size.
        double x = c + (i - 2) * size * 0.15;
        cairo_rectangle(cr, x - 6, size * 0.2, 12, size * 0.62);
        // The gradient covers the same span as the rectangle (0.2 + 0.62 = 0.82), clear at the top
        // and strongest at the foot.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, size * 0.2, 0, size * 0.82);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 1, 0.6, 0.45 * fade);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 6; ++i) {
        // Each cross has its own head start, and fmod sends it back to the bottom after reaching
        // the top, so the crosses are spread over the height at any moment.
        double phase = std::fmod(t + Hash01(i, 8), 1.0);
        double x = c + (Hash01(i, 9) - 0.5) * size * 0.7, y = size * 0.8 - phase * size * 0.65;
        PlusSign(cr, x, y, size * (0.07 + 0.04 * Hash01(i, 10)), i % 2 ? Hex(0x7DE05A) : pal::GoldLight,
                 static_cast<float>(fade * (1 - phase * 0.5)));
    }
    for (int i = 0; i < 5; ++i) {
        // The factor 1.3 makes sparkles climb faster than the crosses. They do not end where they
        // began, but the fade has nearly removed them by then.
        double phase = std::fmod(t * 1.3 + Hash01(i, 11), 1.0);
        Sparkle(cr, c + (Hash01(i, 12) - 0.5) * size * 0.8, size * 0.85 - phase * size * 0.7, 6, pal::White, fade);
    }
}

void Haste(cairo_t* cr, double t, double size) {
    const double c = size / 2;
    // Wind ribbons swirling round the staff.
    for (int i = 0; i < 3; ++i) {
        // Build the squashed arc in a transformed space, stroke it with an even pen.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, t * 2 * kPi + i * 2 * kPi / 3);
        cairo_scale(cr, 1, 0.45);
        cairo_new_sub_path(cr);
        // Each ribbon covers 162 degrees and they start 120 degrees apart, so their ends overlap.
        cairo_arc(cr, 0, 0, size * 0.38, 0, kPi * 0.9);
        // cairo_restore leaves the current path alone, so the arc stays squashed while the pen
        // becomes round again. Stroking before this would thin the line to 45 percent in one
        // direction.
        cairo_restore(cr);
        // The copy lets the same ribbon be stroked twice, a wide soft line and then a narrow
        // bright one. It is owned here and must be destroyed after use.
        cairo_path_t* ribbon = cairo_copy_path(cr);
        StrokeOutline(cr, pal::Gold.WithAlpha(0.45f), 16 - i * 2);
        cairo_append_path(cr, ribbon);
        StrokeOutline(cr, Mix(pal::GoldLight, pal::White, 0.5f).WithAlpha(0.95f), 7 - i * 1.5);
        cairo_path_destroy(ribbon);
    }
    for (int i = 0; i < 6; ++i) {
        double phase = std::fmod(t + i / 6.0, 1.0);
        double y = size * (0.15 + 0.7 * Hash01(i, 13)), x = size * (0.15 + 0.7 * phase);
        cairo_move_to(cr, x - 30, y);
        cairo_line_to(cr, x + 12, y);
        // The sine is 0 at both ends of a streak's run, which hides its jump from the right side
        // back to the left.
        StrokeOutline(cr, pal::White.WithAlpha(static_cast<float>(0.9 * std::sin(phase * kPi))), 5);
    }
    Glow(cr, c, c, size * 0.2, pal::GoldLight, 0.5f);
}

// Rings, crystals and sparkles all use the same 0.55 squash in y, so they seem to lie on one
// ground plane seen at an angle. Changing it in one place would break that.
void FrostNova(cairo_t* cr, double t, double size) {
    const double c = size / 2, R = size * 0.47;
    double e = EaseOut(t);
    float fade = static_cast<float>(t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4);
    Glow(cr, c, c, R * (0.4 + 0.6 * e), pal::Ice, 0.6f * fade);
    EllipsePath(cr, c, c, R * (0.2 + 0.8 * e), R * (0.2 + 0.8 * e) * 0.55);
    StrokeOutline(cr, Hex(0xE8FAFF, 0.9f * fade), 6);
    EllipsePath(cr, c, c, R * (0.15 + 0.6 * e), R * (0.15 + 0.6 * e) * 0.55);
    StrokeOutline(cr, Hex(0x8FD8FF, 0.7f * fade), 3);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6, d = R * (0.2 + 0.78 * e);
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d * 0.55;
        double len = R * 0.22 * (0.6 + 0.4 * Hash01(i, 14));
        // The crystal is drawn opaque into a group and then blended once, so its overlapping parts
        // do not show through each other while it fades.
        cairo_push_group(cr);
        Crystal(cr, x, y + len * 0.2, len, len * 0.4, (Hash01(i, 15) - 0.5) * 30, pal::Ice);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
    for (int i = 0; i < 6; ++i) {
        double a = Hash01(i, 16) * 2 * kPi, d = R * 0.6 * e;
        Sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d * 0.55, 8, pal::White, fade);
    }
}

void GoldenTouch(cairo_t* cr, double t, double size) {
    const double c = size / 2;
    double e = EaseOut(t);
    float fade = static_cast<float>(t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4);
    Rays(cr, c, c, size * 0.48, 14, pal::GoldLight, 0.55f * fade, t * 40);
    Glow(cr, c, c, size * 0.3, pal::Gold, 0.7f * fade);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * kPi / 7 + 0.3, d = size * 0.34 * e;
        // The absolute value keeps the front of the coin showing, as PaintCoin draws the back for
        // a negative turn. The coin flips three times per sequence, and i staggers the flips.
        double turn = std::fabs(std::cos(t * 3 * kPi + i));
        cairo_push_group(cr);
        PaintCoin(cr, c + std::cos(a) * d, c + std::sin(a) * d - size * 0.08 * std::sin(t * kPi), size * 0.07, turn);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
    for (int i = 0; i < 5; ++i) {
        double a = Hash01(i, 17) * 2 * kPi, d = size * 0.42 * e;
        Sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, 7, pal::White, fade);
    }
}

void CoinPop(cairo_t* cr, double t, double size) {
    const double c = size / 2;
    // The coin rises by a quarter of size, 24 px at 96, peaks at t = 0.5 and comes back down.
    double lift = std::sin(t * kPi) * size * 0.25;
    float fade = static_cast<float>(t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3);
    if (t > 0.15) {
        // The rest of the sequence is stretched to a full 0..1, so the sparkles start from rest: t
        // = 0.575 gives 0.5 before easing.
        double e = EaseOut((t - 0.15) / 0.85);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3, d = size * 0.1 + size * 0.3 * e;
            Sparkle(cr, c + std::cos(a) * d, c + size * 0.1 - lift + std::sin(a) * d, 6 * (1 - e) + 2, pal::GoldLight, fade);
        }
    }
    cairo_push_group(cr);
    PaintCoin(cr, c, c + size * 0.1 - lift, size * 0.24, std::fabs(std::cos(t * 2 * kPi)));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

struct EffectDef {
    // A view, not a copy: the text must outlive the entry, which string literals do.
    std::string_view name;
    // Image size in pixels. The painters also hold this size, as an argument or as fixed
    // coordinates, so the two have to be changed together.
    int w, h;
    std::function<void(cairo_t*, double)> paint;
};

// The table's order decides which part number belongs to which effect. It is built afresh on each
// call.
std::vector<EffectDef> Effects() {
    return {
        {"FireEffect", 96, 96, [](cairo_t* cr, double t) { FireProjectile(cr, t); }},
        {"OrbEffect", 80, 80, [](cairo_t* cr, double t) { OrbProjectile(cr, t); }},
        {"StaffHitEffect", 160, 160, [](cairo_t* cr, double t) { FireBurst(cr, t, 160); }},
        {"OrbHitEffect", 150, 150, [](cairo_t* cr, double t) { ArcaneBurst(cr, t, 150); }},
        {"LightingStormEffect", 540, 420, [](cairo_t* cr, double t) { Storm(cr, t, 540, 420); }},
        {"AcidSprayEffect", 200, 200, [](cairo_t* cr, double t) { AcidSplash(cr, t, 200); }},
        {"ShieldEffect", 320, 320, [](cairo_t* cr, double t) { ShieldBubble(cr, t, 320); }},
        {"SpellHealthEffect", 260, 260, [](cairo_t* cr, double t) { Healing(cr, t, 260); }},
        {"HasteEffect", 240, 240, [](cairo_t* cr, double t) { Haste(cr, t, 240); }},
        {"FrostNovaEffect", 420, 420, [](cairo_t* cr, double t) { FrostNova(cr, t, 420); }},
        {"GoldenTouchEffect", 260, 260, [](cairo_t* cr, double t) { GoldenTouch(cr, t, 260); }},
        {"CoinSpin", 56, 56, [](cairo_t* cr, double t) {
             // The coin makes one full turn, passing through edge-on at t = 0.25 and 0.75, and
             // shows its rim on the other side in the second half. The small threshold stops
             // rounding noise near zero from switching the side.
             PaintCoin(cr, 28, 28, 24, std::cos(t * 2 * kPi), std::sin(t * 2 * kPi) < -1e-6 ? -1 : 1);
         }},
        {"CoinPop", 96, 96, [](cairo_t* cr, double t) { CoinPop(cr, t, 96); }},
    };
}

}  // namespace

// One part per table entry plus one for the single coin image: 13 effects make 14 parts.
int EffectAtlasParts() { return static_cast<int>(Effects().size()) + 1; }

// Part i: the frames of one effect; the last part is the coin that flies to the counter.
std::shared_ptr<engine::SpriteAtlas> BuildEffectAtlasPart(int i) {
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kEffectAtlas));
    const auto defs = Effects();
    // An index at or past the end of the table yields the coin image; a negative one is not caught
    // and must not be passed.
    if (i >= static_cast<int>(defs.size())) {
        atlas->Add("CoinFly", Draw(64, 64, [](cairo_t* cr) {
            Glow(cr, 32, 32, 30, pal::GoldLight, 0.5f);
            PaintCoin(cr, 32, 32, 24);
        }));
        return atlas;
    }
    const EffectDef& def = defs[i];
    const int count = EffectFrameCount(def.name);
    std::vector<std::shared_ptr<engine::Bitmap>> frames(count);
    ParallelFor(count, [&](int f) {
        // The phase stops short of 1, so a looping sequence does not show its first pose twice:
        // with 4 frames it is 0, 0.25, 0.5 and 0.75.
        double t = static_cast<double>(f) / count;
        // Each job writes only its own, already allocated slot, so the jobs need no lock. The loop
        // below relies on all of them having finished.
        frames[f] = Draw(def.w, def.h, [&](cairo_t* cr) { def.paint(cr, t); });
    });
    // Frame names count from 1 while the bitmaps are indexed from 0.
    for (int f = 1; f <= count; ++f) {
        if (f == 1) atlas->Add(std::string(def.name), frames[0]);
        atlas->Add(FrameName(def.name, f), frames[f - 1]);
    }
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> BuildEffectAtlas() {
    const int n = EffectAtlasParts();
    std::vector<std::shared_ptr<engine::SpriteAtlas>> parts(n);
    ParallelFor(n, [&](int i) { parts[i] = BuildEffectAtlasPart(i); });
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kEffectAtlas));
    // Merging runs on one thread in part order, so the result does not depend on which part was
    // finished first.
    for (auto& part : parts)
        for (const std::string& name : part->Names()) atlas->Add(*part->GetSprite(name));
    return atlas;
}

}  // namespace assets::art
