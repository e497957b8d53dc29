/*
 * Flattens the object tree into a sorted list of drawables, each with its world matrix, alpha,
 * clip and order. Build walks the whole tree when its shape, the queued destroys or the hidden
 * layers changed; otherwise it refreshes the values along the nodes remembered from the last walk.
 * Both paths derive an object's state in Scope from its parent's and copy it to the entries in
 * Fill, and both end in the same sort. An entry's seq ties it to its node, and its clip is an
 * index into m_clips, so these lists must be rebuilt together.
 */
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
    // Allocated and never deleted, so no destructor runs at exit while other statics are going
    // away.
    static DrawList* list = new DrawList();
    return *list;
}

// Any one of the three counters moving on makes the list stale, so it holds for one frame at most.
bool DrawList::IsCurrent() const {
    return m_builtFrame == World::Get().frameCount() && m_builtTransforms == Transform::changeCount() &&
           m_builtHierarchy == Transform::drawChangeCount();
}

void DrawList::Build() {
    const unsigned long long shape = Transform::drawChangeCount();
    const unsigned long long destroys = World::Get().destroyQueuedCount();
    // The remembered nodes hold raw object pointers, so Refresh may run only while nothing that
    // decides who is in the list has changed. m_walked covers the first build.
    const bool sameShape = m_walked && m_builtHierarchy == shape && m_walkedDestroys == destroys &&
                           m_walkedHidden == hiddenLayers;
    // Stamped before the work starts, so a change counted during the build leaves the list stale
    // instead of hidden.
    m_builtFrame = World::Get().frameCount();
    m_builtTransforms = Transform::changeCount();
    m_builtHierarchy = shape;
    if (sameShape)
        Refresh();
    else
        Walk();
    SortEntries();
}

void DrawList::Walk() {
    m_entries.clear();
    m_clips.clear();
    m_nodes.clear();
    m_modifiers.clear();
    m_nodeOfSeq.clear();
    m_seq = 0;
    m_walkedHidden = hiddenLayers;
    m_walkedDestroys = World::Get().destroyQueuedCount();
    m_walked = true;
    const DrawScope root;
    for (GameObject* go : World::Get().RootObjects()) Visit(go, root, -1);
}

// Recomputes the values without visiting the tree. Nodes were stored parent first, so m_scopes
// already holds the parent's result when a child needs it; a parent of -1 starts from the default
// scope.
void DrawList::Refresh() {
    m_clips.clear();
    m_scopes.resize(m_nodes.size());
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        DrawScope s = n.parent >= 0 ? m_scopes[static_cast<size_t>(n.parent)] : DrawScope{};
        Scope(*n.object, m_modifiers.data() + n.firstModifier, n.modifierCount, s);
        m_scopes[i] = s;
    }
    // The last sort may have moved the entries out of walk order, so each finds its node through
    // seq and not through its position.
    for (DrawEntry& e : m_entries)
        Fill(e, m_scopes[static_cast<size_t>(m_nodeOfSeq[static_cast<size_t>(e.seq)])]);
}

void DrawList::SortEntries() {
    // Most frames have every entry in one canvas order already: the walk order is the answer.
    auto before = [](const DrawEntry& a, const DrawEntry& b) {
        // seq is unique, which makes the order total: std::sort need not be stable, and equal
        // orders keep their walk order.
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), before))
        std::sort(m_entries.begin(), m_entries.end(), before);
}

// Turns the parent's scope, passed in s, into the object's own. The matrix and mask flags start
// fresh for each object, while alpha, clip and the rest carry over unless a modifier changes them.
void DrawList::Scope(const GameObject& go, const DrawModifier* const* modifiers, int count, DrawScope& s) {
    s.world = go.transform().WorldMatrix();
    s.masks = false;
    s.showMaskGraphic = true;
    for (int i = 0; i < count; ++i) modifiers[i]->Modify(s);
    if (s.masks) {
        Rect r{};
        if (const RectTransform* rt = go.rectTransform()) r = rt->rect();
        Rect world = TransformedBounds(s.world, r);
        // A nested mask is cut by the enclosing one: 50..150 inside 0..100 leaves 50..100. The
        // result becomes a new clip, so siblings outside this mask keep the parent's index.
        if (s.clip >= 0) Intersect(m_clips[static_cast<size_t>(s.clip)], world, &world);
        m_clips.push_back(world);
        s.clip = static_cast<int>(m_clips.size()) - 1;
    }
}

void DrawList::Fill(DrawEntry& e, const DrawScope& s) const {
    e.world = s.world;
    e.alpha = s.alpha;
    e.clip = s.clip;
    // Inside a canvas the canvas order counts; elsewhere the drawable brings its own.
    e.order = s.inCanvas ? s.order : e.drawable->standaloneSortingOrder();
    e.blocksRaycasts = s.blocks;
    e.interactable = s.interactable;
    // A mask with a hidden graphic keeps its entry and is only flagged.
    e.showGraphic = !s.masks || s.showMaskGraphic;
}

void DrawList::Visit(GameObject* go, const DrawScope& parent, int parentNode) {
    // A subtree without anything that draws adds nothing: not even its objects are looked at.
    if (!go->transform().HoldsRenderNodes()) return;
    // Returning here leaves out the children too, so one inactive, dying or hidden object removes
    // its whole subtree.
    if (!go->activeSelf() || go->IsDestroyQueued() || Hidden(*go)) return;

    // The object's own modifiers apply before its drawables, whatever order they were added in.
    const size_t firstModifier = m_modifiers.size();
    // The fixed array spares a heap allocation per object. With nine drawables, eight are stored
    // and overflow is set; the second pass below then adds all nine in component order.
    Component* drawables[8];
    int drawableCount = 0;
    bool overflow = false;
    for (auto& up : go->components()) {
        Component* c = up.get();
        RenderNode* node = c->renderNode();
        if (!node || !c->enabled()) continue;
        if (node->isModifier())
            m_modifiers.push_back(static_cast<const DrawModifier*>(node));
        else if (drawableCount < 8)
            drawables[drawableCount++] = c;
        else
            overflow = true;
    }
    const int modifierCount = static_cast<int>(m_modifiers.size() - firstModifier);
    DrawScope s = parent;
    Scope(*go, m_modifiers.data() + firstModifier, modifierCount, s);
    int self = parentNode;
    // An object with neither modifiers nor drawables gets no node, and its children hang from the
    // nearest ancestor that has one. Nothing is lost, since Scope sets the matrix anew and the
    // rest would be inherited unchanged. The modifiers are stored as an index because m_modifiers
    // may reallocate as the walk goes on.
    if (modifierCount > 0 || drawableCount > 0) {
        self = static_cast<int>(m_nodes.size());
        m_nodes.push_back({go, parentNode, static_cast<int>(firstModifier), modifierCount});
    }

    auto add = [&](Component* c) {
        DrawEntry e;
        e.drawable = static_cast<Drawable*>(c->renderNode());
        e.component = c;
        Fill(e, s);
        e.seq = m_seq++;
        // Pushed once per seq, so that m_nodeOfSeq[e.seq] is the entry's node.
        m_nodeOfSeq.push_back(self);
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

    // Children come after the object's own drawables and so get higher seq values than their
    // parent.
    for (Transform* child : go->transform().children()) Visit(child->gameObject(), s, self);
}

}  // namespace engine
