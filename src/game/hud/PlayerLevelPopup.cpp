/*
 * Fills the level-up popup, then closes it by button or by timer, whichever comes first. Both ways
 * go through OnClickOK, where m_isOpen lets one close through per opening; it reports the close as
 * an event, hides the object and releases the pause. Nothing is paid here: the amounts are only
 * shown.
 */
#include "game/hud/PlayerLevelPopup.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/GameUtility.h"
#include "game/core/GameSession.h"

using ZAL::Event::EGameEventTypes;

void PlayerLevelPopup::Init(const OnPlayerGetExpData& data) {
    // The same badge form as the heads-up display's: the number in the badge.
    if (m_orginalLvTxt) m_orginalLvTxt->text = fmt::format("{0}", data.BeforeLevel);
    if (m_nextLvTxt) m_nextLvTxt->text = fmt::format("{0}", data.CurrentLevel);
    if (m_coinRoot) m_coinRoot->SetActive(data.GetCoin != 0);
    if (data.GetCoin != 0 && m_coinTxt)
        m_coinTxt->text = fmt::format("+{0}", ZAL::Utils::GameUtility::GetCoinFormatStr(data.GetCoin));
    if (m_scrollRoot) m_scrollRoot->SetActive(data.GetScroll != 0);
    if (data.GetScroll != 0 && m_scrollTxt) m_scrollTxt->text = fmt::format("+{0}", data.GetScroll);
    // The heading goes only when there is neither coin nor scroll to list under it.
    if (m_youGainTxt) m_youGainTxt->gameObject()->SetActive(data.GetCoin != 0 || data.GetScroll != 0);
    if (auto* ui = ZAL::UI::UIWindowManager::Instance()) ui->PlayPopupAnim(m_mainWinGroup);
    // Each opening has its own timer: an earlier opening's timer must not close this one.
    CancelTimer();
    m_isOpen = true;
    // The timer manager may outlive the popup, so the callback holds a Ref rather than the bare
    // pointer.
    engine::Ref<PlayerLevelPopup> self(this);
    m_closeTimer = ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(kAutoCloseTime, [self](const std::any& arg) {
        if (PlayerLevelPopup* me = self.get()) me->OnTimeoutCloseUI(arg);
    });
}

// May be called with no timer running; the handle is empty afterwards.
void PlayerLevelPopup::CancelTimer() {
    if (m_closeTimer) m_closeTimer->DoKill();
    m_closeTimer.reset();
}

void PlayerLevelPopup::OnClickOK() {
    // One close per opening, whether by the button or by the timer.
    if (!m_isOpen) return;
    // Cleared before the event is sent, so a listener that calls back into OnClickOK returns at
    // once.
    m_isOpen = false;
    CancelTimer();
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_CLICK_LEVEL_UP_OK);
    gameObject()->SetActive(false);
    if (GameSession* game = GameSession::Instance()) game->RecoverPauseState(Consts::UI::PlayerLevelPopup);
}

void PlayerLevelPopup::OnTimeoutCloseUI(const std::any&) {
    // This timer has already fired. Dropping its handle first keeps CancelTimer in OnClickOK from
    // killing it in the middle of its own callback.
    m_closeTimer.reset();
    OnClickOK();
}

void PlayerLevelPopup::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.05 s
    // turns the image by -1.
    if (m_effectImg)
        m_effectImg->transform().SetLocalRotation(m_effectImg->transform().localRotation() +
                                                  kEffectSpeed * engine::Time::deltaTime());
}

void PlayerLevelPopup::OnDestroy() { CancelTimer(); }
