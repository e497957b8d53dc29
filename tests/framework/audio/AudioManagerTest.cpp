/*
 * Drives the audio manager frame by frame and checks its music and effect players. Music
 * alternates between two players: a request moves to the other one, which fades in while the old
 * one fades out. Effects take an idle player or add one, and the player goes idle again once the
 * clip's length has passed. The fixture registers short generated clips and calls Init before each
 * test, and time moves only through Frames, so volumes can be worked out step by step.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioClips.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/timer/TimerManager.h"

using namespace engine;
using ZAL::Singleton;
using ZAL::Audio::AudioManager;

namespace {
// Set while globals are initialized, before a test can open an audio device. The last argument 0
// keeps a driver already chosen in the environment, and the comma operator lets the call stand as
// an initializer.
const bool kHeadlessAudio = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// Makes a square wave at 1000 samples a second, so 0.5 seconds gives 500 samples. The sign flips
// every three samples: 0 to 2 are -6000, 3 to 5 are 6000.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    const int rate = 1000;
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 3) % 2 ? 6000 : -6000;
    return AudioClip::Create(name, 1, rate, std::move(s));
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters: the reset drops the manager of an earlier test, the clips are registered
    // next because Init loads the boss track ahead, and only then is the new manager fetched and
    // set up.
    void SetUp() override {
        World::Get().Reset();
        AudioClips::Clear();
        AudioClips::Register("Music/" + Consts::Music::BOSS, Clip(Consts::Music::BOSS, 30.0f));
        AudioClips::Register("Music/" + Consts::Music::BACKGROUND_SONG_1, Clip(Consts::Music::BACKGROUND_SONG_1, 30.0f));
        AudioClips::Register("Music/Frost Hollow", Clip("Frost Hollow", 30.0f));
        AudioClips::Register("SFX/Tick", Clip("Tick", 0.5f));
        AudioClips::Register("SFX/Long", Clip("Long", 1.0f));
        am = Singleton<AudioManager>::Instance();
        am->Init();
    }
    void TearDown() override {
        World::Get().Reset();
        AudioClips::Clear();
    }
    // With the default step, a count reads as tenths of a second: Frames(30) is 3 seconds.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) World::Get().Step(dt);
    }
    // The index is not checked, so i must be 0 or 1 and Init must have run. The caller gets a
    // plain pointer and owns nothing.
    AudioSource* Player(int i) const { return am->BgmAudioSources()[static_cast<size_t>(i)].get(); }
    // Looks only at direct children of the root, so an effect player moved elsewhere is not found.
    // rfind with position 0 is a starts-with test, which leaves out the music players under the
    // same root. Inactive players are included.
    std::vector<GameObject*> SfxObjects() const {
        std::vector<GameObject*> out;
        for (Transform* t : am->Root()->transform().children())
            if (t->gameObject()->name().rfind("[SFX]", 0) == 0) out.push_back(t->gameObject());
        return out;
    }

    AudioManager* am = nullptr;
};
}  // namespace

TEST_F(AudioManagerTest, InitBuildsTheRootAndTwoSilentMusicPlayersOnce) {
    // SetUp has already called Init, so this is the second call and must add neither a root nor
    // players.
    am->Init();
    ASSERT_NE(am->Root(), nullptr);
    EXPECT_EQ(am->Root()->name(), "[AudioManager]");
    EXPECT_EQ(am->Root()->transform().parent(), &am->transform());
    ASSERT_EQ(am->BgmAudioSources().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Player(i)->transform().parent(), &am->Root()->transform());
        EXPECT_EQ(Player(i)->volume(), 0.0f);
        EXPECT_FALSE(Player(i)->isPlaying());
    }
    EXPECT_EQ(am->CurrentBgmIdx(), 0);
    EXPECT_EQ(am->GetCurrentBGM(), Player(0));
    EXPECT_EQ(am->IdleSfxCount(), 0u);
    // The boss track was loaded ahead.
    EXPECT_TRUE(AudioClips::IsLoaded("Music/" + Consts::Music::BOSS));
}

TEST_F(AudioManagerTest, PlayBGMAlternatesPlayersAndFadesInOverTwoAndAHalfSeconds) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    // The index starts at 0 and a request moves to the other player, so the first track lands on
    // player 1.
    EXPECT_EQ(am->CurrentBgmIdx(), 1);
    AudioSource* p = Player(1);
    EXPECT_EQ(p->gameObject()->name(), "[BGM] - My Kingdom");
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->loop());
    // The first fade step ran with the last frame's time (none yet).
    EXPECT_FLOAT_EQ(p->volume(), 0.0f);
    Frames(1);  // 0.2 × 0.1 / 0.5
    EXPECT_NEAR(p->volume(), 0.04f, 1e-5);
    // 13 frames so far, each adding 0.04: 13 × 0.04 = 0.52.
    Frames(12);
    EXPECT_NEAR(p->volume(), 0.52f, 1e-4);
    // 26 frames would add up to 1.04, so this also shows the volume stopping at 1.
    Frames(13);
    EXPECT_FLOAT_EQ(p->volume(), 1.0f);
}

TEST_F(AudioManagerTest, TheSameTrackAgainDoesNothing) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(5);
    float before = Player(1)->volume();
    // The track is still current and playing, so the request must neither switch players nor
    // restart the fade. The frame below shows the first fade still running.
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    EXPECT_EQ(am->CurrentBgmIdx(), 1);
    EXPECT_FLOAT_EQ(Player(1)->volume(), before);  // no new fade from 0
    EXPECT_FALSE(Player(0)->isPlaying());
    Frames(1);
    EXPECT_GT(Player(1)->volume(), before);
}

TEST_F(AudioManagerTest, ANewTrackFadesTheOldOneOutOverASecondAndRestoresItsVolume) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    // 3 seconds, longer than the fade-in of 2.5, so the fade-out below starts from exactly 1.
    Frames(30);  // full volume
    am->PlayBGM(Consts::Music::BOSS, true);
    AudioSource* old = Player(1);
    AudioSource* boss = Player(0);
    EXPECT_EQ(am->CurrentBgmIdx(), 0);
    EXPECT_EQ(boss->gameObject()->name(), "[BGM] - Eternal_Battle_(Loopable)");
    EXPECT_TRUE(boss->isPlaying());
    // First fade-out step used the last frame's time: 1 × 0.1 / 1.0.
    EXPECT_NEAR(old->volume(), 0.9f, 1e-5);
    // Five more steps of 0.1 take 0.9 to 0.4.
    Frames(5);
    EXPECT_NEAR(old->volume(), 0.4f, 1e-4);
    EXPECT_TRUE(old->isPlaying());
    Frames(5);  // reaches 0 and stops in the frame after
    EXPECT_FALSE(old->isPlaying());
    // The volume goes back to 1 after the stop, not to the 0 where the fade ended.
    EXPECT_FLOAT_EQ(old->volume(), 1.0f);
}

TEST_F(AudioManagerTest, WithMusicOffANewTrackIsSetButNotStarted) {
    bool musicOn = true;
    // The switch is a callback holding musicOn by reference, so changing the local below changes
    // the manager's answer without setting it again.
    am->SetIsMusicOn([&] { return musicOn; });
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(30);
    musicOn = false;
    // Must come before the next request: it acts on the current player, which is still player 1
    // here.
    am->AdjustBGMVolume(0.0f);
    am->PlayBGM("Frost Hollow", true);
    EXPECT_EQ(am->CurrentBgmIdx(), 0);
    EXPECT_EQ(Player(0)->gameObject()->name(), "[BGM] - Frost Hollow");
    ASSERT_TRUE(Player(0)->clip());
    EXPECT_EQ(Player(0)->clip()->name(), "Frost Hollow");
    EXPECT_FALSE(Player(0)->isPlaying());
    // The old player was not faded (the switch is off); it plays on at volume 0.
    EXPECT_TRUE(Player(1)->isPlaying());
    EXPECT_EQ(Player(1)->volume(), 0.0f);
    // Switched on again, the next request starts the track.
    musicOn = true;
    // The same name is not ignored this time, because the current player holds the track without
    // playing it. The request moves on to player 1, replacing the old song there.
    am->PlayBGM("Frost Hollow", true);
    EXPECT_EQ(am->CurrentBgmIdx(), 1);
    EXPECT_TRUE(Player(1)->isPlaying());
    EXPECT_EQ(Player(1)->clip()->name(), "Frost Hollow");
}

TEST_F(AudioManagerTest, FadesStandStillWhileTimeIsStopped) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(3);
    float v = Player(1)->volume();
    Time::SetTimeScale(0.0f);
    // At scale 0 these ten frames add no time to the fade. It picks up from the same volume once
    // the scale is 1 again.
    Frames(10);
    EXPECT_FLOAT_EQ(Player(1)->volume(), v);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_GT(Player(1)->volume(), v);
}

TEST_F(AudioManagerTest, SwitchingBackQuicklyLeavesTheTrackPlayingAtFullVolume) {
    // A, B, A within a second: the first player's old fade-out must not stop the new fade-in.
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(3);
    am->PlayBGM(Consts::Music::BOSS, true);
    Frames(3);
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    // 15 seconds, far longer than both fades, so a leftover fade-out would have had time to do its
    // harm.
    Frames(150);
    // Asked by role rather than by index, so the checks hold whichever player ends up with the
    // track.
    AudioSource* current = am->GetCurrentBGM();
    EXPECT_EQ(current->clip()->name(), Consts::Music::BACKGROUND_SONG_1);
    EXPECT_TRUE(current->isPlaying());
    EXPECT_FLOAT_EQ(current->volume(), 1.0f);
    for (int i = 0; i < 2; ++i)
        if (Player(i) != current) {
            EXPECT_FALSE(Player(i)->isPlaying());
        }
}

TEST_F(AudioManagerTest, AMissingTrackKeepsThePlayersUsable) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(30);
    am->PlayBGM("No Such Song", true);
    // The switch happens even though no clip was found: player 0 becomes current with a null clip
    // and stays silent.
    EXPECT_EQ(am->CurrentBgmIdx(), 0);
    EXPECT_FALSE(Player(0)->isPlaying());
    EXPECT_EQ(Player(0)->clip(), nullptr);
    // 2 seconds, twice the length of the fade-out.
    Frames(20);
    EXPECT_FALSE(Player(1)->isPlaying());  // the old one faded out as usual
    am->PlayBGM(Consts::Music::BOSS, true);
    EXPECT_TRUE(am->GetCurrentBGM()->isPlaying());
}

TEST_F(AudioManagerTest, EffectPlayerStartsWithPitchAndVolumeAndComesBackAfterTheClip) {
    // The capture has to exist before PlaySFX, since it records the starts that happen while it is
    // alive.
    AudioCapture cap;
    am->AdjustSFXVolume(0.3f);
    am->PlaySFX("Tick", 1.5f);
    ASSERT_EQ(cap.Entries().size(), 1u);
    EXPECT_EQ(cap.Entries()[0].clip, "Tick");
    EXPECT_FLOAT_EQ(cap.Entries()[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(cap.Entries()[0].volume, 0.3f);
    auto objs = SfxObjects();
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->name(), "[SFX] - Tick");
    EXPECT_TRUE(objs[0]->activeSelf());
    Frames(3, 0.125f);  // (steps exact in binary, so the sum hits 0.5 on the dot)
    // At 0.375 seconds the player is still busy. Pitch 1.5 would end the half-second clip after
    // about 0.33 seconds, so the return goes by the clip's length, not divided by pitch.
    EXPECT_EQ(am->IdleSfxCount(), 0u);
    EXPECT_TRUE(objs[0]->activeSelf());
    Frames(1, 0.125f);
    EXPECT_EQ(am->IdleSfxCount(), 1u);
    EXPECT_FALSE(objs[0]->activeSelf());
}

TEST_F(AudioManagerTest, OverlappingEffectsGrowThePlayersWhichAreThenReused) {
    // No frame passes between the calls, so none of the ten can reuse another's player. Even turns
    // play Long, odd ones Tick.
    for (int i = 0; i < 10; ++i) am->PlaySFX(i % 2 ? "Tick" : "Long", 1.0f);
    EXPECT_EQ(am->SfxPlayerCount(), 10);
    EXPECT_EQ(SfxObjects().size(), 10u);
    // 1.1 seconds, just past Long, the longer of the two clips.
    Frames(11);
    EXPECT_EQ(am->IdleSfxCount(), 10u);
    for (GameObject* go : SfxObjects()) EXPECT_FALSE(go->activeSelf());
    // Four of the ten idle players are taken and none is added, which leaves 6.
    for (int i = 0; i < 4; ++i) am->PlaySFX("Tick", 1.0f);
    EXPECT_EQ(am->SfxPlayerCount(), 10);
    EXPECT_EQ(am->IdleSfxCount(), 6u);
    Frames(6);
    EXPECT_EQ(am->IdleSfxCount(), 10u);
}

TEST_F(AudioManagerTest, AnEffectWithNoClipPlaysNothingAndLosesNoPlayer) {
    am->PlaySFX("Tick", 1.0f);
    // 0.6 seconds lets Tick run out, so there is an idle player that a failed request could lose.
    Frames(6);
    ASSERT_EQ(am->IdleSfxCount(), 1u);
    AudioCapture cap;
    am->PlaySFX("NoSuchSound", 1.0f);
    am->PlaySFX("", 1.0f);
    EXPECT_TRUE(cap.Entries().empty());
    EXPECT_EQ(am->IdleSfxCount(), 1u);
    EXPECT_EQ(am->SfxPlayerCount(), 1);
    am->PlaySFX("Tick", 1.0f);
    EXPECT_EQ(cap.Count("Tick"), 1);
}

TEST_F(AudioManagerTest, AMovedEffectPlayerIsPutBackUnderTheRoot) {
    am->PlaySFX("Tick", 1.0f);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // Fetched before the move, because SfxObjects would no longer find the player under its new
    // parent.
    GameObject* player = SfxObjects().at(0);
    player->transform().SetParent(&elsewhere->transform());
    Frames(6);
    EXPECT_EQ(player->transform().parent(), &am->Root()->transform());
    EXPECT_EQ(am->IdleSfxCount(), 1u);
}

TEST_F(AudioManagerTest, BeforeInitNothingPlaysAndNothingBreaks) {
    // Throws away the manager SetUp prepared. From here on only fresh may be used, as am belongs
    // to the world before the reset.
    World::Get().Reset();
    AudioManager* fresh = Singleton<AudioManager>::Instance();
    AudioCapture cap;
    fresh->PlaySFX("Tick", 1.0f);
    fresh->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    fresh->AdjustBGMVolume(1.0f);
    fresh->StopBGM();
    EXPECT_TRUE(cap.Entries().empty());
    EXPECT_EQ(fresh->GetCurrentBGM(), nullptr);
}

TEST_F(AudioManagerTest, VolumeControlsActOnTheCurrentMusicAndLaterEffects) {
    am->PlayBGM(Consts::Music::BACKGROUND_SONG_1, true);
    Frames(30);
    // The fade-in has ended by now, and the volume is set at once, without a fade or a frame in
    // between.
    am->AdjustBGMVolume(0.0f);
    EXPECT_EQ(am->GetCurrentBGM()->volume(), 0.0f);
    am->AdjustBGMVolume(1.0f);
    EXPECT_EQ(am->GetCurrentBGM()->volume(), 1.0f);
    am->StopBGM();
    EXPECT_FALSE(am->GetCurrentBGM()->isPlaying());

    // Started at full volume before the change. The new effect volume is used when an effect
    // starts, so this one keeps 1 and the next one gets 0.
    am->PlaySFX("Long", 1.0f);
    am->AdjustSFXVolume(0.0f);
    EXPECT_EQ(SfxObjects().at(0)->GetComponent<AudioSource>()->volume(), 1.0f);  // already started
    AudioCapture cap;
    am->PlaySFX("Tick", 1.0f);
    EXPECT_EQ(cap.Entries().at(0).volume, 0.0f);
}
