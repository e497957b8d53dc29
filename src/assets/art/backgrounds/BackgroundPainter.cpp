// Battlefield backgrounds, one per map look: 1080 × 760, a lane winding from the horizon down
// to the clearing where the mage stands, scenery on both sides in perspective.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/art/AtlasFamilies.h"
#include "assets/art/Palette.h"
#include "assets/art/Parallel.h"
#include "assets/art/Shapes.h"

namespace assets::art {

namespace {

constexpr int kW = 1080, kH = 760;
constexpr double kHorizon = 210;

// Scatter without state: the same pair gives the same value on each run and on any thread, so a
// picture can be rebuilt identically. Callers pass an item number and a constant that tells one
// property from another, such as 41 for a crack's row and 42 for its distance. Unsigned arithmetic
// wraps by definition, and the low 16 bits give a result from 0 to 1, both included.
double Hash01(int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 2654435761u ^ static_cast<unsigned>(b) * 40503u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return (h & 0xFFFF) / 65535.0;
}

// Depth 0 at the horizon, 1 at the bottom edge.
double Depth(double y) { return std::clamp((y - kHorizon) / (kH - kHorizon), 0.0, 1.0); }
// The lane's centre for a canvas row. It starts near x = 513 at the horizon, swings right to about
// 596 at y = 485 (depth 0.5) and returns to about 518 at the bottom; the last factor damps the
// swing as the lane gets nearer.
double PathX(double y) { return 540 + 70 * std::sin(Depth(y) * kPi * 1.3 - 0.4) * (1 - 0.4 * Depth(y)); }
// Half widths run from 30 at the horizon through about 137 at depth 0.5 to 260 at the bottom.
double PathHalfWidth(double y) { return 30 + 230 * std::pow(Depth(y), 1.1); }
// The size factor for anything standing at row y, from 0.22 at the horizon to 1.07 at the bottom
// edge. Ground details and props share it, which keeps the perspective consistent.
double Scale(double y) { return 0.22 + 0.85 * Depth(y); }

// One map look: colours plus callbacks that PaintBackground runs at fixed stages. far, ground and
// pathDetail may be null and are tested first, but prop is called without a test and has to be
// set. The name also becomes the sprite's name in the atlas.
struct Theme {
    std::string_view name;
    Color skyTop, skyBottom, farColor, groundFar, groundNear, path, pathEdge;
    bool indoor;
    std::function<void(cairo_t*)> far;                              // horizon scenery
    // x and y mark the foot of the prop and s its perspective scale. k is the running number,
    // which the callbacks use to pick a kind and to seed its shape.
    std::function<void(cairo_t*, double x, double y, double s, int k)> prop;  // one side prop
    std::function<void(cairo_t*)> ground;                           // ground details before props
    // Runs clipped to the lane. A theme that leaves it null gets pebbles and wheel ruts instead.
    std::function<void(cairo_t*)> pathDetail;
};

// The puffs are gathered in one path and filled once, so a half-transparent cloud shows no darker
// patches where they overlap.
void Cloud(cairo_t* cr, double x, double y, double s, float alpha) {
    for (auto [dx, dy, r] : {std::tuple{-40.0, 6.0, 26.0}, {0.0, -6.0, 34.0}, {42.0, 4.0, 26.0}, {10.0, 12.0, 26.0}}) {
        CirclePath(cr, x + dx * s, y + dy * s, r * s);
    }
    SetColor(cr, pal::White, alpha);
    cairo_fill(cr);
}

// Draws a ridge of nine curves, each 135 pixels wide, and fills down to the bottom edge. For amp =
// 60 the control points sit 24 to 60 above base and the joints up to 12, so the ridge itself stays
// lower than amp. The ninth curve ends beyond the right edge, and the line to (kW, kH) closes the
// shape from there.
void Hills(cairo_t* cr, double base, double amp, Color c, int seed) {
    cairo_move_to(cr, 0, kH);
    cairo_line_to(cr, 0, base);
    for (int i = 0; i <= 8; ++i) {
        double x0 = i * kW / 8.0, x1 = x0 + kW / 16.0, x2 = (i + 1) * kW / 8.0;
        double y1 = base - amp * (0.4 + 0.6 * Hash01(seed, i)), y2 = base - amp * 0.2 * Hash01(seed + 1, i);
        cairo_curve_to(cr, x0 + 30, y1, x1 + 30, y1, x2, y2);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

void Mountains(cairo_t* cr, double base, double height, Color c, Color snow, int seed, int count) {
    for (int i = 0; i < count; ++i) {
        // Peaks are spread by kW / (count - 1), so count has to be at least 2. With 7 peaks the
        // step is 180 pixels, the shift up to 54, and the first one stands near the left edge.
        double x = (i + 0.3 * Hash01(seed, i)) * kW / (count - 1.0) - 60, h = height * (0.6 + 0.4 * Hash01(seed + 3, i));
        double w = h * 1.3;
        cairo_move_to(cr, x - w, base);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w, base);
        cairo_close_path(cr);
        SetColor(cr, Shade(c, static_cast<float>(0.1 * Hash01(seed + 5, i))));
        cairo_fill(cr);
        // A snow colour with zero alpha means a bare peak; PineTree uses the same convention.
        if (snow.a > 0) {
            // The cap's outer corners lie exactly on the slopes: at 0.28 of the half width the
            // mountain is 0.72 of its height. The two points between them make the ragged lower
            // edge.
            cairo_move_to(cr, x - w * 0.28, base - h * 0.72);
            cairo_line_to(cr, x, base - h);
            cairo_line_to(cr, x + w * 0.28, base - h * 0.72);
            cairo_line_to(cr, x + w * 0.1, base - h * 0.78);
            cairo_line_to(cr, x - w * 0.06, base - h * 0.7);
            cairo_close_path(cr);
            SetColor(cr, snow);
            cairo_fill(cr);
        }
    }
}

void RoundTree(cairo_t* cr, double x, double y, double s, Color leaf, Color trunk) {
    GroundShadow(cr, x, y, 44 * s, 10 * s, 0.3f);
    RoundedRectPath(cr, x - 8 * s, y - 60 * s, 16 * s, 62 * s, 6 * s);
    PaintSolid(cr, trunk, 3 * s);
    for (auto [dx, dy, r] : {std::tuple{-24.0, -80.0, 30.0}, {24.0, -82.0, 30.0}, {0.0, -110.0, 38.0}, {0.0, -76.0, 32.0}}) {
        CirclePath(cr, x + dx * s, y + dy * s, r * s);
    }
    // The crown is painted after the trunk and reaches down to 44 s above the foot, while the
    // trunk rises to 60 s, so the trunk's top is hidden. PaintLobes keeps outlines from crossing
    // the crown where the four circles overlap.
    PaintLobes(cr, Shade(leaf, 0.2f), Shade(leaf, -0.2f), OutlineOf(leaf), 3 * s);
    Highlight(cr, x - 14 * s, y - 118 * s, 16 * s, 8 * s, 0.35f, -20);
}

void PineTree(cairo_t* cr, double x, double y, double s, Color leaf, Color snow) {
    GroundShadow(cr, x, y, 40 * s, 9 * s, 0.3f);
    RoundedRectPath(cr, x - 7 * s, y - 30 * s, 14 * s, 32 * s, 4 * s);
    PaintSolid(cr, pal::WoodDark, 2.5 * s);
    for (int t = 0; t < 3; ++t) {
        // Tiers are painted from the bottom up, each 40 s higher and 14 s narrower on either side:
        // half widths 56, 42 and 28. A tier is 62 s tall, so the next one covers its top 22 s and
        // the tree looks layered.
        double ty = y - 26 * s - t * 40 * s, w = (56 - t * 14) * s;
        cairo_move_to(cr, x - w, ty);
        cairo_line_to(cr, x, ty - 62 * s);
        cairo_line_to(cr, x + w, ty);
        cairo_curve_to(cr, x + w * 0.3, ty + 8 * s, x - w * 0.3, ty + 8 * s, x - w, ty);
        cairo_close_path(cr);
        PaintSolid(cr, Shade(leaf, 0.1f), Shade(leaf, -0.25f), OutlineOf(leaf), 2.5 * s);
        if (snow.a > 0) {
            // The snow's lower corners follow the tier's sloping sides: 34 of 62 up, the half
            // width is about 0.45 of w.
            cairo_move_to(cr, x - w * 0.45, ty - 34 * s);
            cairo_line_to(cr, x, ty - 62 * s);
            cairo_line_to(cr, x + w * 0.45, ty - 34 * s);
            cairo_curve_to(cr, x + w * 0.2, ty - 28 * s, x - w * 0.2, ty - 28 * s, x - w * 0.45, ty - 34 * s);
            cairo_close_path(cr);
            SetColor(cr, snow);
            cairo_fill(cr);
        }
    }
}

void Rock(cairo_t* cr, double x, double y, double s, Color c, int k) {
    GroundShadow(cr, x, y, 30 * s, 7 * s, 0.28f);
    // k fixes the rock's proportions, with half widths of 22 to 36 and heights of 18 to 34 before
    // scaling, so a given k yields the same rock each time.
    double w = (22 + 14 * Hash01(k, 31)) * s, h = (18 + 16 * Hash01(k, 32)) * s;
    const double pts[] = {x - w, y, x - w * 0.8, y - h * 0.7, x - w * 0.2, y - h, x + w * 0.5, y - h * 0.85, x + w, y - h * 0.2, x + w * 0.8, y};
    SmoothClosedPath(cr, pts, 6);
    PaintSolid(cr, c, 2.5 * s);
    Highlight(cr, x - w * 0.3, y - h * 0.7, w * 0.3, h * 0.15, 0.35f, -15);
}

void Flowers(cairo_t* cr, double x, double y, double s, int k) {
    const Color colors[] = {Hex(0xFF8FB0), Hex(0xFFE07A), pal::White, Hex(0xB48CFF)};
    for (int i = 0; i < 5; ++i) {
        // Stems are scattered up to 30 s sideways and 8 s up or down, a flat patch that suits the
        // viewing angle. The offset i + 9 keeps the two coordinates from sharing a hash value.
        double fx = x + (Hash01(k, i) - 0.5) * 60 * s, fy = y + (Hash01(k, i + 9) - 0.5) * 16 * s;
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx, fy - 12 * s);
        StrokeOutline(cr, pal::LeafDark, 2 * s);
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * kPi / 5;
            CirclePath(cr, fx + std::cos(a) * 4 * s, fy - 12 * s + std::sin(a) * 4 * s, 3.2 * s);
        }
        // k has to be zero or more, since a negative remainder would index before the array.
        // PaintBackground counts from 0.
        SetColor(cr, colors[(k + i) % 4]);
        cairo_fill(cr);
        CirclePath(cr, fx, fy - 12 * s, 2.2 * s);
        SetColor(cr, pal::Gold);
        cairo_fill(cr);
    }
}

void Bush(cairo_t* cr, double x, double y, double s, Color c) {
    GroundShadow(cr, x, y, 40 * s, 8 * s, 0.28f);
    for (auto [dx, dy, r] : {std::tuple{-22.0, -14.0, 20.0}, {20.0, -14.0, 20.0}, {0.0, -26.0, 24.0}}) {
        CirclePath(cr, x + dx * s, y + dy * s, r * s);
    }
    PaintLobes(cr, Shade(c, 0.15f), Shade(c, -0.2f), OutlineOf(c), 2.5 * s);
}

void Crystals(cairo_t* cr, double x, double y, double s, Color c) {
    Glow(cr, x, y - 30 * s, 60 * s, c, 0.45f);
    Crystal(cr, x - 12 * s, y, 46 * s, 18 * s, -18, c);
    Crystal(cr, x + 12 * s, y, 40 * s, 16 * s, 20, c);
    // The tall upright shard comes last so that it stands in front of the bases of the two leaning
    // ones.
    Crystal(cr, x, y, 66 * s, 22 * s, 0, c);
}

void Cactus(cairo_t* cr, double x, double y, double s) {
    const Color c = Hex(0x5FA84A);
    GroundShadow(cr, x, y, 26 * s, 6 * s, 0.3f);
    RoundedRectPath(cr, x - 11 * s, y - 80 * s, 22 * s, 82 * s, 11 * s);
    PaintSolidAcross(cr, c, x - 11 * s, x + 11 * s, 2.5 * s);
    for (double side : {-1.0, 1.0}) {
        // The right arm sits 12 s lower than the left one, so the cactus is not symmetrical.
        double ax = x + side * 24 * s, ay = y - 50 * s + (side > 0 ? 12 : 0) * s;
        RoundedRectPath(cr, ax - 7 * s, ay - 30 * s, 14 * s, 34 * s, 7 * s);
        PaintSolidAcross(cr, c, ax - 7 * s, ax + 7 * s, 2.2 * s);
        // The elbow runs from the arm to the trunk's middle with 2 s to spare at both ends. It is
        // drawn after both and covers their outlines where they join.
        RoundedRectPath(cr, std::min(ax, x) - 2 * s, ay - 2 * s, std::abs(ax - x) + 4 * s, 12 * s, 6 * s);
        PaintSolid(cr, c, 2.2 * s);
    }
    CirclePath(cr, x, y - 82 * s, 6 * s);
    SetColor(cr, Hex(0xFF8FB0));
    cairo_fill(cr);
}

void Reeds(cairo_t* cr, double x, double y, double s, int k) {
    for (int i = 0; i < 5; ++i) {
        double rx = x + (i - 2) * 8 * s, h = (50 + 26 * Hash01(k, i)) * s;
        cairo_move_to(cr, rx, y);
        // The offset i - 2 runs from -2 to 2, so the outer reeds lean outwards and the middle one
        // ends upright. The seed heads below repeat the same end point, and the two have to change
        // together.
        cairo_curve_to(cr, rx + 3 * s, y - h * 0.5, rx - 3 * s, y - h * 0.8, rx + (i - 2) * 3 * s, y - h);
        StrokeOutline(cr, Hex(0x6E8A3A), 3 * s);
        if (i % 2 == 0) {
            RoundedRectPath(cr, rx + (i - 2) * 3 * s - 4 * s, y - h - 4 * s, 8 * s, 20 * s, 4 * s);
            PaintSolid(cr, Hex(0x8A5A34), 1.5 * s);
        }
    }
}

void Torch(cairo_t* cr, double x, double y, double s) {
    RoundedRectPath(cr, x - 5 * s, y - 70 * s, 10 * s, 70 * s, 3 * s);
    PaintSolid(cr, pal::WoodDark, 2.5 * s);
    Glow(cr, x, y - 84 * s, 50 * s, pal::Fire, 0.5f);
    cairo_move_to(cr, x, y - 104 * s);
    cairo_curve_to(cr, x + 12 * s, y - 88 * s, x + 10 * s, y - 74 * s, x, y - 72 * s);
    cairo_curve_to(cr, x - 10 * s, y - 74 * s, x - 12 * s, y - 88 * s, x, y - 104 * s);
    cairo_close_path(cr);
    PaintSolid(cr, pal::FireHot, pal::Fire, OutlineOf(pal::Ember), 2 * s);
}

void Banner(cairo_t* cr, double x, double y, double s, Color c) {
    RoundedRectPath(cr, x - 4 * s, y - 130 * s, 8 * s, 132 * s, 3 * s);
    PaintSolid(cr, pal::WoodDark, 2.5 * s);
    cairo_move_to(cr, x + 4 * s, y - 124 * s);
    cairo_line_to(cr, x + 44 * s, y - 124 * s);
    cairo_line_to(cr, x + 44 * s, y - 60 * s);
    cairo_line_to(cr, x + 24 * s, y - 72 * s);
    cairo_line_to(cr, x + 4 * s, y - 60 * s);
    cairo_close_path(cr);
    PaintSolid(cr, c, 2.5 * s);
    StarPath(cr, x + 24 * s, y - 100 * s, 8 * s, 3.5 * s, 5);
    SetColor(cr, pal::GoldLight);
    cairo_fill(cr);
}

void Barrel(cairo_t* cr, double x, double y, double s) {
    GroundShadow(cr, x, y, 26 * s, 6 * s, 0.3f);
    RoundedRectPath(cr, x - 20 * s, y - 50 * s, 40 * s, 50 * s, 12 * s);
    PaintSolidAcross(cr, pal::Wood, x - 20 * s, x + 20 * s, 2.5 * s);
    for (double yy : {-40.0, -12.0}) {
        cairo_move_to(cr, x - 20 * s, y + yy * s);
        cairo_line_to(cr, x + 20 * s, y + yy * s);
    }
    StrokeOutline(cr, pal::Iron, 3 * s);
}

void LavaCracks(cairo_t* cr) {
    for (int i = 0; i < 9; ++i) {
        double y = kHorizon + 40 + Hash01(i, 41) * (kH - kHorizon - 60);
        double side = i % 2 ? -1 : 1;
        // The distance is measured from the lane's edge, not from its centre, so the cracks spread
        // over the ground beside it at any depth. Sides alternate with i.
        double x = PathX(y) + side * (PathHalfWidth(y) + 60 + 250 * Hash01(i, 42) * Scale(y));
        double s = Scale(y);
        cairo_move_to(cr, x - 80 * s, y);
        cairo_curve_to(cr, x - 30 * s, y - 10 * s, x + 10 * s, y + 12 * s, x + 90 * s, y + 2 * s);
        // StrokeOutline clears the path, so a copy is put back for each pass. The three strokes go
        // from wide and faint to narrow and bright, which reads as a glowing core; the copy is
        // ours to destroy.
        cairo_path_t* p = cairo_copy_path(cr);
        StrokeOutline(cr, Hex(0xFF5A1A, 0.35f), 26 * s);
        cairo_append_path(cr, p);
        StrokeOutline(cr, Hex(0xFF8A2B), 9 * s);
        cairo_append_path(cr, p);
        StrokeOutline(cr, Hex(0xFFE07A), 3 * s);
        cairo_path_destroy(p);
    }
}

void Pools(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        double y = kHorizon + 30 + Hash01(i, 51) * (kH - kHorizon - 40);
        double side = i % 2 ? -1 : 1;
        double s = Scale(y);
        // A pool reaches 110 s to either side, but its centre may be just over 50 s from the lane,
        // so some extend under it. The lane is painted after the ground details and hides that
        // part.
        double x = PathX(y) + side * (PathHalfWidth(y) + 50 * s + 260 * Hash01(i, 52) * s);
        EllipsePath(cr, x, y, 110 * s, 26 * s);
        PaintSolid(cr, Hex(0x6FB0A8), Hex(0x3E7A74), Hex(0x2E5A4A), 3 * s);
        Highlight(cr, x - 30 * s, y - 8 * s, 34 * s, 5 * s, 0.4f);
        for (int l = 0; l < 2; ++l) {
            double lx = x + (l ? 40 : -50) * s, ly = y + (l ? 4 : -2) * s;
            cairo_new_sub_path(cr);
            // The arc leaves out 0.3 radians on either side of the right-hand direction, and the
            // line to the centre turns the gap into the leaf's notch.
            cairo_arc(cr, lx, ly, 12 * s, 0.3, 2 * kPi - 0.3);
            cairo_line_to(cr, lx, ly);
            cairo_close_path(cr);
            PaintSolid(cr, pal::Leaf, 1.5 * s);
        }
    }
}

void CaveCeiling(cairo_t* cr) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kW, 0);
    cairo_line_to(cr, kW, 120);
    // The outline runs along the top to the right, so the lower edge is walked back from right to
    // left. Odd steps hang down to between 140 and 250, even ones pull back up to 100, and x
    // returns to 110 between them, which gives the row of stalactites.
    for (int i = 20; i >= 0; --i) {
        double x = i * kW / 20.0;
        double drop = 40 + 110 * Hash01(i, 61);
        cairo_line_to(cr, x + kW / 40.0, 100 + drop * (i % 2));
        cairo_line_to(cr, x, 110);
    }
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x1E1A2A), Hex(0x3A3448));
    StrokeOutline(cr, Hex(0x14101C), 3);
    for (int i = 0; i < 6; ++i) {
        double x = 80 + i * 180 + Hash01(i, 62) * 60;
        Glow(cr, x, 60 + Hash01(i, 63) * 60, 40, i % 2 ? Hex(0x6FE0FF) : Hex(0xC78CFF), 0.35f);
    }
}

void CastleWall(cairo_t* cr) {
    const Color stone = Hex(0x8A84A0);
    cairo_rectangle(cr, 0, kHorizon - 90, kW, 100);
    PaintSolid(cr, Shade(stone, 0.1f), Shade(stone, -0.2f), OutlineOf(stone), 3);
    // 28 blocks at 40-pixel steps cover 1120 pixels, enough for the full width. Each is 24 wide
    // with a 16-pixel gap, and its foot dips 2 pixels below the wall's top edge so that no sky
    // shows between them.
    for (int i = 0; i < 28; ++i) {
        cairo_rectangle(cr, i * 40, kHorizon - 110, 24, 22);
    }
    PaintSolid(cr, stone, 2.5);
    for (double x : {140.0, 940.0}) {
        cairo_rectangle(cr, x - 50, kHorizon - 200, 100, 210);
        PaintSolid(cr, Shade(stone, 0.05f), Shade(stone, -0.25f), OutlineOf(stone), 3);
        cairo_move_to(cr, x - 62, kHorizon - 200);
        cairo_line_to(cr, x, kHorizon - 280);
        cairo_line_to(cr, x + 62, kHorizon - 200);
        cairo_close_path(cr);
        PaintSolid(cr, Hex(0x4A5AA8), 3);
        RoundedRectPath(cr, x - 10, kHorizon - 160, 20, 30, 10);
        SetColor(cr, pal::GoldLight, 0.9f);
        cairo_fill(cr);
    }
    // The gate the lane comes out of.
    cairo_move_to(cr, 490, kHorizon + 8);
    cairo_line_to(cr, 490, kHorizon - 50);
    // From kPi to 2 kPi the arc passes over the top, joining the two straight sides into an arch.
    cairo_arc(cr, 540, kHorizon - 50, 50, kPi, 2 * kPi);
    cairo_line_to(cr, 590, kHorizon + 8);
    cairo_close_path(cr);
    PaintSolid(cr, Hex(0x2A2030), 3);
}

// Builds the list afresh on each call. The position in it is the part index that
// BuildMapBackgroundPart takes, and MapBackgroundParts counts the same list, so a new look needs
// just another entry. Entries are filled by position and have to follow Theme's field order.
std::vector<Theme> Themes() {
    return {
        {"Meadow", Hex(0x7CC8F2), Hex(0xD4F0FF), Hex(0x8CC8A0), Hex(0x9AD86A), Hex(0x6CBB45), Hex(0xE2C08A),
         Hex(0xB08A5A), false,
         [](cairo_t* cr) {
             Cloud(cr, 180, 70, 1.2, 0.9f);
             Cloud(cr, 620, 50, 0.9, 0.85f);
             Cloud(cr, 930, 100, 1.1, 0.9f);
             Hills(cr, kHorizon, 60, Hex(0x9ACFA8), 3);
             Hills(cr, kHorizon + 10, 34, Hex(0x86C47A), 7);
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             // The side of the lane also alternates with k, so kinds 0 and 2 stand to its right
             // and kinds 1 and 3 to its left.
             int kind = k % 4;
             if (kind == 0) RoundTree(cr, x, y, s, pal::Leaf, pal::Wood);
             else if (kind == 1) Bush(cr, x, y, s, Hex(0x5FAF3E));
             else if (kind == 2) Flowers(cr, x, y, s * 1.4, k);
             else Rock(cr, x, y, s, pal::StoneLight, k);
         },
         nullptr, nullptr},
        {"Forest", Hex(0x5A9A8A), Hex(0xBFE0C8), Hex(0x3E7A5A), Hex(0x4E8A3A), Hex(0x3A7030), Hex(0xB08A5A),
         Hex(0x6E4B2A), false,
         [](cairo_t* cr) {
             // Trees stand 72 pixels apart, shifted by up to 20, while the lowest tier is about 78
             // wide at this scale. Neighbours mostly overlap and close the horizon into a wall of
             // forest.
             for (int i = 0; i < 16; ++i) PineTree(cr, i * 72 + 20 * Hash01(i, 1), kHorizon + 6, 0.7, Hex(0x2E6A4A), Color::Clear());
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             int kind = k % 3;
             if (kind == 0) PineTree(cr, x, y, s * 1.2, Hex(0x2F7A42), Color::Clear());
             else if (kind == 1) RoundTree(cr, x, y, s, Hex(0x4E9A3A), pal::WoodDark);
             else {
                 Bush(cr, x, y, s, Hex(0x3E8A34));
                 RoundedRectPath(cr, x + 14 * s, y - 22 * s, 8 * s, 20 * s, 3 * s);
                 PaintSolid(cr, pal::Cream, 1.5 * s);
                 EllipsePath(cr, x + 18 * s, y - 22 * s, 14 * s, 8 * s);
                 PaintSolid(cr, pal::ButtonRed, 1.5 * s);
             }
         },
         nullptr, nullptr},
        {"Marsh", Hex(0x8AA89A), Hex(0xDCE8D0), Hex(0x6A8A6A), Hex(0x7A9A5A), Hex(0x5A7A40), Hex(0x9A7A50),
         Hex(0x5A4028), false,
         [](cairo_t* cr) {
             Cloud(cr, 300, 80, 1.3, 0.5f);
             Cloud(cr, 800, 60, 1.0, 0.5f);
             Hills(cr, kHorizon, 30, Hex(0x7A9A7A), 11);
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             if (k % 3 == 0) RoundTree(cr, x, y, s * 0.9, Hex(0x6A8A4A), pal::WoodDark);
             else Reeds(cr, x, y, s * 1.3, k);
         },
         [](cairo_t* cr) { Pools(cr); },
         [](cairo_t* cr) {
             // A boardwalk of planks over the mud.
             for (double y = kHorizon + 6; y < kH; y += 10 + 30 * Depth(y)) {
                 // Plank height grows as 6 + 22 d and the step as 10 + 30 d, where d is the depth.
                 // The gap between planks therefore widens from about 4 pixels far away to nearly
                 // 12 up close, with the lane's colour showing through.
                 double hw = PathHalfWidth(y) * 0.8, x = PathX(y), h = 6 + 22 * Depth(y);
                 RoundedRectPath(cr, x - hw, y, hw * 2, h, h * 0.3);
                 PaintSolid(cr, Hex(0xB08A5A), 1 + 2 * Depth(y));
             }
         }},
        {"Caves", Hex(0x2A2438), Hex(0x4A4258), Hex(0x3A3448), Hex(0x4E4860), Hex(0x5E5870), Hex(0x8A8494),
         Hex(0x3A3448), true,
         [](cairo_t* cr) { CaveCeiling(cr); },
         [](cairo_t* cr, double x, double y, double s, int k) {
             if (k % 2 == 0) Crystals(cr, x, y, s, k % 4 == 0 ? Hex(0x6FE0FF) : Hex(0xC78CFF));
             else Rock(cr, x, y, s * 1.3, Hex(0x6A6478), k);
         },
         nullptr,
         [](cairo_t* cr) {
             for (int i = 0; i < 40; ++i) {
                 double y = kHorizon + 10 + Hash01(i, 71) * (kH - kHorizon - 10);
                 // Stones are centred within 0.8 of the lane's half width. Any part that still
                 // sticks out is cut by the clip PaintBackground has set.
                 double s = Scale(y), x = PathX(y) + (Hash01(i, 72) - 0.5) * PathHalfWidth(y) * 1.6;
                 EllipsePath(cr, x, y, 22 * s, 8 * s);
                 PaintSolid(cr, Hex(0x9A94A4), 1.5 * s);
             }
         }},
        {"Desert", Hex(0xF2B45A), Hex(0xFFE8B0), Hex(0xE0A060), Hex(0xF0CC80), Hex(0xE0B060), Hex(0xC8905A),
         Hex(0x9A6A3A), false,
         [](cairo_t* cr) {
             CirclePath(cr, 820, 90, 46);
             SetColor(cr, Hex(0xFFF4C0));
             cairo_fill(cr);
             Glow(cr, 820, 90, 120, Hex(0xFFF4C0), 0.5f);
             Hills(cr, kHorizon, 70, Hex(0xE8B070), 21);
             Hills(cr, kHorizon + 8, 30, Hex(0xF0C27A), 23);
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             if (k % 3 == 0) Cactus(cr, x, y, s * 1.2);
             else if (k % 3 == 1) Rock(cr, x, y, s, Hex(0xC8905A), k);
             else {
                 // A sun-bleached skull half in the sand.
                 GroundShadow(cr, x, y, 20 * s, 5 * s, 0.25f);
                 EllipsePath(cr, x, y - 10 * s, 18 * s, 14 * s);
                 PaintSolid(cr, pal::Bone, 2 * s);
                 for (double side : {-1.0, 1.0}) {
                     CirclePath(cr, x + side * 7 * s, y - 12 * s, 4 * s);
                     SetColor(cr, pal::Ink);
                     cairo_fill(cr);
                 }
             }
         },
         nullptr, nullptr},
        {"Glacier", Hex(0x9AD4F4), Hex(0xE8F8FF), Hex(0xD0E8F8), Hex(0xEAF6FF), Hex(0xD6ECF8), Hex(0xA8C8E0),
         Hex(0x6A8AA8), false,
         [](cairo_t* cr) {
             Mountains(cr, kHorizon + 10, 170, Hex(0xA8C8E8), pal::White, 31, 7);
             Hills(cr, kHorizon + 6, 20, Hex(0xE0F0FA), 33);
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             if (k % 3 == 0) PineTree(cr, x, y, s * 1.1, Hex(0x3A7A6A), pal::White);
             else if (k % 3 == 1) Crystals(cr, x, y, s * 0.9, pal::Ice);
             else Rock(cr, x, y, s, Hex(0xF4FAFF), k);
         },
         nullptr, nullptr},
        {"Volcano", Hex(0x4A2A30), Hex(0xC8604A), Hex(0x3A2428), Hex(0x4A3A3A), Hex(0x3A2E30), Hex(0x7A6A68),
         Hex(0x2A2024), false,
         [](cairo_t* cr) {
             Glow(cr, 540, kHorizon - 140, 220, pal::Fire, 0.35f);
             cairo_move_to(cr, 300, kHorizon + 10);
             cairo_line_to(cr, 490, kHorizon - 150);
             cairo_line_to(cr, 590, kHorizon - 150);
             cairo_line_to(cr, 780, kHorizon + 10);
             cairo_close_path(cr);
             SetColor(cr, Hex(0x2A1C20));
             cairo_fill(cr);
             // Two open curves start at the crater's rim and run down the cone. They share one
             // path, so a single stroke draws both streams.
             cairo_move_to(cr, 500, kHorizon - 150);
             cairo_curve_to(cr, 520, kHorizon - 100, 500, kHorizon - 60, 520, kHorizon);
             cairo_move_to(cr, 570, kHorizon - 150);
             cairo_curve_to(cr, 560, kHorizon - 90, 590, kHorizon - 40, 570, kHorizon + 4);
             StrokeOutline(cr, Hex(0xFF7A2A), 5);
             for (int i = 0; i < 5; ++i) {
                 // Each puff is higher, further right and 4 pixels larger than the one before.
                 // They are filled one by one at 0.6 alpha, so the plume is denser where they
                 // overlap.
                 CirclePath(cr, 520 + i * 14, kHorizon - 170 - i * 14, 14 + i * 4);
                 SetColor(cr, Hex(0x5A4A4A), 0.6f);
                 cairo_fill(cr);
             }
             Mountains(cr, kHorizon + 10, 90, Hex(0x3A2A2E), Color::Clear(), 41, 8);
         },
         [](cairo_t* cr, double x, double y, double s, int k) {
             Rock(cr, x, y, s * 1.3, Hex(0x4A3E40), k);
             if (k % 3 == 0) Glow(cr, x, y - 10 * s, 30 * s, pal::Fire, 0.5f);
         },
         [](cairo_t* cr) { LavaCracks(cr); }, nullptr},
        {"Keep", Hex(0x6A5AA8), Hex(0xF0B8A0), Hex(0x8A84A0), Hex(0xA8A0B0), Hex(0x8E8698), Hex(0xC8C0B8),
         Hex(0x6A6478), false,
         [](cairo_t* cr) { CastleWall(cr); },
         [](cairo_t* cr, double x, double y, double s, int k) {
             if (k % 3 == 0) Torch(cr, x, y, s * 1.2);
             else if (k % 3 == 1) Banner(cr, x, y, s * 1.1, k % 2 ? pal::ButtonRed : pal::ButtonBlue);
             else Barrel(cr, x, y, s * 1.2);
         },
         nullptr,
         [](cairo_t* cr) {
             // Cobbles on the road.
             for (int i = 0; i < 70; ++i) {
                 // The power below one pushes cobbles towards the viewer: a hash of 0.5 becomes
                 // 0.57 of the way down.
                 double y = kHorizon + 10 + std::pow(Hash01(i, 81), 0.8) * (kH - kHorizon - 10);
                 double s = Scale(y), x = PathX(y) + (Hash01(i, 82) - 0.5) * PathHalfWidth(y) * 1.7;
                 RoundedRectPath(cr, x - 16 * s, y - 6 * s, 32 * s, 12 * s, 5 * s);
                 PaintSolid(cr, Hex(0xD8D0C8), 1.5 * s);
             }
         }},
    };
}

// Paints a full scene back to front, so each stage may cover the one before: sky, ground, horizon
// scenery, speckles, ground details, lane, props, edge shading. All positions assume a canvas of
// kW × kH. The stages share one current path, and each has to leave it empty for the next.
void PaintBackground(cairo_t* cr, const Theme& t) {
    // Sky (or cave dark) and the far scenery.
    cairo_rectangle(cr, 0, 0, kW, kHorizon + 20);
    // The sky reaches 20 pixels below the horizon and the ground is laid over that strip, so no
    // gap can show where they meet.
    FillVertical(cr, t.skyTop, t.skyBottom);
    cairo_new_path(cr);
    // Ground with depth.
    cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
    FillVertical(cr, t.groundFar, t.groundNear);
    // FillVertical keeps the ground rectangle as the current path; the first shape drawn by far
    // would otherwise be filled together with it.
    cairo_new_path(cr);
    if (t.far) t.far(cr);
    // Speckles of grass, sand or grit, thicker near the viewer.
    for (int i = 0; i < 220; ++i) {
        // An exponent below one moves the points down: a hash of 0.5 lands at y = 549 instead of
        // 485.
        double y = kHorizon + std::pow(Hash01(i, 91), 0.7) * (kH - kHorizon);
        double x = Hash01(i, 92) * kW, s = Scale(y);
        EllipsePath(cr, x, y, 7 * s, 2.5 * s);
        SetColor(cr, Shade(t.groundNear, Hash01(i, 93) > 0.5 ? 0.15f : -0.15f), 0.5f);
        cairo_fill(cr);
    }
    if (t.ground) t.ground(cr);
    // The lane: a winding band widening towards the clearing.
    const int steps = 48;
    cairo_new_path(cr);
    for (int i = 0; i <= steps; ++i) {
        // The lane runs on to y = 780 so that its bottom outline falls outside the picture. Depth
        // is clamped to 1 down there, so the band keeps its width and direction over the extra 20
        // pixels.
        double y = kHorizon + (kH + 20 - kHorizon) * i / steps;
        double x = PathX(y) - PathHalfWidth(y);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    // The right edge is walked back upwards, which makes both edges one closed loop that can be
    // filled, stroked and used as a clip.
    for (int i = steps; i >= 0; --i) {
        double y = kHorizon + (kH + 20 - kHorizon) * i / steps;
        cairo_line_to(cr, PathX(y) + PathHalfWidth(y), y);
    }
    cairo_close_path(cr);
    // The copy is needed because StrokeOutline clears the path, and the lane serves again as the
    // clip in either branch below. It is destroyed once both are past.
    cairo_path_t* lane = cairo_copy_path(cr);
    FillVertical(cr, Shade(t.path, -0.1f), Shade(t.path, 0.12f));
    StrokeOutline(cr, t.pathEdge, 5);
    if (t.pathDetail) {
        // Saved confines the clip to this block; without it the props and the edge shading would
        // be cut to the lane as well.
        Saved s(cr);
        cairo_append_path(cr, lane);
        cairo_clip(cr);
        t.pathDetail(cr);
    } else {
        // Pebbles and wheel ruts.
        Saved s(cr);
        cairo_append_path(cr, lane);
        cairo_clip(cr);
        for (int i = 0; i < 60; ++i) {
            double y = kHorizon + std::pow(Hash01(i, 94), 0.8) * (kH - kHorizon);
            double sc = Scale(y), x = PathX(y) + (Hash01(i, 95) - 0.5) * PathHalfWidth(y) * 1.8;
            EllipsePath(cr, x, y, 6 * sc, 3.5 * sc);
            SetColor(cr, Shade(t.path, -0.25f), 0.7f);
            cairo_fill(cr);
        }
        for (double side : {-0.45, 0.45}) {
            for (int i = 0; i <= steps; ++i) {
                double y = kHorizon + (kH - kHorizon) * i / steps;
                // The ruts run at 45% of the half width on either side of the centre, so they
                // spread apart and bend with the lane.
                double x = PathX(y) + side * PathHalfWidth(y);
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
            StrokeOutline(cr, Shade(t.path, -0.12f).WithAlpha(0.6f), 4);
        }
    }
    cairo_path_destroy(lane);
    // Props on both sides, far ones first so near ones overlap them.
    const int props = 26;
    for (int k = 0; k < props; ++k) {
        // d grows with k, which gives the far-to-near order, and the exponent above one packs the
        // props closer together near the horizon. The first stands at about y = 227 and the last
        // at about 750.
        double d = std::pow((k + 0.5) / props, 1.2);
        double y = kHorizon + 12 + d * (kH - kHorizon - 10);
        double s = Scale(y);
        double side = (k % 2) ? -1 : 1;
        // Props start 80 s to 360 s outside the lane's edge, so they do not stand on it however
        // wide it is at that row.
        double gap = PathHalfWidth(y) + 50 * s + (30 + 280 * Hash01(k, 96)) * s;
        double x = PathX(y) + side * gap;
        // A prop that would fall more than 40 pixels outside the picture is brought back to 50 s
        // from the lane. At the bottom that is about 313 pixels from the centre, well within the
        // canvas.
        if (x < -40 || x > kW + 40) x = PathX(y) + side * (PathHalfWidth(y) + 50 * s);
        t.prop(cr, x, y, s, k);
    }
    // A soft darkening at the edges keeps the eye on the lane.
    cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2.0, kH * 0.55, kH * 0.45, kW / 2.0, kH * 0.55, kW * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.1, 0.05, 0.1, 0);
    // The inner circle of 342 pixels stays clear and the shade grows towards a radius of 810,
    // beyond the corners. The top corners, 683 away, get about 73% of the full strength: roughly
    // 0.22 outdoors and 0.40 indoors.
    cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.05, 0.1, t.indoor ? 0.55 : 0.3);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

int MapBackgroundParts() { return static_cast<int>(Themes().size()); }

// Paints a single look into an atlas of its own. i has to be from 0 to MapBackgroundParts() - 1,
// as the index is not checked. The theme list, canvas and atlas are all created inside the call,
// which lets BuildMapBackgroundAtlas run several at once.
std::shared_ptr<engine::SpriteAtlas> BuildMapBackgroundPart(int i) {
    // Taken by value because the list is a temporary that is gone after this statement; a
    // reference into it would dangle.
    const Theme theme = Themes()[i];
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kMapBackgroundAtlas));
    atlas->Add(std::string(theme.name), Draw(kW, kH, [&](cairo_t* cr) { PaintBackground(cr, theme); }));
    return atlas;
}

std::shared_ptr<engine::SpriteAtlas> BuildMapBackgroundAtlas() {
    const int n = MapBackgroundParts();
    // Sized up front, so each task writes its own slot and the vector does not move while threads
    // are running.
    std::vector<std::shared_ptr<engine::SpriteAtlas>> parts(n);
    ParallelFor(n, [&](int i) { parts[i] = BuildMapBackgroundPart(i); });
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kMapBackgroundAtlas));
    // Merging waits until ParallelFor has returned and runs on the calling thread in index order,
    // so sprites are added in the order of Themes() whichever task finished first. If a painter
    // throws, ParallelFor rethrows and no partly filled atlas is returned.
    for (auto& part : parts)
        for (const std::string& name : part->Names()) atlas->Add(*part->GetSprite(name));
    return atlas;
}

}  // namespace assets::art
