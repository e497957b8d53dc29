#pragma once
// What an advertisement earned (coins or health); closes by itself after 1.5 s and pays as it
// closes: coins fly to the counter, health plays the heal effect. Does not pause the game.
#include <memory>

#include "framework/ui/UIPopupWindow.h"
#include "game/merge/ItemData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace ZAL::Timer {
class BaseTimer;
}

class WatchAdRewardUI : public ZAL::UI::UIPopupWindow {
public:
    static constexpr float kAutoCloseTime = 1.5f;
    static constexpr float kEffectSpeed = -20.0f;

    // Set on the template; the glow may be absent.
    engine::Image* m_itemIcon = nullptr;
    engine::Text* m_getText = nullptr;
    engine::Text* m_itemGetTxt = nullptr;
    engine::Image* m_effect = nullptr;

    void Init(const ItemData& item);
    void CloseUI();
    void Update() override;
    void OnDestroy() override;

    const ItemData& Item() const { return m_item; }

private:
    void CancelTimer();
    ItemData m_item;
    std::shared_ptr<ZAL::Timer::BaseTimer> m_closeTimer;
    bool m_isOpen = false;
};
