#pragma once
// The random chest's reward screen: a short shuffle of gear pictures, then the reward (gear,
// coins or health) with an offer to upgrade it by watching an advertisement. Holds the game
// paused until the reward is taken.
#include "framework/ui/UIPopupWindow.h"
#include "game/merge/ItemData.h"
#include "game/merge/MergeItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class RewardedAdsButton;

class RandomItemDropUI : public ZAL::UI::UIPopupWindow {
public:
    static constexpr float TOTAL_SPINNING_TIME = 1.0f;
    static constexpr float kSpinStep = 0.1f;

    // Set on the template.
    engine::Image* m_itemImg = nullptr;
    engine::Text* m_itemName = nullptr;
    engine::Text* m_itemAmount = nullptr;
    engine::GameObject* m_itemGetEffect = nullptr;
    engine::GameObject* m_spinningTxt = nullptr;
    engine::GameObject* m_watchAdRoot = nullptr;
    engine::GameObject* m_noNeedUpgradeRoot = nullptr;
    engine::GameObject* m_closeArea = nullptr;
    RewardedAdsButton* m_rewardedAdsButton = nullptr;
    engine::Text* m_tapToGetTxt = nullptr;
    engine::Text* m_watchAdUpgradeTxt = nullptr;

    void Init(const MergeItemPtr& cell, const ItemData& reward, bool isWatchAdd);
    void OnClickCloseBtn();
    void OnWatchAdFinish(bool isOK);
    void ShowFinalResult();
    void Update() override;

    bool IsSpinning() const { return m_isSpinning; }
    const ItemData& Reward() const { return m_getItemData; }

private:
    void ClearAdCallback();
    ItemData m_getItemData;
    MergeItemPtr m_mergeItem;
    bool m_isSpinning = false;
    float m_nextSpinningTime = 0.0f;
    float m_totoalSpinningTime = 0.0f;
    bool m_isWatchAdd = false;
};
