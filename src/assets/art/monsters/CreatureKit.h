#pragma once
// Shared pieces of the monster and boss drawings. Creatures are drawn facing the viewer with
// their feet at (0, 0) and up as -y, in sprite pixels.
#include <cairo.h>

#include <string_view>

#include "assets/art/Palette.h"

namespace assets::art {

// The three faces each creature can pull: at rest, attacking, hit or dying.
enum class Face { Normal, Angry, Hurt };

using CreaturePaint = void (*)(cairo_t*, Face);
struct CreatureDef {
    std::string_view name;
    CreaturePaint paint;
};
// The twelve monsters and six bosses, in the order of the names lists.
const CreatureDef* Monsters();  // 12 entries
const CreatureDef* Bosses();    // 6 entries

Color OutlineColor(Color c);
// Strokes the current path as a limb: a dark outline and the colour over it. Clears the path.
void PathLimb(cairo_t* cr, Color c, double width);
// A limb along a quadratic-looking curve through three points.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, Color c, double width);
// Two eyes around (cx, cy): open, narrowed under angry brows, or squeezed shut / crossed.
void Eyes(cairo_t* cr, double cx, double cy, double spacing, double r, Color iris, Face face);
// Glowing eyes (undead, spirits): dots of light in dark sockets.
void GlowEyes(cairo_t* cr, double cx, double cy, double spacing, double r, Color glow, Face face);
// A mouth: a small smile-line at rest, wide open with fangs when angry, a wobble when hurt.
void Mouth(cairo_t* cr, double cx, double cy, double w, Face face, bool fangs);
// A pointed horn from its base, curving to the tip.
void Horn(cairo_t* cr, double bx, double by, double tx, double ty, double baseWidth, Color c, double bend);
// A row of claws (small curved points) pointing down from (x, y).
void Claws(cairo_t* cr, double x, double y, double spacing, int count, double len, Color c);

}  // namespace assets::art
