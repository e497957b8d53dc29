#pragma once
// Interpolation between two keys, shared by the skeleton and the state animator.
#include <algorithm>
#include <vector>

namespace engine {

enum class CurveType { Linear, Stepped, Bezier };

// How a key blends toward the next one. A bezier runs from (0, 0) to (1, 1) through the two
// control points; x is the share of the segment's time, y the share of its value change.
struct Curve {
    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {CurveType::Stepped}; }
    // cx1 and cx2 are clamped to 0..1 so that time never runs backwards.
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);
    // Common eases as beziers.
    static Curve EaseIn() { return Bezier(0.42f, 0, 1, 1); }
    static Curve EaseOut() { return Bezier(0, 0, 0.58f, 1); }
    static Curve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }

    // Share of the value change (may leave 0..1 for overshooting beziers) at share t of the time.
    float Evaluate(float t) const;
    bool operator==(const Curve&) const = default;
};

// Index of the last key whose time is <= t, or -1 when t is before the first key.
// Keys must be sorted by time and expose a `time` member.
template <class Key>
int KeyIndexAt(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Where between key i and key i + 1 the time t lies, after key i's curve: 0 at key i, 1 at the next.
template <class Key>
float SegmentMix(const std::vector<Key>& keys, int i, float t) {
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    float span = b.time - a.time;
    float x = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    return a.curve.Evaluate(x);
}

}  // namespace engine
