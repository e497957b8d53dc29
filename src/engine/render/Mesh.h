#pragma once
// Geometry a drawable hands to the renderer: vertices in the object's local space (canvas units,
// y up), texture coordinates 0..1 with v down from the bitmap's top row, and triangle indices.
#include <vector>

#include "engine/Math.h"

namespace engine {

struct UIVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    int AddVertex(Vec2 p, Vec2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<int>(vertices.size()) - 1;
    }
    // An axis-aligned quad from (x0, y0) to (x1, y1); uv0 belongs to the bottom-left corner.
    // The corner order (top-left, bottom-left, bottom-right, top-right on screen) lets SDL's
    // software renderer draw an unrotated quad as a plain copy instead of two triangles.
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
        int i = AddVertex({p0.x, p1.y}, {uv0.x, uv1.y}, c);
        AddVertex(p0, uv0, c);
        AddVertex({p1.x, p0.y}, {uv1.x, uv0.y}, c);
        AddVertex(p1, uv1, c);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // A convex polygon as a fan around its first vertex.
    void AddFan(const UIVertex* poly, int count) {
        if (count < 3) return;
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < count; ++i) vertices.push_back(poly[i]);
        for (int i = 1; i + 1 < count; ++i) AddTriangle(base, base + i, base + i + 1);
    }
};

}  // namespace engine
