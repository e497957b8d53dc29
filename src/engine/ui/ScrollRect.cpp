/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel and its own momentum,
 * and converts its place to and from a normalized scroll position. UpdateBounds measures both
 * rectangles in the viewport's local space, and CalculateOffset uses that measurement to tell how
 * far a planned move must be corrected to leave no gap at an edge. A drag stores its starting
 * points and is followed from them, while LateUpdate samples its speed. After the drag, LateUpdate
 * spends that speed on coasting or on springing back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Turns an overshoot into the smaller distance shown, which grows ever more slowly and stays below
// the view's size. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
// The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the usual "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step passed the target or began on it without moving beyond. The value then
    // lands exactly there and the velocity becomes 0, so the spring doesn't swing around its goal.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::Content() const { return content ? content->rectTransform() : nullptr; }

RectTransform* ScrollRect::Viewport() const {
    if (viewport) return viewport->rectTransform();
    return gameObject()->rectTransform();
}

Vec2 ScrollRect::LocalPoint(Vec2 world) const {
    RectTransform* vp = Viewport();
    return vp ? vp->WorldMatrix().Inverse().Apply(world) : world;
}

bool ScrollRect::UpdateBounds() {
    RectTransform* c = Content();
    RectTransform* vp = Viewport();
    if (!c || !vp) return false;
    m_viewBounds = vp->rect();
    // Takes content coordinates to viewport coordinates. All four corners are mapped because
    // rotation or negative scale can change which of them is the lowest or highest.
    Affine toView = vp->WorldMatrix().Inverse() * c->WorldMatrix();
    Rect cr = c->rect();
    Vec2 pts[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x, cr.y + cr.height}),
                   toView.Apply({cr.x + cr.width, cr.y}), toView.Apply({cr.x + cr.width, cr.y + cr.height})};
    Vec2 mn = pts[0], mx = pts[0];
    for (Vec2 p : pts) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vec2 size = mx - mn, pos = mn + size * 0.5f;
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Vec2 excess = m_viewBounds.size() - size;
    // For a view from 0 to 100 and content from 0 to 60 with pivot 0, the excess is 40. The centre
    // moves from 30 to 50 and the box becomes 0 to 100, so content resting on its pivot's side
    // needs no correction.
    if (excess.x > 0) {
        pos.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = m_viewBounds.width;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = m_viewBounds.height;
    }
    m_contentBounds = {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
    return true;
}

// The delta is a move not yet made, counted from the position the bounds were measured at. With a
// view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap on the left and the
// answer is -20. The content box is at least as large as the view, so one axis can't have gaps at
// both ends.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 mn = m_contentBounds.min() + delta, mx = m_contentBounds.max() + delta;
    if (horizontal) {
        if (mn.x > m_viewBounds.min().x)
            offset.x = m_viewBounds.min().x - mn.x;
        else if (mx.x < m_viewBounds.max().x)
            offset.x = m_viewBounds.max().x - mx.x;
    }
    if (vertical) {
        if (mx.y < m_viewBounds.max().y)
            offset.y = m_viewBounds.max().y - mx.y;
        else if (mn.y > m_viewBounds.min().y)
            offset.y = m_viewBounds.min().y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = Content();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p != c->anchoredPosition) {
        // The bounds are measured again after a move, so later corrections start from the new
        // place.
        c->anchoredPosition = p;
        UpdateBounds();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // Success here also means Content() isn't null, which the code below relies on.
    if (!isActiveAndEnabled() || !UpdateBounds()) return;
    m_velocity = {};
    // From where the finger went down, so the content stays under it past the drag threshold.
    m_pointerStart = LocalPoint(e.pressPosition);
    m_contentStart = Content()->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !isActiveAndEnabled() || !UpdateBounds()) return;
    Vec2 pointerDelta = LocalPoint(e.position) - m_pointerStart;
    Vec2 position = m_contentStart + pointerDelta;
    // The wanted position is absolute, so the current one is subtracted to get the delta
    // CalculateOffset expects.
    Vec2 offset = CalculateOffset(position - Content()->anchoredPosition);
    position += offset;
    // The full correction has already brought the content to the edge; elastic movement gives part
    // of the overshoot back. An offset of -100 in a view of 100 ends about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.height);
    }
    SetContentPosition(position);
}

// The velocity is kept, and LateUpdate carries on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !UpdateBounds()) return;
    Vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away brings the content's top into view
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = Content()->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may be pushed past its edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - Content()->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling doesn't resume: OnDrag does nothing until the next OnBeginDrag.
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content();
    if (!c || !UpdateBounds()) return;
    // Unscaled time keeps the content moving while game time is slowed or paused.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(m_velocity, axis);
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                float speed = v;
                float cur = AxisOf(c->anchoredPosition, axis);
                // The spring starts with the speed left from the drag or from coasting, so the
                // content runs into the edge without a jerk. Speeds under 1 unit per second are
                // cut to 0 to let the motion end.
                Axis(position, axis) = SmoothDamp(cur, cur + AxisOf(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, half a second leaves 0.5 of it.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition);
            position += offset;
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia && dt > 0) {
        Vec2 newVelocity = (c->anchoredPosition - m_prevPosition) / dt;
        // Blending evens out uneven pointer steps: a frame of 0.02 s takes 20 percent of the new
        // speed. The cap at 1 keeps a long frame from overshooting it.
        m_velocity = Lerp(m_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Stored last, after this frame's movement, so the next sample covers exactly what happened
    // since.
    m_prevPosition = c->anchoredPosition;
}

float ScrollRect::NormalizedPosition(int axis) {
    if (!UpdateBounds()) return 0;
    float contentSize = AxisOf(m_contentBounds.size(), axis), viewSize = AxisOf(m_viewBounds.size(), axis);
    float contentMin = AxisOf(m_contentBounds.min(), axis), viewMin = AxisOf(m_viewBounds.min(), axis);
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 250, this is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = Content();
    if (!c || !UpdateBounds()) return;
    float hidden = AxisOf(m_contentBounds.size(), axis) - AxisOf(m_viewBounds.size(), axis);
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge at -50.
    // The value isn't clamped, so one outside 0 to 1 moves the content past its edge.
    float targetMin = AxisOf(m_viewBounds.min(), axis) - value * hidden;
    float move = targetMin - AxisOf(m_contentBounds.min(), axis);
    if (std::fabs(move) > 0.001f) {
        Vec2 p = c->anchoredPosition;
        Axis(p, axis) += move;
        // Written directly, so a position can be set even on an axis closed to dragging. Clearing
        // the velocity keeps old momentum from carrying the content away again.
        c->anchoredPosition = p;
        m_velocity = {};
        UpdateBounds();
    }
}

// Axis 1 is y, which grows upward: 0 shows the content's bottom and 1 its top.
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }

}  // namespace engine
