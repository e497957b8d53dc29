#pragma once
// The drawn animations of the battle: one clip per monster and boss state, and the frame loops
// of the projectiles and hit effects. Registered by name with engine::AnimationClips.
#include <string>
#include <string_view>

namespace content::battle {

// "Slime" and "Run" → "Monster.Slime.Run".
std::string MonsterClipName(std::string_view image, std::string_view state);
// "FireEffect" → "Effect.FireEffect".
std::string EffectClipName(std::string_view effect);

// Registers every clip; safe to call again (the clips are replaced).
void RegisterBattleClips();

}  // namespace content::battle
