/*
 * Offers the idle earnings and pays them out along one of two paths. OnClose gives the plain
 * amount through IdleMgr, while a finished advertisement hands twice the amount to
 * WatchAdRewardUI, which pays it as that popup closes. Both paths check m_isOpen and end in
 * CloseUI, so one opening pays once.
 */
#include "game/hud/OfflineRewardUI.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/GameUtility.h"
#include "game/core/GameSession.h"
#include "game/hud/GameUtilityAnims.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/merge/ItemData.h"
#include "game/player/IdleMgr.h"
#include "services/RewardedAdsButton.h"

void OfflineRewardUI::Init() {
    SetReward(ZAL::Singleton<IdleMgr>::Instance()->GetOfflineReward());
    m_isOpen = true;
    if (m_rewardedAdsBtn) {
        // The advertisement may end after this popup is gone, so the callback holds a Ref and does
        // nothing once the object no longer exists.
        engine::Ref<OfflineRewardUI> self(this);
        m_rewardedAdsBtn->OnAdFinishCb = [self](bool isOK) {
            if (OfflineRewardUI* me = self.get()) me->OnWatchAdFinishCb(isOK);
        };
    }
}

void OfflineRewardUI::SetReward(int coins) {
    // Both payouts start from this number, not from the label, so the two are set together.
    m_offlineReward = coins;
    if (m_earnMoney) m_earnMoney->text = fmt::format("+{0}", ZAL::Utils::GameUtility::GetCoinFormatStr(m_offlineReward));
}

void OfflineRewardUI::OnClose() {
    // A second tap, or an advertisement ending after the popup closed, pays nothing more.
    if (!m_isOpen) return;
    // Paid and stored at once; the coins only show it on their way to the counter.
    ZAL::Singleton<IdleMgr>::Instance()->GiveOfflineReward(m_offlineReward);
    if (m_earnMoney) GameUtilityAnims::PlayPaidCoinAnim(m_earnMoney->transform().position(), m_offlineReward);
    CloseUI();
}

void OfflineRewardUI::OnWatchAdFinishCb(bool isOK) {
    if (!m_isOpen) return;
    if (!isOK) {
        // Without a completed advertisement the player still gets the plain amount.
        OnClose();
        return;
    }
    // The reward popup's flying coins pay the doubled amount.
    const int doubled = m_offlineReward * 2;
    if (auto* ui = ZAL::UI::UIWindowManager::Instance())
        if (auto* reward = ui->ShowWindow<WatchAdRewardUI>(Consts::UIGroup::WatchAdRewardUI, Consts::UI::WatchAdRewardUI))
            reward->Init(ItemData(ItemType::Currency, "", doubled));
    CloseUI();
}

void OfflineRewardUI::CloseUI() {
    // The flag falls before anything else, so a tap or callback arriving from here on is refused
    // by the checks above.
    m_isOpen = false;
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::OfflineRewardUI);
    if (m_rewardedAdsBtn) m_rewardedAdsBtn->OnAdFinishCb = nullptr;
    // Must be the id the pause was taken under, or the game stays paused.
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::OfflineRewardUI);
}
