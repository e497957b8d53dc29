#include "content/tutorial/TutorialTemplates.h"

#include "assets/art/ArtNames.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/Consts.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialText.h"
#include "framework/audio/ClickButtonSound.h"

namespace content::tutorial {

namespace {

using engine::GameObject;
using namespace content::ui;

// The bubble: the owl on the left, the panel with the message on its right.
constexpr engine::Vec2 kOwlPos{-290, -8};
constexpr engine::Vec2 kOwlSize{200, 223};
constexpr engine::Vec2 kPanelPos{70, 0};
constexpr float kPanelWidth = 560;
constexpr float kTextWidth = 508;
constexpr int kFingerFrames = 3;

TextStyle BubbleText() {
    TextStyle s;
    s.size = 38;
    s.color = kInk;
    s.outline = engine::Color::Clear();
    return s;
}

}  // namespace

GameObject* BuildTutorialGuide() {
    GameObject* root = Rect("TutorialGuide", static_cast<engine::Transform*>(nullptr), {0, 0}, {4000, 4000});
    auto* guide = root->AddComponent<TutorialGuide>();
    // The tap catcher: as large as any screen, wherever the guide hangs.
    auto* catcher = root->AddComponent<engine::Image>();
    catcher->color = engine::Color::Clear();
    catcher->raycastTarget = false;
    guide->m_clickBg = catcher;
    auto* click = root->AddComponent<engine::Button>();
    click->pressedScale = 1.0f;
    click->pressedColor = engine::Color::White();
    root->AddComponent<ZAL::Audio::ClickButtonSound>();
    engine::Ref<TutorialGuide> g(guide);
    click->onClick.AddListener([g] {
        if (g) g->OnClick();
    });

    GameObject* bubble = Rect("Bubble", root, {0, 0}, {kPanelWidth + 240, 240});
    auto* group = bubble->AddComponent<engine::CanvasGroup>();
    // The bubble is read, not pressed: taps go to the catcher or to what it points at.
    group->blocksRaycasts = false;
    guide->m_winRoot = group;
    // The panel takes taps only while the bubble itself is the catcher.
    engine::Image* panel = Img("Panel", bubble, kUI, "GuideBubble", kPanelPos, {kPanelWidth, 150}, true, true);
    guide->m_bubble = panel->rectTransform();
    engine::Image* tail = Img("Tail", panel->gameObject(), kUI, "GuideBubbleTail", {0, 0}, {60, 50});
    Anchor(tail->gameObject(), {0, 0.5f}, {0.5f, 0.5f}, {-14, -20});
    tail->transform().SetLocalRotation(-90);
    Img("Owl", bubble, kUI, "TutorialGuide", kOwlPos, kOwlSize);
    guide->m_txt = Label("Txt", panel->gameObject(), "", {0, 0}, {kTextWidth, 110}, BubbleText());
    // Every lesson speaks at one size: the text wraps and the panel grows to hold it, where best
    // fit would shrink a two-line message onto one line.
    guide->m_txt->resizeTextForBestFit = false;
    return root;
}

GameObject* BuildTutorialFinger() {
    GameObject* root = Rect("TutorialFinger", static_cast<engine::Transform*>(nullptr), {0, 0}, {106, 141});
    auto* finger = root->AddComponent<TutorialFinger>();
    auto* img = root->AddComponent<engine::Image>();
    img->raycastTarget = false;
    finger->m_fingerImg = img;
    if (auto atlas = engine::Atlases::Get(kUI))
        for (int f = 1; f <= kFingerFrames; ++f)
            if (const engine::Sprite* s = atlas->GetSprite(assets::art::FrameName("TutorialFinger", f)))
                finger->m_sprites.push_back(s);
    if (!finger->m_sprites.empty()) img->SetSprite(finger->m_sprites.front());
    return root;
}

GameObject* BuildTutorialText() {
    GameObject* root = Rect("TutorialText", static_cast<engine::Transform*>(nullptr), {0, 0}, {900, 140});
    auto* text = root->AddComponent<TutorialText>();
    TextStyle s;
    s.size = 46;
    s.color = kCream;
    s.outline = kInk;
    s.outlineWidth = 4;
    text->m_text = Label("Txt", root, "", {0, 0}, {900, 140}, s);
    return root;
}

GameObject* BuildTutorialDragGearUnit() {
    GameObject* root = Rect("TutorialDragGearUnit", static_cast<engine::Transform*>(nullptr), {0, 0}, {140, 140});
    auto* unit = root->AddComponent<TutorialDragGearUnit>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.85f;
    group->blocksRaycasts = false;
    GameObject* gear = Rect("GearImg", root, {0, 0}, {140, 140});
    unit->m_gearImg = gear->AddComponent<engine::Image>();
    unit->m_gearImg->raycastTarget = false;
    unit->m_gearImg->preserveAspect = true;
    // The hand that carries it.
    Img("Hand", root, kUI, assets::art::FrameName("TutorialFinger", 2), {34, -50}, {80, 106});
    return root;
}

TutorialCommonUI* BuildTutorialCommonUI(engine::Transform* parent) {
    GameObject* go = Rect("TutorialCommonUI", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* layer = go->AddComponent<TutorialCommonUI>();
    engine::Image* bg = Dimmer(go, {0.02f, 0.01f, 0.05f, 0.8f});
    bg->gameObject()->SetName("TutorialBg");
    // A plain white sprite under the tint, so the dimming draws on every renderer.
    bg->SetSprite(kUI, "White");
    bg->type = engine::Image::Type::Sliced;
    layer->m_bg = bg;
    TextStyle s;
    s.size = 44;
    s.color = kCream;
    s.outline = kInk;
    engine::Text* tap = Label("TapToContinue", go, "Tap to continue", {0, -640}, {800, 80}, s);
    // A slow breath, so the line reads as an invitation.
    engine::FadeGraphic(*tap, 0.35f, 0.9f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    layer->m_tapToContinueTxt = tap->gameObject();
    bg->gameObject()->SetActive(false);
    tap->gameObject()->SetActive(false);
    return layer;
}

void RegisterTutorialTemplates() {
    using engine::Resources::RegisterTemplate;
    RegisterTemplate(Consts::Resource::TUTORIAL_Guide, BuildTutorialGuide);
    RegisterTemplate(Consts::Resource::TUTORIAL_FINGER, BuildTutorialFinger);
    RegisterTemplate(Consts::Resource::TUTORIAL_Text, BuildTutorialText);
    RegisterTemplate(Consts::Resource::TUTORIAL_DRAG_UNIT, BuildTutorialDragGearUnit);
}

}  // namespace content::tutorial
