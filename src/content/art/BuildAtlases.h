#pragma once
// Start-up drawing of every sprite atlas of the game.
#include <vector>

#include "engine/Math.h"

namespace content {

// Draws every atlas (the scene's gear, monster, tile, orb, item and spell-icon atlases, plus
// "UIAtlas", "EffectAtlas", "MapBackgroundAtlas" and "MageAtlas") and registers them with
// engine::Atlases, replacing any registered before. Deterministic: the same pixels every run.
void BuildAllAtlases();

// One colour per tier (index tier - 1) of a gear kind, numbered as GearType: 1 Staff, 2 Hat,
// 3 Robe, 4 Orb; any other kind gives an empty list. These fill the atlas holder's colour lists.
std::vector<engine::Color> TierColors(int gearKind);

}  // namespace content
