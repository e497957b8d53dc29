#pragma once
// Shared alpha and input switches for a subtree. Groups multiply (alpha) and combine (the two
// switches) with the groups above, unless ignoreParentGroups starts afresh here.
// A group with alpha 0 still takes pointer hits unless blocksRaycasts is off.
#include <vector>

#include "engine/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class CanvasGroup : public Component, public DrawModifier {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    RenderRole renderRole() const override { return RenderRole::CanvasGroup; }
    void Modify(DrawScope& s) const override {
        if (ignoreParentGroups) {
            s.alpha = alpha;
            s.blocks = blocksRaycasts;
            s.interactable = interactable;
        } else {
            s.alpha *= alpha;
            s.blocks = s.blocks && blocksRaycasts;
            s.interactable = s.interactable && interactable;
        }
    }

    // The combined values for an object, walking up from it (disabled groups count for nothing).
    static float AlphaOf(const GameObject& go);
    static bool InteractableOf(const GameObject& go);
    static bool BlocksRaycastsOf(const GameObject& go);
};

// The canvas groups above one object, remembered between calls and looked for again only after
// parents or canvases, groups and masks changed somewhere (a button asks every frame).
class CanvasGroupChain {
public:
    // The same answer as CanvasGroup::InteractableOf(go).
    bool InteractableOf(const GameObject& go);

private:
    struct Link {
        const CanvasGroup* group;
        int level;  // 0 on the object itself, 1 on its parent, ...
    };
    std::vector<Link> m_links;
    const GameObject* m_of = nullptr;
    unsigned long long m_ancestry = ~0ull;
};

}  // namespace engine
