#pragma once
// What the hierarchy walk of the renderer and the event system looks for on each object:
// canvases, canvas groups, masks and drawables all carry this mixin beside Component.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Renderer;
struct DrawEntry;

enum class RenderRole { Canvas, CanvasGroup, Mask, Graphic, Sprite };

class RenderNode {
public:
    virtual ~RenderNode() = default;
    virtual RenderRole renderRole() const = 0;
};

class Drawable : public RenderNode {
public:
    // Emits this frame's geometry; the entry carries the world matrix, group alpha and clip.
    virtual void Draw(Renderer& renderer, const DrawEntry& entry) = 0;
    // World-space axis-aligned bounds, used to skip what lies outside the canvas or its clip.
    virtual bool WorldBounds(const Affine& world, Rect& out) const = 0;
    // Sort key of a drawable that is not under any canvas.
    virtual int standaloneSortingOrder() const { return 0; }
};

// Axis-aligned bounds of a local rectangle under an affine transform.
inline Rect TransformedBounds(const Affine& m, const Rect& r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Intersect(const Rect& a, const Rect& b, Rect* out = nullptr) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (out) *out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

}  // namespace engine
