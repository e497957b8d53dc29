// The developer panel's window: sections of buttons on one tall panel, over the board.
#include <fmt/format.h>

#include "content/ui/BoardTemplates.h"
#include "content/ui/MainSceneUi.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "game/debug/DebugTool.h"
#include "game/debug/DevMode.h"

namespace content::ui {

namespace {

using engine::GameObject;
using engine::Vec2;

// Wraps the kit's sliced button with a centred label. The label's object is named "Txt", and
// BuildDebugTool looks it up by that name to hand two of these labels to the tool, so the name
// must stay the same in both places.
template <class F>
engine::Button* Button(const std::string& name, GameObject* parent, std::string_view sprite, Vec2 pos, Vec2 size,
                       const std::string& text, F&& onClick, int fontSize = 40) {
    engine::Button* btn = Btn(name, parent, kUI, sprite, pos, size, true);
    Label("Txt", btn->gameObject(), text, {0, 3}, {size.x - 16, size.y - 8}, Style(fontSize));
    btn->onClick.AddListener(std::forward<F>(onClick));
    return btn;
}

// The box is 880 wide around x -20, so its left-aligned text starts at -460, which is 40 inside
// the edge of the 1000 wide window.
void Section(GameObject* win, const std::string& title, float y) {
    TextStyle s = Style(36, kGold);
    s.align = engine::TextAnchor::MiddleLeft;
    Label("Section", win, title, {-20, y}, {880, 50}, s);
}

// "<  value  >": a value stepped by two arrow buttons.
template <class F>
engine::Text* Selector(const std::string& name, GameObject* win, Vec2 pos, float width, F&& onStep) {
    GameObject* row = Rect(name, win, pos, {width, 90});
    Img("Bg", row, kUI, "PanelInner", {0, 0}, {width, 90}, true);
    // Both arrows need the handler, so each lambda takes its own copy; forwarding onStep into the
    // first could leave the second with a moved-from one.
    auto step = onStep;
    Button("PrevBtn", row, "ButtonBlue", {-width * 0.5f + 50, 0}, {90, 80}, "<", [step] { step(-1); }, 48);
    Button("NextBtn", row, "ButtonBlue", {width * 0.5f - 50, 0}, {90, 80}, ">", [step] { step(+1); }, 48);
    TextStyle s = Style(36, kBrown);
    s.outline = engine::Color::Clear();
    // The 200 taken off leaves 100 at each end for an arrow, which covers 5 to 95 from the row's
    // edge. A 440 wide row keeps 240 for its value.
    return Label("Value", row, "", {0, 2}, {width - 200, 80}, s);
}

}  // namespace

// Adds the DebugTool first, then lays the window out from top to bottom, binding each button to a
// method of the tool and storing in m_view the parts it works on later. Positions count from the
// window's centre with y upwards, so the 1640 high window runs from 820 down to -820.
GameObject* BuildDebugTool() {
    GameObject* root = Rect("DebugTool", static_cast<engine::Transform*>(nullptr), {0, 0}, {0, 0});
    Stretch(root);
    auto* tool = root->AddComponent<DebugTool>();
    // Over the lessons' layer: skipping a lesson is done while it covers the screen.
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kTutorialLayer + 1;
    Dimmer(root, {0.02f, 0.01f, 0.05f, 0.55f});
    const Vec2 size{1000, 1640};
    GameObject* win = Rect("Window", root, {0, -40}, size);
    tool->m_mainWinGroup = win->AddComponent<engine::CanvasGroup>();
    // The dark panel lets what lies behind show through; the board's texts would read through
    // this tall one, so an opaque backing sits inside its rounded edge.
    Img("Backing", win, kUI, "White", {0, 0}, {size.x - 32, size.y - 32})->color = kInk;
    Img("Panel", win, kUI, "PanelDark", {0, 0}, size, true);
    // Centred at y 810 and 170 high, the header rises to 895, which is 75 above the panel's top
    // edge.
    Img("Header", win, kUI, "PanelHeader", {0, size.y * 0.5f - 10}, {660, 170});
    Label("Title", win, "DEVELOPER", {0, size.y * 0.5f}, {560, 100}, Style(60));
    // The handlers live on in the buttons after this function returns, so they hold this reference
    // by value and ask it for the tool at each tap, doing nothing when it answers null.
    engine::Ref<DebugTool> t(tool);
    auto call = [t](auto member) {
        return [t, member] {
            if (DebugTool* d = t.get()) (d->*member)();
        };
    };
    // Fixes the row now and leaves the direction to the arrow: "<" in LevelRow ends in
    // OnClickStep(Row::Level, -1).
    auto step = [t](DebugToolSettings::Row row) {
        return [t, row](int s) {
            if (DebugTool* d = t.get()) d->OnClickStep(row, s);
        };
    };
    using Row = DebugToolSettings::Row;
    Btn("CloseBtn", win, kUI, "IconClose", {size.x * 0.5f - 50, size.y * 0.5f - 50}, {110, 110})
        ->onClick.AddListener(call(&DebugTool::OnClickClose));

    TextStyle fps = Style(32, {0.6f, 1.0f, 0.7f, 1});
    tool->m_view.fpsTxt = Label("FpsTxt", win, "", {0, 680}, {940, 50}, fps);

    Section(win, "Go to a map", 610);
    tool->m_view.mapTxt = Selector("MapRow", win, {0, 540}, 900, step(Row::Map));
    // The two half rows span -450 to -10 and 10 to 450, so together they line up with the 900 wide
    // map row above.
    tool->m_view.levelTxt = Selector("LevelRow", win, {-230, 440}, 440, step(Row::Level));
    tool->m_view.gearTxt = Selector("GearRow", win, {230, 440}, 440, step(Row::GearTier));
    Button("GoToMapBtn", win, "ButtonGreen", {0, 340}, {420, 96}, "Go", call(&DebugTool::OnClickGoToMap), 46);

    Section(win, "Board", 255);
    tool->m_view.presetTxt = Selector("PresetRow", win, {0, 185}, 900, step(Row::Preset));
    Button("SetGridBtn", win, "ButtonGreen", {0, 85}, {420, 96}, "Set grid", call(&DebugTool::OnClickSetGrid), 46);

    Section(win, "Player and map", 0);
    // The caption is made from the tool's own constant, so it follows when the amount per tap
    // changes.
    Button("AddCoinsBtn", win, "ButtonOrange", {-225, -75}, {430, 96}, fmt::format("+{0} coins", DebugTool::kCoinsPerTap),
           call(&DebugTool::OnClickAddCoins));
    Button("AddScrollsBtn", win, "ButtonPurple", {225, -75}, {430, 96},
           fmt::format("+{0} scrolls", DebugTool::kScrollsPerTap), call(&DebugTool::OnClickAddScrolls));
    Button("WinMapBtn", win, "ButtonGreen", {-225, -185}, {430, 96}, "Win the map", call(&DebugTool::OnClickWinMap));
    Button("LoseMapBtn", win, "ButtonRed", {225, -185}, {430, 96}, "Lose the map", call(&DebugTool::OnClickLoseMap));

    Section(win, "Game speed", -270);
    // The start suits four buttons: -337.5, -112.5, 112.5 and 337.5 lie evenly about the centre.
    // Another number of speeds needs a new start or step, as a fifth would land at 562.5, beyond
    // the window's edge at 500.
    float x = -337.5f;
    for (int speed : DevMode::kSpeeds) {
        engine::Button* b = Button(fmt::format("SpeedBtn{0}", speed), win, "ButtonBlue", {x, -345}, {210, 96},
                                   fmt::format("x{0}", speed), [t, speed] {
                                       if (DebugTool* d = t.get()) d->OnClickSpeed(speed);
                                   }, 44);
        // Images go in by the order of kSpeeds, so an index into speedBtns matches the same index
        // there.
        tool->m_view.speedBtns.push_back(b->gameObject()->GetComponent<engine::Image>());
        x += 225;
    }

    Section(win, "Services", -430);
    engine::Button* ad = Button("AdResultBtn", win, "ButtonPurple", {-225, -505}, {430, 96}, "",
                                call(&DebugTool::OnClickAdResult), 36);
    // The caption starts empty and the tool gets the text itself to fill in; the reset button
    // below works the same way.
    tool->m_view.adResultTxt = ad->gameObject()->transform().Find("Txt")->gameObject()->GetComponent<engine::Text>();
    Button("VibrateBtn", win, "ButtonBlue", {225, -505}, {430, 96}, "Rumble", call(&DebugTool::OnClickVibrate));

    engine::Button* skip = Button("SkipTutorialBtn", win, "ButtonOrange", {0, -605}, {600, 84}, "Skip the tutorial",
                                  call(&DebugTool::OnClickSkipTutorial));
    // This caption is fixed, so the tool keeps the whole button object instead of its text.
    tool->m_view.skipTutorialBtn = skip->gameObject();
    engine::Button* reset = Button("ResetBtn", win, "ButtonRed", {0, -710}, {600, 96}, "",
                                   call(&DebugTool::OnClickReset), 40);
    tool->m_view.resetTxt = reset->gameObject()->transform().Find("Txt")->gameObject()->GetComponent<engine::Text>();
    return root;
}

// Passes the builder itself, not a built window, so registering creates no objects.
void RegisterDebugToolTemplate() { engine::Resources::RegisterTemplate("UI/" + Consts::UI::DebugTool, BuildDebugTool); }

}  // namespace content::ui
