// The mage: its skeleton, the orb beside it, the two weapons and its health bar.
#include "content/art/ArtNames.h"
#include "content/battle/BattleTemplates.h"
#include "content/battle/BattleUiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/AtkWeapon.h"
#include "game/battle/MageOrbImg.h"
#include "game/battle/MageSkeleton.h"
#include "game/battle/PlayerMageUnit.h"
#include "game/merge/DropHighlight.h"
#include "game/player/PlayerDataMgr.h"
#include "framework/core/Singleton.h"

namespace content::battle {

using engine::Color;

namespace {
// Canvas units, origin between the mage's feet, y up.
constexpr engine::Vec2 kOrbPosition{-112, 170};
constexpr engine::Vec2 kStaffHead{96, 214};
}  // namespace

PlayerMageUnit* BuildPlayerMage(engine::Transform* parent, engine::Transform* effectRoot) {
    engine::World::BuildScope scope;
    // A point at the feet: children are placed from there.
    engine::GameObject* root = kit::Node("PlayerMageUnit", parent, {0, 0});
    // The whole figure takes gear dropped on it.
    engine::GameObject* drop = kit::Node("DropArea", &root->transform(), {300, 380}, {0, 0});
    drop->rectTransform()->pivot = {0.5f, 0.0f};
    drop->AddComponent<engine::Image>()->color = Color::Clear();
    auto* mage = root->AddComponent<PlayerMageUnit>();
    auto* skeleton = root->AddComponent<MageSkeleton>();
    // Behind the figure: lights while a better item is dragged over it.
    auto* highlight = root->AddComponent<DropHighlight>();
    highlight->m_glow = kit::Sprite("DropGlow", &root->transform(), "MergeTileAtlas", "MergeUnlockGlow", {340, 340}, {0, 170});
    highlight->m_takes = [](const MergeItemPtr& item) {
        return ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().IsBetterThanWorn(item->Id);
    };

    engine::GameObject* body = kit::Node("Skeleton", &root->transform(), {0, 0});
    auto data = engine::SkeletonData::LoadCached("skeleton/Mage");
    auto* anim = data ? body->AddComponent<engine::SkeletonAnimation>(data) : nullptr;
    if (!anim) engine::Log::Error("the mage has no skeleton data");

    engine::GameObject* orb = kit::Node("Orb", &root->transform(), {124, 124}, kOrbPosition);
    auto* orbImg = orb->AddComponent<MageOrbImg>();
    // The first orb until the worn one is known.
    orbImg->m_orbBackImg = kit::Sprite("OrbBack", &orb->transform(), "MageOrbAtlas", "orb_1back", {160, 160});
    orbImg->m_spellEffectImg = kit::Sprite("SpellEffect", &orb->transform(), art::kEffectAtlas, "HasteEffect", {170, 170});
    orbImg->m_spellEffectImg->color = Color(1, 1, 1, 0.8f);
    orbImg->m_spellEffectImg->gameObject()->SetActive(false);
    orbImg->m_orbFrontImg = kit::Sprite("OrbFront", &orb->transform(), "MageOrbAtlas", "orb_1front", {124, 124});
    orb->SetActive(false);

    engine::Transform* effects = effectRoot ? effectRoot : &kit::Node("Effects", &root->transform())->transform();
    engine::GameObject* staffGo = kit::Node("StaffWeapon", &root->transform(), {10, 10});
    auto* staff = staffGo->AddComponent<AtkWeapon>();
    staff->m_launchPos = &kit::Node("StaffLaunch", &root->transform(), {10, 10}, kStaffHead)->transform();
    staff->m_effectRoot = effects;
    engine::GameObject* orbGo = kit::Node("OrbWeapon", &root->transform(), {10, 10});
    auto* orbWeapon = orbGo->AddComponent<AtkWeapon>();
    orbWeapon->m_launchPos = &orb->transform();
    orbWeapon->m_effectRoot = effects;
    orbImg->m_atkWeapon = orbWeapon;

    engine::GameObject* hp = kit::Node("HpRoot", &root->transform(), {250, 44}, {0, -34});
    kit::Sprite("HpBarBg", &hp->transform(), kit::kUIAtlas, "BarBg", {250, 40});
    engine::Image* bar = kit::Sprite("HpBar", &hp->transform(), kit::kUIAtlas, "BarFillGreen", {242, 32});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginLeft;
    kit::Sprite("Heart", &hp->transform(), kit::kUIAtlas, "IconHeart", {64, 64}, {-136, 0});
    engine::Text* hpTxt = kit::Label("HpTxt", &hp->transform(), "0", 30, Color::White(), {242, 40}, {0, 1});

    mage->m_hpBar = bar;
    mage->m_hpTxt = hpTxt;
    mage->m_staff = staff;
    mage->m_orb = orbWeapon;
    mage->m_mageSkeleton = skeleton;
    skeleton->m_skeletonAnimation = anim;
    skeleton->m_orbImg = orbImg;
    return mage;
}

}  // namespace content::battle
