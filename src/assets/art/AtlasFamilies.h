#pragma once
// The painters of each atlas family; BuildAllAtlases puts them together.
#include <memory>

#include "engine/gfx/SpriteAtlas.h"

namespace assets::art {

// kind as GearType (1 Staff, 2 Hat, 3 Robe, 4 Orb): "StaffAtlas" … with "staff_1" … "staff_12".
std::shared_ptr<engine::SpriteAtlas> BuildGearAtlas(int kind);
// "PrototypeStaffAtlas" / "PrototypeHatAtlas": the concept sketches under the same sprite names.
std::shared_ptr<engine::SpriteAtlas> BuildPrototypeGearAtlas(int kind);
std::shared_ptr<engine::SpriteAtlas> BuildMergeTileAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildItemAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildSpellIconAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildMonsterAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildMageOrbAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildMageAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildEffectAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildUIAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildMapBackgroundAtlas();

// The big atlases in parts that are painted, kept and let go on their own: one creature (its
// faces and frames), one map's background, one effect's frames. Together, in part order, a
// part's sprites are the whole atlas's.
int MonsterAtlasParts();
std::shared_ptr<engine::SpriteAtlas> BuildMonsterAtlasPart(int i);
int MapBackgroundParts();
std::shared_ptr<engine::SpriteAtlas> BuildMapBackgroundPart(int i);
int EffectAtlasParts();
std::shared_ptr<engine::SpriteAtlas> BuildEffectAtlasPart(int i);

}  // namespace assets::art
