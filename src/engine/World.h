#pragma once
// The one world of the running game: every object, the frame loop, scenes, routines and time.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"

namespace engine {

class World {
public:
    static World& Get();

    // One frame of the loop, dt seconds of real time long (scaled by the time scale for game time):
    // Start, Update, routines, tweens, LateUpdate, render hook, end-of-frame routines,
    // destruction of what was destroyed, then a requested scene load.
    void Step(float dt);
    // Destroys every object (kept ones too), all routines and tweens, and resets time.
    // Registered scenes and templates stay.
    void Reset();

    // --- scenes ---
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) > 0; }
    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Replaces it now (start-up, tests).
    void LoadSceneImmediate(const std::string& name);
    const std::string& activeSceneName() const { return m_activeScene; }
    // Called after each scene load with the scene's name.
    int AddSceneLoadedListener(std::function<void(const std::string&)> cb);
    void RemoveSceneLoadedListener(int id);

    // --- object building: components added inside a build scope wake up together at its end ---
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    // Components added inside wake up at once even within a build (managers created on first use).
    struct ImmediateWakeScope {
        ImmediateWakeScope() : saved(World::Get().m_buildDepth) { World::Get().m_buildDepth = 0; }
        ~ImmediateWakeScope() { World::Get().m_buildDepth = saved; }
        ImmediateWakeScope(const ImmediateWakeScope&) = delete;
        ImmediateWakeScope& operator=(const ImmediateWakeScope&) = delete;
        int saved;
    };
    struct BuildScope {
        BuildScope() { World::Get().BeginBuild(); }
        ~BuildScope() { World::Get().EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // --- queries ---
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        // The first of them in the order they were added: each class's own list is in that order,
        // so only the classes that are a T are looked at.
        const Component* best = nullptr;
        T* found = nullptr;
        for (size_t kind = 0; kind < m_byKind.size(); ++kind) {
            for (Component* c : m_byKind[kind]) {
                if (!c) continue;
                if (best && c->m_seq > best->m_seq) break;  // later than the one found
                T* t = ComponentCast<T>(c);
                if (!t) {
                    if (kind > 0) break;  // one of a class answers for the class
                    continue;
                }
                if (c->m_destroyQueued || !(includeInactive || c->gameObject()->activeInHierarchy())) continue;
                best = c;
                found = t;
                break;
            }
        }
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_all) {
            if (!c || c->m_destroyQueued) continue;
            if (auto* t = ComponentCast<T>(c); t && (includeInactive || c->gameObject()->activeInHierarchy()))
                out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;  // first active object of that name
    std::vector<GameObject*> RootObjects() const;
    // Bumped by each object queued for destruction (the draw list drops it before it goes).
    unsigned long long destroyQueuedCount() const { return m_destroysQueued; }
    size_t ObjectCount() const { return m_objects.size(); }

    // --- application notifications ---
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    // Between a pause notification and its resume: the program's loop runs no frames then.
    bool applicationPaused() const { return m_applicationPaused; }

    // --- time ---
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }
    long long frameCount() const { return m_frameCount; }

    // Drawing happens between LateUpdate and the end-of-frame routines.
    std::function<void()> onRender;
    // Per-frame systems that run after the routines (tweens, input dispatch, ...), in order.
    int AddFrameSystem(std::function<void(float dt, float unscaledDt)> system);
    // Engine services that keep state of their own clear it when the world is reset.
    void AddResetHook(std::function<void()> hook) { m_resetHooks.push_back(std::move(hook)); }

    // --- used by the engine's own classes ---
    void Register(std::unique_ptr<GameObject> go);
    void RegisterComponent(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void PropagateActive(GameObject* go, bool nowActive);
    void WakeUp(Component* c);
    // c may be ready to start now (woken, enabled or activated): the next frame looks at it.
    void NoteStartCandidate(Component* c);
    CoroutineHandle StartRoutine(Component* owner, Coroutine routine);
    void StopRoutine(const CoroutineHandle& h);
    void StopRoutines(const Component* owner);
    bool building() const { return m_buildDepth > 0; }

private:
    World() = default;
    struct RoutineRecord {
        std::shared_ptr<RoutineState> state;
        Coroutine::Handle root;
        Component* owner = nullptr;
        bool running = false;
    };
    void RunStarts();
    static void CallTraced(Component* c, void (Component::*hook)());
    static bool AddedLater(const Component* a, const Component* b);
    void ResumeDue(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineRecord>& r);
    void Finish(const std::shared_ptr<RoutineRecord>& r);
    void FlushDestroyed();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CompactLists();
    static void Enlist(std::vector<Component*>& list, Component* c, int slot);
    static void Forget(std::vector<Component*>& list, Component* c, int slot);
    static void Compact(std::vector<Component*>& list, int slot);
    void DoLoadScene(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_all;
    // Subsets of m_all in the same order: with Update, with LateUpdate.
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    // Where in a list the live ones (started, active and enabled) stood at the last look, and
    // the counts that decide who is live as they were then: while none has moved, a frame calls
    // those alone instead of looking at the pooled, inactive rest.
    struct LiveIndex {
        std::vector<size_t> at;
        unsigned long long hierarchy = ~0ull;
        unsigned long long starts = 0;
        unsigned long long edits = 0;
    };
    void RunHooks(std::vector<Component*>& list, LiveIndex& live, void (Component::*hook)());
    LiveIndex m_liveUpdaters;
    LiveIndex m_liveLateUpdaters;
    unsigned long long m_startsMade = 0;  // every Start
    unsigned long long m_listEdits = 0;   // every change of the two lists
    std::vector<Component*> m_pendingWake;
    // Not started, and woken, enabled or activated since they were last looked at: a heap by the
    // order they were added, so that Starts run in that order.
    std::vector<Component*> m_startCandidates;
    std::vector<Component*> m_startsDeferred;  // taken out during a pass, put back after it
    // m_all split by concrete class (ComponentTypeId; 0 for the unknown), each in the same order.
    std::vector<std::vector<Component*>> m_byKind;
    unsigned long long m_nextSeq = 0;
    unsigned long long m_destroysQueued = 0;
    unsigned long long m_objectEdits = 0;  // objects registered or let go
    struct RootsKey {
        unsigned long long objects = ~0ull, ancestry = 0, destroys = 0;
        bool operator==(const RootsKey&) const = default;
    };
    mutable RootsKey m_rootsKey;
    mutable std::vector<GameObject*> m_roots;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<std::shared_ptr<RoutineRecord>> m_routines;
    std::unordered_map<std::string, SceneBuilder> m_scenes;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> m_sceneLoaded;
    std::vector<std::pair<int, std::shared_ptr<std::function<void(float, float)>>>> m_systems;
    std::vector<std::function<void()>> m_resetHooks;
    std::string m_activeScene;
    bool m_applicationPaused = false;
    std::string m_pendingScene;
    int m_nextListenerId = 1;
    int m_buildDepth = 0;
    bool m_needsCompact = false;
    unsigned long long m_startsCheckedAt = ~0ull;
    double m_time = 0, m_unscaledTime = 0;
    float m_deltaTime = 0, m_unscaledDeltaTime = 0, m_timeScale = 1;
    long long m_frameCount = 0;
};

}  // namespace engine
