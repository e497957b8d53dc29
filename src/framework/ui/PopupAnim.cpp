#include "framework/ui/PopupAnim.h"

#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace ZAL::UI {
void PlayPopupAnim(engine::CanvasGroup* win) {
    if (!win) return;
    engine::Transform& t = win->transform();
    float endScale = t.localScale().x;
    win->alpha = 0;
    t.SetLocalScale({0, 0, 0});
    engine::Tweens::Float(win, win, [win] { return win->alpha; }, [win](float a) { win->alpha = a; }, 1.0f, 0.8f)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::Scale(t, endScale, 0.6f).SetEase(engine::Ease::OutBack);
}
}  // namespace ZAL::UI
