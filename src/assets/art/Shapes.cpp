/*
 * Draws the sprite art's basic shapes, shaded fills and small motifs through cairo, and makes and
 * recolours whole bitmaps. Path functions add an outline to the context's current path, fill
 * functions paint it and leave it in place, and the solid and outline painters finish by clearing
 * it, so the current path is the state handed from call to call. Gems, eyes, crystals and text are
 * layered from these steps, back to front. Draw supplies the bitmap and context a paint callback
 * works in, while PaintBitmap, Desaturate and Sepia start from a finished bitmap.
 */
#include "assets/art/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/CairoCanvas.h"

namespace assets::art {

void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void SetColor(cairo_t* cr, Color c, float alphaScale) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alphaScale); }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held between 0 and half the shorter side, so opposite corners cannot overlap.
    // For a 30 × 50 box asked for r = 20, min(20, 15, 25) gives 15 and the short ends become half
    // circles.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Opens its own subpath, so no line runs in from the previous point. Callers rely on this to
// collect several circles in one path and paint them together.
void CirclePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, std::max(0.0, r), 0, 2 * kPi);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale factor would put the cairo context into an error state and stop later drawing,
    // so a flat ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path survives the restore, since cairo keeps it outside the saved state. With the scale
    // gone before the caller strokes, the pen stays equally wide all round.
    cairo_restore(cr);
}

// Places 2 × points corners, alternately on the outer and inner radius, kPi / points apart. Five
// points give ten corners 36 degrees apart, and a rotation of -90 puts the first tip straight up
// because y grows downwards.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    points = std::max(2, points);
    double rot = rotationDeg * kPi / 180.0;
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = rot + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.12, cx - s * 0.52, cy - s * 0.78, cx, cy - s * 0.34);
    cairo_curve_to(cr, cx + s * 0.52, cy - s * 0.78, cx + s * 0.9, cy - s * 0.12, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double hw) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0) return;
    // The normal to the axis, scaled to the half width: from (0,0) to (10,0) with hw = 3 it is (0,
    // 3). The control points sit 1.3 normals out near the start and 1 near the end, so the leaf is
    // fuller towards (x0,y0), and its real half width peaks at about 0.87 of hw.
    double nx = -dy / len * hw, ny = dx / len * hw;
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx + nx * 1.3 - dx * 0.2, my + ny * 1.3 - dy * 0.2, mx + nx + dx * 0.2, my + ny + dy * 0.2, x1, y1);
    cairo_curve_to(cr, mx - nx + dx * 0.2, my - ny + dy * 0.2, mx - nx * 1.3 - dx * 0.2, my - ny * 1.3 - dy * 0.2, x0, y0);
    cairo_close_path(cr);
}

void SmoothClosedPath(cairo_t* cr, const double* p, int n) {
    if (n < 3) return;
    // Indices wrap in both directions, because the loop asks for i - 1 and i + 2. With n = 6,
    // index -1 becomes (-1 + 6) % 6 = 5; a plain % would leave it negative and read before the
    // array.
    auto X = [&](int i) { return p[((i % n + n) % n) * 2]; };
    auto Y = [&](int i) { return p[((i % n + n) % n) * 2 + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(0), Y(0));
    for (int i = 0; i < n; ++i) {
        // Each control point lies a sixth of the neighbours' distance away along their direction.
        // Both curves meeting at a point use the same direction there, so the join has no corner.
        double c1x = X(i) + (X(i + 1) - X(i - 1)) / 6, c1y = Y(i) + (Y(i + 1) - Y(i - 1)) / 6;
        double c2x = X(i + 1) - (X(i + 2) - X(i)) / 6, c2y = Y(i + 1) - (Y(i + 2) - Y(i)) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, X(i + 1), Y(i + 1));
    }
    cairo_close_path(cr);
}

namespace {

// Fills the path (kept) with a gradient from one colour to the other; takes the pattern.
void FillTwoStops(cairo_t* cr, cairo_pattern_t* g, Color from, Color to) {
    cairo_pattern_add_color_stop_rgba(g, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(g, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context took its own reference in cairo_set_source, so this gives up just the creator's.
    cairo_pattern_destroy(g);
}

// A colour that fades out from the middle: full at the centre, `midFactor` of it at `mid`, none at the rim.
cairo_pattern_t* FadingOut(cairo_pattern_t* g, Color c, float alpha, double mid, double midFactor) {
    // The strength comes from alpha alone; c.a is not used. The last stop is fully transparent, so
    // a disc filled out to the pattern's radius ends without a visible edge.
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, mid, c.r, c.g, c.b, alpha * midFactor);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    return g;
}

// Fills the circle with the pattern and lets the pattern go.
void FillDisc(cairo_t* cr, double cx, double cy, double r, cairo_pattern_t* g) {
    // The arc is added to whatever path is pending and the fill uses up both, so the current path
    // has to be empty on entry.
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// The gradient follows the local y axis, not the screen's: in Crystal's rotated frame it runs
// along the shard.
void FillVertical(cairo_t* cr, Color top, Color bottom) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // fill_extents is in user space, which is what the pattern needs.
    FillTwoStops(cr, cairo_pattern_create_linear(0, y0, 0, y1), top, bottom);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Color a, Color b) {
    FillTwoStops(cr, cairo_pattern_create_linear(x0, y0, x1, y1), a, b);
}

void PaintSolidAcross(cairo_t* cr, Color base, double x0, double x1, double outline) {
    // The axis is horizontal, so its y does not matter. Parts of the path outside x0 to x1 keep
    // the nearer end colour, as cairo gradients pad by default.
    FillLinear(cr, x0, 0, x1, 0, Shade(base, 0.3f), Shade(base, -0.28f));
    Color oc = OutlineOf(base);
    // Both branches leave the path empty: stroking consumes it, and without an outline it is
    // dropped by hand.
    if (outline > 0) StrokeOutline(cr, oc, outline);
    else cairo_new_path(cr);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    FillTwoStops(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(0.001, r)), inner, outer);
}

// The stroke goes over the fill and is centred on the path, so an outline of 3 covers 1.5 pixels
// inside the shape and adds 1.5 outside.
void PaintSolid(cairo_t* cr, Color top, Color bottom, Color outlineColor, double outline) {
    FillVertical(cr, top, bottom);
    if (outline > 0) {
        SetColor(cr, outlineColor);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void PaintLobes(cairo_t* cr, Color top, Color bottom, Color outlineColor, double outline) {
    // Stroked at twice the width, then filled over: the inner half of every stroke is covered.
    if (outline > 0) {
        SetColor(cr, outlineColor);
        cairo_set_line_width(cr, 2 * outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // An outline of 0 makes PaintSolid fill and clear without a second stroke. What stays visible
    // is the outer half of the doubled stroke: for outline = 3 it is drawn 6 wide and 3 pixels
    // remain, twice what PaintSolid shows outside the path.
    PaintSolid(cr, top, bottom, outlineColor, 0);
}

void PaintSolid(cairo_t* cr, Color base, double outline, float light, float dark) {
    PaintSolid(cr, Shade(base, light), Shade(base, dark), OutlineOf(base), outline);
}

// Colour, width, join and cap stay set in the context afterwards, so code that strokes by hand has
// to set its own.
void StrokeOutline(cairo_t* cr, Color c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, float alpha, double rotationDeg) {
    if (rx <= 0 || ry <= 0) return;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    // Rotation comes before the scale so that the ellipse itself is tilted; the other way round it
    // would be skewed. The disc is then a unit circle and the gradient is given in the same unit
    // space, with its bright point 0.2 above the middle.
    cairo_rotate(cr, rotationDeg * kPi / 180.0);
    cairo_scale(cr, rx, ry);
    FillDisc(cr, 0, 0, 1, FadingOut(cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1), Color{1, 1, 1, 1}, alpha, 0.6, 0.7));
}

void Glow(cairo_t* cr, double cx, double cy, double r, Color c, float alpha) {
    if (r <= 0) return;
    // The light drops quickly near the centre: with alpha 0.8 it is down to 0.44 at 35% of the
    // radius and reaches 0 at the rim.
    FillDisc(cr, cx, cy, r, FadingOut(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), c, alpha, 0.35, 0.55));
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, float alpha) {
    if (rx <= 0 || ry <= 0) return;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    FillDisc(cr, 0, 0, 1, FadingOut(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1), pal::Ink, alpha, 0.6, 0.7));
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Color c, float alpha) {
    if (r <= 0) return;
    // The glow has to be painted before the star's path is begun, because FillDisc would fill and
    // clear that path too.
    Glow(cr, cx, cy, r * 0.9, c, alpha * 0.5f);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of each curve coincide close to the centre, which pulls the sides
    // inwards and leaves four thin arms.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    SetColor(cr, Mix(c, pal::White, 0.6f), alpha);
    cairo_fill(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double r, Color c) {
    if (r <= 0) return;
    Color outline = Mix(Shade(c, -0.6f), pal::Ink, 0.4f);
    // Octagon body.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat edges, not corners, at the top, bottom and sides.
        double a = kPi / 8 + i * kPi / 4;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The light sits up and to the left, about 0.46 r from the middle. The farthest corner is then
    // 1.46 r away, so a gradient of 1.5 r darkens across the whole stone without flattening out
    // early.
    FillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.5, Shade(c, 0.45f), Shade(c, -0.35f));
    SetColor(cr, outline);
    cairo_set_line_width(cr, std::max(1.2, r * 0.16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Table facet.
    double t = r * 0.52;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        double a = kPi / 8 + i * kPi / 4;
        double x = cx + t * std::cos(a), y = cy - r * 0.08 + t * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColor(cr, Shade(c, 0.3f), 0.75f);
    cairo_fill(cr);
    // Lower facet shade.
    cairo_move_to(cr, cx - r * 0.85, cy + r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.95);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.2);
    cairo_close_path(cr);
    SetColor(cr, Shade(c, -0.25f), 0.35f);
    cairo_fill(cr);
    Highlight(cr, cx - r * 0.32, cy - r * 0.4, r * 0.32, r * 0.2, 0.9f, -30);
    // Small gems go without the twinkle: at r = 5 it would be 1.4 pixels in radius.
    if (r > 5) Sparkle(cr, cx + r * 0.35, cy - r * 0.45, r * 0.28, pal::White, 0.9f);
}

void Crystal(cairo_t* cr, double bx, double by, double length, double width, double angleDeg, Color c) {
    Saved s(cr);
    // From here the base centre is the origin and the tip is at (0, -length). Positive angles lean
    // the shard to the right on screen.
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, angleDeg * kPi / 180.0);
    double hw = width / 2;
    cairo_move_to(cr, -hw, 0);
    cairo_line_to(cr, -hw, -length * 0.72);
    cairo_line_to(cr, 0, -length);
    cairo_line_to(cr, hw, -length * 0.72);
    cairo_line_to(cr, hw, 0);
    cairo_close_path(cr);
    PaintSolid(cr, Shade(c, 0.35f), Shade(c, -0.15f), Mix(Shade(c, -0.6f), pal::Ink, 0.3f), std::max(1.5, width * 0.1));
    // Light facet on the left half.
    cairo_move_to(cr, -hw * 0.7, -length * 0.05);
    cairo_line_to(cr, -hw * 0.7, -length * 0.7);
    cairo_line_to(cr, 0, -length * 0.93);
    cairo_line_to(cr, -hw * 0.1, -length * 0.05);
    cairo_close_path(cr);
    SetColor(cr, pal::White, 0.35f);
    cairo_fill(cr);
}

void Rays(cairo_t* cr, double cx, double cy, double r, int count, Color c, float alpha, double rotationDeg) {
    if (count <= 0 || r <= 0) return;
    cairo_pattern_t* g = FadingOut(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), c, alpha, 0.5, 0.5);
    // Each ray fills 55% of its share of the circle: with 12 rays a share is 30 degrees and a
    // wedge is 16.5.
    double rot = rotationDeg * kPi / 180.0, half = kPi / count * 0.55;
    for (int i = 0; i < count; ++i) {
        double a = rot + i * 2 * kPi / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - half, a + half);
        cairo_close_path(cr);
    }
    // The wedges form one path with a single fill, so their alpha does not add up where they meet
    // at the centre.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void CuteEye(cairo_t* cr, double cx, double cy, double r, Color iris, double lookX, double lookY) {
    EllipsePath(cr, cx, cy, r * 0.86, r);
    SetColor(cr, pal::White);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, pal::Ink, std::max(1.2, r * 0.16));
    // A full look moves the iris by 0.25 r. Sideways its edge then reaches 0.25 + 0.58 = 0.83 r,
    // just inside the white's 0.86 r.
    double ix = cx + lookX * r * 0.25, iy = cy + lookY * r * 0.25 + r * 0.1;
    EllipsePath(cr, ix, iy, r * 0.58, r * 0.68);
    FillVertical(cr, Shade(iris, -0.2f), Shade(iris, 0.3f));
    // FillVertical keeps the path; left in place, the iris would be filled again in the pupil's
    // colour.
    cairo_new_path(cr);
    CirclePath(cr, ix, iy + r * 0.05, r * 0.32);
    SetColor(cr, pal::Ink);
    cairo_fill(cr);
    CirclePath(cr, ix - r * 0.22, iy - r * 0.25, r * 0.2);
    SetColor(cr, pal::White);
    cairo_fill(cr);
    CirclePath(cr, ix + r * 0.2, iy + r * 0.25, r * 0.09);
    SetColor(cr, pal::White, 0.85f);
    cairo_fill(cr);
}

void ClosedEye(cairo_t* cr, double cx, double cy, double r, bool happy, double width) {
    cairo_new_sub_path(cr);
    // The negative arc sweeps over the top and gives an upward arch, while the other branch sweeps
    // under the bottom and gives a cup. The shifted centres keep either curve near cy.
    if (happy) cairo_arc_negative(cr, cx, cy + r * 0.35, r * 0.7, -0.15, kPi + 0.15);
    else cairo_arc(cr, cx, cy - r * 0.35, r * 0.7, 0.25, kPi - 0.25);
    StrokeOutline(cr, pal::Ink, width);
}

void CrossEye(cairo_t* cr, double cx, double cy, double r, double width) {
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
    cairo_move_to(cr, cx + r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx - r * 0.6, cy + r * 0.6);
    StrokeOutline(cr, pal::Ink, width);
}

std::shared_ptr<engine::Bitmap> Draw(int w, int h, const std::function<void(cairo_t*)>& paint) {
    auto bmp = std::make_shared<engine::Bitmap>(w, h);
    // The callback does not run in this case, so a painter must not be counted on for anything but
    // pixels.
    if (!bmp->hasPixels()) return bmp;  // a run that never draws: the size is all it needs
    engine::CairoCanvas canvas(*bmp);
    cairo_set_antialias(canvas, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(canvas, CAIRO_LINE_CAP_ROUND);
    paint(canvas.cr());
    return bmp;
}

void PaintBitmap(cairo_t* cr, const engine::Bitmap& src, double x, double y, double s, double alpha) {
    if (src.empty() || !src.hasPixels()) return;
    // The surface reads src's pixels in place, without a copy, so src has to stay alive until the
    // context lets the surface go. That happens when Saved restores the old source on return.
    cairo_surface_t* surf = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(src.pixels())), CAIRO_FORMAT_ARGB32, src.width(),
        src.height(), src.stride());
    Saved sv(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, surf, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source is.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_surface_destroy(surf);
}

std::shared_ptr<engine::Bitmap> Desaturate(const engine::Bitmap& src, float darken) {
    auto out = std::make_shared<engine::Bitmap>(src.width(), src.height());
    const uint32_t* in = src.pixels();
    uint32_t* o = out->pixels();
    // If either bitmap has no pixels the loop runs zero times and the result still has the right
    // size.
    size_t n = src.hasPixels() && out->hasPixels() ? static_cast<size_t>(src.width()) * src.height() : 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = in[i];
        uint32_t a = p >> 24;
        float r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Premultiplied grey stays premultiplied: lum <= a always holds.
        float lum = (0.3f * r + 0.59f * g + 0.11f * b) * (1.0f - darken);
        // Keep a faint cool tint so locked art does not look dead flat.
        uint32_t lr = static_cast<uint32_t>(std::min<float>(lum * 0.96f, a));
        uint32_t lg = static_cast<uint32_t>(std::min<float>(lum * 0.98f, a));
        // Blue's factor is above one, so the cap matters here: opaque white with darken = 0 would
        // give 270 and spill into green's bits.
        uint32_t lb = static_cast<uint32_t>(std::min<float>(lum * 1.06f, a));
        o[i] = (a << 24) | (lr << 16) | (lg << 8) | lb;
    }
    return out;
}

std::shared_ptr<engine::Bitmap> Sepia(const engine::Bitmap& src) {
    auto out = std::make_shared<engine::Bitmap>(src.width(), src.height());
    const uint32_t* in = src.pixels();
    uint32_t* o = out->pixels();
    size_t n = src.hasPixels() && out->hasPixels() ? static_cast<size_t>(src.width()) * src.height() : 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = in[i];
        uint32_t a = p >> 24;
        float r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        float lum = 0.3f * r + 0.59f * g + 0.11f * b;
        // The share of alpha lifts black to a dark brown: opaque black gets red 12 and no green or
        // blue, while a fully transparent pixel stays 0.
        uint32_t sr = static_cast<uint32_t>(std::min<float>(lum * 0.95f + a * 0.05f, a));
        uint32_t sg = static_cast<uint32_t>(std::min<float>(lum * 0.78f, a));
        uint32_t sb = static_cast<uint32_t>(std::min<float>(lum * 0.58f, a));
        o[i] = (a << 24) | (sr << 16) | (sg << 8) | sb;
    }
    return out;
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baselineY, double size, Color fill,
                  Color outline, double outlineWidth) {
    Saved s(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the pen origin. With cx = 100, a width of 40 and a bearing of 2
    // the pen starts at 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baselineY);
    cairo_text_path(cr, text.c_str());
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked first, so the fill hides the inner half and the letters keep their weight; a width
    // of 4 shows as 2 pixels.
    cairo_stroke_preserve(cr);
    FillVertical(cr, Shade(fill, 0.25f), Shade(fill, -0.12f));
    // Saved does not bring back the old path, so the glyphs have to be cleared here or the
    // caller's next fill would include them.
    cairo_new_path(cr);
}

}  // namespace assets::art
