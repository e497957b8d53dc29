// The monster and boss models, the projectiles and the hit effects.
#include <fmt/format.h>

#include <string>

#include "assets/art/ArtNames.h"
#include "content/battle/BattleClips.h"
#include "content/battle/BattleTemplates.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/battle/AttackObj.h"
#include "game/battle/BossModel.h"
#include "game/battle/MonsterAnimation.h"
#include "game/battle/MonsterModel.h"
#include "game/battle/WeaponHitObj.h"

namespace content::battle {

namespace {

// Both sizes are the side of a square frame; the shadow, the feet pivot and the health bar point
// are computed from them, so they grow together.
constexpr float kMonsterSize = 220;
constexpr float kBossSize = 420;
// Feet sit this share of the height above the bottom of every monster frame.
constexpr float kFeet = 14.0f / 220.0f;

// Turns the given object itself into the picture, with no child made: size and pivot go on its own
// rect. raycastTarget is switched off so that the art does not take pointer input meant for what
// lies beneath it.
engine::Image* AddImage(engine::GameObject* go, std::string_view atlas, std::string_view sprite, engine::Vec2 size,
                        engine::Vec2 pivot) {
    auto* rt = go->rectTransform();
    rt->sizeDelta = size;
    rt->pivot = pivot;
    auto* img = go->AddComponent<engine::Image>();
    img->raycastTarget = false;
    img->SetSprite(atlas, sprite);
    return img;
}

}  // namespace

// Builds root, shadow, body and health bar point, then the model, animator and animation
// components on the root. The image name serves three times: as the root's name, in the first
// frame's name and in the clip names. The state table must keep its order, since states[0] is used
// as the idle state and states[1] as the attack.
engine::GameObject* BuildMonsterModel(const char* image, bool boss) {
    engine::World::BuildScope scope;
    const float size = boss ? kBossSize : kMonsterSize;
    // A point at the feet: the body and the shadow are placed from there.
    engine::GameObject* root = engine::GameObject::CreateUI(image);
    root->rectTransform()->sizeDelta = {0, 0};

    // A soft shadow under the feet keeps the creature on the ground while it bobs.
    engine::GameObject* shadow = engine::GameObject::CreateUI("Shadow", &root->transform());
    // Width and height follow the creature: a monster of 220 gets a shadow of about 136 by 33, a
    // boss of 420 one of about 260 by 63.
    auto* shadowImg = AddImage(shadow, assets::art::kMageAtlas, "Shadow", {size * 0.62f, size * 0.15f}, {0.5f, 0.5f});
    shadowImg->color = engine::Color(1, 1, 1, 0.8f);

    engine::GameObject* body = engine::GameObject::CreateUI("Body", &root->transform());
    const auto& states = boss ? assets::art::kBossStates : assets::art::kMonsterStates;
    // The pivot lies at the feet, so the body needs no offset to stand on the root's point. For a
    // monster that is 14 units above the frame's bottom, for a boss about 27.
    AddImage(body, "MonsterAtlas", assets::art::MonsterFrameName(image, states[0], 1), {size, size}, {0.5f, kFeet});

    engine::GameObject* hpPos = engine::GameObject::CreateUI("HpPos", &root->transform());
    // Measured from the feet, not from the frame's bottom. A monster's point is at 184.8 while its
    // frame ends at 206; a boss's is at 361.2 while its frame ends at about 393.
    hpPos->transform().SetLocalPosition({0, size * (boss ? 0.86f : 0.84f), 0});

    BaseMonsterModel* model = boss ? static_cast<BaseMonsterModel*>(root->AddComponent<BossModel>())
                                   : static_cast<BaseMonsterModel*>(root->AddComponent<MonsterModel>());
    auto* anim = root->AddComponent<engine::Animator>();
    for (auto state : states) anim->AddState(std::string(state), MonsterClipName(image, state));
    anim->SetDefaultState(std::string(states[0]));
    // An attack is one lunge; the creature then stands until the next one.
    const std::string attack(states[1]), idle(states[0]);
    // The state names are captured as copies because the listener outlives this call. Other states
    // pass through without a change, so what follows them must be decided elsewhere.
    anim->AddCompleteListener([anim, attack, idle](const std::string& state) {
        if (state == attack) anim->Play(idle);
    });
    root->AddComponent<MonsterAnimation>();
    model->m_anim = anim;
    model->m_hpPos = &hpPos->transform();
    return root;
}

namespace {

// Shared by projectiles and bursts: a square root, a centred body showing frame 1, and an animator
// with a single state. The loop flag chooses just that state's name, Fly or Burst; the clip comes
// from the effect's name alone.
engine::GameObject* BuildEffect(const char* name, float size, bool loop) {
    engine::World::BuildScope scope;
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->rectTransform()->sizeDelta = {size, size};
    engine::GameObject* body = engine::GameObject::CreateUI("Body", &root->transform());
    AddImage(body, assets::art::kEffectAtlas, assets::art::FrameName(name, 1), {size, size}, {0.5f, 0.5f});
    auto* anim = root->AddComponent<engine::Animator>();
    anim->AddState(loop ? "Fly" : "Burst", EffectClipName(name));
    return root;
}

}  // namespace

// A flying effect gets AttackObj, whereas the hit effects below get WeaponHitObj with a recover
// time.
engine::GameObject* BuildFireEffect() {
    engine::GameObject* go = BuildEffect("FireEffect", 96, true);
    go->AddComponent<AttackObj>();
    return go;
}

engine::GameObject* BuildOrbEffect() {
    engine::GameObject* go = BuildEffect("OrbEffect", 80, true);
    go->AddComponent<AttackObj>();
    return go;
}

engine::GameObject* BuildStaffHitEffect() {
    engine::GameObject* go = BuildEffect("StaffHitEffect", 160, false);
    // The burst has played and faded by then.
    go->AddComponent<WeaponHitObj>()->m_recoverTime = 0.6f;
    return go;
}

engine::GameObject* BuildOrbHitEffect() {
    engine::GameObject* go = BuildEffect("OrbHitEffect", 150, false);
    // Set separately from the staff's burst, so a change to one hit effect's time does not reach
    // the other.
    go->AddComponent<WeaponHitObj>()->m_recoverTime = 0.6f;
    return go;
}

}  // namespace content::battle
