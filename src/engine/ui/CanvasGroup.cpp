#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

template <class F>
static void WalkGroups(const GameObject& go, F&& visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& up : t->gameObject()->components()) {
            RenderNode* node = up->renderNode();
            if (!node || node->renderRole() != RenderRole::CanvasGroup || !up->enabled()) continue;
            auto* g = static_cast<CanvasGroup*>(node);
            visit(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

float CanvasGroup::AlphaOf(const GameObject& go) {
    float a = 1.0f;
    WalkGroups(go, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& go) {
    bool on = true;
    WalkGroups(go, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& go) {
    bool on = true;
    WalkGroups(go, [&](CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
