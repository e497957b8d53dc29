/*
 * Shows what an advertisement earned and delivers it on closing. Init stores the item, writes the
 * texts and starts the timer; CloseUI, reached from that timer or called directly, starts the coin
 * flight or the heal effect and hides the window. The coins are paid by their flight, not by this
 * class.
 */
#include "game/hud/WatchAdRewardUI.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/hud/GameUtilityAnims.h"

void WatchAdRewardUI::Init(const ItemData& item) {
    m_item = item;
    if (m_itemIcon) m_itemIcon->SetSprite(item.GetImg());
    if (item.Type == ItemType::Health) {
        if (m_getText) m_getText->text = "YOU GAINED!";
        if (m_itemGetTxt) m_itemGetTxt->text = fmt::format("+{0}% Health", item.Amount);
    } else if (item.Type == ItemType::Currency) {
        if (m_getText) m_getText->text = "YOU EARNED!";
        if (m_itemGetTxt) m_itemGetTxt->text = fmt::format("+{0}", item.Amount);
    }
    // If the popup is opened again while still showing, the earlier timer would close it too soon.
    CancelTimer();
    m_isOpen = true;
    engine::Ref<WatchAdRewardUI> self(this);
    m_closeTimer = ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(kAutoCloseTime, [self](const std::any&) {
        if (WatchAdRewardUI* me = self.get()) {
            // The timer has fired, so its handle is dropped before CloseUI would try to kill it.
            me->m_closeTimer.reset();
            me->CloseUI();
        }
    });
}

void WatchAdRewardUI::CancelTimer() {
    if (m_closeTimer) m_closeTimer->DoKill();
    m_closeTimer.reset();
}

void WatchAdRewardUI::CloseUI() {
    // The popup pays once per opening.
    if (!m_isOpen) return;
    // Lowered before the payout, so a second call cannot start it again.
    m_isOpen = false;
    CancelTimer();
    if (m_item.Type == ItemType::Currency) {
        // The coins leave from the icon, or from the popup's own position when there is no icon.
        engine::Vec3 from = m_itemIcon ? m_itemIcon->transform().position() : transform().position();
        GameUtilityAnims::PlayCoinAnim(from, m_item.Amount);
    } else if (m_item.Type == ItemType::Health) {
        GameUtilityAnims::PlayHealthAnim();
    }
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::WatchAdRewardUI);
}

void WatchAdRewardUI::Update() {
    if (m_effect)
        m_effect->transform().SetLocalRotation(m_effect->transform().localRotation() + kEffectSpeed * engine::Time::deltaTime());
}

void WatchAdRewardUI::OnDestroy() { CancelTimer(); }
