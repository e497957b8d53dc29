#pragma once
// A scroll view: dragging moves the content inside the viewport, with inertia after release and
// elastic edges (or clamped, or unrestricted); the mouse wheel scrolls too. The normalised
// positions run 0..1 (vertical: 0 = bottom, 1 = top), as the scrollbars of the UI show them.
// A disabled ScrollRect takes no drags (hidden windows switch theirs off).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;   // its RectTransform moves
    Ref<GameObject> viewport;  // the visible area; this object's rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 40.0f;  // canvas units per wheel step

    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    void LateUpdate() override;
    void OnDisable() override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    // The content's and the viewport's bounds in the viewport's local space.
    bool UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 LocalPoint(Vec2 world) const;
    void SetContentPosition(Vec2 anchored);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Rect m_viewBounds;
    Rect m_contentBounds;
    Vec2 m_velocity;
    Vec2 m_prevPosition;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    bool m_dragging = false;
};

}  // namespace engine
