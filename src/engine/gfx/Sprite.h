#pragma once
// A named rectangle of a bitmap: what an Image shows.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Bitmap.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Bitmap> bitmap;
    // Pixel rectangle inside the bitmap (y down from the bitmap's top row).
    int x = 0, y = 0, w = 0, h = 0;
    // Pivot as a fraction of the rectangle, (0, 0) bottom-left, (1, 1) top-right; the centre by default.
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels (left, right, top, bottom); all 0 when the sprite only stretches.
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

    Sprite() = default;
    Sprite(std::string n, std::shared_ptr<Bitmap> b, int x_, int y_, int w_, int h_, Vec2 p = {0.5f, 0.5f})
        : name(std::move(n)), bitmap(std::move(b)), x(x_), y(y_), w(w_), h(h_), pivot(p) {}
    // A sprite that is the whole of its own bitmap.
    static Sprite Whole(std::string n, std::shared_ptr<Bitmap> b, Vec2 p = {0.5f, 0.5f}) {
        int bw = b ? b->width() : 0, bh = b ? b->height() : 0;
        return Sprite(std::move(n), std::move(b), 0, 0, bw, bh, p);
    }

    bool sliced() const { return borderLeft || borderRight || borderTop || borderBottom; }
    // Straight colour at a pixel of the rectangle (0, 0 = its top-left); clear outside it.
    Color ColorAt(int px, int py) const {
        if (!bitmap || px < 0 || py < 0 || px >= w || py >= h) return Color::Clear();
        return bitmap->ColorAt(x + px, y + py);
    }
};

}  // namespace engine
