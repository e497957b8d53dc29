/*
 * Announces a newly gained item, shows how much it adds, and closes itself by tap or by timer.
 * Init fills the texts and starts the timer; both ways of closing meet in OnClickOK, which flies a
 * copy of the gear to the mage, hides the window, restores the pause state and reports the key.
 * m_isOpen lets that sequence run once per Init.
 */
#include "game/screens/NewTierItemPopup.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/core/GameSession.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/EquipGearAnim.h"
#include "game/screens/MergeLayoutUI.h"

void NewTierItemPopup::Init(const std::string& key) {
    m_itemKey = key;
    MergeItemMgr* board = ZAL::Singleton<MergeItemMgr>::Instance();
    if (m_itemImg) board->SetGearImg(m_itemImg, key);
    if (m_itemName) m_itemName->text = board->GetItemName(key);
    if (m_addValueTxt) {
        // The gain over the item it replaced, not the item's whole value.
        auto row = board->GetData(key);
        // A robe with 120 health that replaces one with 90 shows +30; with nothing replaced it
        // shows +120. The cast drops any fraction.
        const std::string replaced = ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().ReplacedBy(key);
        auto before = replaced.empty() ? nullptr : board->GetData(replaced);
        const GearType type = board->GetGearType(key);
        if (row && (type == GearType::Hat || type == GearType::Robe))
            m_addValueTxt->text = fmt::format("<color=#00ff00>+{0}</color> Health",
                                              static_cast<int>(row->health - (before ? before->health : 0.0f)));
        else if (row)
            m_addValueTxt->text = fmt::format("<color=#00ff00>+{0}</color> Attack",
                                              static_cast<int>(row->attak - (before ? before->attak : 0.0f)));
    }
    // A repeated Init must drop the earlier timer, or that one would close the popup before its
    // full time.
    CancelTimer();
    m_isOpen = true;
    // The timer can outlast the popup object, so the callback goes through a Ref.
    engine::Ref<NewTierItemPopup> self(this);
    m_closeTimer = ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(kAutoCloseTime, [self](const std::any&) {
        if (NewTierItemPopup* me = self.get()) {
            // The timer that is firing is let go first, so CancelTimer inside OnClickOK finds
            // nothing to kill.
            me->m_closeTimer.reset();
            me->OnClickOK();
        }
    });
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::NEW_ITEM_UNLOCKED, 1.0f);
}

void NewTierItemPopup::CancelTimer() {
    if (m_closeTimer) m_closeTimer->DoKill();
    m_closeTimer.reset();
}

void NewTierItemPopup::OnClickOK() {
    // Once per opening: by the tap or by the timer, whichever comes first.
    if (!m_isOpen) return;
    // Cleared before anything else runs, so a call that comes back in during closing returns at
    // once.
    m_isOpen = false;
    CancelTimer();
    // Played while the popup is still shown, since the flight starts from its position.
    PlayAutoEquipAnim(m_itemKey);
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->HideWindow(Consts::UI::NewItemPopup);
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::NewItemPopup);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_CLICK_NEW_TIER_OK,
                                                                    m_itemKey);
}

void NewTierItemPopup::PlayAutoEquipAnim(const std::string& key) {
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    auto* board = ui ? ui->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI) : nullptr;
    if (!board) return;
    // Parented to the board screen, not to this popup, so that hiding the popup does not hide the
    // flying gear. Without a board the animation is skipped and closing goes on.
    engine::GameObject* copy = m_equipGearImg.Instantiate(&board->transform(), false);
    if (!copy) return;
    copy->SetActive(true);
    if (auto* anim = copy->GetComponent<EquipGearAnim>()) anim->Play(key, transform().position(), board->m_battlefield.MagePosition());
}

void NewTierItemPopup::Update() {
    if (m_effectImg)
        m_effectImg->transform().SetLocalRotation(m_effectImg->transform().localRotation() +
                                                  kEffectSpeed * engine::Time::deltaTime());
}

void NewTierItemPopup::OnDestroy() { CancelTimer(); }
