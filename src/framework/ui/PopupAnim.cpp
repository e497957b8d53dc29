#include "framework/ui/PopupAnim.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace ZAL::UI {

namespace {
// The panel's scale as designed, read before its first pop-in: a panel shown again while it
// still pops in would otherwise take its half-grown scale for its size.
class PopupDesignedScale : public engine::Component {
public:
    float scale = 1.0f;
};
}  // namespace

void PlayPopupAnim(engine::CanvasGroup* win) {
    if (!win) return;
    engine::Transform& t = win->transform();
    auto* designed = win->gameObject()->GetComponent<PopupDesignedScale>();
    if (!designed) {
        designed = win->gameObject()->AddComponent<PopupDesignedScale>();
        designed->scale = t.localScale().x;
    }
    const float endScale = designed->scale;
    // A pop-in still running would fight the new one.
    engine::Tweens::Kill(&t);
    engine::Tweens::Kill(win);
    win->alpha = 0;
    t.SetLocalScale({0, 0, 0});
    engine::Tweens::Float(win, win, [win] { return win->alpha; }, [win](float a) { win->alpha = a; }, 1.0f, 0.8f)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::Scale(t, endScale, 0.6f).SetEase(engine::Ease::OutBack);
}

}  // namespace ZAL::UI
