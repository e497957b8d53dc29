#include "content/ContentRegistry.h"

#include "content/art/BuildAtlases.h"
#include "content/audio/AudioContent.h"
#include "content/battle/BattleTemplates.h"
#include "content/scenes/Scenes.h"
#include "content/spells/SpellTemplates.h"
#include "content/ui/BoardTemplates.h"
#include "engine/World.h"
#include "framework/Consts.h"

namespace content {

void RegisterAll() {
    BuildAllAtlases();
    RegisterAllClips();
    ui::RegisterBoardTemplates();
    battle::RegisterBattleContent();
    spells::RegisterSpellTemplates();
    engine::World::Get().RegisterScene(Consts::Scene::Init, BuildInitScene);
    engine::World::Get().RegisterScene(Consts::Scene::MainGame, BuildMainGameScene);
}

}  // namespace content
