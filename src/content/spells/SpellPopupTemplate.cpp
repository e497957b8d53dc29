// The spell pop-up: the spell's icon on its panel with the unlock burst behind it, its name,
// description and effect line, the price with the unlock button, and after a purchase the tip and
// "Tap to continue".
#include "content/spells/SpellTemplates.h"
#include "content/spells/SpellUiParts.h"
#include "content/ui/UiKit.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/audio/ClickButtonSound.h"
#include "game/hud/PriceTag.h"
#include "game/screens/SpellPopup.h"

namespace content::spells {

namespace kit = content::ui;
using engine::GameObject;

GameObject* BuildSpellPopup() {
    GameObject* root = kit::Rect("SpellPopup", static_cast<engine::Transform*>(nullptr), {0, 0}, {1080, 1920});
    auto* popup = root->AddComponent<SpellPopup>();
    engine::Ref<SpellPopup> self(popup);
    auto close = [self] {
        if (self) self->OnClose();
    };
    // A tap beside the panel closes it too: that is the "tap to continue" after a purchase.
    engine::Image* dimmer = kit::Dimmer(root);
    auto* outside = dimmer->gameObject()->AddComponent<engine::Button>();
    outside->pressedScale = 1.0f;
    outside->targetGraphic = dimmer;
    outside->pressedColor = engine::Color::White();
    outside->onClick.AddListener(close);
    dimmer->gameObject()->AddComponent<ZAL::Audio::ClickButtonSound>();

    GameObject* panel = kit::Rect("WinBg", root, {0, 40}, {900, 1320});
    popup->m_mainWinGroup = panel->AddComponent<engine::CanvasGroup>();
    // The panel swallows its own taps so that only the dimmer closes.
    kit::Img("Frame", panel, kit::kUI, "PanelWindow", {0, 0}, {900, 1320}, true, true);

    popup->m_unlockEffect = kit::Img("UnlockEffect", panel, kit::kUI, "SpellActiveEffect", {0, 330}, {560, 560});
    popup->m_pannelBg = kit::Img("IconPanel", panel, kit::kUI, "SpellPanelActive", {0, 320}, {250, 300});
    popup->m_icon = kit::Img("Icon", panel, kit::kUI, "White", {0, 362}, {176, 176});
    kit::Img("IconFrame", panel, kit::kUI, "SpellIconFrame", {0, 362}, {206, 206});
    popup->m_lockIcon = kit::Img("Lock", panel, kit::kUI, "IconLock", {86, 262}, {90, 90})->gameObject();

    kit::TextStyle nameStyle;
    nameStyle.size = 64;
    nameStyle.color = kit::kCream;
    nameStyle.outline = kit::kBrown;
    nameStyle.outlineWidth = 4.0f;
    popup->m_name = kit::Label("Name", panel, "", {0, 110}, {800, 90}, nameStyle);
    kit::TextStyle descStyle;
    descStyle.size = 40;
    descStyle.color = kit::kBrown;
    descStyle.bold = false;
    descStyle.outline = engine::Color::Clear();
    popup->m_desc = kit::Label("Desc", panel, "", {0, 10}, {760, 110}, descStyle);
    engine::Image* funcBox = kit::Img("FuncBox", panel, kit::kUI, "PanelInner", {0, -130}, {800, 170}, true);
    kit::TextStyle funcStyle;
    funcStyle.size = 38;
    funcStyle.color = kit::kInk;
    funcStyle.outline = engine::Color::Clear();
    popup->m_funcDesc = kit::Label("FuncDesc", funcBox->gameObject(), "", {0, 0}, {760, 150}, funcStyle);

    // The price and the purchase.
    popup->m_unlockArea = kit::Rect("UnlockArea", panel, {0, -380}, {800, 300});
    popup->m_needScrollNumTxt = CounterPill(popup->m_unlockArea, "ScrollPrice", "IconScroll", {-200, 80});
    popup->m_needCoinNumTxt = CounterPill(popup->m_unlockArea, "CoinPrice", "IconCoin", {200, 80});
    engine::Button* unlock = kit::Btn(kUnlockBtn, popup->m_unlockArea, kit::kUI, "ButtonGreen", {0, -70}, {380, 130}, true);
    auto priceTag = [](engine::Text* value) {
        auto* tag = value->gameObject()->AddComponent<PriceTag>();
        tag->m_amount = value;
        tag->m_icon = value->transform().parent()->gameObject()->transform().children().front()->gameObject()->GetComponent<engine::Image>();
        return tag;
    };
    popup->m_scrollPrice = priceTag(popup->m_needScrollNumTxt);
    popup->m_coinPrice = priceTag(popup->m_needCoinNumTxt);
    popup->m_unlockPrice = unlock->gameObject()->AddComponent<PriceTag>();
    popup->m_unlockPrice->m_button = unlock->gameObject()->GetComponent<engine::Image>();
    kit::TextStyle label;
    label.size = 52;
    kit::Label("Label", unlock->gameObject(), "Unlock", {0, 4}, {340, 110}, label);
    unlock->onClick.AddListener([self] {
        if (self) self->OnClickUnlock();
    });

    kit::TextStyle tipStyle;
    tipStyle.size = 40;
    tipStyle.color = {0.20f, 0.45f, 0.85f, 1.0f};
    tipStyle.outline = engine::Color::Clear();
    popup->m_tipTxt = kit::Label("Tip", panel, "", {0, -330}, {800, 100}, tipStyle);
    kit::TextStyle tapStyle;
    tapStyle.size = 40;
    tapStyle.color = kit::kCream;
    // Inside the panel, where the price was: nothing of the spell book lies under it.
    tapStyle.color = kit::kBrown;
    tapStyle.outline = engine::Color::Clear();
    constexpr engine::Vec2 kTapLine{0, -470};
    popup->m_tapToContinue = kit::Label("TapToContinue", panel, "Tap to continue", kTapLine, {800, 80}, tapStyle);
    // It does what it says on the whole panel, as a tap beside the panel does; it comes and goes
    // with the line. The close button stays above it.
    engine::Image* tapArea =
        kit::HitArea("TapArea", popup->m_tapToContinue->gameObject(), {-kTapLine.x, -kTapLine.y}, {900, 1320});
    auto* tapBtn = tapArea->gameObject()->AddComponent<engine::Button>();
    tapBtn->pressedScale = 1.0f;
    tapArea->gameObject()->AddComponent<ZAL::Audio::ClickButtonSound>();
    tapBtn->onClick.AddListener(close);
    engine::FadeGraphic(*popup->m_tapToContinue, 0.35f, 0.9f)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);

    engine::Button* closeBtn = kit::Btn("CloseBtn", panel, kit::kUI, "ButtonRound", {392, 602}, {112, 112});
    kit::Img("X", closeBtn->gameObject(), kit::kUI, "IconClose", {0, 0}, {70, 70});
    closeBtn->onClick.AddListener(close);

    popup->m_acitveEffectImg = UiSprite("SpellActiveEffect");
    popup->m_passiveEffectImg = UiSprite("SpellPassiveEffect");
    popup->m_acitvePanelImg = UiSprite("SpellPanelActive");
    popup->m_passivePanelImg = UiSprite("SpellPanelPassive");
    return root;
}

}  // namespace content::spells
