#pragma once
// The game's short sounds: interface clicks, chests, coins, merges, attacks and monster hits.
#include <functional>
#include <string>
#include <vector>

#include "assets/audio/Synth.h"

namespace content {

struct SoundEffect {
    std::string name;
    std::function<Buffer()> make;
};

// Every sound effect of the game, by clip name.
const std::vector<SoundEffect>& SoundEffects();

}  // namespace content
