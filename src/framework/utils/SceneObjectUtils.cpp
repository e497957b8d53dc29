/*
 * Searches a transform hierarchy by object name and maps screen pixels to layout units, where the
 * screen's width always counts as 1280.
 */
#include "framework/utils/SceneObjectUtils.h"

#include <cmath>

namespace ZAL::Utils {

engine::Transform* SceneObjectUtils::FindChild(const engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->children())
        if (child->gameObject()->name() == name) return child;
    // Reached only when no direct child matched. Each subtree is finished before the next begins,
    // so a deep match under the first child beats a shallower one under the second.
    for (engine::Transform* child : root->children()) {
        if (child->childCount() == 0) continue;
        if (engine::Transform* hit = FindChild(child, name)) return hit;
    }
    return nullptr;
}

std::vector<engine::Transform*> SceneObjectUtils::FindChildContainName(const engine::Transform* root,
                                                                        std::string_view name) {
    std::vector<engine::Transform*> out;
    if (!root) return out;
    for (engine::Transform* child : root->children())
        if (child->gameObject()->name().find(name) != std::string::npos) out.push_back(child);
    return out;
}

void SceneObjectUtils::FitScreen(engine::RectTransform& rect, float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return;
    // Keeps the screen's aspect ratio: 1920 × 1080 gives 1280 × 720.
    rect.sizeDelta = {1280.0f, 1280.0f / screenWidth * screenHeight};
}

namespace {
float RoundHalfToEven(float v) {
    float r = std::round(v);  // halves away from zero
    // std::round alone would turn 2.5 into 3. An exact half is redone through its half: 2.5 / 2 =
    // 1.25 rounds to 1 and doubles to 2, while 3.5 / 2 = 1.75 gives 4.
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v / 2.0f);
    return r;
}
}  // namespace

engine::Vec3 SceneObjectUtils::InputToWorldPosition(engine::Vec2 inputPosition, float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return {0, 0, 0};
    // One scale serves both axes, and rounding happens in pixels before it is applied, so results
    // can be fractional. On a 1920 × 1080 screen, (1920, 1080) is (960, 540) from the centre and
    // becomes about (640, 360).
    float scale = 1280.0f / screenWidth;
    float x = RoundHalfToEven(inputPosition.x - screenWidth / 2.0f);
    float y = RoundHalfToEven(inputPosition.y - screenHeight / 2.0f);
    return {x * scale, y * scale, 0};
}

}  // namespace ZAL::Utils
