#pragma once
// Start-up drawing of every sprite atlas of the game.
#include <vector>

#include "engine/Math.h"

namespace assets {

// Draws every atlas (the scene's gear, monster, tile, orb, item and spell-icon atlases, plus
// "UIAtlas", "EffectAtlas", "MapBackgroundAtlas" and "MageAtlas") and registers them with
// engine::Atlases, replacing any registered before. Deterministic: the same pixels every run.
void BuildAllAtlases();

// Registers the same atlases laid out but not painted: each part (an atlas of small pieces, one
// creature, one map's background, one effect) is painted at engine::PixelSource::scale(), or read
// from the disk cache, when the display first needs it, and lets its pixels go once uploaded.
void InstallRepaintableAtlases();
// Paints the parts missing from the disk cache now, on every core, and writes them there, so that
// the first frames only read. Does nothing when the cache cannot be written.
void WarmAtlasCache();

// One colour per tier (index tier - 1) of a gear kind, numbered as GearType: 1 Staff, 2 Hat,
// 3 Robe, 4 Orb; any other kind gives an empty list. These fill the atlas holder's colour lists.
std::vector<engine::Color> TierColors(int gearKind);

}  // namespace assets
