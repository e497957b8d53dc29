/*
 * Runs the boss countdown as a coroutine beside a fade-in tween. StartPlay resets both, so it can
 * be called again at any point of a run.
 */
#include "game/screens/BossDebutPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

void BossDebutPopup::StartPlay() {
    m_currentCountdown = kCountdownFrom;
    // Without this, an earlier countdown would go on lowering the same counter and send its own
    // finish event.
    StopAllCoroutines();
    if (m_mainUI) {
        engine::Tweens::Kill(m_mainUI);
        m_mainUI->alpha = 0.0f;
        engine::UITween::FadeGroup(*m_mainUI, 1.0f, kFadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    StartCoroutine(Countdown());
}

void BossDebutPopup::UpdateUI() {
    if (m_countdownTxt) m_countdownTxt->text = std::to_string(m_currentCountdown);
}

engine::Coroutine BossDebutPopup::Countdown() {
    // Each pass lasts one second, so the event follows after about three. The counter ends at 0,
    // which the loop never shows.
    for (int pass = 0; pass < kCountdownFrom; ++pass) {
        UpdateUI();
        if (m_countdownTxt) m_countdownTxt->gameObject()->SetActive(true);
        co_await engine::WaitForSeconds{kShowSeconds};
        if (m_countdownTxt) m_countdownTxt->gameObject()->SetActive(false);
        co_await engine::WaitForSeconds{kGapSeconds};
        m_currentCountdown -= 1;
    }
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_BOSS_DEBUT_UI_FINISH);
    gameObject()->SetActive(false);
}

void BossDebutPopup::OnDestroy() {
    // Ends a fade still running, so that it does not go on writing to the group.
    if (m_mainUI) engine::Tweens::Kill(m_mainUI);
}
