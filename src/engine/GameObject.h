#pragma once
// A named node of the scene: a Transform, an active flag, a layer, a tag and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ComponentCast.h"
#include "engine/ComponentClass.h"
#include "engine/Object.h"
#include "engine/RenderNode.h"
#include "engine/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Objects are owned by the world; these return a pointer valid until the object is destroyed.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform (UI objects).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& layer() const { return m_layer; }
    void SetLayer(std::string l);
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(const std::string& l);
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }

    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeDirty ? RefreshActive() : m_activeInHierarchy; }

    Transform& transform() const { return *m_transform; }
    RectTransform* rectTransform() const {
        return m_transform->IsRect() ? static_cast<RectTransform*>(m_transform.get()) : nullptr;
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<RenderNode, T>) c->m_renderNode = raw;
        c->m_typeId = ComponentTypeId<T>();
        c->m_hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        c->m_hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsQueuedForRemoval(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsQueuedForRemoval(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : m_transform->children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = m_transform.get(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Of those, the canvases, canvas groups and masks (switched on or not): walks up the
    // hierarchy for them skip the many objects that hold none.
    int renderModifierCount() const { return m_renderModifiers; }

    bool IsPersistent() const;  // kept across scene loads
    bool IsDestroyQueued() const { return m_destroyQueued; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* go);
    static GameObject* CreateObject(std::string name, Transform* parent, bool rect);
    GameObject(std::string name, bool rect);
    void Attach(std::unique_ptr<Component> c);
    bool IsQueuedForRemoval(const Component* c) const;
    void OnParentChanged(bool wasActiveInHierarchy);
    // Stale activity for this object and everything below it (same rule as Transform::MarkDirty).
    void MarkActiveDirty();
    bool RefreshActive() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* ch : m_transform->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_name;
    std::string m_layer = "Default";
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    mutable bool m_activeDirty = true;
    mutable bool m_activeInHierarchy = true;
    bool m_destroyQueued = false;
    bool m_persistent = false;
    std::unique_ptr<Transform> m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_renderModifiers = 0;
};

// Deferred to the end of the frame; the object and its children are destroyed together.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine

// The parts of Component that need its GameObject complete.
namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}
}  // namespace engine
