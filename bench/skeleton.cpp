// One frame of the mage's skeleton: advancing the attack animation, posing the bones, and pushing
// the pose onto the bone and slot objects (with every gear slot dressed), beside the pose alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/gfx/SpriteAtlas.h"

namespace {

// Answers null when the skeleton cannot be loaded, which both benchmarks turn into a skip. The
// atlas is registered under the name that BM_MagePoseAndApply later puts in atlasOverride.
std::shared_ptr<const engine::SkeletonData> MageData() {
    engine::Log::SetConsole(false);
    auto data = engine::SkeletonData::LoadCached("skeleton/Mage");
    if (!data) return nullptr;
    // Every attachment gets a small sprite of its own, so that every dressed slot draws.
    auto atlas = std::make_shared<engine::SpriteAtlas>("BenchMageAtlas");
    // Attachments may share a sprite name, in slots or across them, so each name is added only
    // once.
    for (size_t s = 0; s < data->slots().size(); ++s)
        for (const auto& [name, att] : data->Attachments(static_cast<int>(s)))
            if (!atlas->Has(att.sprite)) atlas->Add(att.sprite, std::make_shared<engine::Bitmap>(8, 8));
    engine::Atlases::Register(atlas);
    return data;
}

void Dress(engine::Skeleton& sk, int tier) {
    const std::string n = std::to_string(tier);
    // Only the first entry spells out std::pair; it fixes the element type for the plain braces
    // after it. With tier 5, Staffs gets Staff_5, and both Arms1 and Arms get Arm_5.
    for (auto [slot, pattern] : {std::pair{"Staffs", "Staff_"}, {"Arms1", "Arm_"}, {"Arms", "Arm_"},
                                 {"Armsleeve2", "Armsleeve_"}, {"Armsleeve", "Armsleeve_"}, {"torso", "torso_"},
                                 {"Capes", "torsoCape_"}, {"Hats", "Hat_"}, {"Hat_beneath", "Hat_beneath_"}})
        sk.SetAttachment(slot, pattern + n);
    // The glow slots take the same effect at every tier.
    sk.SetAttachment("glow", "effect_MuniteCaster");
    sk.SetAttachment("glow2", "effect_MuniteCaster");
}

void BM_MagePoseOnly(benchmark::State& state) {
    auto data = MageData();
    if (!data) {
        state.SkipWithError("skeleton/Mage did not load");
        return;
    }
    // This skeleton belongs to no game object, so the result is the baseline to subtract from
    // BM_MagePoseAndApply.
    engine::Skeleton sk(data);
    engine::AnimationState anim(data);
    Dress(sk, 5);
    anim.SetAnimation(0, "MageAttack1", true);
    for (auto _ : state) {
        // The order matters: the clock moves, the animation is applied to the skeleton, and only
        // then are world transforms computed from that pose. The fixed step of 1/60 keeps the work
        // independent of how fast the machine runs.
        anim.Update(1 / 60.0f);
        anim.Apply(sk);
        sk.UpdateWorldTransform();
        benchmark::DoNotOptimize(sk.bones().back().world);
    }
}
BENCHMARK(BM_MagePoseOnly);

void BM_MagePoseAndApply(benchmark::State& state) {
    auto data = MageData();
    if (!data) {
        state.SkipWithError("skeleton/Mage did not load");
        return;
    }
    engine::World::Get().Reset();
    engine::GameObject* mage = engine::GameObject::CreateUI("Mage");
    auto* anim = mage->AddComponent<engine::SkeletonAnimation>();
    anim->atlasOverride = "BenchMageAtlas";
    anim->Initialize(data);
    // Initialize has to come first, because the skeleton and state used here are reached through
    // the component.
    Dress(*anim->skeleton(), 5);
    anim->state()->SetAnimation(0, "MageAttack1", true);
    anim->timeScale = 1.1f;
    // A pass with no time elapsed keeps any first-time work out of the measured loop.
    anim->Advance(0);
    for (auto _ : state) {
        anim->Advance(1 / 60.0f);
        benchmark::DoNotOptimize(mage->transform().GetChild(1));
    }
    engine::World::Get().Reset();
}
BENCHMARK(BM_MagePoseAndApply);

}  // namespace
