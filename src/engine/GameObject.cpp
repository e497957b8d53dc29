/*
 * Creates scene objects, attaches their components and keeps their activity up to date. The world
 * owns the objects, while each object owns its transform and components. Activity in the hierarchy
 * is cached: changes mark it stale, the next read recomputes it, and the world is told only when
 * the result differs.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name, bool rect) : m_name(std::move(name)) {
    if (rect)
        m_transform = std::make_unique<RectTransform>(this);
    else
        m_transform = std::make_unique<Transform>(this);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateObject(std::move(name), parent, false); }
GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateObject(std::move(name), parent, true); }

GameObject* GameObject::CreateObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), rect));
    GameObject* raw = go.get();
    // Ownership moves to the world here, leaving go empty, hence the raw pointer.
    World::Get().Register(std::move(go));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

bool GameObject::RefreshActive() const {
    const Transform* p = m_transform->parent();
    // Asking the parent refreshes it too if it is stale; an object that is itself off never needs
    // to ask.
    m_activeInHierarchy = m_activeSelf && (!p || p->gameObject()->activeInHierarchy());
    m_activeDirty = false;
    return m_activeInHierarchy;
}

void GameObject::MarkActiveDirty() {
    // Reading activity refreshes the ancestors first, except above a switched-off object, whose
    // answer is false whatever they are. So nothing below a stale object needs marking again.
    if (m_activeDirty) return;
    m_activeDirty = true;
    for (Transform* c : m_transform->children()) c->gameObject()->MarkActiveDirty();
}

void GameObject::SetLayer(std::string l) {
    if (l == m_layer) return;
    m_layer = std::move(l);
    Transform::NoteHierarchyChange(m_transform->HoldsRenderNodes());
}

bool GameObject::IsPersistent() const {
    // Only the root's flag counts, so an object moved under another root follows that one.
    const Transform* t = m_transform.get();
    while (t->parent()) t = t->parent();
    return t->gameObject()->m_persistent;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Read before the flag changes, to compare with the result after it. Switching on a child of
    // an inactive parent gives false both times, and nothing is propagated.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    MarkActiveDirty();
    Transform::NoteHierarchyChange(m_transform->HoldsRenderNodes());
    bool now = activeInHierarchy();
    if (was != now) World::Get().PropagateActive(this, now);
}

void GameObject::SetLayerRecursively(const std::string& l) {
    SetLayer(l);
    for (Transform* c : m_transform->children()) c->gameObject()->SetLayerRecursively(l);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set first, because the component reaches its transform and activity through this pointer
    // without a null check.
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    if (raw->renderNode()) m_transform->AddRenderNodes(1);
    if (raw->renderNode() && raw->renderNode()->isModifier()) {
        ++m_renderModifiers;
        Transform::NoteAncestryChange();
    }
    Transform::NoteHierarchyChange(raw->renderNode() != nullptr);
    World::Get().RegisterComponent(raw);
    World::Get().WakeUp(raw);
}

// Being queued is not enough: a component with only m_destroyQueued set is still found by
// GetComponent.
bool GameObject::IsQueuedForRemoval(const Component* c) const { return c->m_destroyed; }

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) World::Get().PropagateActive(this, now);
}

void Destroy(GameObject* go) {
    if (go) World::Get().QueueDestroy(go);
}
void Destroy(Component* c) {
    if (c) World::Get().QueueDestroy(c);
}
void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* t = &go->transform();
    while (t->parent()) t = t->parent();
    // The flag goes on the root, where IsPersistent looks for it, and so covers the whole tree.
    t->gameObject()->m_persistent = true;
}

}  // namespace engine
