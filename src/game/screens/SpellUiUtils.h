#pragma once
// Small helpers shared by the spell screens.
#include "engine/Math.h"
#include "engine/gfx/Sprite.h"

namespace SpellUi {

// Template sprites are kept by value; one that was never set shows nothing.
inline const engine::Sprite* SpriteOrNull(const engine::Sprite& s) { return s.bitmap ? &s : nullptr; }

inline constexpr engine::Color kGray{0.55f, 0.55f, 0.55f, 1.0f};

}  // namespace SpellUi
