#pragma once
// What a pointer handler is told. Positions are canvas units (origin at the centre, y up), the
// same space as world positions, so `position` can be given to Transform::SetPosition directly.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class PointerEventData {
public:
    static constexpr int kMousePointerId = -1;  // fingers are 0, 1, …

    int pointerId = kMousePointerId;
    Vec2 position;       // now
    Vec2 delta;          // since the previous pointer event
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel steps of a scroll event (y > 0 = away from the user)

    Ref<GameObject> pointerEnter;     // the object the pointer is over (its raycast hit)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, whether it handles it or not
    Ref<GameObject> pointerDrag;      // the object that handles dragging for this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object under the pointer that got an enter

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds of the last press

    bool used = false;
    void Use() { used = true; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    bool isTouch() const { return pointerId >= 0; }
};

}  // namespace engine
