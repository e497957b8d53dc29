#pragma once
// Shared alpha and input switches for a subtree. Groups multiply (alpha) and combine (the two
// switches) with the groups above, unless ignoreParentGroups starts afresh here.
// A group with alpha 0 still takes pointer hits unless blocksRaycasts is off.
#include "engine/Component.h"
#include "engine/render/RenderNode.h"

namespace engine {

class CanvasGroup : public Component, public RenderNode {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    RenderRole renderRole() const override { return RenderRole::CanvasGroup; }

    // The combined values for an object, walking up from it (disabled groups count for nothing).
    static float AlphaOf(const GameObject& go);
    static bool InteractableOf(const GameObject& go);
    static bool BlocksRaycastsOf(const GameObject& go);
};

}  // namespace engine
