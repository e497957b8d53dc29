/*
 * Checks the game's sounds and music by measuring their samples, and checks how clips pass through
 * the disk cache. Listen turns a clip into mono samples with peak and mean level, and the helpers
 * after it derive loud range, brightness and tonality from those. The song tables are also checked
 * directly, without making audio. The cache tests make a reference clip first, then spoil or block
 * the entry and compare what Load returns. Clips, cache folder and the unheard setting are shared
 * by the process, so each test that changes them puts them back.
 */
#include "assets/audio/AudioContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "assets/audio/MusicTracks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/DiskCache.h"
#include "framework/Consts.h"
#include "../../engine/store/PokeByte.h"

using namespace content;

namespace {

// Listening without ears: a few plain measures of a clip.
struct Heard {
    // Peak and rms are taken from the mono mix, on a scale where 1 is full level.
    float peak = 0, rms = 0, seconds = 0;
    std::vector<float> mono;
    int rate = 0;
};

Heard Listen(const engine::AudioClip& c) {
    Heard h;
    h.rate = c.sampleRate();
    h.seconds = c.length();
    h.mono.resize(c.frames());
    // Music is streamed: its samples are read as a player would read them.
    std::vector<int16_t> streamed;
    if (c.streamed()) {
        // Samples are interleaved, so the buffer needs frames times channels: 1000 stereo frames
        // take 2000 values.
        streamed.resize(c.frames() * static_cast<size_t>(c.channels()));
        EXPECT_TRUE(c.ReadFrames(0, c.frames(), streamed.data()));
    }
    const std::vector<int16_t>& samples = c.streamed() ? streamed : c.samples();
    double sum = 0;
    for (size_t i = 0; i < h.mono.size(); ++i) {
        float v = 0;
        // Dividing by 32768 maps 16-bit samples to -1 up to just under 1, so 16384 becomes 0.5.
        // The channels are then averaged, which means opposite signals on left and right cancel
        // out.
        for (int k = 0; k < c.channels(); ++k) v += samples[i * c.channels() + k] / 32768.0f;
        h.mono[i] = v / static_cast<float>(c.channels());
        h.peak = std::max(h.peak, std::fabs(h.mono[i]));
        sum += h.mono[i] * h.mono[i];
    }
    // An empty clip gets 0 here instead of a division by zero.
    h.rms = h.mono.empty() ? 0 : static_cast<float>(std::sqrt(sum / h.mono.size()));
    return h;
}

// The stretch between the first and last sample above a tenth of the peak.
std::pair<size_t, size_t> LoudPart(const Heard& h) {
    // The result is a half-open range, with b one past the last loud sample. In pure silence the
    // peak is 0 and no sample lies below a tenth of it, so the whole clip is returned.
    size_t a = 0, b = h.mono.size();
    while (a < b && std::fabs(h.mono[a]) < 0.1f * h.peak) ++a;
    while (b > a && std::fabs(h.mono[b - 1]) < 0.1f * h.peak) --b;
    return {a, b};
}

// Zero crossings per second: a rough brightness (a low thud is slow, a coin is fast).
float Crossings(const Heard& h, size_t a, size_t b) {
    // A steady tone changes sign twice per cycle, so 440 Hz gives about 880 crossings a second.
    // Zero counts as positive, and an empty range returns 0.
    size_t z = 0;
    for (size_t i = a + 1; i < b; ++i) z += (h.mono[i] >= 0) != (h.mono[i - 1] >= 0);
    return b > a ? static_cast<float>(z) * h.rate / static_cast<float>(b - a) : 0;
}

// Best normalised self-similarity at pitch lags in the loudest window: near 1 for a tone,
// low for a rush of noise.
float Periodicity(const Heard& h) {
    // The window is at most half the clip, so a window and its shifted copy both fit. The loop
    // bound of s + 2 * w and lags below w keep every index inside the samples.
    size_t w = std::min<size_t>(2048, h.mono.size() / 2);
    size_t best = 0;
    double bestE = -1;
    for (size_t s = 0; s + 2 * w <= h.mono.size(); s += 256) {
        double e = 0;
        for (size_t i = 0; i < w; ++i) e += h.mono[s + i] * h.mono[s + i];
        // The window with the most energy is kept, so the measure is taken from the body of the
        // sound and not from a quiet tail.
        if (e > bestE) bestE = e, best = s;
    }
    double r0 = 0;
    for (size_t i = 0; i < w; ++i) r0 += h.mono[best + i] * h.mono[best + i];
    double top = 0;
    // The lags cover pitches from about 4000 Hz down to 60 Hz; at a rate of 44100 that is 11 to
    // 734 samples. Very short lags are left out because neighbouring samples resemble each other
    // even in noise.
    for (size_t lag = h.rate / 4000; lag < std::min<size_t>(h.rate / 60, w); ++lag) {
        double r = 0, e = 0;
        for (size_t i = 0; i < w; ++i) {
            r += h.mono[best + i] * h.mono[best + i + lag];
            e += h.mono[best + i + lag] * h.mono[best + i + lag];
        }
        // Dividing by the energy of both windows makes the score independent of loudness, so a
        // fading tone still scores near 1. The tiny term avoids dividing by zero in silence.
        top = std::max(top, r / std::sqrt(r0 * e + 1e-12));
    }
    return static_cast<float>(top);
}

// A missing clip fails the expectation and yields an empty Heard, which the helpers can still
// measure: they return 0 or an empty range.
Heard LoadSfx(const std::string& name) {
    auto clip = engine::AudioClips::Load("SFX/" + name);
    EXPECT_TRUE(clip) << name;
    return clip ? Listen(*clip) : Heard{};
}

class AudioContentTest : public ::testing::Test {
protected:
    // Clips are registered once for the whole suite, after clearing what other tests may have
    // left. The music test needs this, as it expects its tracks not to be loaded yet.
    static void SetUpTestSuite() {
        engine::AudioClips::Clear();
        RegisterAllClips();
    }
    static void TearDownTestSuite() { engine::AudioClips::Clear(); }
};

const std::vector<std::string> kGameSounds = {
    Consts::Sound::CLICK_COUNTDOWN_BTN, Consts::Sound::TRESAURE_CHEST_DROP, Consts::Sound::TRESAURE_CHEST_OPEN,
    Consts::Sound::PLAYER_LEVEL_UP,     Consts::Sound::STAFF_ATK,           Consts::Sound::STAFF_ATK_2,
    Consts::Sound::ORB_ATK,             Consts::Sound::MERGE_ITEM,          Consts::Sound::NEW_ITEM_UNLOCKED,
    Consts::Sound::ITEM_SOLD,           Consts::Sound::ITEM_PURCHASED,      Consts::Sound::PICK_UP_ITEM,
    Consts::Sound::DROP_ITEM_ON_EMPTY,  Consts::Sound::SWAP_ITEM,           Consts::Sound::RANDOM_CHEST_SHUFFLE,
    Consts::Sound::RANDOM_CHEST_RESULT, Consts::ButtonSound::General,       Consts::ButtonSound::InterititialComfirm,
    // The monster table's attack sounds.
    "ClawSwipe1", "ClawSwipe2", "BiteSnap1", "BiteSnap2", "BoneClack1", "BoneClack2", "SlimeSplat1", "SlimeSplat2",
    "BossSmash1", "BossSmash2"};

const std::vector<std::string> kGameMusic = {Consts::Music::BACKGROUND_SONG_1, "Whispering Woods", "Crystal Caverns",
                                             "Ember March", "Frost Hollow", Consts::Music::BOSS};

}  // namespace

TEST_F(AudioContentTest, EverySoundTheGamePlaysIsThereAndAudible) {
    for (const std::string& name : kGameSounds) {
        SCOPED_TRACE(name);
        Heard h = LoadSfx(name);
        EXPECT_GE(h.peak, 0.5f);
        EXPECT_LT(h.peak, 0.99f);  // headroom, no clipping
        // A single click could reach the peak above, so the mean level asks for sound across the
        // clip.
        EXPECT_GT(h.rms, 0.03f);
        EXPECT_GE(h.seconds, 0.05f);
        EXPECT_LE(h.seconds, 2.5f);
    }
}

TEST_F(AudioContentTest, SoundsAreRecognisableByTheirShape) {
    // Whooshes and swipes are noise; chimes, coins and fanfares are tones.
    for (const char* swipe : {"StaffAttack", "ClawSwipe1", "ClawSwipe2"}) EXPECT_LT(Periodicity(LoadSfx(swipe)), 0.5f) << swipe;
    for (const char* tone : {"ItemMerge", "SellItem", "LevelUpCelebration", "InterstitialConfirmationButton", "ItemUnlocked"})
        EXPECT_GT(Periodicity(LoadSfx(tone)), 0.8f) << tone;

    // A coin clink is bright; a chest landing and a boss blow are dull.
    Heard coin = LoadSfx("SellItem"), chest = LoadSfx("ChestDrop"), smash = LoadSfx("BossSmash1");
    // Only the loud part is measured, so faint samples before and after it don't distort the rate.
    auto [ca, cb] = LoudPart(coin);
    EXPECT_GT(Crossings(coin, ca, cb), 3000.0f);
    auto [da, db] = LoudPart(chest);
    EXPECT_LT(Crossings(chest, da, db), 1000.0f);
    EXPECT_GE(smash.seconds, 0.8f);

    // The merge chime climbs.
    Heard merge = LoadSfx("ItemMerge");
    auto [ma, mb] = LoudPart(merge);
    // The first and last thirds of the loud part are compared: if the first has 600 crossings a
    // second, the last must have more than 780.
    size_t third = (mb - ma) / 3;
    EXPECT_GT(Crossings(merge, mb - third, mb), 1.3f * Crossings(merge, ma, ma + third));

    // The fanfare is the longest celebration; the roulette tick fits the 0.1 s it repeats at.
    EXPECT_GT(LoadSfx("LevelUpCelebration").seconds, 1.5f);
    EXPECT_LE(LoadSfx("RandomChestItemShuffle").seconds, 0.1f);
}

TEST_F(AudioContentTest, MusicIsMadeOnFirstLoadAndEveryTrackLoops) {
    for (const std::string& name : kGameMusic) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::AudioClips::Has("Music/" + name));
        // Has and IsLoaded are asked before Load, since the point is that a track is known by name
        // without having been made.
        EXPECT_FALSE(engine::AudioClips::IsLoaded("Music/" + name));
        auto clip = engine::AudioClips::Load("Music/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 20.0f);
        EXPECT_LE(clip->length(), 40.0f);
        Heard h = Listen(*clip);
        EXPECT_GT(h.peak, 0.5f);
        EXPECT_LT(h.peak, 0.9f);
        EXPECT_GT(h.rms, 0.05f);
        double mean = 0;
        for (float v : h.mono) mean += v;
        EXPECT_LT(std::fabs(mean / h.mono.size()), 0.005);  // no constant offset
        // The loop point is inside the music: sound right up to the end and from the very start,
        // and no jump across the seam larger than the music makes anyway.
        size_t n = h.mono.size(), edge = static_cast<size_t>(h.rate / 10);
        double head = 0, tail = 0;
        // Both ends are measured over a tenth of a second, 4410 samples at a rate of 44100. A
        // fade-in or fade-out there would drop below a fifth of the overall level and be heard as
        // a gap on each repeat.
        for (size_t i = 0; i < edge; ++i) head += h.mono[i] * h.mono[i], tail += h.mono[n - 1 - i] * h.mono[n - 1 - i];
        EXPECT_GT(std::sqrt(head / edge), 0.2f * h.rms);
        EXPECT_GT(std::sqrt(tail / edge), 0.2f * h.rms);
        // The largest step between neighbours inside the track sets the limit for the step from
        // the last sample back to the first, so the seam is judged by the music itself.
        float biggestStep = 0;
        for (size_t i = 1; i < n; ++i) biggestStep = std::max(biggestStep, std::fabs(h.mono[i] - h.mono[i - 1]));
        EXPECT_LE(std::fabs(h.mono[0] - h.mono[n - 1]), biggestStep);
    }
}

TEST(MusicTracksTest, EveryTrackOfTheTablesIsWrittenAndItsPartsFitTheSong) {
    for (const std::string& name : kGameMusic) ASSERT_NE(FindSong(name), nullptr) << name;
    for (const Song& s : Songs()) {
        for (const Track& t : s.tracks) {
            int steps = 0;
            // The order lists pattern indices and may repeat them. With patterns of 16 and 32
            // steps, the order 0, 0, 1 adds up to 64, which fits a 128-step song twice but not a
            // 96-step one. An index outside the table makes at() throw.
            for (int idx : t.order) steps += t.patterns.at(static_cast<size_t>(idx)).steps;
            // A part shorter than the song repeats; it must fit a whole number of times.
            EXPECT_EQ(s.TotalSteps() % steps, 0) << s.name << " " << InstrumentName(t.instrument);
        }
    }
}

TEST(MusicTracksTest, TheBossThemeIsFasterMinorAndDriven) {
    const Song* boss = FindSong(Consts::Music::BOSS);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mode, Mode::Minor);
    auto has = [](const Song& s, Instrument i) {
        return std::any_of(s.tracks.begin(), s.tracks.end(), [&](const Track& t) { return t.instrument == i; });
    };
    EXPECT_TRUE(has(*boss, Instrument::Kick));
    EXPECT_TRUE(has(*boss, Instrument::Snare));
    EXPECT_TRUE(has(*boss, Instrument::HiHat));
    for (const Song& s : Songs()) {
        // The boss song is skipped by address, which relies on FindSong pointing into the same
        // list that Songs() returns.
        if (&s == boss) continue;
        // With another song at 100 bpm the boss theme needs at least 130.
        EXPECT_GE(boss->bpm, 1.3f * s.bpm) << s.name;
        EXPECT_FALSE(has(s, Instrument::Kick)) << s.name;  // only the boss fight has the full kit
    }
}

// An empty cache folder of the test's own, and the clips and folder let go after it.
struct OwnCacheFolder {
    // The folder is emptied before it becomes the cache, so the first load can't find an entry
    // from an earlier run.
    explicit OwnCacheFolder(const char* name) : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
        engine::DiskCache::SetFolder(path);
    }
    // As a destructor this also runs when an ASSERT leaves the test early. The clips go first,
    // then the cache setting, and the files last.
    ~OwnCacheFolder() {
        engine::AudioClips::Clear();
        engine::DiskCache::SetFolder({});
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

TEST(AudioContentCache, ClipsComeBackFromTheDiskCacheAsTheyWereMade) {
    OwnCacheFolder folder("brim-sound-cache-test");
    const std::string name = SoundEffectNames().front();
    // Made directly by name, this clip is the reference for each load below.
    const auto made = MakeSoundEffectClip(name);
    ASSERT_TRUE(made);
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
    };
    // Order matters: the first case leaves the entry that the second reads and the later ones
    // spoil. Each round ends by checking that the file exists, and resize_file would throw without
    // it.
    const Case cases[] = {
        {"first run, nothing cached", [](const std::filesystem::path&) {}},
        {"read back", [](const std::filesystem::path&) {}},
        {"damaged", [](const std::filesystem::path& p) { engine::PokeByte(p, -3, 0x7f); }},
        {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(engine::DiskCache::EntryPath("sound", "SFX-" + name));
        // Registering again makes the next Load fetch the clip anew, so each round really meets
        // the spoiled entry.
        RegisterAllClips();
        auto clip = engine::AudioClips::Load("SFX/" + name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), made->samples());
        EXPECT_EQ(clip->sampleRate(), made->sampleRate());
        EXPECT_EQ(clip->channels(), made->channels());
        EXPECT_TRUE(std::filesystem::exists(engine::DiskCache::EntryPath("sound", "SFX-" + name)));
    }
}

// A run nobody hears (headless, no sound device) plays silent tracks of the real length: the
// game's timing of music is the same, nothing is synthesized, read or written.
TEST(AudioContentCache, MusicNobodyHearsKeepsItsLengthAndLeavesTheCacheAlone) {
    // An open sound device would mean that somebody hears the music, and the silent path would not
    // be taken.
    ASSERT_FALSE(engine::AudioDevice::IsOpen());
    OwnCacheFolder folder("brim-unheard-music-test");
    const std::string name = MusicNames().front();
    const auto made = MakeMusicClip(name);
    ASSERT_TRUE(made);
    SetMusicMadeUnheard(false);
    RegisterAllClips();
    auto clip = engine::AudioClips::Load("Music/" + name);
    // Set back before the assertion, so that a failed load can't leave the setting off for later
    // tests.
    SetMusicMadeUnheard(true);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), made->frames());
    EXPECT_EQ(clip->sampleRate(), made->sampleRate());
    EXPECT_EQ(clip->channels(), made->channels());
    // The buffer starts filled with ones, so the zeros found below must have been written by
    // ReadFrames.
    std::vector<int16_t> some(64 * static_cast<size_t>(clip->channels()), 1);
    EXPECT_TRUE(clip->ReadFrames(0, 64, some.data()));
    EXPECT_TRUE(std::all_of(some.begin(), some.end(), [](int16_t v) { return v == 0; }));
    EXPECT_FALSE(std::filesystem::exists(engine::DiskCache::EntryPath("sound", "Music-" + name)));
    // Heard again, the track is made and cached as before.
    RegisterAllClips();
    auto heard = engine::AudioClips::Load("Music/" + name);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(std::filesystem::exists(engine::DiskCache::EntryPath("sound", "Music-" + name)));
}

TEST(AudioContentCache, MusicPlaysFromTheDiskCacheAndStaysWholeWhereItCannotBeWritten) {
    const auto folder = std::filesystem::temp_directory_path() / "brim-music-cache-test";
    std::filesystem::remove_all(folder);
    const std::string name = MusicNames().front();
    const auto made = MakeMusicClip(name);
    ASSERT_TRUE(made);
    auto framesOf = [](const engine::AudioClip& clip) {
        std::vector<int16_t> out(clip.frames() * static_cast<size_t>(clip.channels()));
        EXPECT_TRUE(clip.ReadFrames(0, clip.frames(), out.data()));
        return out;
    };
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
        bool writable;
    };
    // The last case depends on the earlier ones, because the folder they created is where its
    // blocking file is placed.
    const Case cases[] = {
        {"first run, nothing cached", [](const std::filesystem::path&) {}, true},
        {"read back", [](const std::filesystem::path&) {}, true},
        {"damaged", [](const std::filesystem::path& p) { engine::PokeByte(p, -3, 0x7f); }, true},
        {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 20); }, true},
        {"no cache folder", [](const std::filesystem::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is set before EntryPath is asked, as the entry's path depends on it. In the
        // unwritable case the cache path runs through a plain file, so that directory can't be
        // created.
        engine::DiskCache::SetFolder(c.writable ? folder : folder / "in-the-way" / "cache");
        if (!c.writable) std::ofstream(folder / "in-the-way") << "a file";
        c.spoil(engine::DiskCache::EntryPath("sound", "Music-" + name));
        RegisterAllClips();
        auto clip = engine::AudioClips::Load("Music/" + name);
        ASSERT_TRUE(clip);
        // A track is streamed when its entry can be kept on disk; otherwise its samples stay in
        // memory. Both forms must hold the same samples as the reference.
        EXPECT_EQ(clip->streamed(), c.writable);
        EXPECT_EQ(clip->sampleRate(), made->sampleRate());
        EXPECT_EQ(clip->channels(), made->channels());
        EXPECT_EQ(clip->frames(), made->frames());
        if (clip->streamed()) {
            EXPECT_TRUE(clip->samples().empty());  // nothing of the track held in memory
            EXPECT_EQ(framesOf(*clip), made->samples());
        } else {
            EXPECT_EQ(clip->samples(), made->samples());
        }
    }
    // Clips are released before the folder is removed, since a streamed one reads from the cache.
    // Resetting the warnings lets a later test see its own first one.
    engine::AudioClips::Clear();
    engine::DiskCache::SetFolder({});
    engine::DiskCache::ResetWarnings();
    std::filesystem::remove_all(folder);
}
