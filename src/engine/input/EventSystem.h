#pragma once
// The UI event system: pointer input (mouse, touch, test injection) is queued and dispatched once
// per frame, as a frame system of the world, in the order it came. Each pointer event raycasts
// from the top of the draw order over the active graphics that are raycast targets, honouring
// canvas groups (blocksRaycasts) and masks, and delivers down/up/click, enter/exit,
// begin-drag/drag/end-drag, drop and scroll to the handlers (EventHandlers.h).
//
// One pointer at a time: while a press is held, other pointers are ignored. Positions are canvas
// units (see PointerEventData.h).
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/DrawList.h"

namespace engine {

class EventSystem {
public:
    // The process-wide instance; the first call registers its frame system and reset hook.
    static EventSystem& Get();

    // Distance in canvas units the pointer must move with the button held before a drag begins.
    float dragThreshold = 10.0f;
    // While false, queued input is dropped and nothing is delivered.
    bool inputEnabled = true;

    // --- input ---
    void QueuePointerDown(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
    void QueuePointerMove(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
    void QueuePointerUp(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
    void QueueScroll(Vec2 position, Vec2 delta);
    // Dispatches what is queued (the frame system calls this once per frame).
    void Process();

    // --- queries ---
    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 position);
    // The UI elements under the current pointer position.
    std::vector<RaycastResult> RaycastAtPointer() { return RaycastAll(m_pointer.position); }
    Vec2 pointerPosition() const { return m_pointer.position; }
    bool isPointerDown() const { return m_pressed; }
    // Whether the primary pointer (the mouse or the first finger) went down in this frame's input
    // pass; frame hooks that run after the input pass (LateUpdate) see this frame's presses.
    bool primaryPointerDownThisFrame() const;
    // Whether the pointer is over any raycast target now.
    bool IsPointerOverGameObject() { return !RaycastAll(m_pointer.position).empty(); }
    const PointerEventData& pointer() const { return m_pointer; }

    // Ends a held press where the pointer is, without a click or a drop (the window went away);
    // a drag still gets its end.
    void CancelPress();
    // Forgets the pointer state and the queue (the world's reset calls it).
    void Reset();

private:
    EventSystem() = default;
    enum class Kind { Down, Move, Up, Scroll };
    struct Input {
        Kind kind;
        Vec2 position;
        Vec2 delta;
        int pointerId;
    };
    void Queue(Input in);
    void Dispatch(const Input& in);
    void TakeOver(const Input& in);
    RaycastResult RaycastTop(Vec2 position);
    void RaycastList(const DrawList& list, Vec2 position, std::vector<RaycastResult>& out) const;
    void MoveTo(Vec2 position, bool updateHover);
    void HandleEnterExit(GameObject* newEnter);
    void ProcessDrag();
    void Press();
    void Release(bool cancelled = false);

    std::vector<Input> m_queue;
    PointerEventData m_pointer;
    bool m_pressed = false;
    bool m_mouseSeen = false;
    long long m_primaryDownFrame = -1;
    std::vector<RaycastResult> m_hits;
    // What a still mouse was last hit-tested against: the hierarchy's change count and the
    // frame the renderer's list was built in.
    unsigned long long m_idleHierarchy = ~0ull;
    long long m_idleListFrame = -1;
};

}  // namespace engine
