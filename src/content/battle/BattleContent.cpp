/*
 * Connects the battle's builders to engine::Resources, so that game code can create monsters,
 * effects and windows by path. The clips are registered first, then a monster and a boss template
 * for each look, then the single templates. Each template is a function that builds its object
 * through the Build functions of BattleTemplates.h.
 */
#include <fmt/format.h>

#include <string>

#include "assets/art/ArtNames.h"
#include "content/battle/BattleClips.h"
#include "content/battle/BattleTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "framework/Consts.h"
#include "game/battle/MonsterUnit.h"

namespace content::battle {

void RegisterBattleContent() {
    RegisterBattleClips();
    // Every look can walk as a monster or come as a boss, whatever the tables pair them with.
    auto registerLook = [](std::string_view image) {
        // The lambdas outlive this call, so each captures its own copy of the string. The copy
        // also guarantees the terminating zero that c_str() needs and a string_view does not
        // promise.
        std::string name(image);
        // fmt::runtime is needed because the pattern comes from Consts instead of a literal that
        // fmt can check while compiling. "Slime" becomes "Monster/Slime" here and "Boss/Slime"
        // below.
        engine::Resources::RegisterTemplate(fmt::format(fmt::runtime(Consts::Resource::MONSTER), name),
                                            [name] { return BuildMonsterModel(name.c_str(), false); });
        engine::Resources::RegisterTemplate(fmt::format(fmt::runtime(Consts::Resource::BOSS), name),
                                            [name] { return BuildMonsterModel(name.c_str(), true); });
    };
    for (auto image : assets::art::kMonsters) registerLook(image);
    for (auto image : assets::art::kBosses) registerLook(image);

    engine::Resources::RegisterTemplate(Consts::Resource::STAFF_WEAPON_EFFECT, [] { return BuildFireEffect(); });
    engine::Resources::RegisterTemplate(Consts::Resource::ORB_WEAPON_EFFECT, [] { return BuildOrbEffect(); });
    engine::Resources::RegisterTemplate(Consts::Resource::STAFF_HIT_EFFECT, [] { return BuildStaffHitEffect(); });
    engine::Resources::RegisterTemplate(Consts::Resource::ORB_HIT_EFFECT, [] { return BuildOrbHitEffect(); });
    // BuildMonsterUnit returns the component, while a template hands over the game object; the
    // template has no parent.
    engine::Resources::RegisterTemplate(MonsterUnit::kTemplatePath,
                                        [] { return BuildMonsterUnit(nullptr)->gameObject(); });
    engine::Resources::RegisterTemplate("UI/" + Consts::UI::GameResultUI, [] { return BuildGameResultUI(); });
    engine::Resources::RegisterTemplate("UI/" + Consts::UI::GameFailedUI, [] { return BuildGameFailedUI(); });
}

}  // namespace content::battle
