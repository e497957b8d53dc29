/*
 * Builds the battle's sprite animations from the frame names in assets::art and registers them
 * with engine::AnimationClips. Creatures get one clip per state, effects one clip each, and both
 * drive the target named "Body". The two name functions are the shared key: whoever looks a clip
 * up must build its name through them to match what was registered.
 */
#include "content/battle/BattleClips.h"

#include <fmt/format.h>

#include <vector>

#include "assets/art/ArtNames.h"
#include "engine/anim/AnimationClip.h"

namespace content::battle {

namespace {

// The view is handed to each clip as its atlas name, so it must match the name the monster atlas
// is registered under.
constexpr std::string_view kMonsterAtlas = "MonsterAtlas";

// Matched by position with the state lists and kStateFrames, so a new or moved state has to change
// in the three tables together.
struct StateLook {
    float fps;
    bool loop;
};

// Idle breathes slowly, the attack lunges in half a second, the walk bobs, the death falls once.
constexpr StateLook kStateLooks[] = {{6, true}, {10, false}, {10, true}, {8, false}};

void RegisterCreature(std::string_view image, bool boss) {
    const auto& states = boss ? assets::art::kBossStates : assets::art::kMonsterStates;
    for (size_t s = 0; s < states.size(); ++s) {
        std::vector<std::string> frames;
        // Frame names count from 1, hence the inclusive end.
        for (int f = 1; f <= assets::art::kStateFrames[s]; ++f) frames.push_back(assets::art::MonsterFrameName(image, states[s], f));
        engine::AnimationClip clip;
        clip.Frames("Body", kMonsterAtlas, frames, kStateLooks[s].fps).SetLoop(kStateLooks[s].loop);
        engine::AnimationClips::Register(MonsterClipName(image, states[s]), std::move(clip));
    }
}

void RegisterEffect(std::string_view effect, float fps, bool loop) {
    std::vector<std::string> frames;
    for (int f = 1; f <= assets::art::EffectFrameCount(effect); ++f) frames.push_back(assets::art::FrameName(effect, f));
    engine::AnimationClip clip;
    clip.Frames("Body", assets::art::kEffectAtlas, frames, fps).SetLoop(loop);
    if (!loop) {
        // A burst fades out on its last frame instead of freezing there.
        float end = clip.Length();
        // Full strength for the first 70 % of the clip, then down to zero: a clip of 0.5 s starts
        // fading at 0.35 s. The length is read before the alpha keys go in, so it is that of the
        // frames.
        clip.Alpha("Body", 0, 1).Alpha("Body", end * 0.7f, 1).Alpha("Body", end, 0);
    }
    engine::AnimationClips::Register(EffectClipName(effect), std::move(clip));
}

}  // namespace

std::string MonsterClipName(std::string_view image, std::string_view state) {
    return fmt::format("Monster.{0}.{1}", image, state);
}

std::string EffectClipName(std::string_view effect) { return fmt::format("Effect.{0}", effect); }

void RegisterBattleClips() {
    for (auto image : assets::art::kMonsters) RegisterCreature(image, false);
    for (auto image : assets::art::kBosses) RegisterCreature(image, true);
    // The projectiles loop for as long as they fly; the two hit bursts play once and take the
    // fade.
    RegisterEffect("FireEffect", 12, true);
    RegisterEffect("OrbEffect", 10, true);
    RegisterEffect("StaffHitEffect", 14, false);
    RegisterEffect("OrbHitEffect", 14, false);
}

}  // namespace content::battle
