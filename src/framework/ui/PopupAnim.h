#pragma once
namespace engine {
class CanvasGroup;
}

namespace ZAL::UI {
// The pop-in of a panel: alpha 0 → 1 over 0.8 s (cubic out), scale 0 → its designed x scale (the
// one it had before its first pop-in) over 0.6 s (back out), started together. Nothing for a
// null panel.
void PlayPopupAnim(engine::CanvasGroup* win);
}  // namespace ZAL::UI
