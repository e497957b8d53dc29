/*
 * Owns the registered game objects and drives their components through one program-wide instance.
 * Step advances a frame, calling hooks through flat lists of raw component pointers and resuming
 * the stored coroutines. Destruction asked for during a frame is queued; destroyed components
 * leave gaps in the lists, which close once the queues are flushed. Change counts raised by edits
 * of objects, lists and hierarchy tell the cached roots, the cached live positions and the start
 * check when to look again.
 */
#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <typeinfo>

#include "engine/FrameTrace.h"
#include "engine/Log.h"

namespace engine {
namespace {
// "Type on object" for the frame trace.
std::string DescribeComponent(const void* p) {
    const auto* c = static_cast<const Component*>(p);
    if (!c) return "?";
    const char* raw = typeid(*c).name();
    int status = 0;
    char* nice = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = status == 0 && nice ? nice : raw;
    std::free(nice);
    for (size_t at; (at = out.find("(anonymous namespace)::")) != std::string::npos;) out.erase(at, 23);
    if (c->gameObject()) out += " on " + c->gameObject()->name();
    return out;
}
}  // namespace

World& World::Get() {
    static World w;
    return w;
}

// --- registration -----------------------------------------------------------

void World::Register(std::unique_ptr<GameObject> go) {
    m_objects.push_back(std::move(go));
    ++m_objectEdits;
}

namespace {
enum ListSlot { kAll, kKind, kUpdaters, kLateUpdaters };
}  // namespace

void World::Enlist(std::vector<Component*>& list, Component* c, int slot) {
    c->m_listAt[slot] = list.size();
    list.push_back(c);
}

// Leaves a gap instead of erasing, so a walk by index in progress neither skips nor repeats a
// component; Compact closes the gaps later. If the noted position does not hold c, the list is
// searched.
void World::Forget(std::vector<Component*>& list, Component* c, int slot) {
    const size_t at = c->m_listAt[slot];
    if (at < list.size() && list[at] == c) {
        list[at] = nullptr;
        return;
    }
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) *it = nullptr;
}

void World::Compact(std::vector<Component*>& list, int slot) {
    // Those before the first gap keep their places.
    const auto first = std::find(list.begin(), list.end(), nullptr);
    if (first == list.end()) return;
    const size_t from = static_cast<size_t>(first - list.begin());
    list.erase(std::remove(first, list.end(), nullptr), list.end());
    // In [A, null, B, C] the first gap is 1, so B and C move to 1 and 2 and their noted positions
    // must follow.
    for (size_t i = from; i < list.size(); ++i) list[i]->m_listAt[slot] = i;
}

// m_seq rises with each component added and later sets the order of the Start calls. A negative
// type id is filed under kind 0.
void World::RegisterComponent(Component* c) {
    c->m_seq = ++m_nextSeq;
    Enlist(m_all, c, kAll);
    const auto kind = static_cast<size_t>(std::max(c->m_typeId, 0));
    if (kind >= m_byKind.size()) m_byKind.resize(kind + 1);
    Enlist(m_byKind[kind], c, kKind);
    if (c->m_hasUpdate) Enlist(m_updaters, c, kUpdaters);
    if (c->m_hasLateUpdate) Enlist(m_lateUpdaters, c, kLateUpdaters);
    ++m_listEdits;
}

// Heap order for the start candidates: the earliest added on top.
bool World::AddedLater(const Component* a, const Component* b) { return a->m_seq > b->m_seq; }

void World::NoteStartCandidate(Component* c) {
    if (c->m_started || c->m_startCandidate || c->m_destroyed) return;
    c->m_startCandidate = true;
    m_startCandidates.push_back(c);
    std::push_heap(m_startCandidates.begin(), m_startCandidates.end(), AddedLater);
}

// Brings a component as far as its state allows and may be called repeatedly: each flag is set
// before its hook, so Awake runs once, and OnEnable once until an OnDisable. During a build the
// component is only queued for EndBuild.
void World::WakeUp(Component* c) {
    NoteStartCandidate(c);
    if (m_buildDepth > 0) {
        m_pendingWake.push_back(c);
        return;
    }
    if (c->m_destroyed || !c->m_gameObject->activeInHierarchy()) return;
    if (!c->m_awoken) {
        c->m_awoken = true;
        Transform::NoteHierarchyChange(false);  // it may start now; waking draws nothing new
        c->Awake();
    }
    // Checked again because Awake may have disabled, deactivated or destroyed the component.
    if (c->m_enabled && !c->m_enabledCalled && !c->m_destroyed && c->m_gameObject->activeInHierarchy()) {
        c->m_enabledCalled = true;
        c->OnEnable();
    }
}

// Only the end of the outermost build wakes the queued components. They are swapped out first, as
// Awake may open another build that fills the queue again.
void World::EndBuild() {
    if (m_buildDepth == 0 || --m_buildDepth > 0) return;
    std::vector<Component*> pending;
    pending.swap(m_pendingWake);
    for (Component* c : pending) WakeUp(c);
}

// Carries a change of activity down the tree, running the hooks of an object before those of its
// children. Components are walked by index because hooks may add some.
void World::PropagateActive(GameObject* go, bool nowActive) {
    // Components of objects whose own flag keeps them inactive are not touched.
    if (!go->m_activeSelf && nowActive) return;
    if (nowActive) {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            if (c->m_destroyed) continue;
            if (!c->m_awoken && m_buildDepth > 0) continue;  // woken at the end of the build
            WakeUp(c);
        }
    } else {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            // OnDisable answers only an OnEnable that ran. Routines are stopped for good and do
            // not resume on reactivation.
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            StopRoutines(c);
        }
    }
    // A copy, since hooks may reparent children. A child switched off by its own flag was already
    // inactive, so its branch is skipped.
    std::vector<Transform*> kids = go->m_transform->children();
    for (Transform* t : kids) {
        GameObject* child = t->gameObject();
        if (child->m_activeSelf) PropagateActive(child, nowActive);
    }
}

// --- destruction ------------------------------------------------------------

void World::QueueDestroy(GameObject* go) {
    // An object is queued once. The raised count makes RootObjects leave it out from now on,
    // though it lives until the flush.
    if (go->m_destroyQueued) return;
    go->m_destroyQueued = true;
    ++m_destroysQueued;
    m_destroyQueue.emplace_back(go);
}

void World::QueueDestroy(Component* c) {
    if (c->m_destroyQueued) return;
    c->m_destroyQueued = true;
    m_componentDestroyQueue.emplace_back(c);
}

// Takes the component out of use without freeing it, which is left to the caller. OnDisable comes
// before OnDestroy, and a component that never awoke gets no OnDestroy. The hierarchy note and
// m_listEdits let a walk in RunHooks notice the loss.
void World::DestroyComponentNow(Component* c) {
    if (c->m_destroyed) return;
    if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        c->OnDisable();
    }
    StopRoutines(c);
    if (c->m_awoken) c->OnDestroy();
    c->m_destroyed = true;
    c->m_life.reset();
    Transform::NoteHierarchyChange(c->m_renderNode != nullptr);
    Forget(m_all, c, kAll);
    Forget(m_byKind[static_cast<size_t>(std::max(c->m_typeId, 0))], c, kKind);
    if (c->m_startCandidate) {
        // Erasing from the middle breaks the heap order, hence the rebuild. The deferred list is
        // searched too, as a Start may destroy a component that RunStarts has set aside.
        std::erase(m_startCandidates, c);
        std::erase(m_startsDeferred, c);
        std::make_heap(m_startCandidates.begin(), m_startCandidates.end(), AddedLater);
        c->m_startCandidate = false;
    }
    if (c->m_hasUpdate) Forget(m_updaters, c, kUpdaters);
    if (c->m_hasLateUpdate) Forget(m_lateUpdaters, c, kLateUpdaters);
    ++m_listEdits;
    m_pendingWake.erase(std::remove(m_pendingWake.begin(), m_pendingWake.end(), c), m_pendingWake.end());
    m_needsCompact = true;
}

void World::DestroyNow(GameObject* go) {
    go->m_destroyQueued = true;
    // Children first leave with their parent; the hooks run parent first.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    // Children are pushed in reverse so that they pop in order: a root with children A and B,
    // where A has a child A1, gives root, A, A1, B.
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        g->m_destroyQueued = true;
        auto& kids = g->m_transform->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The hooks of the whole branch run before this function frees its objects, so they can still
    // reach one another.
    for (GameObject* g : order) {
        for (size_t i = 0; i < g->m_components.size(); ++i) DestroyComponentNow(g->m_components[i].get());
    }
    go->m_transform->DetachFromParent();
    for (GameObject* g : order) g->m_life.reset();
    // Free the objects (children included) from the registry.
    std::vector<GameObject*> doomed = order;
    std::sort(doomed.begin(), doomed.end());
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [&](const std::unique_ptr<GameObject>& o) {
                                       return std::binary_search(doomed.begin(), doomed.end(), o.get());
                                   }),
                    m_objects.end());
    ++m_objectEdits;
}

void World::FlushDestroyed() {
    // Hooks may destroy more; keep going until the queues are empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // Swapped out, so what hooks queue meanwhile lands in the emptied queue and gets the next
        // round.
        std::vector<Ref<Component>> comps;
        comps.swap(m_componentDestroyQueue);
        for (auto& r : comps)
            if (Component* c = r.get()) {
                GameObject* owner = c->m_gameObject;
                DestroyComponentNow(c);
                // The owner's render counts are corrected while c can still be read; the erase
                // below frees it.
                if (c->renderNode()) owner->m_transform->AddRenderNodes(-1);
                if (c->renderNode() && c->renderNode()->isModifier()) {
                    --owner->m_renderModifiers;
                    Transform::NoteAncestryChange();
                }
                auto& list = owner->m_components;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                           list.end());
            }
        std::vector<Ref<GameObject>> objs;
        objs.swap(m_destroyQueue);
        for (auto& r : objs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    CompactLists();
}

void World::CompactLists() {
    if (!m_needsCompact) return;
    Compact(m_all, kAll);
    for (auto& list : m_byKind) Compact(list, kKind);
    Compact(m_updaters, kUpdaters);
    Compact(m_lateUpdaters, kLateUpdaters);
    // Closing gaps moves positions, so the ones cached by RunHooks must be rebuilt.
    ++m_listEdits;
    m_needsCompact = false;
}

// --- the frame ----------------------------------------------------------------

void World::RunStarts() {
    // Nothing can have become ready to start unless the hierarchy changed (added, woken,
    // activated, enabled) since the last look.
    const unsigned long long changes = Transform::hierarchyChangeCount();
    if (changes == m_startsCheckedAt) return;
    // Noted before the pass, so a hierarchy change made by a Start leads to another look next
    // frame.
    m_startsCheckedAt = changes;
    // One pass in the order the components were added, as far as the last one added before it:
    // those added during it, or made ready behind the pass, wait for the next look.
    const unsigned long long last = m_nextSeq;
    // The highest order reached so far: if the Start of number 5 readies number 3, then 3 is
    // deferred.
    unsigned long long passed = 0;
    m_startsDeferred.clear();
    while (!m_startCandidates.empty()) {
        std::pop_heap(m_startCandidates.begin(), m_startCandidates.end(), AddedLater);
        Component* c = m_startCandidates.back();
        m_startCandidates.pop_back();
        if (c->m_seq > last || c->m_seq < passed) {
            m_startsDeferred.push_back(c);
            continue;
        }
        passed = c->m_seq;
        c->m_startCandidate = false;
        // Candidates that are not ready are dropped here; WakeUp enters them again on activation.
        if (c->m_started || !c->m_awoken || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        ++m_startsMade;
        c->Start();
    }
    for (Component* c : m_startsDeferred) {
        m_startCandidates.push_back(c);
        std::push_heap(m_startCandidates.begin(), m_startCandidates.end(), AddedLater);
    }
    m_startsDeferred.clear();
}

// The order matters: starts come before updates, ordinary routines resume after Update, frame
// systems such as the tweens run before LateUpdate, and end-of-frame routines follow rendering.
// Destruction and the scene change come last, when the hook walks of this frame are over.
void World::Step(float dt) {
    if (dt < 0) dt = 0;
    ++m_frameCount;
    m_unscaledDeltaTime = dt;
    // With a dt of 0.02 and a time scale of 0.5, game time gains 0.01 and unscaled time 0.02.
    m_deltaTime = dt * m_timeScale;
    m_time += m_deltaTime;
    m_unscaledTime += dt;

    {
        FrameTrace::Scope trace("starts");
        RunStarts();
    }
    RunHooks(m_updaters, m_liveUpdaters, &Component::Update);
    ResumeDue(false);
    // A system may add another while it runs: hold each one while calling it.
    for (size_t i = 0, count = m_systems.size(); i < count && i < m_systems.size(); ++i) {
        // The shared pointer keeps the function in place if the call makes m_systems grow. Systems
        // added now wait for the next frame.
        std::shared_ptr<std::function<void(float, float)>> sys = m_systems[i].second;
        FrameTrace::Scope trace("frame system", std::to_string(i));
        (*sys)(m_deltaTime, m_unscaledDeltaTime);
    }
    RunHooks(m_lateUpdaters, m_liveLateUpdaters, &Component::LateUpdate);
    if (onRender) onRender();
    ResumeDue(true);
    {
        FrameTrace::Scope trace("destroy");
        FlushDestroyed();
    }
    if (!m_pendingScene.empty()) {
        std::string name;
        // Emptied first, so a LoadScene made while building is kept for the next Step.
        name.swap(m_pendingScene);
        FrameTrace::Scope trace("scene", name);
        DoLoadScene(name);
    }
}

void World::CallTraced(Component* c, void (Component::*hook)()) {
    FrameTrace::Scope trace(hook == &Component::Update ? "update" : "late update", DescribeComponent, c);
    (c->*hook)();
}

// Calls one hook on the live components in list order. Their positions stay cached while the three
// counts stand still, which spares checking each component in quiet frames.
void World::RunHooks(std::vector<Component*>& list, LiveIndex& live, void (Component::*hook)()) {
    auto isLive = [](const Component* c) { return c && c->m_started && c->isActiveAndEnabled(); };
    // Who is live changes only with the hierarchy (activity, parents, switches, destruction), a
    // Start or an edit of the list, and each of those moves a count.
    auto unchanged = [&] {
        return live.hierarchy == Transform::hierarchyChangeCount() && live.starts == m_startsMade &&
               live.edits == m_listEdits;
    };
    // Those added during the walk wait for the next frame.
    const size_t n = list.size();
    if (!unchanged()) {
        live.at.clear();
        for (size_t i = 0; i < n; ++i)
            if (isLive(list[i])) live.at.push_back(i);
        live.hierarchy = Transform::hierarchyChangeCount();
        live.starts = m_startsMade;
        live.edits = m_listEdits;
    }
    size_t next = 0;  // the first position not looked at yet
    for (size_t i : live.at) {
        // With live positions 0, 3 and 7, a call at 3 that moves a count ends the quick walk with
        // next = 4; the slow walk then checks from 4 to the old end.
        if (!unchanged()) break;
        next = i + 1;
        // Still live: anything that could have ended it would have moved a count.
        Component* c = list[i];
        if (FrameTrace::enabled()) CallTraced(c, hook);
        else (c->*hook)();
    }
    if (unchanged()) return;
    // A call changed something: the rest of the walk looks at every one, as it came to them.
    for (size_t i = next; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!isLive(c)) continue;
        if (FrameTrace::enabled()) CallTraced(c, hook);
        else (c->*hook)();
    }
}

int World::AddFrameSystem(std::function<void(float, float)> system) {
    int id = m_nextListenerId++;
    m_systems.emplace_back(id, std::make_shared<std::function<void(float, float)>>(std::move(system)));
    return id;
}

// --- routines -------------------------------------------------------------------

namespace detail {
// Records what a suspended routine waits for. Resume continues leaf, which need not be the root,
// and frameSet keeps waits other than EndOfFrame from ending in the frame they began.
void SetWait(RoutineState& state, std::coroutine_handle<> leaf, WaitKind kind, double until,
             std::function<bool()> pred) {
    state.leaf = leaf;
    state.kind = kind;
    state.until = until;
    state.predicate = std::move(pred);
    state.frameSet = World::Get().frameCount();
}
double GameTimeNow() { return World::Get().time(); }
double RealTimeNow() { return World::Get().unscaledTime(); }
}  // namespace detail

// Takes over the coroutine and runs it at once up to its first wait. An owner that is inactive or
// queued for destruction yields an empty handle; a null owner ties the routine to no component.
CoroutineHandle World::StartRoutine(Component* owner, Coroutine routine) {
    if (!routine.valid()) return {};
    if (owner && (!owner->isActiveAndEnabled() || owner->m_destroyQueued)) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!",
                   owner->gameObject() ? owner->gameObject()->name() : std::string("?"));
        return {};
    }
    auto rec = std::make_shared<RoutineRecord>();
    rec->state = std::make_shared<RoutineState>();
    rec->root = routine.release();
    rec->root.promise().state = rec->state;
    rec->state->leaf = rec->root;
    rec->owner = owner;
    m_routines.push_back(rec);
    CoroutineHandle handle = rec->state;
    Resume(rec);
    return handle;
}

void World::Resume(const std::shared_ptr<RoutineRecord>& r) {
    if (r->state->stopped || r->state->done) return;
    r->state->kind = WaitKind::None;
    // While this is set, Finish returns early: a routine that stops itself must not have its frame
    // destroyed under it, so the cleanup waits until resume returns.
    r->running = true;
    {
        FrameTrace::Scope trace("routine", DescribeComponent, r->owner);
        r->state->leaf.resume();
    }
    r->running = false;
    if (r->state->done || r->state->stopped || r->root.done()) Finish(r);
}

// Logs an exception left in the root, destroys the coroutine with its locals and drops the record.
// Callers must pass a pointer of their own, not an element of m_routines, because the erase would
// change it under r.
void World::Finish(const std::shared_ptr<RoutineRecord>& r) {
    if (r->running) return;  // finished after it returns to the scheduler
    if (r->root) {
        if (r->root.done() && r->root.promise().error) {
            try {
                std::rethrow_exception(r->root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("Exception in a routine: {}", e.what());
            } catch (...) {
                Log::Error("Exception in a routine");
            }
        }
        r->root.destroy();
        r->root = {};
    }
    r->state->done = true;
    m_routines.erase(std::remove(m_routines.begin(), m_routines.end(), r), m_routines.end());
}

void World::StopRoutine(const CoroutineHandle& h) {
    auto state = h.lock();
    if (!state) return;
    for (auto& r : std::vector(m_routines))
        if (r->state == state) {
            r->state->stopped = true;
            Finish(r);
        }
}

void World::StopRoutines(const Component* owner) {
    for (auto& r : std::vector(m_routines))
        if (r->owner == owner) {
            r->state->stopped = true;
            Finish(r);
        }
}

// Runs twice a frame: with false for the ordinary waits, with true for EndOfFrame alone. The
// snapshot leaves out routines started meanwhile, and the check of stopped and done skips those
// ended by an earlier routine.
void World::ResumeDue(bool endOfFrame) {
    auto snapshot = m_routines;
    for (auto& r : snapshot) {
        RoutineState& s = *r->state;
        if (s.stopped || s.done) continue;
        bool due = false;
        switch (s.kind) {
            // There is no frameSet test here, so a wait begun earlier in the frame ends in that
            // same frame.
            case WaitKind::EndOfFrame: due = endOfFrame; break;
            case WaitKind::NextFrame: due = !endOfFrame && s.frameSet < m_frameCount; break;
            // The 1e-9 absorbs rounding in the summed time: a wait until 1.5 also ends at
            // 1.4999999995.
            case WaitKind::Seconds: due = !endOfFrame && s.frameSet < m_frameCount && m_time >= s.until - 1e-9; break;
            case WaitKind::RealSeconds:
                due = !endOfFrame && s.frameSet < m_frameCount && m_unscaledTime >= s.until - 1e-9;
                break;
            // An empty predicate counts as true.
            case WaitKind::Until: due = !endOfFrame && s.frameSet < m_frameCount && (!s.predicate || s.predicate()); break;
            case WaitKind::None: break;
        }
        if (due) Resume(r);
    }
}

// --- scenes -----------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { m_scenes[name] = std::move(builder); }

// Only notes the name for the end of the Step; a later call before then replaces it.
void World::LoadScene(const std::string& name) { m_pendingScene = name; }

void World::LoadSceneImmediate(const std::string& name) { DoLoadScene(name); }

// An unknown name leaves the current scene as it is. Otherwise the roots not marked persistent are
// destroyed, hooks included, before the builder runs; the flag is looked at only on roots.
void World::DoLoadScene(const std::string& name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
        return;
    }
    for (GameObject* root : RootObjects())
        if (!root->m_persistent) QueueDestroy(root);
    FlushDestroyed();
    m_activeScene = name;
    // A copy, as the builder may register a scene under its own name while running.
    SceneBuilder builder = it->second;
    {
        BuildScope scope;
        builder();
    }
    // Walks a copy because listeners may add or remove listeners; one removed during the round is
    // still called.
    for (auto& [id, cb] : std::vector(m_sceneLoaded)) cb(name);
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> cb) {
    int id = m_nextListenerId++;
    m_sceneLoaded.emplace_back(id, std::move(cb));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_sceneLoaded, [id](auto& p) { return p.first == id; });
}

// --- queries and notifications --------------------------------------------------------

std::vector<GameObject*> World::RootObjects() const {
    // Roots change only when objects come or go, parents change or a destruction is queued.
    RootsKey key{m_objectEdits, Transform::ancestryChangeCount(), m_destroysQueued};
    if (!(key == m_rootsKey)) {
        m_roots.clear();
        for (auto& o : m_objects)
            if (!o->m_transform->parent() && !o->m_destroyQueued) m_roots.push_back(o.get());
        m_rootsKey = key;
    }
    return m_roots;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : m_objects)
        if (o->m_name == name && !o->m_destroyQueued && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::NotifyApplicationPause(bool paused) {
    m_applicationPaused = paused;
    auto all = m_all;
    for (Component* c : all)
        if (c && c->m_awoken && !c->m_destroyed && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::NotifyApplicationQuit() {
    auto all = m_all;
    // Unlike the pause notice, this also reaches inactive and disabled components, as long as they
    // awoke.
    for (Component* c : all)
        if (c && c->m_awoken && !c->m_destroyed) c->OnApplicationQuit();
}

// Empties the world for a fresh run: persistent objects go too, and the clocks and the time scale
// return to their starting values. Registered scenes, frame systems, scene listeners and reset
// hooks stay.
void World::Reset() {
    for (GameObject* root : RootObjects()) QueueDestroy(root);
    FlushDestroyed();
    // Objects queued twice or created by OnDestroy hooks go too.
    while (!m_objects.empty()) {
        for (GameObject* root : RootObjects()) QueueDestroy(root);
        FlushDestroyed();
        // Without roots another round would have nothing to queue, so the loop ends instead of
        // spinning.
        if (RootObjects().empty()) break;
    }
    // Routines with an owner stopped when their component was destroyed; this also ends those
    // without one.
    for (auto& r : std::vector(m_routines)) {
        r->state->stopped = true;
        Finish(r);
    }
    m_objects.clear();
    ++m_objectEdits;
    m_all.clear();
    m_byKind.clear();
    // The largest possible value matches no count reached in practice, so the next RunStarts does
    // look.
    m_startsCheckedAt = ~0ull;
    for (Component* c : m_startCandidates) c->m_startCandidate = false;
    m_startCandidates.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    ++m_listEdits;
    // Runs after the objects are gone; this is where the tween list is emptied.
    for (auto& hook : m_resetHooks) hook();
    m_pendingWake.clear();
    m_buildDepth = 0;
    m_pendingScene.clear();
    m_activeScene.clear();
    m_time = m_unscaledTime = 0;
    m_deltaTime = m_unscaledDeltaTime = 0;
    m_timeScale = 1;
    m_applicationPaused = false;
    m_frameCount = 0;
}

}  // namespace engine
