/*
 * Loops a fade and a shine in a coroutine, with Play as the way to start or restart it. The waits
 * are longer than the fades they cover.
 */
#include "game/screens/MergeBossFrame.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UITween.h"

void MergeBossFrame::Play() {
    if (m_bg) m_bg->alpha = 0.0f;
    // Stopping the old loop first keeps two pulses from driving the same group.
    StopCoroutine(m_handle);
    if (!gameObject()->activeInHierarchy()) return;
    m_handle = StartCoroutine(Pulse());
}

engine::Coroutine MergeBossFrame::Pulse() {
    while (true) {
        if (m_bg) {
            engine::Tweens::Kill(m_bg);
            m_bg->alpha = 0.0f;
            engine::UITween::FadeGroup(*m_bg, 1.0f, kFadeSeconds);
        }
        // The 0.6 s fade in ends 0.1 s before the shine starts.
        co_await engine::WaitForSeconds{0.7f};
        if (m_shinyEffect) m_shinyEffect->Play(true);
        co_await engine::WaitForSeconds{0.6f};
        if (m_bg) engine::UITween::FadeGroup(*m_bg, 0.0f, kFadeSeconds);
        co_await engine::WaitForSeconds{1.0f};
    }
}

void MergeBossFrame::OnDisable() {
    if (m_bg) engine::Tweens::Kill(m_bg);
}

void MergeBossFrame::OnDestroy() {
    if (m_bg) engine::Tweens::Kill(m_bg);
}
