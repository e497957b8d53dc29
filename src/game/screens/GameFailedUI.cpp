/*
 * Shows the coins lost, announces that the window is up, and reloads the main scene on the
 * button's click. Init also rearms the button.
 */
#include "game/screens/GameFailedUI.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/LoadSceneMgr.h"

void GameFailedUI::Init(int loseCoin) {
    m_loading = false;
    if (m_loseCoinTxt) m_loseCoinTxt->text = fmt::format("-{0}", loseCoin);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_SHOW_FAILED_UI);
}

void GameFailedUI::OnClickTryAgain() {
    // Further taps while the scene loads must not start another load.
    if (m_loading) return;
    m_loading = true;
    ZAL::Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
}
