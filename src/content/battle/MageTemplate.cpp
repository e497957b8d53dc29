// The mage: its skeleton, the orb beside it, the two weapons and its health bar.
#include "assets/art/ArtNames.h"
#include "content/battle/BattleTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "game/battle/AtkWeapon.h"
#include "game/battle/MageOrbImg.h"
#include "game/battle/MageSkeleton.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/DropHighlight.h"
#include "game/screens/PlayerMageUnit.h"

namespace content::battle {

using engine::Color;

namespace {
// Canvas units, origin between the mage's feet, y up.
constexpr engine::Vec2 kOrbPosition{-112, 170};
// On the other side of the figure from the orb. The launch point made from it is a child of the
// root and not of the skeleton, so it stays here whatever the arm does.
constexpr engine::Vec2 kStaffHead{96, 214};
}  // namespace

// Children are created from back to front: drop area, glow, figure, orb, effects, health bar.
// Moving a block changes what covers what. The fields are wired at the end, when the parts they
// point to exist.
PlayerMageUnit* BuildPlayerMage(engine::Transform* parent, engine::Transform* effectRoot) {
    engine::World::BuildScope scope;
    // A point at the feet: children are placed from there.
    engine::GameObject* root = ui::Rect("PlayerMageUnit", parent, {0, 0}, {0, 0});
    // The whole figure takes gear dropped on it.
    engine::GameObject* drop = ui::Rect("DropArea", root, {0, 0}, {300, 380});
    // With the pivot at the bottom centre the area grows upwards from the feet: x from -150 to
    // 150, y from 0 to 380.
    drop->rectTransform()->pivot = {0.5f, 0.0f};
    // A clear image draws nothing, yet gives the area a graphic for the pointer to hit.
    drop->AddComponent<engine::Image>()->color = Color::Clear();
    auto* mage = root->AddComponent<PlayerMageUnit>();
    auto* skeleton = root->AddComponent<MageSkeleton>();
    // Behind the figure: lights while a better item is dragged over it.
    auto* highlight = root->AddComponent<DropHighlight>();
    highlight->m_glow = ui::Img("DropGlow", root, "MergeTileAtlas", "MergeUnlockGlow", {0, 170}, {340, 340}, true);
    // Asks the player's data at each call, so the answer follows what is worn at that moment and
    // not what was worn when the mage was built. The item is dereferenced and must not be null.
    highlight->m_takes = [](const MergeItemPtr& item) {
        return ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().IsBetterThanWorn(item->Id);
    };

    engine::GameObject* body = ui::Rect("Skeleton", root, {0, 0}, {0, 0});
    auto data = engine::SkeletonData::LoadCached("skeleton/Mage");
    // Without skeleton data the mage is still built, with an error in the log and a null
    // m_skeletonAnimation, so code that uses that field has to allow for null.
    auto* anim = data ? body->AddComponent<engine::SkeletonAnimation>(data) : nullptr;
    if (!anim) engine::Log::Error("the mage has no skeleton data");

    engine::GameObject* orb = ui::Rect("Orb", root, kOrbPosition, {124, 124});
    auto* orbImg = orb->AddComponent<MageOrbImg>();
    // The first orb until the worn one is known.
    orbImg->m_orbBackImg = ui::Img("OrbBack", orb, "MageOrbAtlas", "orb_1back", {0, 0}, {160, 160}, true);
    // Created between the back and the front, so the glow shows around the front image and over
    // the back one. At 170 units it is the widest of the three.
    orbImg->m_spellEffectImg = ui::Img("SpellEffect", orb, assets::art::kEffectAtlas, "HasteEffect", {0, 0}, {170, 170}, true);
    orbImg->m_spellEffectImg->color = Color(1, 1, 1, 0.8f);
    orbImg->m_spellEffectImg->gameObject()->SetActive(false);
    orbImg->m_orbFrontImg = ui::Img("OrbFront", orb, "MageOrbAtlas", "orb_1front", {0, 0}, {124, 124}, true);
    orb->SetActive(false);

    // With no layer given, the mage makes its own; being created after the orb, it draws over the
    // figure.
    engine::Transform* effects = effectRoot ? effectRoot : &ui::Rect("Effects", root, {0, 0}, {100, 100})->transform();
    engine::GameObject* staffGo = ui::Rect("StaffWeapon", root, {0, 0}, {10, 10});
    auto* staff = staffGo->AddComponent<AtkWeapon>();
    staff->m_launchPos = &ui::Rect("StaffLaunch", root, kStaffHead, {10, 10})->transform();
    staff->m_effectRoot = effects;
    // The weapon has its own object under the root, so hiding the orb above does not deactivate
    // it.
    engine::GameObject* orbGo = ui::Rect("OrbWeapon", root, {0, 0}, {10, 10});
    auto* orbWeapon = orbGo->AddComponent<AtkWeapon>();
    // Launches from the orb's own transform, so shots start wherever the orb is, unlike the
    // staff's fixed point.
    orbWeapon->m_launchPos = &orb->transform();
    orbWeapon->m_effectRoot = effects;
    orbImg->m_atkWeapon = orbWeapon;

    engine::GameObject* hp = ui::Rect("HpRoot", root, {0, -34}, {250, 44});
    ui::Img("HpBarBg", hp, ui::kUI, "BarBg", {0, 0}, {250, 40}, true);
    engine::Image* bar = ui::Img("HpBar", hp, ui::kUI, "BarFillGreen", {0, 0}, {242, 32}, true);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginLeft;
    // The bar's left end is at x -125 and the heart covers -168 to -104, so it sits across that
    // end.
    ui::Img("Heart", hp, ui::kUI, "IconHeart", {-136, 0}, {64, 64}, true);
    engine::Text* hpTxt = ui::Label("HpTxt", hp, "0", {0, 1}, {242, 40}, ui::SoftStyle(30, Color::White()));

    mage->m_hpBar = bar;
    mage->m_hpTxt = hpTxt;
    mage->m_staff = staff;
    mage->m_orb = orbWeapon;
    mage->m_mageSkeleton = skeleton;
    // Null when the skeleton data could not be loaded.
    skeleton->m_skeletonAnimation = anim;
    skeleton->m_orbImg = orbImg;
    return mage;
}

}  // namespace content::battle
