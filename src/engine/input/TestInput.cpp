/*
 * Builds gestures out of single pointer events and steps the world after each one, so every event
 * is dispatched before the next is queued. A tap therefore takes two frames and a drag takes
 * `frames` + 2.
 */
#include "engine/input/TestInput.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"

namespace engine::TestInput {

namespace {
void Step() { World::Get().Step(kStep); }
}  // namespace

void PointerDown(Vec2 p, int id) {
    EventSystem::Get().QueuePointerDown(p, id);
    Step();
}

void PointerMove(Vec2 p, int id) {
    EventSystem::Get().QueuePointerMove(p, id);
    Step();
}

void PointerUp(Vec2 p, int id) {
    EventSystem::Get().QueuePointerUp(p, id);
    Step();
}

void Tap(Vec2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

void Drag(Vec2 from, Vec2 to, int frames, int id) {
    frames = std::max(1, frames);
    PointerDown(from, id);
    // Counting from 1 makes the first move leave `from` and the last land on `to`: with 4 frames
    // the moves are at 1/4, 2/4, 3/4 and the full way.
    for (int i = 1; i <= frames; ++i) PointerMove(Lerp(from, to, static_cast<float>(i) / frames), id);
    PointerUp(to, id);
}

void Scroll(Vec2 p, Vec2 delta) {
    EventSystem::Get().QueueScroll(p, delta);
    Step();
}

Vec2 CenterOf(const GameObject& go) {
    if (RectTransform* rt = go.rectTransform()) {
        Rect r = rt->rect();
        return rt->WorldMatrix().Apply(r.center());
    }
    return go.transform().position().xy();
}

void TapOn(const GameObject& go, int id) { Tap(CenterOf(go), id); }

void DragOnto(const GameObject& from, const GameObject& to, int frames, int id) {
    // Both centres are worked out before the press, so a target that moves during the drag is not
    // followed.
    Drag(CenterOf(from), CenterOf(to), frames, id);
}

}  // namespace engine::TestInput
