#include "content/scenes/Scenes.h"
#include "content/ui/MainSceneUi.h"
#include "engine/GameObject.h"
#include "game/flow/MainGameMgr.h"

namespace content {

void BuildMainGameScene() {
    ui::BuildMainSceneUi();
    // Last, so the map start finds every screen part awake.
    engine::GameObject::Create("MainGameMgr")->AddComponent<MainGameMgr>();
}

}  // namespace content
