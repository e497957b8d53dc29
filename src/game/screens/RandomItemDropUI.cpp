/*
 * Runs the chest's reward from shuffle to payout. Init stores the cell and the reward and starts
 * the spin, Update swaps pictures until the time is up, and ShowFinalResult reveals the reward
 * that was fixed from the start. A tap or a finished advertisement then ends in OnClickCloseBtn,
 * which hands the reward to MergeItemMgr, ends the pause and hides the window. m_mergeItem doubles
 * as the "not yet taken" mark: once it is empty, closing and advertisement results are ignored.
 */
#include "game/screens/RandomItemDropUI.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/core/GameSession.h"
#include "game/hud/GameUtilityAnims.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/merge/RandomChestMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "services/RewardedAdsButton.h"

namespace {

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
void PlaySound(const std::string& name) { ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(name, 1.0f); }

}  // namespace

// Called with isWatchAdd true, it skips the shuffle and pays out at once. OnWatchAdFinish passes
// m_mergeItem itself as cell, and OnClickCloseBtn empties that member, so cell must not be read
// after that call.
void RandomItemDropUI::Init(const MergeItemPtr& cell, const ItemData& reward, bool isWatchAdd) {
    m_mergeItem = cell;
    m_getItemData = reward;
    m_isWatchAdd = isWatchAdd;
    if (isWatchAdd) {
        OnClickCloseBtn();
        return;
    }
    m_totoalSpinningTime = 0.0f;
    m_isSpinning = true;
    SetActive(m_itemName, false);
    SetActive(m_itemAmount, false);
    SetActive(m_watchAdRoot, false);
    SetActive(m_noNeedUpgradeRoot, false);
    SetActive(m_itemGetEffect, false);
    SetActive(m_closeArea, false);
    SetActive(m_spinningTxt, true);
    if (m_rewardedAdsButton) {
        // The advertisement may end after the popup is gone, so the callback goes through a Ref
        // and tests it instead of holding a bare this.
        engine::Ref<RandomItemDropUI> self(this);
        m_rewardedAdsButton->OnAdFinishCb = [self](bool isOK) {
            if (RandomItemDropUI* me = self.get()) me->OnWatchAdFinish(isOK);
        };
    }
}

void RandomItemDropUI::Update() {
    UIPopupWindow::Update();
    if (!m_isSpinning) return;
    m_totoalSpinningTime += engine::Time::deltaTime();
    // Shows at most one new picture per frame and at least kSpinStep apart, so a one-second spin
    // gives about ten. With frames of 0.25 s it gives four, one per frame.
    if (engine::Time::time() >= m_nextSpinningTime) {
        m_nextSpinningTime = engine::Time::time() + kSpinStep;
        const std::string key = ZAL::Singleton<PlayerDataMgr>::Instance()->MergeItemCtrl().GetRandomItem();
        if (m_itemImg && !key.empty()) m_itemImg->SetSprite(ZAL::Singleton<MergeItemMgr>::Instance()->GetImage(key));
        PlaySound(Consts::Sound::RANDOM_CHEST_SHUFFLE);
    }
    // Checked after the shuffle step, so on the last frame the real reward replaces the random
    // picture just set.
    if (m_totoalSpinningTime >= TOTAL_SPINNING_TIME) {
        m_isSpinning = false;
        ShowFinalResult();
    }
}

void RandomItemDropUI::ShowFinalResult() {
    // Init hid this area for the length of the shuffle; it returns together with the result.
    SetActive(m_closeArea, true);
    if (m_itemImg) m_itemImg->SetSprite(m_getItemData.GetImg());
    if (m_itemName) m_itemName->text = m_getItemData.GetName();
    if (m_itemAmount) m_itemAmount->text = m_getItemData.GetAmountStr();
    // The amount is shown for coins and health but not for gear.
    SetActive(m_itemAmount, m_getItemData.Type != ItemType::Gear);
    SetActive(m_itemName, true);
    SetActive(m_itemGetEffect, true);
    const char* tapTxt = "";
    const char* adTxt = "";
    switch (m_getItemData.Type) {
        case ItemType::Gear:
            tapTxt = "Tap to Get Gear";
            adTxt = "Watch an ad to <color=#fdd336ff>UPGRADE</color> it?";
            break;
        case ItemType::Health:
            tapTxt = "Tap to Get Health Point";
            adTxt = "Watch an ad to <color=#fdd336ff>fully heal!</color>";
            break;
        case ItemType::Currency:
            tapTxt = "Tap to Get Coin";
            adTxt = "Watch an ad to <color=#fdd336ff>double</color>  your coins!";
            break;
    }
    if (m_tapToGetTxt) m_tapToGetTxt->text = tapTxt;
    if (m_watchAdUpgradeTxt) m_watchAdUpgradeTxt->text = adTxt;
    SetActive(m_spinningTxt, false);
    SetActive(m_noNeedUpgradeRoot, false);
    SetActive(m_watchAdRoot, true);
    PlaySound(Consts::Sound::RANDOM_CHEST_RESULT);
}

void RandomItemDropUI::OnWatchAdFinish(bool isOK) {
    if (!m_mergeItem) return;
    // A failed advertisement still pays the original reward: m_isWatchAdd is false at this point,
    // so the closing code treats it like a plain tap.
    if (!isOK) {
        OnClickCloseBtn();
        return;
    }
    const ItemData upgraded = ZAL::Singleton<RandomChestMgr>::Instance()->UpgradeGet(m_getItemData);
    Init(m_mergeItem, upgraded, true);
}

void RandomItemDropUI::ClearAdCallback() {
    if (m_rewardedAdsButton) m_rewardedAdsButton->OnAdFinishCb = nullptr;
}

void RandomItemDropUI::OnClickCloseBtn() {
    // The reward is taken once: a second tap or a late advertisement finds no chest.
    if (!m_mergeItem) return;
    // The member is emptied before any outside call, so a nested call to this method returns at
    // the check above.
    MergeItemPtr cell = std::move(m_mergeItem);
    m_mergeItem.reset();
    m_isSpinning = false;
    // Upgraded coins are paid by the reward popup's flying coins; the board only empties the cell.
    ItemData toBoard = m_getItemData;
    // Only the copy is zeroed. With an upgraded reward of 100 coins the board gets 0 and
    // WatchAdRewardUI still gets 100 from m_getItemData; without the advertisement the board gets
    // the full 100.
    if (m_isWatchAdd && toBoard.Type == ItemType::Currency) toBoard.Amount = 0;
    ZAL::Singleton<MergeItemMgr>::Instance()->OnRandomItemFinish(cell, toBoard);
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::RandomItemDropUI);
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    if (ui) ui->HideWindow(Consts::UI::RandomItemDropUI);
    ClearAdCallback();
    // Upgraded coins and health go on to the reward popup, plain health plays its animation here,
    // and gear or plain coins need nothing more.
    if (m_isWatchAdd && m_getItemData.Type != ItemType::Gear) {
        if (auto* reward = ui ? ui->ShowWindow<WatchAdRewardUI>(Consts::UIGroup::WatchAdRewardUI, Consts::UI::WatchAdRewardUI)
                              : nullptr)
            reward->Init(m_getItemData);
    } else if (m_getItemData.Type == ItemType::Health) {
        GameUtilityAnims::PlayHealthAnim();
    }
}
