#pragma once
// The boss countdown: the pop-up fades in and counts 3, 2, 1 (0.8 s shown, 0.2 s dark each), then
// reports ON_BOSS_DEBUT_UI_FINISH and hides. Its warning backdrop is animated by its template.
#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

class BossDebutPopup : public engine::Component {
public:
    static constexpr int kCountdownFrom = 3;
    static constexpr float kShowSeconds = 0.8f;
    static constexpr float kGapSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.6f;

    void StartPlay();
    void UpdateUI();
    int CurrentCountdown() const { return m_currentCountdown; }

    void OnDestroy() override;

    // Set by the template.
    engine::CanvasGroup* m_mainUI = nullptr;
    engine::Transform* m_warningBg = nullptr;
    engine::Text* m_countdownTxt = nullptr;

private:
    engine::Coroutine Countdown();

    int m_currentCountdown = kCountdownFrom;
};
