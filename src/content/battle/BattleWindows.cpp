// The result and failure windows.
#include "content/battle/BattleTemplates.h"
#include "content/battle/BattleUiKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "game/battle/GameFailedUI.h"
#include "game/battle/GameResultUI.h"

namespace content::battle {

using engine::Color;
using engine::Vec2;

namespace {

// The dimmer behind a popup fades in every time the popup opens.
void AddDimmer(engine::GameObject* window) {
    engine::Image* dim = kit::Sprite(ZAL::UI::UIPopupWindow::OpenUIAnimationName, &window->transform(), kit::kUIAtlas,
                                     "White", {1080, 1920});
    kit::Stretch(dim->gameObject());
    dim->type = engine::Image::Type::Simple;
    dim->color = Color(0.05f, 0.02f, 0.1f, 0.7f);
    dim->raycastTarget = true;  // the board behind waits
    engine::AnimationClip fade;
    fade.Alpha("", 0, 0).Alpha("", 0.3f, 0.7f);
    dim->gameObject()->AddComponent<engine::Animator>()->AddState(
        "Open", std::make_shared<const engine::AnimationClip>(std::move(fade)));
}

engine::GameObject* Panel(engine::GameObject* window, Vec2 size, engine::CanvasGroup*& group) {
    engine::GameObject* panel = kit::Node("Panel", &window->transform(), size, {0, 40});
    group = panel->AddComponent<engine::CanvasGroup>();
    kit::Sprite("Frame", &panel->transform(), kit::kUIAtlas, "PanelWindow", size);
    return panel;
}

// An icon and a big number side by side.
engine::GameObject* RewardRow(const char* name, engine::Transform* parent, std::string_view icon, Vec2 position,
                              Color color, engine::Text*& label) {
    engine::GameObject* row = kit::Node(name, parent, {520, 140}, position);
    kit::Sprite("Bg", &row->transform(), kit::kUIAtlas, "PanelInner", {520, 140});
    kit::Sprite("Icon", &row->transform(), kit::kUIAtlas, icon, {120, 120}, {-170, 0});
    label = kit::Label("Amount", &row->transform(), "", 76, color, {320, 120}, {60, 2});
    return row;
}

engine::GameObject* Window(const char* id) {
    engine::GameObject* root = engine::GameObject::CreateUI(id);
    kit::Stretch(root);
    return root;
}

}  // namespace

engine::GameObject* BuildGameResultUI() {
    engine::World::BuildScope scope;
    engine::GameObject* root = Window("GameResultUI");
    AddDimmer(root);
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = Panel(root, {840, 860}, group);
    engine::Transform* p = &panel->transform();

    kit::Sprite("Rays", p, kit::kUIAtlas, "GlowRays", {640, 640}, {0, 330});
    kit::Sprite("Ribbon", p, kit::kUIAtlas, "PanelHeader", {700, 190}, {0, 410});
    kit::Sprite("StarLeft", p, kit::kUIAtlas, "IconStar", {110, 110}, {-200, 520});
    kit::Sprite("StarMiddle", p, kit::kUIAtlas, "IconStar", {150, 150}, {0, 560});
    kit::Sprite("StarRight", p, kit::kUIAtlas, "IconStar", {110, 110}, {200, 520});
    kit::Label("Title", p, "VICTORY!", 72, Color::FromHex(0xFFF6E0FF), {600, 110}, {0, 420});

    auto* ui = root->AddComponent<GameResultUI>();
    ui->m_mainWinGroup = group;
    ui->m_coinRewardRoot =
        RewardRow("CoinReward", p, "IconCoin", {0, 150}, Color::FromHex(0xFFE066FF), ui->m_getCoinTxt);
    ui->m_scrollRewardRoot =
        RewardRow("ScrollArea", p, "IconScroll", {0, -20}, Color::FromHex(0xB8E4FFFF), ui->m_getScrollTxt);

    engine::Button* next = kit::LabelButton("NextMapBtn", p, "ButtonGreen", "NEXT", {400, 150}, {0, -260}, {});
    engine::Ref<GameResultUI> handle(ui);
    next->onClick.AddListener([handle] {
        if (handle) handle->OnClickPlayAgain();
    });
    ui->m_nextBtn = next->gameObject();
    return root;
}

engine::GameObject* BuildGameFailedUI() {
    engine::World::BuildScope scope;
    engine::GameObject* root = Window("GameFailedUI");
    AddDimmer(root);
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = Panel(root, {820, 760}, group);
    engine::Transform* p = &panel->transform();

    kit::Sprite("Ribbon", p, kit::kUIAtlas, "PanelHeader", {700, 190}, {0, 360});
    kit::Label("Title", p, "DEFEATED", 72, Color::FromHex(0xFFF6E0FF), {600, 110}, {0, 370});
    kit::Sprite("Skull", p, kit::kUIAtlas, "IconSkull", {200, 200}, {0, 170});
    auto* ui = root->AddComponent<GameFailedUI>();
    ui->m_mainWinGroup = group;
    engine::Text* lost = nullptr;
    RewardRow("LoseCoin", p, "IconCoin", {0, -40}, Color::FromHex(0xFF6A5AFF), lost);
    ui->m_loseCoinTxt = lost;

    engine::Button* retry = kit::LabelButton("TryAgainBtn", p, "ButtonOrange", "TRY AGAIN", {440, 150}, {0, -230}, {});
    engine::Ref<GameFailedUI> handle(ui);
    retry->onClick.AddListener([handle] {
        if (handle) handle->OnClickTryAgain();
    });
    return root;
}

}  // namespace content::battle
