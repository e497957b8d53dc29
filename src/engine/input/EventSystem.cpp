/*
 * Turns queued pointer input into handler calls on game objects. Once a frame the queue is
 * drained; each event moves the single pointer state, hit-tests the draw list at the new position,
 * updates what is hovered, and then presses, drags, releases or scrolls. Mouse and touches share
 * that one state, so while a press is held, events of other pointers are ignored. Handlers are
 * looked up from the hit object upwards, and the order of steps matters: the hit test has to be
 * fresh before a press or release reads it.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/FrameTrace.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/EventHandlers.h"

namespace engine {

namespace {

// Handlers of one kind on one object, active and enabled.
template <class H>
void HandlersOn(GameObject* go, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!go || !go->activeInHierarchy()) return;
    for (auto& up : go->components()) {
        Component* c = up.get();
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) out.emplace_back(c);
    }
}

// Collects the handlers first and checks each one again before its call, so a component that an
// earlier handler disabled is skipped. True means handlers were found, even if some were then
// skipped.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    std::vector<Ref<Component>> handlers;
    HandlersOn<H>(go, handlers);
    for (auto& r : handlers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

// The walk starts at the object itself. Inactive objects yield no handlers, so the search simply
// goes on to their parent.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    std::vector<Ref<Component>> handlers;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        HandlersOn<H>(t->gameObject(), handlers);
        if (!handlers.empty()) return t->gameObject();
    }
    return nullptr;
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

bool HoveredContains(const std::vector<Ref<GameObject>>& list, GameObject* go) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}

}  // namespace

EventSystem& EventSystem::Get() {
    // The static initialiser runs once, so the frame system and reset hook are added a single
    // time, on first use. The instance is never deleted, which keeps it usable by those callbacks.
    static EventSystem* instance = [] {
        auto* es = new EventSystem();
        World::Get().AddFrameSystem([](float, float) { EventSystem::Get().Process(); });
        World::Get().AddResetHook([] { EventSystem::Get().Reset(); });
        return es;
    }();
    return *instance;
}

void EventSystem::Reset() {
    m_queue.clear();
    m_pointer = PointerEventData{};
    m_pressed = false;
    m_mouseSeen = false;
    m_idleHierarchy = ~0ull;
    m_idleListFrame = -1;
    m_primaryDownFrame = -1;
}

bool EventSystem::primaryPointerDownThisFrame() const { return m_primaryDownFrame == World::Get().frameCount(); }

// --- input queue ------------------------------------------------------------------

void EventSystem::Queue(Input in) {
    // Moves in a row collapse into the last one; their deltas add up.
    if (in.kind == Kind::Move && !m_queue.empty() && m_queue.back().kind == Kind::Move &&
        m_queue.back().pointerId == in.pointerId) {
        // MoveTo derives the delta from the last position handled, so keeping only the newest
        // position loses no distance: from x = 10, moves to 14 and 20 become one move with a delta
        // of 10.
        m_queue.back().position = in.position;
        return;
    }
    m_queue.push_back(in);
}

void EventSystem::QueuePointerDown(Vec2 p, int id) { Queue({Kind::Down, p, {}, id}); }
void EventSystem::QueuePointerMove(Vec2 p, int id) { Queue({Kind::Move, p, {}, id}); }
void EventSystem::QueuePointerUp(Vec2 p, int id) { Queue({Kind::Up, p, {}, id}); }
void EventSystem::QueueScroll(Vec2 p, Vec2 d) { Queue({Kind::Scroll, p, d, PointerEventData::kMousePointerId}); }

void EventSystem::Process() {
    FrameTrace::Scope trace("input");
    std::vector<Input> queue;
    // Takes the queue out before dispatching, so input that a handler queues waits for the next
    // Process and cannot disturb this loop.
    queue.swap(m_queue);
    // Input gathered while disabled is thrown away here, not replayed later.
    if (!inputEnabled) return;
    bool any = false;
    for (const Input& in : queue) {
        Dispatch(in);
        any = true;
    }
    // A still mouse still enters and leaves what changes under it: hit-test it again against
    // the list drawn last frame, or a new one when what is drawn changed. An idle touch is nowhere.
    if (!any && m_mouseSeen && !m_pointer.isTouch()) {
        DrawList& list = DrawList::Shared();
        const unsigned long long h = Transform::drawChangeCount();
        const long long frame = World::Get().frameCount();
        // True when the list was built last frame and has not been used for an idle test yet. If
        // that is false and the change count is the same too, the earlier result still holds.
        bool drawnSince = list.builtFrame() == frame - 1 && list.builtFrame() != m_idleListFrame;
        if (h == m_idleHierarchy && !drawnSince) return;
        m_idleHierarchy = h;
        m_idleListFrame = list.builtFrame();
        // The existing list will do if it matches the current change count and is at most one
        // frame old. Otherwise MoveTo goes through RaycastTop, which builds a new list when the
        // shared one is not current.
        if (list.builtHierarchy() == h && list.builtFrame() >= frame - 1) {
            m_hits.clear();
            RaycastList(list, m_pointer.position, m_hits);
            m_pointer.delta = {};
            m_pointer.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
            HandleEnterExit(m_pointer.pointerCurrentRaycast.gameObject.get());
        } else {
            MoveTo(m_pointer.position, true);
        }
    }
}

void EventSystem::TakeOver(const Input& in) {
    if (m_pointer.pointerId == in.pointerId) return;
    // Another pointer takes over: the old one leaves what it hovered.
    HandleEnterExit(nullptr);
    m_pointer.pointerId = in.pointerId;
    // Starting at the new pointer's position makes the delta in the MoveTo that follows zero, not
    // the jump from one pointer to the other.
    m_pointer.position = in.position;
}

void EventSystem::Dispatch(const Input& in) {
    bool isTouch = in.pointerId >= 0;
    if (m_pressed && in.pointerId != m_pointer.pointerId) return;  // one pointer at a time
    if (!isTouch) m_mouseSeen = true;
    switch (in.kind) {
        case Kind::Down:
            if (m_pressed) return;
            // A touch counts even where nothing takes it (an idle player touching the screen).
            if (in.pointerId <= 0) m_primaryDownFrame = World::Get().frameCount();
            TakeOver(in);
            // Enter events and the raycast come before the press, because Press reads the object
            // under the pointer from that raycast.
            MoveTo(in.position, true);
            Press();
            break;
        case Kind::Move:
            if (isTouch && !m_pressed) return;  // a finger is only somewhere while it touches
            TakeOver(in);
            MoveTo(in.position, true);
            ProcessDrag();
            break;
        case Kind::Up:
            if (!m_pressed) return;
            MoveTo(in.position, true);
            // The last stretch of movement may arrive only with the release, so a drag can still
            // begin or advance here before it is ended.
            ProcessDrag();
            Release();
            break;
        case Kind::Scroll: {
            TakeOver(in);
            MoveTo(in.position, true);
            m_pointer.scrollDelta = in.delta;
            ExecuteHierarchy<IScrollHandler>(m_pointer.pointerCurrentRaycast.gameObject.get(),
                                             [&](IScrollHandler& h) { h.OnScroll(m_pointer); });
            // Cleared at once so that later events do not carry an old scroll amount.
            m_pointer.scrollDelta = {};
            break;
        }
    }
}

// --- raycast ------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 position) {
    DrawList& list = DrawList::Shared();
    if (!list.IsCurrent()) list.Build();
    std::vector<RaycastResult> out;
    RaycastList(list, position, out);
    return out;
}

void EventSystem::RaycastList(const DrawList& list, Vec2 position, std::vector<RaycastResult>& out) const {
    const auto& entries = list.entries();
    const auto& clips = list.clips();
    // Walks from the last entry to the first, so the front of the result is the hit latest in the
    // list; RaycastTop relies on this.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const DrawEntry& e = entries[static_cast<size_t>(i)];
        const Drawable* d = e.drawable;
        if (!e.blocksRaycasts || !d->raycastable()) continue;
        // A negative clip index means the entry is not clipped.
        if (e.clip >= 0 && !clips[static_cast<size_t>(e.clip)].Contains(position)) continue;
        if (!d->HitTest(e.world, position)) continue;
        RaycastResult r;
        r.gameObject = e.component->gameObject();
        r.graphic = e.component;
        r.sortingOrder = e.order;
        r.depth = i;
        r.worldPosition = position;
        out.push_back(std::move(r));
    }
}

RaycastResult EventSystem::RaycastTop(Vec2 position) {
    std::vector<RaycastResult> all = RaycastAll(position);
    return all.empty() ? RaycastResult{} : all.front();
}

// --- dispatch -------------------------------------------------------------------------

void EventSystem::MoveTo(Vec2 position, bool updateHover) {
    // The delta needs the old position, so it is taken before that is overwritten.
    m_pointer.delta = position - m_pointer.position;
    m_pointer.position = position;
    m_pointer.pointerCurrentRaycast = RaycastTop(position);
    if (updateHover) HandleEnterExit(m_pointer.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::HandleEnterExit(GameObject* newEnter) {
    auto& p = m_pointer;
    GameObject* oldEnter = p.pointerEnter.get();
    // With either side missing there is no shared parent to keep, so everything hovered is left.
    // The loop runs over a copy, in the reverse of the order in which objects were added.
    if (!newEnter || !oldEnter) {
        auto hovered = p.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            Execute<IPointerExitHandler>(it->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        p.hovered.clear();
        p.pointerEnter.reset();
        if (!newEnter) return;
    }
    if (p.pointerEnter.get() == newEnter && newEnter) return;
    // The nearest object that both the old and the new target sit under keeps its hover.
    GameObject* common = nullptr;
    // Moving from button A to button B in the same panel makes the panel common: A gets an exit, B
    // an enter, and the panel hears nothing.
    if (GameObject* old = p.pointerEnter.get())
        for (Transform* a = &old->transform(); a && !common; a = a->parent())
            if (newEnter->transform().IsChildOf(a)) common = a->gameObject();
    if (GameObject* old = p.pointerEnter.get()) {
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            if (common && t->gameObject() == common) break;
            GameObject* go = t->gameObject();
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
            // Also sweeps out references that no longer point to an object.
            std::erase_if(p.hovered, [&](const Ref<GameObject>& r) { return !r || r.get() == go; });
        }
    }
    p.pointerEnter = newEnter;
    for (Transform* t = &newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        // An object still in the hover list was entered before and must not get a second enter.
        if (HoveredContains(p.hovered, go)) continue;
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        p.hovered.emplace_back(go);
    }
}

void EventSystem::Press() {
    auto& p = m_pointer;
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    m_pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles clicks but not presses still becomes the pressed one; without this,
    // Release would have nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    float now = static_cast<float>(World::Get().unscaledTime());
    if (pressed && pressed == p.pointerPress.get() && now - p.clickTime < 0.3f)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // The drag target is fixed at the press, so the drag stays with it even after the pointer
    // leaves the object.
    p.pointerDrag = GetEventHandler<IDragHandler>(over);
}

void EventSystem::ProcessDrag() {
    auto& p = m_pointer;
    if (!m_pressed || !p.pointerDrag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        Vec2 moved = p.position - p.pressPosition;
        // Distance is measured from the press position, not per move, so slow movement adds up.
        // With a threshold of 10, a press at (0, 0) starts dragging at (6, 8), whose length is
        // exactly 10.
        if (!p.useDragThreshold || moved.Length() >= dragThreshold) {
            Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag
            // follows within the same move.
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // A drag takes the press away from a different pressed object (a button inside a scroll view).
    if (p.pointerPress.get() != p.pointerDrag.get()) {
        // The pressed object gets its pointer-up now, since clearing pointerPress means Release
        // will send it neither an up nor a click.
        if (GameObject* pressed = p.pointerPress.get())
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(bool cancelled) {
    auto& p = m_pointer;
    if (cancelled) p.eligibleForClick = false;
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    if (GameObject* pressed = p.pointerPress.get())
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // Read again because the pointer-up handlers have just run and may have changed the pointer's
    // state. A click needs the pressed object to be the click handler found under the pointer as
    // well.
    GameObject* pressed = p.pointerPress.get();
    if (pressed && pressed == clickHandler && p.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (p.pointerDrag && p.dragging && !cancelled) {
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    // The end of the drag is sent after the press is cleared but while dragging and pointerDrag
    // are still set, so its handlers can read them.
    if (p.pointerDrag && p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag.reset();
    m_pressed = false;
    // A lifted finger is nowhere any more.
    if (p.isTouch()) HandleEnterExit(nullptr);
}

void EventSystem::CancelPress() {
    if (!m_pressed) return;
    // Tests the same spot again, so the release works with what lies under the pointer now.
    // Cancelling still sends pointer-up and, if dragging, end-drag, but no click or drop.
    MoveTo(m_pointer.position, true);
    Release(true);
}

}  // namespace engine
