// The battle's pieces of the board window: the monster unit template, the map name banner, the
// boss countdown and the boss frame of a cell.
#include "content/battle/BattleTemplates.h"
#include "content/battle/BattleUiKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "game/battle/BossDebutPopup.h"
#include "game/battle/MapStartUI.h"
#include "game/battle/MergeBossFrame.h"
#include "game/battle/MonsterUnit.h"

namespace content::battle {

using engine::Color;
using engine::Vec2;

MonsterUnit* BuildMonsterUnit(engine::Transform* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* root = kit::Node("MonsterUnit", parent, {0, 0});
    auto* unit = root->AddComponent<MonsterUnit>();

    // The HP display; Init moves it over the model's head.
    engine::GameObject* hpRoot = kit::Node("HpRoot", &root->transform(), {170, 40}, {0, 190});
    hpRoot->transform().SetLocalScale({0.85f, 0.85f, 1});
    kit::Sprite("HpBarBg", &hpRoot->transform(), kit::kUIAtlas, "BarBg", {170, 34});
    engine::Image* bar = kit::Sprite("HpBar", &hpRoot->transform(), kit::kUIAtlas, "BarFillRed", {164, 28});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginLeft;
    engine::Text* hpTxt =
        kit::Label("HpTxt", &hpRoot->transform(), "0", 26, Color::White(), {164, 34}, {0, 1});

    engine::Text* sub = kit::Label("SubHpTxt", &hpRoot->transform(), "-0", 46, Color::FromHex(0xFFE14AFF),
                                   {140, 64}, {0, 44});
    sub->gameObject()->SetActive(false);

    unit->m_hpBar = bar;
    unit->m_hpTxt = hpTxt;
    unit->m_subHpTxt = sub;
    return unit;
}

MapStartUI* BuildMapStartBanner(engine::Transform* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* root = kit::Node("MapStartUI", parent, {1080, 240});
    auto* banner = root->AddComponent<MapStartUI>();
    engine::GameObject* nameRoot = kit::Node("MapNameRoot", &root->transform(), {860, 200});
    kit::Sprite("Ribbon", &nameRoot->transform(), kit::kUIAtlas, "MapNameBanner", {860, 200});
    engine::Text* name = kit::Label("MapName", &nameRoot->transform(), "", 64, Color::White(), {700, 120}, {0, 6});
    banner->m_mapNameRoot = &nameRoot->transform();
    banner->m_mapName = name;
    root->SetActive(false);
    return banner;
}

namespace {

// The warning band breathes while the countdown runs.
std::shared_ptr<const engine::AnimationClip> WarningPulse() {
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
    engine::GameObject* root = kit::Node("BossDebutPopup", parent, {1080, 700});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* popup = root->AddComponent<BossDebutPopup>();

    // Centred on the part of the battlefield the heads-up display leaves free.
    engine::Image* band = kit::Sprite("WarningBg", &root->transform(), kit::kUIAtlas, "BossWarningBg", {1180, 354},
                                      {0, -40});
    auto* pulse = band->gameObject()->AddComponent<engine::Animator>();
    pulse->AddState("Pulse", WarningPulse());

    for (float side : {-1.0f, 1.0f})
        kit::Sprite(side < 0 ? "BossIconLeft" : "BossIconRight", &root->transform(), kit::kUIAtlas, "BossIcon",
                    {130, 130}, {side * 380, -40});
    engine::GameObject* badge = kit::Node("Countdown", &root->transform(), {240, 240}, {0, -230});
    kit::Sprite("Badge", &badge->transform(), kit::kUIAtlas, "CountdownBadge", {240, 240});
    engine::Text* number = kit::Label("CountdownTxt", &badge->transform(), "3", 120, Color::White(), {180, 180}, {0, 4});

    popup->m_mainUI = group;
    popup->m_warningBg = &band->transform();
    popup->m_countdownTxt = number;
    root->SetActive(false);
    return popup;
}

MergeBossFrame* BuildBossFrame(engine::Transform* cell, Vec2 cellSize) {
    engine::World::BuildScope scope;
    engine::Image* img = kit::Sprite("BossFrame", cell, kit::kUIAtlas, "BossFrame", cellSize);
    engine::GameObject* go = img->gameObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* shine = go->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    shine->loop = false;
    shine->duration = 0.6f;
    auto* frame = go->AddComponent<MergeBossFrame>();
    frame->m_bg = group;
    frame->m_shinyEffect = shine;
    go->SetActive(false);
    return frame;
}

}  // namespace content::battle
