/*
 * Changes scenes behind a fade: once the screen is black the callback, the load event, the switch
 * and the fade back run in that order, or at once if there is no overlay.
 */
#include "game/core/LoadSceneMgr.h"

#include "engine/World.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/LoadingTransitionMgr.h"

void LoadSceneMgr::Load(const std::string& sceneName, std::function<void()> finishCb) {
    // Holds copies of the name and callback, because it may run after Load has returned.
    auto switchScene = [sceneName, finishCb] {
        if (finishCb) finishCb();
        // Sent before the switch so the scene being left hears it.
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_LOAD_SCENE,
                                                                         sceneName);
        engine::World::Get().LoadScene(sceneName);
        if (auto* fade = LoadingTransitionMgr::Instance())
            fade->PlayEffect(engine::Color::Black(), kFadeSeconds, {}, false);
    };
    if (auto* fade = LoadingTransitionMgr::Instance())
        fade->PlayEffect(engine::Color::Black(), kFadeSeconds, switchScene, true);
    else
        switchScene();
}
