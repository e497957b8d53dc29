/*
 * Combines the canvas groups on an object and its ancestors into one alpha or switch value,
 * nearest first, ending at a group that ignores its parents. The static queries walk the hierarchy
 * on every call, while CanvasGroupChain keeps the groups it found and rereads only their settings.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

template <class F>
static void WalkGroups(const GameObject& go, F&& visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (t->gameObject()->renderModifierCount() == 0) continue;
        // Stopping waits until the whole object is scanned, so other groups on the same object
        // still count.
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

bool CanvasGroupChain::InteractableOf(const GameObject& go) {
    // The links are raw pointers, so they may be reused only while the object and the ancestry
    // count are both unchanged.
    if (m_of != &go || m_ancestry != Transform::ancestryChangeCount()) {
        m_links.clear();
        int level = 0;
        for (const Transform* t = &go.transform(); t; t = t->parent(), ++level) {
            if (t->gameObject()->renderModifierCount() == 0) continue;
            for (auto& up : t->gameObject()->components()) {
                RenderNode* node = up->renderNode();
                // Disabled groups are stored too, because enabled() is tested on each call and may
                // change without a rebuild.
                if (node && node->renderRole() == RenderRole::CanvasGroup)
                    m_links.push_back({static_cast<const CanvasGroup*>(node), level});
            }
        }
        m_of = &go;
        m_ancestry = Transform::ancestryChangeCount();
    }
    // Switches and ignoreParentGroups are read as they are now.
    bool on = true;
    int stopAfter = -1;
    for (const Link& l : m_links) {
        // If a group at level 1 ignores its parents, other links at level 1 still apply and the
        // first at level 2 ends the loop.
        if (stopAfter >= 0 && l.level > stopAfter) break;
        if (!l.group->enabled()) continue;
        on = on && l.group->interactable;
        if (l.group->ignoreParentGroups) stopAfter = l.level;
    }
    return on;
}

}  // namespace engine
