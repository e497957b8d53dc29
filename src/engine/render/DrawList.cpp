#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

bool DrawList::Hidden(const GameObject& go) const {
    for (const std::string& l : hiddenLayers)
        if (go.layer() == l) return true;
    return false;
}

DrawList& DrawList::Shared() {
    static DrawList* list = new DrawList();
    return *list;
}

bool DrawList::IsCurrent() const {
    return m_builtFrame == World::Get().frameCount() && m_builtTransforms == Transform::changeCount() &&
           m_builtHierarchy == Transform::hierarchyChangeCount();
}

void DrawList::Build() {
    m_builtFrame = World::Get().frameCount();
    m_builtTransforms = Transform::changeCount();
    m_builtHierarchy = Transform::hierarchyChangeCount();
    m_entries.clear();
    m_clips.clear();
    m_seq = 0;
    WalkState root{Affine{}, 1.0f, -1, 0, true, true, false};
    for (GameObject* go : World::Get().RootObjects()) Visit(go, root, true);
    std::sort(m_entries.begin(), m_entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void DrawList::Visit(GameObject* go, const WalkState& parent, bool /*isRoot*/) {
    if (!go->activeSelf() || go->IsDestroyQueued() || Hidden(*go)) return;
    Transform& t = go->transform();
    WalkState s = parent;
    s.world = t.WorldMatrix();

    // First the object's own modifiers, whatever order its components were added in.
    bool maskHere = false, showMaskGraphic = true;
    for (auto& up : go->components()) {
        Component* c = up.get();
        if (!c->enabled()) continue;
        RenderNode* node = c->renderNode();
        if (!node) continue;
        switch (node->renderRole()) {
            case RenderRole::Canvas: {
                auto* canvas = static_cast<Canvas*>(node);
                if (!s.inCanvas || canvas->overrideSorting) {
                    s.order = canvas->sortingOrder;
                    if (s.inCanvas) s.clip = -1;  // an overriding canvas is not clipped by masks above it
                }
                s.inCanvas = true;
                break;
            }
            case RenderRole::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(node);
                if (g->ignoreParentGroups) {
                    s.alpha = g->alpha;
                    s.blocks = g->blocksRaycasts;
                    s.interactable = g->interactable;
                } else {
                    s.alpha *= g->alpha;
                    s.blocks = s.blocks && g->blocksRaycasts;
                    s.interactable = s.interactable && g->interactable;
                }
                break;
            }
            case RenderRole::Mask:
                maskHere = true;
                showMaskGraphic = static_cast<Mask*>(node)->showMaskGraphic;
                break;
            default: break;
        }
    }
    if (maskHere) {
        Rect r{};
        if (const RectTransform* rt = go->rectTransform()) r = rt->rect();
        Rect world = TransformedBounds(s.world, r);
        if (s.clip >= 0) Intersect(m_clips[static_cast<size_t>(s.clip)], world, &world);
        m_clips.push_back(world);
        s.clip = static_cast<int>(m_clips.size()) - 1;
    }

    for (auto& up : go->components()) {
        Component* c = up.get();
        if (!c->enabled()) continue;
        RenderNode* node = c->renderNode();
        if (!node || (node->renderRole() != RenderRole::Graphic && node->renderRole() != RenderRole::Sprite)) continue;
        DrawEntry e;
        e.drawable = static_cast<Drawable*>(node);
        e.component = c;
        e.graphic = node->renderRole() == RenderRole::Graphic ? static_cast<Graphic*>(node) : nullptr;
        e.world = s.world;
        e.alpha = s.alpha;
        e.clip = s.clip;
        e.order = s.inCanvas ? s.order : e.drawable->standaloneSortingOrder();
        e.seq = m_seq++;
        e.blocksRaycasts = s.blocks;
        e.interactable = s.interactable;
        e.showGraphic = !maskHere || showMaskGraphic;
        m_entries.push_back(e);
    }

    for (Transform* child : t.children()) Visit(child->gameObject(), s, false);
}

}  // namespace engine
