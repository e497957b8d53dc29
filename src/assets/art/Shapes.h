#pragma once
// The shape kit every painter draws with: rounded panels, gems, glows, soft outlines,
// gradients, stars and sparkles. Coordinates are cairo's (y down) in sprite pixels.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "assets/art/Palette.h"
#include "engine/gfx/Bitmap.h"

namespace assets::art {

constexpr float kPi = 3.14159265358979f;

void SetColor(cairo_t* cr, Color c);
void SetColor(cairo_t* cr, Color c, float alphaScale);

// Paths (they only add to the current path).
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);
// A cartoon heart, its point at the bottom.
void HeartPath(cairo_t* cr, double cx, double cy, double size);
// A leaf/teardrop from (x0,y0) to (x1,y1) with the given half width.
void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double halfWidth);
// Closed smooth blob through the points (Catmull-Rom turned into Béziers).
void SmoothClosedPath(cairo_t* cr, const double* xy, int count);

// Fills the current path with a vertical gradient between its top and bottom (preserving the path).
void FillVertical(cairo_t* cr, Color top, Color bottom);
// Fills the current path with a linear gradient from (x0,y0) to (x1,y1) (preserving the path).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Color a, Color b);
// Like PaintSolid but lit from the left across the given x range (upright shafts and limbs).
void PaintSolidAcross(cairo_t* cr, Color base, double x0, double x1, double outline = 3.0);
// Fills the current path with a radial gradient around (cx, cy) (preserving the path).
void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// Fills the current path top-lit from `base` (light top, dark bottom), then strokes it with a soft
// outline of the base's dark shade, and clears the path. The house look of every solid shape.
void PaintSolid(cairo_t* cr, Color base, double outline = 3.0, float light = 0.28f, float dark = -0.22f);
// As PaintSolid with explicit fill colours and outline colour.
void PaintSolid(cairo_t* cr, Color top, Color bottom, Color outlineColor, double outline);
// As PaintSolid for a path of overlapping parts (a bush's or a crown's lobes) that reads as one
// shape: the outline runs round the outer edge only, not across the overlaps.
void PaintLobes(cairo_t* cr, Color top, Color bottom, Color outlineColor, double outline);
// Strokes the current path as a soft outline and clears it.
void StrokeOutline(cairo_t* cr, Color c, double width);

// A glossy highlight: a soft white ellipse.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, float alpha = 0.55f, double rotationDeg = 0);
// A round glow fading to nothing.
void Glow(cairo_t* cr, double cx, double cy, double r, Color c, float alpha = 0.8f);
// A soft elliptical ground shadow.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, float alpha = 0.3f);
// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Color c, float alpha = 1.0f);
// A faceted gem (round-cut) with a crown highlight.
void Gem(cairo_t* cr, double cx, double cy, double r, Color c);
// A pointed crystal shard from its base centre, pointing at angleDeg (0 = up).
void Crystal(cairo_t* cr, double bx, double by, double length, double width, double angleDeg, Color c);
// Sun rays (alternating wedges) fading outwards; used behind rewards and glows.
void Rays(cairo_t* cr, double cx, double cy, double r, int count, Color c, float alpha, double rotationDeg = 0);
// A cute eye: white, iris, pupil, shine. `look` shifts the iris (-1..1).
void CuteEye(cairo_t* cr, double cx, double cy, double r, Color iris, double lookX = 0, double lookY = 0);
// A closed (happy or hurt) eye drawn as an arc.
void ClosedEye(cairo_t* cr, double cx, double cy, double r, bool happy, double width = 3);
// An X eye for the dead.
void CrossEye(cairo_t* cr, double cx, double cy, double r, double width = 3);

// Draws a sprite-sized bitmap with the callback; the canvas is cleared and antialiased.
std::shared_ptr<engine::Bitmap> Draw(int w, int h, const std::function<void(cairo_t*)>& paint);
// Draws `src` into the current context (its origin at x, y) scaled by s, with an alpha.
void PaintBitmap(cairo_t* cr, const engine::Bitmap& src, double x, double y, double s = 1.0, double alpha = 1.0);
// A copy of `src` turned grey and darker (locked and inactive looks).
std::shared_ptr<engine::Bitmap> Desaturate(const engine::Bitmap& src, float darken = 0.35f);

// A copy of `src` in sepia ink (sketch looks).
std::shared_ptr<engine::Bitmap> Sepia(const engine::Bitmap& src);

// Bold text with a dark outline (titles, numbers on art). Uses the toy text API.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baselineY, double size, Color fill,
                  Color outline, double outlineWidth = 4);

// Scoped cairo_save/cairo_restore.
class Saved {
public:
    explicit Saved(cairo_t* cr) : m_cr(cr) { cairo_save(cr); }
    ~Saved() { cairo_restore(m_cr); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* m_cr;
};

}  // namespace assets::art
