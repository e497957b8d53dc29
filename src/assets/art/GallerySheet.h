#pragma once
// One contact sheet of an atlas (used by the gallery and while tuning the art).
#include <string>

#include "engine/gfx/SpriteAtlas.h"

namespace assets::art {

// Writes the atlas's sprites on checkerboard cells with their names; false when it cannot be written.
bool WriteAtlasSheet(const engine::SpriteAtlas& atlas, const std::string& path);

}  // namespace assets::art
