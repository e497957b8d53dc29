#include "game/core/LoadingTransitionMgr.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

void LoadingTransitionMgr::Awake() {
    SetInstance(this);
    engine::DontDestroyOnLoad(gameObject());
}

void LoadingTransitionMgr::OnDestroy() {
    if (m_bg) engine::Tweens::Kill(m_bg);
}

void LoadingTransitionMgr::PlayFadeIn(engine::Color color, float time, Callback finishCb) {
    PlayEffect(color, time, std::move(finishCb), true);
}

void LoadingTransitionMgr::PlayFadeOut(engine::Color color, float time, Callback finishCb) {
    PlayEffect(color, time, std::move(finishCb), false);
}

void LoadingTransitionMgr::PlayEffect(engine::Color color, float time, Callback finishCb, bool isFadeIn) {
    m_color = color;
    if (!m_bg) {
        if (finishCb) finishCb();
        return;
    }
    engine::Tweens::Kill(m_bg);
    m_bg->color = color.WithAlpha(isFadeIn ? 0.0f : 1.0f);
    // Touches stop while the scene being left fades away (no second press of what started the
    // change) and go through while the new one clears, so it plays from its first frame.
    m_bg->raycastTarget = isFadeIn;
    if (m_uiRoot) m_uiRoot->SetActive(true);
    engine::Image* bg = m_bg;
    // The cover is a scene object; the handle reads empty if it is gone when the fade ends.
    engine::Ref<engine::GameObject> root(m_uiRoot);
    engine::Tweens::Float(
        bg, bg, [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; }, isFadeIn ? 1.0f : 0.0f, time)
        .OnComplete([finishCb, isFadeIn, root] {
            if (finishCb) finishCb();
            if (!isFadeIn && root) root->SetActive(false);
        });
}
