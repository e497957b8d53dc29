/*
 * Looks up a finished map's reward, shows it, and pays it when the button is clicked. Init stores
 * the amounts and hides the row of a reward that is zero; OnClickPlayAgain relies on those stored
 * amounts, so Init has to run first. The next scene load waits for the coin animation if there is
 * one.
 */
#include "game/screens/GameResultUI.h"

#include <fmt/format.h>

#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/utils/GameUtility.h"
#include "game/core/LoadSceneMgr.h"
#include "game/hud/GameUtilityAnims.h"
#include "game/player/PlayerDataMgr.h"

void GameResultUI::Init(const std::string& mapId) {
    auto* maps = ZAL::Singleton<MapDataMgr>::Instance();
    m_finishLevelId = mapId;
    m_getMoney = maps->GetLevelCompletedMoney(mapId);
    m_getScroll = maps->GetLevelCompletedScroll(mapId);
    // A window set up again for another map may pay once more.
    m_paid = false;
    if (m_coinRewardRoot) m_coinRewardRoot->SetActive(m_getMoney != 0);
    if (m_getMoney != 0 && m_getCoinTxt)
        m_getCoinTxt->text = fmt::format("+{0}", ZAL::Utils::GameUtility::GetCoinFormatStr(m_getMoney));
    if (m_scrollRewardRoot) m_scrollRewardRoot->SetActive(m_getScroll != 0);
    if (m_getScroll != 0) {
        if (m_getScrollTxt) m_getScrollTxt->text = fmt::format("+{0}", m_getScroll);
        // This only announces the scrolls; they are added to the player on the click.
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
            ZAL::Event::EGameEventTypes::ON_MAP_FINISH_GET_SCROLL, m_getScroll);
    }
}

void GameResultUI::OnClickPlayAgain() {
    if (m_paid) return;
    m_paid = true;
    auto* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    // The reward is credited before the animation, so it does not depend on the flight finishing.
    if (m_getMoney != 0) player->AddCoin(m_getMoney);
    if (m_getScroll != 0) player->SpellCtrl().AddScroll(m_getScroll);
    // The reward's coins fly to the counter first; the next map loads when the last has landed.
    const float flight = m_getMoney > 0 && m_getCoinTxt
                             ? GameUtilityAnims::PlayPaidCoinAnim(m_getCoinTxt->transform().position(), m_getMoney)
                             : 0.0f;
    // No flight time means no coins, or no text to start them from, so nothing is left to wait
    // for.
    if (flight <= 0.0f) {
        ZAL::Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
        return;
    }
    // The callback captures nothing of the window, so it works even if the window is gone by then.
    ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(flight, [](const std::any&) {
        ZAL::Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
    });
}
