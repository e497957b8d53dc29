#pragma once
// Board tiles, chest covers and reward icons.
#include <cairo.h>

#include <memory>

#include "engine/gfx/Bitmap.h"

namespace assets::art {

inline constexpr int kTileSize = 140;
inline constexpr int kIconSize = 96;

enum class ChestLook { Normal, Shop, Random };
// A closed chest centred at (cx, cy), about `size` wide.
void PaintChest(cairo_t* cr, ChestLook look, double cx, double cy, double size);
// A gold coin of radius r; `turn` -1..1 squeezes it for spin frames (1 = face on, below 0 the
// back), and its rim shows on the left (edgeSide < 0) or the right.
void PaintCoin(cairo_t* cr, double cx, double cy, double r, double turn = 1.0, double edgeSide = 1.0);
void PaintHeart(cairo_t* cr, double cx, double cy, double size);
void PaintScroll(cairo_t* cr, double cx, double cy, double size);

}  // namespace assets::art
