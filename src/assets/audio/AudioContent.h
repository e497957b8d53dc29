#pragma once
// Every clip of the game, synthesized: sound effects at start-up, music on first load (a few
// tracks of half a minute each are not worth making before anyone asks for them).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

// Registers "SFX/<name>" for each sound effect (made now) and "Music/<name>" for each song
// (made when first loaded). Calling it again replaces the clips.
void RegisterAllClips();

// Off, while no sound device is open, music is neither synthesized nor read from the cache: a
// silent track of the same length plays instead. For runs nobody hears (headless without a
// screenshot); on by default.
void SetMusicMadeUnheard(bool on);

std::vector<std::string> SoundEffectNames();
std::vector<std::string> MusicNames();

// Renders a clip now, without the registry; null for an unknown name.
std::shared_ptr<engine::AudioClip> MakeSoundEffectClip(const std::string& name);
std::shared_ptr<engine::AudioClip> MakeMusicClip(const std::string& name);

// Writes the clip as a 16-bit PCM WAV file, for listening checks; false (and an error logged)
// when the file cannot be written.
bool WriteWav(const engine::AudioClip& clip, const std::string& path);

}  // namespace content
