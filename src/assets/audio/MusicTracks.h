#pragma once
// The game's music: one song per map theme and the boss fight, written for the sequencer.
#include <string>
#include <vector>

#include "assets/audio/Sequencer.h"

namespace content {

// Every track of the game, map themes first, the boss theme last.
const std::vector<Song>& Songs();
// Null for a name that is not a song of the game.
const Song* FindSong(const std::string& name);

}  // namespace content
