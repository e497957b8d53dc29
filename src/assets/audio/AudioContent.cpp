#include "assets/audio/AudioContent.h"

#include <AssetVersion.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <optional>

#include "assets/audio/MusicTracks.h"
#include "assets/audio/SoundEffects.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/DiskCache.h"

namespace content {
namespace {

// The music sits a little under the effects so that hits and chimes read over it.
constexpr float kMusicPeak = 0.72f;

bool s_musicMadeUnheard = true;

std::shared_ptr<engine::AudioClip> RenderMusic(const Song& song) {
    Buffer mix = RenderSong(song);
    RemoveDc(mix, true);
    // Level the mix, then round off the few peaks where drums and chords stack up.
    Normalize(mix, 1.0f);
    SoftLimit(mix, 0.75f);
    Normalize(mix, kMusicPeak);
    return ToClip(song.name, mix);
}

std::optional<std::vector<int16_t>> ReadSamples(const std::string& key, int& channels, int& rate) {
    auto bytes = engine::DiskCache::Read("sound", key, kAssetCodeVersion);
    if (!bytes || bytes->size() < 8 || (bytes->size() - 8) % 2 != 0) return std::nullopt;
    const uint8_t* b = bytes->data();
    channels = b[0] | (b[1] << 8);
    rate = b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
    std::vector<int16_t> samples((bytes->size() - 8) / 2);
    std::memcpy(samples.data(), b + 8, samples.size() * 2);
    return samples;
}

bool WriteSamples(const std::string& key, const engine::AudioClip& clip) {
    std::vector<uint8_t> out(8 + clip.samples().size() * 2);
    const uint32_t ch = static_cast<uint32_t>(clip.channels()), hz = static_cast<uint32_t>(clip.sampleRate());
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(ch >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(hz >> (8 * i));
    }
    std::memcpy(out.data() + 8, clip.samples().data(), clip.samples().size() * 2);
    return engine::DiskCache::Write("sound", key, kAssetCodeVersion, out);
}

// A clip made once and then read from the disk cache, keyed by the sound code's version. Once the
// sound device has its copy, the clip lets its samples go and reads them again should it need them.
std::shared_ptr<engine::AudioClip> Cached(const std::string& key, const std::string& name,
                                          const std::function<std::shared_ptr<engine::AudioClip>()>& make) {
    std::shared_ptr<engine::AudioClip> clip;
    int channels = 0, rate = 0;
    if (auto samples = ReadSamples(key, channels, rate))
        clip = engine::AudioClip::Create(name, channels, rate, std::move(*samples));
    if (!clip) {
        clip = make();
        if (!clip || !WriteSamples(key, *clip)) return clip;
    }
    clip->SetRefill([key] {
        int c = 0, r = 0;
        return ReadSamples(key, c, r).value_or(std::vector<int16_t>{});
    });
    return clip;
}

// A cached clip played straight from its entry: no samples held, a little read ahead as it plays.
std::shared_ptr<engine::AudioClip> OpenStream(const std::string& key, const std::string& name) {
    auto reader = engine::DiskCache::Open("sound", key, kAssetCodeVersion);
    if (!reader || reader->size() < 8 || (reader->size() - 8) % 2 != 0) return nullptr;
    uint8_t b[8];
    if (!reader->ReadAt(0, b, sizeof b)) return nullptr;
    const int channels = b[0] | (b[1] << 8);
    const int rate = b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
    const size_t samples = static_cast<size_t>((reader->size() - 8) / 2);
    if (channels < 1 || samples % static_cast<size_t>(channels) != 0) return nullptr;
    const size_t ch = static_cast<size_t>(channels);
    return engine::AudioClip::CreateStreamed(name, channels, rate, samples / ch,
                                             [reader, ch](size_t first, size_t count, int16_t* out) {
                                                 return reader->ReadAt(8 + first * ch * 2, out, count * ch * 2);
                                             });
}

// Music: tracks of half a minute are streamed from the cache; where the cache cannot be written
// the track stays whole in memory.
std::shared_ptr<engine::AudioClip> Streamed(const std::string& key, const std::string& name,
                                            const std::function<std::shared_ptr<engine::AudioClip>()>& make) {
    if (auto clip = OpenStream(key, name)) return clip;
    auto whole = make();
    if (!whole || !WriteSamples(key, *whole)) return whole;
    if (auto clip = OpenStream(key, name)) return clip;
    return whole;
}

// What a source does with a track (its length, its loops) without the track's sound: for runs
// nobody hears. The song is checked as rendering would.
std::shared_ptr<engine::AudioClip> SilentStandIn(const Song& song) {
    CheckSong(song);
    return engine::AudioClip::CreateStreamed(song.name, 2, song.sampleRate, SongFrames(song),
                                             [](size_t, size_t count, int16_t* out) {
                                                 std::fill(out, out + count * 2, int16_t{0});
                                                 return true;
                                             });
}

std::shared_ptr<engine::AudioClip> MusicClip(const Song& song) {
    if (!s_musicMadeUnheard && !engine::AudioDevice::IsOpen()) return SilentStandIn(song);
    return Streamed("Music-" + song.name, song.name, [&song] { return RenderMusic(song); });
}

void PutLE(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void RegisterAllClips() {
    for (const SoundEffect& fx : SoundEffects())
        engine::AudioClips::Register("SFX/" + fx.name,
                                     Cached("SFX-" + fx.name, fx.name, [&fx] { return ToClip(fx.name, fx.make()); }));
    for (const Song& song : Songs()) {
        const Song* s = &song;  // the song table lives for the whole run
        engine::AudioClips::RegisterGenerator(
            "Music/" + song.name, [s] { return MusicClip(*s); },
            [s] {
                std::error_code ec;
                return std::filesystem::exists(engine::DiskCache::EntryPath("sound", "Music-" + s->name), ec);
            });
    }
}

void SetMusicMadeUnheard(bool on) { s_musicMadeUnheard = on; }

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
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels * 2, 4);
    PutLE(out, channels * 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (int16_t v : s) PutLE(out, static_cast<uint16_t>(v), 2);
    out.flush();
    if (!out) {
        engine::Log::Error("[WriteWav] cannot write \"{0}\"", path);
        return false;
    }
    return true;
}

}  // namespace content
