/*
 * Assembles the main scene's interface in code. Atlases and templates are prepared first, then the
 * sorted layers go under one root canvas, the shared parts are built into their layers, and the
 * window manager is wired to both. The returned struct hands the caller plain pointers to the main
 * pieces.
 */
#include "content/ui/MainSceneUi.h"

#include "assets/art/BuildAtlases.h"
#include "content/battle/BattleTemplates.h"
#include "content/tutorial/TutorialTemplates.h"
#include "content/ui/BoardTemplates.h"
#include "content/ui/UiKit.h"
#include "data/AtlasMgr.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterUnit.h"
#include "game/hud/LobbyHUD.h"
#include "game/hud/PopupMsg.h"
#include "services/AdViewOverlay.h"
#include "tutorial/ReminderHelper.h"
#include "tutorial/TutorialCommonUI.h"

namespace content::ui {

namespace {

// Stretches over its parent, which is why the size starts at zero. With overrideSorting set, the
// canvas sorts by the given order rather than by its place under the parent.
engine::GameObject* Layer(const char* name, engine::GameObject* parent, int order) {
    engine::GameObject* go = Rect(name, parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return go;
}

}  // namespace

void PrepareBoardContent() {
    // The kUI atlas stands for the whole set here: once it is registered, none are drawn again.
    if (!engine::Atlases::Get(kUI)) assets::BuildAllAtlases();
    RegisterBoardTemplates();
    tutorial::RegisterTutorialTemplates();
    // The battlefield's monsters, effects and battle windows.
    if (!engine::Resources::HasTemplate(MonsterUnit::kTemplatePath)) battle::RegisterBattleContent();
}

MainSceneUi BuildMainSceneUi() {
    PrepareBoardContent();
    MainSceneUi out;
    // Lives until the function returns, so components wake with the fields assigned below already
    // in place.
    engine::World::BuildScope build;

    out.canvas = engine::GameObject::CreateUI("MainCanvas");
    out.canvas->AddComponent<engine::Canvas>();
    engine::GameObject* screens = Layer("UICanvas", out.canvas, kScreenLayer);
    // Has no canvas of its own, so it sorts with the screens at kScreenLayer.
    engine::GameObject* safeArea = Rect("SafeArea", screens, {0, 0}, {0, 0});
    Stretch(safeArea);
    engine::GameObject* hudLayer = Layer("MainHUDCanvas", out.canvas, kHudLayer);
    engine::GameObject* popups = Layer("PopUICanvas", out.canvas, kPopupLayer);
    engine::GameObject* tutorial = Layer("ToturialUICanvas", out.canvas, kTutorialLayer);
    engine::GameObject* message = Layer("PopupMsgCanvas", out.canvas, kMessageLayer);
    engine::GameObject* block = Layer("BlockCanvas", out.canvas, kBlockLayer);
    engine::GameObject* ads = Layer("AdCanvas", out.canvas, kAdLayer);

    engine::GameObject* atlasGo = engine::GameObject::Create("AtlasMgr");
    out.atlases = atlasGo->AddComponent<AtlasMgr>();
    // Relies on PrepareBoardContent having run above, since it binds what is registered by now.
    out.atlases->BindRegisteredAtlases();
    out.atlases->HatColors = assets::TierColors(2);
    out.atlases->BodyColors = assets::TierColors(3);
    out.atlases->WeaponColors = assets::TierColors(1);
    out.atlases->OrbColors = assets::TierColors(4);

    out.hud = BuildLobbyHUD(&hudLayer->transform());
    // Shares the message layer with the store notice and the notification banner: at 40 they sort
    // above the tutorial (30) and below the input blocker (50).
    out.popupMsg = BuildPopupMsg(&message->transform());
    out.storeNotice = BuildStoreNotice(&message->transform());
    out.blockImg = BuildBlockImg(&block->transform());
    out.adOverlay = BuildAdViewOverlay(&ads->transform());
    out.notificationBanner = BuildNotificationBanner(&message->transform());

    engine::GameObject* mgrGo = engine::GameObject::Create("UIWindowManager");
    out.windows = mgrGo->AddComponent<ZAL::UI::UIWindowManager>();
    out.windows->UICanvas = &screens->transform();
    out.windows->SafeArea = &safeArea->transform();
    out.windows->MainHUDCanvas = &hudLayer->transform();
    out.windows->PopUICanvas = &popups->transform();
    out.windows->ToturialUICanvas = &tutorial->transform();
    // These three are copied pointers, so the parts must be built before this point; wired
    // earlier, the manager would hold null.
    out.windows->PopupMsg = out.popupMsg;
    out.windows->HUD = out.hud;
    out.windows->BlockImg = out.blockImg;
    out.windows->TutorialCommonUI = tutorial::BuildTutorialCommonUI(&tutorial->transform());
    engine::GameObject::Create("ReminderHelper")->AddComponent<ReminderHelper>();
    return out;
}

}  // namespace content::ui
