#pragma once
// The level-up popup over the board: old and new level and the rewards already paid. Closes on
// OK or by itself after 2.5 s and releases the pause it was shown under.
#include <any>
#include <memory>

#include "engine/Component.h"
#include "game/player/OnPlayerGetExpData.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace ZAL::Timer {
class BaseTimer;
}

class PlayerLevelPopup : public engine::Component {
public:
    static constexpr float kAutoCloseTime = 2.5f;
    static constexpr float kEffectSpeed = -20.0f;

    // Set on the template.
    engine::Text* m_orginalLvTxt = nullptr;
    engine::Text* m_nextLvTxt = nullptr;
    engine::GameObject* m_coinRoot = nullptr;
    engine::Text* m_coinTxt = nullptr;
    engine::GameObject* m_scrollRoot = nullptr;
    engine::Text* m_scrollTxt = nullptr;
    engine::GameObject* m_isNewLayout = nullptr;
    engine::Image* m_effectImg = nullptr;
    engine::Text* m_youGainTxt = nullptr;
    engine::CanvasGroup* m_mainWinGroup = nullptr;

    void Init(const OnPlayerGetExpData& data);
    void OnClickOK();
    void OnTimeoutCloseUI(const std::any& arg);
    void Update() override;
    void OnDestroy() override;

private:
    void CancelTimer();
    std::shared_ptr<ZAL::Timer::BaseTimer> m_closeTimer;
    bool m_isOpen = false;
};
