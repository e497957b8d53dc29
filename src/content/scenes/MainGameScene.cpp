#include "content/scenes/Scenes.h"
#include "content/ui/MainSceneUi.h"
#include "engine/GameObject.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "game/flow/MainGameMgr.h"

namespace content {

namespace {

// The screens a player meets over the board, loaded with the scene so that none is first built
// (and warned about as not preloaded) at the moment it should appear. The board screen itself
// is built by the map start, once the map it shows is set up; the developer panel stays on
// demand, players never open it.
void PreloadScreens(ZAL::UI::UIWindowManager& windows) {
    for (const std::string* id :
         {&Consts::UI::OfflineRewardUI, &Consts::UI::BuyMergeItemPopup, &Consts::UI::NewItemPopup,
          &Consts::UI::RandomItemDropUI, &Consts::UI::SettingUI, &Consts::UI::WatchAdRewardUI,
          &Consts::UI::SpellTreeUI, &Consts::UI::SpellPopup, &Consts::UI::GameResultUI, &Consts::UI::GameFailedUI})
        windows.PreloadWindow(*id);
}

}  // namespace

void BuildMainGameScene() {
    ui::MainSceneUi scene = ui::BuildMainSceneUi();
    PreloadScreens(*scene.windows);
    // Last, so the map start finds every screen part awake.
    engine::GameObject::Create("MainGameMgr")->AddComponent<MainGameMgr>();
}

}  // namespace content
