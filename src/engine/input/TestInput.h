#pragma once
// Pointer input for tests and the autoplay bot: each call queues the event on the event system
// (the same path as the mouse and touch) and steps the world one frame of 1/60 s, in which the
// event is delivered. Positions are canvas units; the mouse pointer is used unless given.
#include "engine/Math.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class GameObject;

namespace TestInput {

inline constexpr float kStep = 1.0f / 60.0f;

void PointerDown(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
void PointerMove(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
void PointerUp(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
// Down, then up at the same place one frame later.
void Tap(Vec2 position, int pointerId = PointerEventData::kMousePointerId);
// Down at `from`, `frames` moves along the straight line to `to` (one frame each), then up at `to`.
void Drag(Vec2 from, Vec2 to, int frames = 10, int pointerId = PointerEventData::kMousePointerId);
void Scroll(Vec2 position, Vec2 delta);

// The world position of the centre of an object's rectangle (its position when it has none).
Vec2 CenterOf(const GameObject& go);
void TapOn(const GameObject& go, int pointerId = PointerEventData::kMousePointerId);
void DragOnto(const GameObject& from, const GameObject& to, int frames = 10,
              int pointerId = PointerEventData::kMousePointerId);

}  // namespace TestInput
}  // namespace engine
