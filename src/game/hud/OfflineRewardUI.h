#pragma once
// The coins earned while the game was closed, offered when it comes back; an advertisement
// doubles them. Holds the game paused while open.
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class Text;
}
class RewardedAdsButton;

class OfflineRewardUI : public ZAL::UI::UIPopupWindow {
public:
    // Set on the template.
    engine::Text* m_earnMoney = nullptr;
    RewardedAdsButton* m_rewardedAdsBtn = nullptr;

    void Init();
    // Offers this amount (Init offers what the idle time earned).
    void SetReward(int coins);
    // Collects the plain amount.
    void OnClose();
    void OnWatchAdFinishCb(bool isOK);
    void CloseUI();

    int OfflineReward() const { return m_offlineReward; }

private:
    int m_offlineReward = 0;
    bool m_isOpen = false;
};
