#pragma once
// Game time (scaled), frame time and time scale of the running world.
#include "engine/World.h"

namespace engine::Time {
inline float time() { return static_cast<float>(World::Get().time()); }
inline double timeAsDouble() { return World::Get().time(); }
inline float unscaledTime() { return static_cast<float>(World::Get().unscaledTime()); }
inline float deltaTime() { return World::Get().deltaTime(); }
inline float unscaledDeltaTime() { return World::Get().unscaledDeltaTime(); }
inline float timeScale() { return World::Get().timeScale(); }
inline void SetTimeScale(float s) { World::Get().SetTimeScale(s); }
inline long long frameCount() { return World::Get().frameCount(); }
}  // namespace engine::Time
