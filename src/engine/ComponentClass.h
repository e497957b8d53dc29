#pragma once
// Behaviour attached to a GameObject; the engine calls its hooks. The class alone: include
// engine/Component.h (or engine/GameObject.h) to use it, which completes it with its GameObject.
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class RenderNode;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    inline bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // What the draw list walk takes this component for (canvas, group, mask, drawable), or null;
    // recorded when it is added, so hot paths need no dynamic_cast.
    RenderNode* renderNode() const { return m_renderNode; }
    // The id of its concrete class (see ComponentCast.h), 0 when it was not added by type.
    int typeId() const { return m_typeId; }

    // Runs the routine at once up to its first wait; it is stopped with this component.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& routine);
    void StopAllCoroutines();

    // Hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    RenderNode* m_renderNode = nullptr;
    int m_typeId = 0;
    unsigned long long m_seq = 0;  // registration order in the world
    // Where it stands in the world's lists (every component, its class's, the Update and the
    // LateUpdate lists), so that leaving them needs no search.
    size_t m_listAt[4] = {0, 0, 0, 0};
    // Whether the class overrides Update / LateUpdate: the world calls only those that do.
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startCandidate = false;  // in the world's list of those that may start
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_destroyQueued = false;
    bool m_destroyed = false;
};

}  // namespace engine
