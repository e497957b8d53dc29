#pragma once
// The two kinds of render node the draw list walk meets: modifiers (a canvas, a canvas group, a
// mask) change what their subtree draws, drawables emit geometry and answer pointer hits. The
// UI implements both; render and input only see these interfaces.
#include <algorithm>

#include "engine/Math.h"
#include "engine/RenderNode.h"
#include "engine/Transform.h"

namespace engine {

class Renderer;
struct DrawEntry;

// What the hierarchy above an object hands down to it while the list is walked.
struct DrawScope {
    Affine world;
    float alpha = 1.0f;         // product of the canvas groups above
    int clip = -1;              // index into DrawList::clips, -1 = not masked
    int order = 0;              // canvas sorting order
    bool blocks = true;         // canvas groups let pointer hits through when false
    bool interactable = true;
    bool inCanvas = false;
    // Set by a mask on the object itself: its rectangle clips the subtree.
    bool masks = false;
    bool showMaskGraphic = true;
};

class DrawModifier : public RenderNode {
public:
    // Applies this node to the scope of its object (and so of its subtree).
    virtual void Modify(DrawScope& scope) const = 0;
};

class Drawable : public RenderNode {
public:
    // Emits this frame's geometry; the entry carries the world matrix, group alpha and clip.
    virtual void Draw(Renderer& renderer, const DrawEntry& entry) = 0;
    // World-space axis-aligned bounds, used to skip what lies outside the canvas or its clip.
    virtual bool WorldBounds(const Affine& world, Rect& out) const = 0;
    // Sort key of a drawable that is not under any canvas.
    virtual int standaloneSortingOrder() const { return 0; }
    // Pointer hits: whether it takes them at all, and whether a world point falls on it.
    virtual bool raycastable() const { return false; }
    virtual bool HitTest(const Affine& /*world*/, Vec2 /*point*/) const { return false; }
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
