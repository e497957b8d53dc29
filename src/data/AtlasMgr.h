#pragma once
// The main scene's holder of sprite atlases, and one colour per gear tier for each gear kind.
// Placed in the scene; found through the per-class Instance accessor.
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/gfx/SpriteAtlas.h"
#include "framework/core/SceneInstance.h"

class AtlasMgr : public engine::Component, public ZAL::SceneInstance<AtlasMgr> {
public:
    using Atlas = std::shared_ptr<engine::SpriteAtlas>;

    Atlas HatAtlas;
    Atlas StaffAtlas;
    Atlas RobeAtlas;
    Atlas OrbAtlas;
    Atlas MonsterAtlas;
    Atlas PrototypeStaffAtlas;
    Atlas PrototypeHatAtlas;
    Atlas MergeTileAtlas;
    Atlas MageOrbAtlas;
    Atlas ItemAtlas;
    Atlas SpellIconAtlas;

    // Index tier − 1.
    std::vector<engine::Color> HatColors;
    std::vector<engine::Color> BodyColors;
    std::vector<engine::Color> WeaponColors;
    std::vector<engine::Color> OrbColors;

    // The colour of a gear tier; white for any other kind and for a tier the list does not hold.
    engine::Color GetColor(GearType type, int tier) const;

    // Fills every atlas field from the engine's registry, by the field's own name ("HatAtlas", …);
    // fields whose atlas is not registered stay empty. Returns the names that were missing.
    std::vector<std::string> BindRegisteredAtlases();
};
