#pragma once
// One UI element under a point, as the event system's raycast reports it.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Component> graphic;  // the drawable component that took the hit
    int sortingOrder = 0;  // of the canvas it draws in
    int depth = 0;         // its place in the draw order (higher is drawn later, on top)
    Vec2 worldPosition;    // the point, in canvas units
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
