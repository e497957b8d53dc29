#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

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
           m_builtHierarchy == Transform::drawChangeCount();
}

void DrawList::Build() {
    m_builtFrame = World::Get().frameCount();
    m_builtTransforms = Transform::changeCount();
    m_builtHierarchy = Transform::drawChangeCount();
    m_entries.clear();
    m_clips.clear();
    m_seq = 0;
    const DrawScope root;
    for (GameObject* go : World::Get().RootObjects()) Visit(go, root);
    // Most frames have every entry in one canvas order already: the walk order is the answer.
    auto before = [](const DrawEntry& a, const DrawEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), before))
        std::sort(m_entries.begin(), m_entries.end(), before);
}

void DrawList::Visit(GameObject* go, const DrawScope& parent) {
    if (!go->activeSelf() || go->IsDestroyQueued() || Hidden(*go)) return;
    Transform& t = go->transform();
    DrawScope s = parent;
    s.world = t.WorldMatrix();
    s.masks = false;
    s.showMaskGraphic = true;

    // The object's own modifiers apply before its drawables, whatever order they were added in.
    Component* drawables[8];
    int drawableCount = 0;
    bool overflow = false;
    for (auto& up : go->components()) {
        Component* c = up.get();
        RenderNode* node = c->renderNode();
        if (!node || !c->enabled()) continue;
        if (node->isModifier())
            static_cast<DrawModifier*>(node)->Modify(s);
        else if (drawableCount < 8)
            drawables[drawableCount++] = c;
        else
            overflow = true;
    }
    if (s.masks) {
        Rect r{};
        if (const RectTransform* rt = go->rectTransform()) r = rt->rect();
        Rect world = TransformedBounds(s.world, r);
        if (s.clip >= 0) Intersect(m_clips[static_cast<size_t>(s.clip)], world, &world);
        m_clips.push_back(world);
        s.clip = static_cast<int>(m_clips.size()) - 1;
    }

    auto add = [&](Component* c) {
        DrawEntry e;
        e.drawable = static_cast<Drawable*>(c->renderNode());
        e.component = c;
        e.world = s.world;
        e.alpha = s.alpha;
        e.clip = s.clip;
        e.order = s.inCanvas ? s.order : e.drawable->standaloneSortingOrder();
        e.seq = m_seq++;
        e.blocksRaycasts = s.blocks;
        e.interactable = s.interactable;
        e.showGraphic = !s.masks || s.showMaskGraphic;
        m_entries.push_back(e);
    };
    if (!overflow) {
        for (int i = 0; i < drawableCount; ++i) add(drawables[i]);
    } else {
        for (auto& up : go->components()) {
            Component* c = up.get();
            RenderNode* node = c->renderNode();
            if (node && c->enabled() && !node->isModifier()) add(c);
        }
    }

    for (Transform* child : t.children()) Visit(child->gameObject(), s);
}

}  // namespace engine
