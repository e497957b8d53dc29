/*
 * Turns the sound-effect and song tables into clips and puts them in engine::AudioClips under
 * "SFX/" and "Music/" names. Effects are rendered at registration; songs are registered as
 * generators, so a song's rendering waits until its generator is called. The Make functions look
 * up one table entry by name and render a fresh clip without touching the registry, and WriteWav
 * saves a finished clip as 16-bit PCM.
 */
#include "content/audio/AudioContent.h"

#include <cstring>
#include <fstream>

#include "content/audio/MusicTracks.h"
#include "content/audio/SoundEffects.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

namespace content {
namespace {

// The music sits a little under the effects so that hits and chimes read over it.
constexpr float kMusicPeak = 0.72f;

// The first Normalize gives each song the same peak, so the limiter's 0.75 bites equally on a
// quiet mix and a loud one. Limiting changes the peak again, which is why the second Normalize has
// to come last to land on kMusicPeak.
std::shared_ptr<engine::AudioClip> RenderMusic(const Song& song) {
    Buffer mix = RenderSong(song);
    RemoveDc(mix, true);
    // Level the mix, then round off the few peaks where drums and chords stack up.
    Normalize(mix, 1.0f);
    SoftLimit(mix, 0.75f);
    Normalize(mix, kMusicPeak);
    return ToClip(song.name, mix);
}

// Writes the lowest byte first whatever the host's own byte order, as WAV requires: 36 in four
// bytes goes out as 24 00 00 00 in hex.
void PutLE(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void RegisterAllClips() {
    for (const SoundEffect& fx : SoundEffects()) engine::AudioClips::Register("SFX/" + fx.name, ToClip(fx.name, fx.make()));
    for (const Song& song : Songs()) {
        const Song* s = &song;  // the song table lives for the whole run
        engine::AudioClips::RegisterGenerator("Music/" + song.name, [s] { return RenderMusic(*s); });
    }
}

std::vector<std::string> SoundEffectNames() {
    std::vector<std::string> out;
    for (const SoundEffect& fx : SoundEffects()) out.push_back(fx.name);
    return out;
}

std::vector<std::string> MusicNames() {
    std::vector<std::string> out;
    for (const Song& s : Songs()) out.push_back(s.name);
    return out;
}

// Null for a name the effect table does not hold; the name is the bare one, without "SFX/".
std::shared_ptr<engine::AudioClip> MakeSoundEffectClip(const std::string& name) {
    for (const SoundEffect& fx : SoundEffects())
        if (fx.name == name) return ToClip(fx.name, fx.make());
    return nullptr;
}

std::shared_ptr<engine::AudioClip> MakeMusicClip(const std::string& name) {
    const Song* s = FindSong(name);
    return s ? RenderMusic(*s) : nullptr;
}

bool WriteWav(const engine::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Log::Error("[WriteWav] cannot write \"{0}\"", path);
        return false;
    }
    const auto& s = clip.samples();
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * sizeof(int16_t));
    uint32_t channels = static_cast<uint32_t>(clip.channels());
    uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of remaining header plus the
    // samples, so 1000 samples give 2036.
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    // Bytes per second, then bytes per frame across the channels: 44100 Hz stereo gives 176400 and
    // 4.
    PutLE(out, rate * channels * 2, 4);
    PutLE(out, channels * 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (int16_t v : s) PutLE(out, static_cast<uint16_t>(v), 2);
    // Pushes out what is still buffered, so a late failure such as a full disk shows in the stream
    // state tested next.
    out.flush();
    if (!out) {
        engine::Log::Error("[WriteWav] cannot write \"{0}\"", path);
        return false;
    }
    return true;
}

}  // namespace content
