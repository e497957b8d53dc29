// The battle's pieces of the board window: the monster unit template, the map name banner, the
// boss countdown and the boss frame of a cell.
#include "content/battle/BattleTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "game/battle/MonsterUnit.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/MergeBossFrame.h"

namespace content::battle {

using engine::Color;
using engine::Vec2;

// The root has no size: it is a point that the unit is placed by, and the children's offsets count
// from there. The parent may be null, which is how the registered template calls it.
MonsterUnit* BuildMonsterUnit(engine::Transform* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* root = ui::Rect("MonsterUnit", parent, {0, 0}, {0, 0});
    auto* unit = root->AddComponent<MonsterUnit>();

    // The HP display; Init moves it over the model's head.
    engine::GameObject* hpRoot = ui::Rect("HpRoot", root, {0, 190}, {170, 40});
    // Shrinks the bar and its texts together: the 170 units of width show as 144.5, while the
    // sizes below stay in unscaled units.
    hpRoot->transform().SetLocalScale({0.85f, 0.85f, 1});
    // Fades with the body when the monster falls.
    hpRoot->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    ui::Img("HpBarBg", hpRoot, ui::kUI, "BarBg", {0, 0}, {170, 34}, true);
    // Six units smaller than the background each way, which leaves a rim of 3 around the fill.
    engine::Image* bar = ui::Img("HpBar", hpRoot, ui::kUI, "BarFillRed", {0, 0}, {164, 28}, true);
    // Filled horizontally from the left, so lowering the fill amount takes the bar away from its
    // right end.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginLeft;
    engine::Text* hpTxt =
        ui::Label("HpTxt", hpRoot, "0", {0, 1}, {164, 34}, ui::SoftStyle(26, Color::White()));

    // Kept inactive so that the "-0" placeholder does not show; the unit holds it as the pattern
    // for its damage numbers.
    engine::Text* sub = ui::Label("SubHpTxt", hpRoot, "-0", {0, 44}, {140, 64}, ui::SoftStyle(46, Color::FromHex(0xFFE14AFF)));
    sub->gameObject()->SetActive(false);

    unit->m_hpBar = bar;
    unit->m_hpTxt = hpTxt;
    unit->m_subHpTxt = sub;
    return unit;
}

// The component sits on the root and the visible banner on a child, so the ribbon and the name can
// be moved as one through m_mapNameRoot while the root stays put.
MapStartUI* BuildMapStartBanner(engine::Transform* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* root = ui::Rect("MapStartUI", parent, {0, 0}, {1080, 240});
    auto* banner = root->AddComponent<MapStartUI>();
    engine::GameObject* nameRoot = ui::Rect("MapNameRoot", root, {0, 0}, {860, 200});
    ui::Img("Ribbon", nameRoot, ui::kUI, "MapNameBanner", {0, 0}, {860, 200}, true);
    engine::Text* name = ui::Label("MapName", nameRoot, "", {0, 6}, {700, 120}, ui::SoftStyle(64, Color::White()));
    banner->m_mapNameRoot = &nameRoot->transform();
    banner->m_mapName = name;
    // Switched off last, once the tree is complete and the fields are set.
    root->SetActive(false);
    return banner;
}

namespace {

// The warning band breathes while the countdown runs.
std::shared_ptr<const engine::AnimationClip> WarningPulse() {
    // One breath takes 0.8 s, and the first and last keys are equal, so the loop closes without a
    // jump. At 0.4 s the band is largest and faintest: 1180 x 354 grows to about 1227 x 396 at 75
    // % alpha.
    engine::AnimationClip clip;
    clip.Scale("", 0, {1.0f, 1.0f})
        .Scale("", 0.4f, {1.04f, 1.12f})
        .Scale("", 0.8f, {1.0f, 1.0f})
        .Alpha("", 0, 1.0f)
        .Alpha("", 0.4f, 0.75f)
        .Alpha("", 0.8f, 1.0f)
        .SetLoop(true);
    return std::make_shared<const engine::AnimationClip>(std::move(clip));
}

}  // namespace

BossDebutPopup* BuildBossDebutPopup(engine::Transform* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* root = ui::Rect("BossDebutPopup", parent, {0, 0}, {1080, 700});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The popup lies over the battlefield for the whole countdown, so it has to let touches
    // through to what is beneath.
    group->blocksRaycasts = false;
    auto* popup = root->AddComponent<BossDebutPopup>();

    // Centred on the part of the battlefield the heads-up display leaves free.
    engine::Image* band = ui::Img("WarningBg", root, ui::kUI, "BossWarningBg", {0, -40}, {1180, 354}, true);
    // The animator sits on the band itself, so the icons and the countdown, which are its
    // siblings, keep still while it pulses.
    auto* pulse = band->gameObject()->AddComponent<engine::Animator>();
    pulse->AddState("Pulse", WarningPulse());

    // Runs once per side and mirrors the icon at x -380 and 380, level with the centre of the
    // band.
    for (float side : {-1.0f, 1.0f})
        ui::Img(side < 0 ? "BossIconLeft" : "BossIconRight", root, ui::kUI, "BossIcon", {side * 380, -40}, {130, 130}, true);
    // Hangs over the band's lower edge: the badge covers y from -350 to -110 while the band ends
    // at -217. Its foot meets the bottom of the 700 unit high root.
    engine::GameObject* badge = ui::Rect("Countdown", root, {0, -230}, {240, 240});
    ui::Img("Badge", badge, ui::kUI, "CountdownBadge", {0, 0}, {240, 240}, true);
    engine::Text* number = ui::Label("CountdownTxt", badge, "3", {0, 4}, {180, 180}, ui::SoftStyle(120, Color::White()));

    // The group is the one on the root, so its alpha covers the band, the icons and the badge
    // alike.
    popup->m_mainUI = group;
    popup->m_warningBg = &band->transform();
    popup->m_countdownTxt = number;
    root->SetActive(false);
    return popup;
}

// The cell is dereferenced at once and must not be null. The frame becomes its child, centred and
// of the size passed in, so a cell resized later does not resize its frame through this code.
MergeBossFrame* BuildBossFrame(engine::Transform* cell, Vec2 cellSize) {
    engine::World::BuildScope scope;
    engine::Image* img = ui::Img("BossFrame", cell->gameObject(), ui::kUI, "BossFrame", {0, 0}, cellSize, true);
    engine::GameObject* go = img->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // Hidden twice, by alpha here and by the inactive object below: showing the frame takes both
    // activating it and raising the alpha.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* shine = go->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    // A single sweep of 0.6 s each time it is played.
    shine->loop = false;
    shine->duration = 0.6f;
    auto* frame = go->AddComponent<MergeBossFrame>();
    frame->m_bg = group;
    frame->m_shinyEffect = shine;
    go->SetActive(false);
    return frame;
}

}  // namespace content::battle
