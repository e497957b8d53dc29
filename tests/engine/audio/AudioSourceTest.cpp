/*
 * Checks audio clips, the clip registry and audio sources, with playback time moved on by
 * hand-stepped World frames. Most clips are small synthetic ones at 1 kHz, so that expected
 * playhead positions are plain sums of step length times pitch. The fixture resets the World
 * around its tests, while tests that depend on a device open or close it themselves. LogCapture
 * and AudioCapture objects are made before the calls they have to observe.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"

using namespace engine;

namespace {
// Tests never sound on the speakers, even when run outside ctest: OpenAL reads this on first use.
const bool kHeadlessAudio = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// A clip of the given seconds at 1 kHz mono, with a square wave so it is not silent.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds, int channels = 1) {
    // The product is cut to whole frames: 1.5 s gives 1500 frames. Samples are interleaved, so two
    // channels double the vector but not the frame count.
    int rate = 1000;
    size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> s(frames * channels);
    // Four samples low, then four high: in mono that is a period of 8 ms.
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 4) % 2 ? 8000 : -8000;
    return AudioClip::Create(name, channels, rate, std::move(s));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The World is one shared instance, so objects left by an earlier test would be stepped along
    // with this one's. Resetting on both sides keeps tests independent of their order.
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    // The caller gets a plain pointer and does not free it; it must not be used after a World
    // reset.
    AudioSource* NewSource(const std::string& name = "Player") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) World::Get().Step(dt);
    }
};
}  // namespace

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
    auto mono = MakeClip("m", 1.5f);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->frames(), 1500u);
    EXPECT_FLOAT_EQ(mono->length(), 1.5f);
    // Length counts frames, not samples: 1000 stereo samples are 500 frames, and 500 / 1000 Hz is
    // 0.5 s.
    auto stereo = MakeClip("s", 0.5f, 2);
    EXPECT_EQ(stereo->frames(), 500u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
}

TEST(AudioClipTest, BadFormatsAreRefusedWithAnError) {
    LogCapture log;
    // One fault at a time: twelve samples are two whole frames of six channels, so the channel
    // count alone is refused here. Next comes a zero rate, then three samples that cannot fill
    // whole stereo frames. Each refusal logs one error.
    EXPECT_EQ(AudioClip::Create("six", 6, 44100, std::vector<int16_t>(12)), nullptr);
    EXPECT_EQ(AudioClip::Create("rate", 1, 0, std::vector<int16_t>(12)), nullptr);
    EXPECT_EQ(AudioClip::Create("odd", 2, 44100, std::vector<int16_t>(3)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // An empty clip is valid and simply has no length.
    auto empty = AudioClip::Create("empty", 1, 44100, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0.0f);
}

TEST(AudioClipsTest, RegistryLoadsByPathAndRunsGeneratorsOnce) {
    // The registry is static and outlives a test, so it is emptied at the start and again at the
    // end.
    AudioClips::Clear();
    AudioClips::Register("SFX/Ping", MakeClip("Ping", 0.1f));
    // The generator holds this counter by reference, so it must not run once the test has
    // returned.
    int made = 0;
    AudioClips::RegisterGenerator("Music/Song", [&] {
        ++made;
        return MakeClip("Song", 2.0f);
    });
    EXPECT_EQ(AudioClips::Load("SFX/Ping")->name(), "Ping");
    // Registering a generator does not run it; the clip comes into being at the first Load, and
    // the second Load returns the same object.
    EXPECT_FALSE(AudioClips::IsLoaded("Music/Song"));
    auto a = AudioClips::Load("Music/Song");
    auto b = AudioClips::Load("Music/Song");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(AudioClips::IsLoaded("Music/Song"));

    LogCapture log;
    // The same missing path is asked for twice but warned about once, so a lookup repeated in a
    // loop does not flood the log.
    EXPECT_EQ(AudioClips::Load("SFX/Nothing"), nullptr);
    EXPECT_EQ(AudioClips::Load("SFX/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[AudioClips] no clip at \"SFX/Nothing\""), 1);

    // An exception in a generator stays inside Load: the caller gets null, and the message text
    // ends up in the error line.
    AudioClips::RegisterGenerator("Music/Broken", []() -> std::shared_ptr<AudioClip> { throw std::runtime_error("boom"); });
    EXPECT_EQ(AudioClips::Load("Music/Broken"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[AudioClips] making \"Music/Broken\" failed: boom"));
    AudioClips::Clear();
}

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthThenStops) {
    auto* src = NewSource();
    src->SetClip(MakeClip("Beep", 1.0f));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Three steps of 0.25 s reach 0.75 s. The fourth lands exactly on 1.0 s, as 0.25 has no
    // rounding error in binary, so reaching the end already counts as finished and the playhead
    // returns to zero.
    Frames(3, 0.25f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.75f, 1e-4);
    Frames(1, 0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchSpeedsThePlayheadAndLoopsWrap) {
    auto* src = NewSource();
    src->SetClip(MakeClip("Loop", 1.0f));
    src->SetLoop(true);
    src->SetPitch(2.0f);
    src->Play();
    Frames(3, 0.2f);  // 1.2 s of clip at double speed
    EXPECT_TRUE(src->isPlaying());
    // 1.2 s less one clip length of 1.0 s leaves 0.2 s.
    EXPECT_NEAR(src->time(), 0.2f, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    auto* src = NewSource();
    src->SetClip(MakeClip("Beep", 1.0f));
    src->Play();
    Frames(2, 0.2f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Ten frames would add 2.0 s, more than the whole clip, so a playhead still at 0.4 s shows
    // that pausing really holds it.
    Frames(10, 0.2f);
    EXPECT_NEAR(src->time(), 0.4f, 1e-4);
    src->UnPause();
    Frames(1, 0.2f);
    EXPECT_NEAR(src->time(), 0.6f, 1e-4);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, NoClipMeansNothingPlaysAndNewClipStopsTheOld) {
    auto* src = NewSource();
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->SetClip(MakeClip("A", 1.0f));
    src->Play();
    // The first clip is still at its start here, so it is the change of clip that ends playback,
    // not the clip running out.
    src->SetClip(MakeClip("B", 1.0f));
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsIt) {
    auto* src = NewSource();
    src->SetClip(MakeClip("A", 1.0f));
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    auto* src = NewSource();
    // Volume is held within 0 to 1 and pitch within 0 to 4. The results are the bounds themselves,
    // so exact comparison works.
    src->SetVolume(1.7f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->SetVolume(-2.0f);
    EXPECT_EQ(src->volume(), 0.0f);
    src->SetPitch(9.0f);
    EXPECT_EQ(src->pitch(), 4.0f);
    src->SetPitch(-1.0f);
    EXPECT_EQ(src->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, CaptureSeesEveryStartWithPitchAndVolume) {
    AudioCapture cap;
    auto* src = NewSource("[SFX] - Beep");
    src->SetClip(MakeClip("Beep", 0.5f));
    src->SetPitch(1.25f);
    src->SetVolume(0.5f);
    src->Play();
    // Play on a source that is already playing is recorded as a start of its own, hence two
    // entries.
    src->Play();
    ASSERT_EQ(cap.Count("Beep"), 2);
    const auto& e = cap.Entries().front();
    EXPECT_EQ(e.object, "[SFX] - Beep");
    EXPECT_FLOAT_EQ(e.pitch, 1.25f);
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_FALSE(e.loop);
}

TEST_F(AudioSourceTest, WithoutADeviceItWarnsOnceAndStillKeepsTime) {
    // Closing first drops a device that an earlier test may have opened, so the failing Open below
    // decides the state.
    AudioDevice::Close();
    LogCapture log;
    ASSERT_FALSE(AudioDevice::Open("no such audio device"));
    auto* a = NewSource();
    a->SetClip(MakeClip("A", 1.0f));
    a->Play();
    // This second source is given a clip but never played. The count below takes in warnings of
    // whatever text, so neither source may add one to that of the failed Open.
    NewSource()->SetClip(MakeClip("B", 1.0f));
    Frames(1, 0.25f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 0.25f, 1e-4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Audio] no audio device could be opened; the game runs silent"));
    World::Get().Reset();
    AudioDevice::Close();
}

TEST_F(AudioSourceTest, PlaysOnTheHeadlessDevice) {
    // ctest runs with ALSOFT_DRIVERS=null, which always gives a device.
    if (!AudioDevice::Open()) GTEST_SKIP() << "no OpenAL device here";
    auto clip = MakeClip("Real", 0.3f, 2);
    // Zero is OpenAL's name for no buffer, so a nonzero id shows that the samples were handed to
    // the device.
    EXPECT_NE(clip->BufferId(), 0u);
    auto* src = NewSource();
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    // 0.5 s of frames outlasts the 0.3 s clip, so it can still be playing only by looping.
    Frames(5, 0.1f);
    EXPECT_TRUE(src->isPlaying());
    World::Get().Reset();  // sources are released before the clip
}

TEST_F(AudioSourceTest, AStreamedClipIsReadAheadInOrderAndLoopsByReadingItsStartAgain) {
    if (!AudioDevice::Open()) GTEST_SKIP() << "no OpenAL device here";
    // One call to the reader; the equality operator lets whole vectors of calls be compared.
    struct Read {
        size_t first, count;
        bool operator==(const Read& o) const { return first == o.first && count == o.count; }
    };
    struct Case {
        const char* what;
        bool loop;
        bool failing;  // the reader cannot read: silence is queued, the clock runs on
        // 1200 frames split into 500, 500 and a remainder of 200. Without looping that is the end
        // and the fourth buffer stays unused; with looping it is filled from frame 0 again.
        std::vector<Read> reads;
    };
    // 1.2 s at 1 kHz, queued half a second at a time, four buffers ahead.
    const Case cases[] = {
        {"once", false, false, {{0, 500}, {500, 500}, {1000, 200}}},
        {"looping", true, false, {{0, 500}, {500, 500}, {1000, 200}, {0, 500}}},
        {"unreadable", false, true, {{0, 500}, {500, 500}, {1000, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Read> reads;
        // The reader refers to locals of this loop pass, so the World is reset at its end, before
        // they go. It writes count * 2 values because a stereo frame has two samples.
        auto clip = AudioClip::CreateStreamed("Stream", 2, 1000, 1200, [&](size_t first, size_t count, int16_t* out) {
            reads.push_back({first, count});
            for (size_t i = 0; i < count * 2; ++i) out[i] = 1000;
            return !c.failing;
        });
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->streamed());
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_FLOAT_EQ(clip->length(), 1.2f);
        auto* src = NewSource();
        src->SetClip(clip);
        src->SetLoop(c.loop);
        src->Play();
        // Checked before any frame is stepped: Play itself fills the queue.
        EXPECT_EQ(reads, c.reads);
        Frames(3, 0.1f);
        EXPECT_TRUE(src->isPlaying());
        // Played again, it starts from its first frame.
        reads.clear();
        src->Play();
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(reads.front().first, 0u);
        World::Get().Reset();
    }
    // A read outside the clip answers silence without asking the reader.
    int asked = 0;
    auto clip = AudioClip::CreateStreamed("Short", 1, 1000, 10, [&](size_t, size_t, int16_t*) { return ++asked > 0; });
    // Filled with 7 so that a zero afterwards proves the buffer was overwritten. Frames 5 to 24
    // run past the ten the clip has.
    std::vector<int16_t> out(20, 7);
    EXPECT_FALSE(clip->ReadFrames(5, 20, out.data()));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(AudioClip::CreateStreamed("NoReader", 1, 1000, 10, nullptr));
}

TEST_F(AudioSourceTest, WithoutADeviceAStreamedClipIsNeverReadButKeepsTime) {
    AudioDevice::Close();
    LogCapture log;
    ASSERT_FALSE(AudioDevice::Open("no such audio device"));
    int reads = 0;
    // 500 frames last 0.5 s: after 0.3 s the source is still under way, after 0.6 s it has ended,
    // all by the clock alone.
    auto clip = AudioClip::CreateStreamed("Stream", 1, 1000, 500, [&](size_t, size_t, int16_t*) { return ++reads > 0; });
    auto* src = NewSource();
    src->SetClip(clip);
    src->Play();
    Frames(3, 0.1f);
    EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
    Frames(3, 0.1f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(reads, 0);
    World::Get().Reset();
    AudioDevice::Close();
}
