#include "engine/anim/Curve.h"

#include <cmath>

namespace engine {

namespace {
float CubicAt(float p1, float p2, float u) {
    // Bezier from 0 to 1 with inner points p1, p2.
    float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}
float CubicSlopeAt(float p1, float p2, float u) {
    float v = 1 - u;
    return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
}
}  // namespace

Curve Curve::Bezier(float x1, float y1, float x2, float y2) {
    Curve c;
    c.type = CurveType::Bezier;
    c.cx1 = std::clamp(x1, 0.0f, 1.0f);
    c.cy1 = y1;
    c.cx2 = std::clamp(x2, 0.0f, 1.0f);
    c.cy2 = y2;
    return c;
}

float Curve::Evaluate(float t) const {
    switch (type) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case CurveType::Bezier:
            break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // x(u) is monotonic for control x in 0..1: Newton's method for the u that gives x = t,
    // halving the bracket instead where a step would leave it (flat ends).
    float lo = 0, hi = 1, u = t;
    for (int i = 0; i < 16; ++i) {
        float dx = CubicAt(cx1, cx2, u) - t;
        if (std::fabs(dx) < 1e-7f) break;
        if (dx < 0)
            lo = u;
        else
            hi = u;
        float slope = CubicSlopeAt(cx1, cx2, u);
        float next = slope > 0 ? u - dx / slope : lo;
        u = next > lo && next < hi ? next : (lo + hi) * 0.5f;
    }
    return CubicAt(cy1, cy2, u);
}

}  // namespace engine
