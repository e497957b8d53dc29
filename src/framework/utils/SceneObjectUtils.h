#pragma once
// Searching child objects by name, and the screen-to-canvas math of the 1280-wide layout.
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace ZAL::Utils {

class SceneObjectUtils {
public:
    // Direct children first (in order), then each child's subtree in order: a direct child wins
    // over a deeper node of the same name under an earlier child. nullptr when nothing matches.
    static engine::Transform* FindChild(const engine::Transform* root, std::string_view name);

    template <class T>
    static T* GetChildComponent(const engine::Transform* root, std::string_view name) {
        engine::Transform* child = FindChild(root, name);
        return child ? child->gameObject()->GetComponent<T>() : nullptr;
    }

    // Direct children whose names contain the text, in order.
    static std::vector<engine::Transform*> FindChildContainName(const engine::Transform* root, std::string_view name);

    // Size (1280, 1280 / width × height). Leaves the rectangle alone for an empty screen.
    static void FitScreen(engine::RectTransform& rect, float screenWidth, float screenHeight);
    // Screen point to the 1280-wide layout: centred, rounded to the nearest integer (halves to
    // even), scaled; z is 0. Zero for an empty screen.
    static engine::Vec3 InputToWorldPosition(engine::Vec2 inputPosition, float screenWidth, float screenHeight);
};

}  // namespace ZAL::Utils
