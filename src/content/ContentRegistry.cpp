/*
 * Start-up wiring that fills the registries the game later reads from: names, atlases, clips,
 * templates, tutorial hooks and scenes. RegisterAll does it in one pass on the calling thread, and
 * the art mode changes only the atlas step.
 */
#include "content/ContentRegistry.h"

#include "assets/art/BuildAtlases.h"
#include "assets/audio/AudioContent.h"
#include "content/battle/BattleTemplates.h"
#include "content/scenes/Scenes.h"
#include "content/spells/SpellTemplates.h"
#include "content/tutorial/TutorialTemplates.h"
#include "content/ui/BoardTemplates.h"
#include "engine/World.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/debug/DebugTool.h"
#include "game/flow/InitMgr.h"
#include "tutorial/TutorialMgr.h"

namespace content {

void RegisterAll(ArtMode art) {
    RegisterKnownNames();
    if (art == ArtMode::Repaintable) {
        assets::InstallRepaintableAtlases();
        assets::WarmAtlasCache();
    } else {
        assets::BuildAllAtlases();
    }
    RegisterAllClips();
    ui::RegisterBoardTemplates();
    battle::RegisterBattleContent();
    spells::RegisterSpellTemplates();
    tutorial::RegisterTutorialTemplates();
    // The tutorial sits above the start-up flow; it joins the managers' order through this hook.
    InitMgr::InitTutorial = [] { ZAL::Singleton<TutorialMgr>::Instance()->Init(); };
    // Like the hook above, this captures nothing and looks up the TutorialMgr singleton only when
    // it is called, not during registration.
    DebugTool::FinishTutorial = [] { ZAL::Singleton<TutorialMgr>::Instance()->DebugFinishFTUE(); };
    // The scene builders are passed as functions and not called here.
    engine::World::Get().RegisterScene(Consts::Scene::Init, BuildInitScene);
    engine::World::Get().RegisterScene(Consts::Scene::MainGame, BuildMainGameScene);
}

}  // namespace content
