// The result and failure windows.
#include "content/battle/BattleTemplates.h"
#include <algorithm>

#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"

namespace content::battle {

using engine::Color;
using engine::Vec2;

namespace {

// A caption as big as its button allows: the button's height, or its width for a long one.
ui::TextStyle Caption(engine::Vec2 size, const std::string& text) {
    // Takes 60 units off the width as margin and 0.72 of the font size per letter. "TRY AGAIN" on
    // 440 x 150 is bound by its width: 380 / 6.48 gives 58, below the 69 its height allows. "NEXT"
    // on 400 x 150 is bound by its height and gets 69. An empty text counts as one letter, so
    // nothing divides by zero.
    const int fontSize = static_cast<int>(std::min(size.y * 0.46f, (size.x - 60) / (0.72f * std::max<size_t>(1, text.size()))));
    return ui::SoftStyle(fontSize, Color::White());
}

// The dimmer behind a popup fades in every time the popup opens.
void AddDimmer(engine::GameObject* window) {
    // Must run before the panel is added, because later siblings are drawn over earlier ones.
    engine::Image* dim = ui::Dimmer(window, Color(0.05f, 0.02f, 0.1f, 0.7f));  // the board behind waits
    // The name comes from UIPopupWindow's own constant, so this builder and the popup class cannot
    // drift apart in spelling.
    dim->gameObject()->SetName(ZAL::UI::UIPopupWindow::OpenUIAnimationName);
    // Sliced, not stretched: a small sprite stretched over the screen blurs its edge texels into
    // a bright band down the side.
    dim->SetSprite(ui::kUI, "White");
    dim->type = engine::Image::Type::Sliced;
    engine::AnimationClip fade;
    // The last key repeats the 0.7 alpha of the dimmer's colour above; change the two together.
    fade.Alpha("", 0, 0).Alpha("", 0.3f, 0.7f);
    dim->gameObject()->AddComponent<engine::Animator>()->AddState(
        "Open", std::make_shared<const engine::AnimationClip>(std::move(fade)));
}

// Hands the canvas group back through the reference. It sits on the panel and not on the window,
// so fading the group leaves the dimmer alone.
engine::GameObject* Panel(engine::GameObject* window, Vec2 size, engine::CanvasGroup*& group, float y = 40) {
    engine::GameObject* panel = ui::Rect("Panel", window, {0, y}, size);
    group = panel->AddComponent<engine::CanvasGroup>();
    ui::Img("Frame", panel, ui::kUI, "PanelWindow", {0, 0}, size, true);
    return panel;
}

// An icon and a big number side by side.
engine::GameObject* RewardRow(const char* name, engine::GameObject* parent, std::string_view icon, Vec2 position,
                              Color color, engine::Text*& label) {
    // The icon covers x from -230 to -110 and the number from -100 to 220, which leaves 10 units
    // between them. The label starts empty and is handed back through the reference for the window
    // to fill.
    engine::GameObject* row = ui::Rect(name, parent, position, {520, 140});
    ui::Img("Bg", row, ui::kUI, "PanelInner", {0, 0}, {520, 140}, true);
    ui::Img("Icon", row, ui::kUI, icon, {-170, 0}, {120, 120}, true);
    label = ui::Label("Amount", row, "", {60, 2}, {320, 120}, ui::SoftStyle(76, color));
    return row;
}

// The root has no parent yet and is stretched so that it covers whatever it is placed under.
engine::GameObject* Window(const char* id) {
    engine::GameObject* root = engine::GameObject::CreateUI(id);
    ui::Stretch(root);
    return root;
}

}  // namespace

engine::GameObject* BuildGameResultUI() {
    // Lives to the end of the function, so the whole tree is built and wired inside one scope.
    engine::World::BuildScope scope;
    engine::GameObject* root = Window("GameResultUI");
    AddDimmer(root);
    engine::CanvasGroup* group = nullptr;
    // Lower than the failure window: its stars stand above the ribbon, and the first scroll
    // lesson's guide stands over them, clear of the title.
    engine::GameObject* panel = Panel(root, {840, 860}, group, -60);
    engine::GameObject* p = panel;

    // The order of creation is the drawing order: rays at the back, ribbon over them, then stars
    // and title.
    ui::Img("Rays", p, ui::kUI, "GlowRays", {0, 330}, {640, 640}, true);
    ui::Img("Ribbon", p, ui::kUI, "PanelHeader", {0, 410}, {700, 190}, true);
    // The ribbon reaches up to y 505, the side stars start at 465 and the middle one at 485, so
    // they overlap its upper edge by 40 and 20 units.
    ui::Img("StarLeft", p, ui::kUI, "IconStar", {-200, 520}, {110, 110}, true);
    ui::Img("StarMiddle", p, ui::kUI, "IconStar", {0, 560}, {150, 150}, true);
    ui::Img("StarRight", p, ui::kUI, "IconStar", {200, 520}, {110, 110}, true);
    ui::Label("Title", p, "VICTORY!", {0, 420}, {600, 110}, ui::SoftStyle(72, Color::FromHex(0xFFF6E0FF)));

    // A variable called ui does not hide the ui namespace: the name before :: is looked up without
    // regard to variables, so ui::TextBtn below still works.
    auto* ui = root->AddComponent<GameResultUI>();
    ui->m_mainWinGroup = group;
    // One call fills two fields: the row is the return value, and the amount label arrives through
    // the last argument.
    ui->m_coinRewardRoot =
        RewardRow("CoinReward", p, "IconCoin", {0, 150}, Color::FromHex(0xFFE066FF), ui->m_getCoinTxt);
    ui->m_scrollRewardRoot =
        RewardRow("ScrollArea", p, "IconScroll", {0, -20}, Color::FromHex(0xB8E4FFFF), ui->m_getScrollTxt);

    engine::Button* next = ui::TextBtn("NextMapBtn", p, "ButtonGreen", {0, -260}, {400, 150}, "NEXT", Caption({400, 150}, "NEXT"));
    // The listener holds a Ref instead of the raw pointer and tests it on each click, so a click
    // after the component is gone does nothing.
    engine::Ref<GameResultUI> handle(ui);
    next->onClick.AddListener([handle] {
        if (handle) handle->OnClickPlayAgain();
    });
    ui->m_nextBtn = next->gameObject();
    return root;
}

// Built like the result window, with the panel at its default height of 40 and a single row for
// the coins lost.
engine::GameObject* BuildGameFailedUI() {
    engine::World::BuildScope scope;
    engine::GameObject* root = Window("GameFailedUI");
    AddDimmer(root);
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = Panel(root, {820, 760}, group);
    engine::GameObject* p = panel;

    ui::Img("Ribbon", p, ui::kUI, "PanelHeader", {0, 360}, {700, 190}, true);
    ui::Label("Title", p, "DEFEATED", {0, 370}, {600, 110}, ui::SoftStyle(72, Color::FromHex(0xFFF6E0FF)));
    ui::Img("Skull", p, ui::kUI, "IconSkull", {0, 170}, {200, 200}, true);
    auto* ui = root->AddComponent<GameFailedUI>();
    ui->m_mainWinGroup = group;
    // RewardRow binds a plain Text pointer by reference, so the label passes through this local
    // before it is stored. The returned row is not kept, unlike in the result window.
    engine::Text* lost = nullptr;
    RewardRow("LoseCoin", p, "IconCoin", {0, -40}, Color::FromHex(0xFF6A5AFF), lost);
    ui->m_loseCoinTxt = lost;

    engine::Button* retry = ui::TextBtn("TryAgainBtn", p, "ButtonOrange", {0, -230}, {440, 150}, "TRY AGAIN", Caption({440, 150}, "TRY AGAIN"));
    // Same guard as in the result window: the click reaches the component only while it still
    // exists.
    engine::Ref<GameFailedUI> handle(ui);
    retry->onClick.AddListener([handle] {
        if (handle) handle->OnClickTryAgain();
    });
    return root;
}

}  // namespace content::battle
