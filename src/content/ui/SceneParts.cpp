// The main scene's shared screen parts and the registration of the board's templates.
#include "content/ui/BoardTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "game/hud/LobbyHUD.h"
#include "game/hud/PopupMsg.h"
#include "game/hud/StoreNotice.h"
#include "services/AdViewOverlay.h"
#include "services/NotificationBanner.h"

namespace content::ui {

namespace {

using engine::GameObject;

}  // namespace

// The component sits on the outer object and everything visible under UIRoot. Switching m_uiRoot
// off hides the display while the component's own object stays active.
LobbyHUD* BuildLobbyHUD(engine::Transform* parent) {
    GameObject* go = Rect("HUD", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* hud = go->AddComponent<LobbyHUD>();
    GameObject* root = Rect("UIRoot", go, {0, 0}, {0, 0});
    Stretch(root);
    hud->m_uiRoot = root;
    engine::Ref<LobbyHUD> h(hud);

    // Level: badge, text and the experience bar.
    GameObject* level = Img("LevelPanel", root, kUI, "HudBar", {-270, 872}, {460, 110}, true)->gameObject();
    engine::Image* badge = Img("Badge", level, kUI, "LevelBadge", {-175, 0}, {116, 116});
    hud->m_levelBadgeTxt = Label("BadgeTxt", badge->gameObject(), "1", {0, 0}, {90, 60}, Style(44));
    TextStyle lvStyle = Style(40);
    lvStyle.align = engine::TextAnchor::MiddleLeft;
    hud->m_levelTxt = Label("LevelTxt", level, "Lv. 1", {40, 20}, {300, 50}, lvStyle);
    Img("BarBg", level, kUI, "BarBg", {60, -20}, {280, 34}, true);
    engine::Image* fill = Img("LevelBar", level, kUI, "BarFillGreen", {-76, -20}, {272, 28}, true);
    engine::RectTransform* bar = fill->rectTransform();
    // The x of -76 is meant for the left pivot set here: the bar then runs from -76 to 196, 4
    // units inside its background on both sides. With the pivot on the left, changing the width
    // moves just the right end.
    bar->pivot = {0, 0.5f};
    hud->m_levelBar = bar;

    // Coins.
    GameObject* coins = Img("CoinPanel", root, kUI, "HudBar", {150, 872}, {330, 100}, true)->gameObject();
    engine::Image* coin = Img("CoinIcon", coins, kUI, "IconCoin", {-130, 0}, {96, 96});
    // This is the transform of the icon and not of the panel, so positions taken from it point at
    // the coin itself.
    hud->m_coinRoot = &coin->transform();
    TextStyle coinStyle = Style(48, kGold);
    coinStyle.align = engine::TextAnchor::MiddleLeft;
    hud->m_coinTxt = Label("CoinTxt", coins, "0", {30, 0}, {220, 80}, coinStyle);

    // Settings, and the developer's reset (kept off in play).
    engine::Button* setting = Btn("SettingBtn", root, kUI, "ButtonRoundBlue", {450, 872}, {110, 110});
    Img("Icon", setting->gameObject(), kUI, "IconSettings", {0, 2}, {80, 80});
    setting->onClick.AddListener([h] {
        if (h) h->OnClickSetting();
    });
    engine::Button* reset = Btn("ResetBtn", root, kUI, "ButtonRed", {450, 760}, {110, 70}, true);
    Label("Txt", reset->gameObject(), "Reset", {0, 2}, {100, 60}, Style(28));
    reset->onClick.AddListener([h] {
        if (h) h->OnClickReset();
    });
    reset->gameObject()->SetActive(false);
    // The listener is already bound, so making this object active is enough to bring the button
    // into use.
    hud->m_resetBtn = reset->gameObject();

    // Map name and the kills of this map, down the left side: the lanes come down the middle.
    constexpr float kSideWidth = 296.0f;
    // The column is fixed by its right edge: the centre lies half the width, 148, to the left of
    // it. A wider column therefore grows towards the screen's edge and not into the lanes.
    constexpr float kSideX = kHudSideColumnRight - kSideWidth * 0.5f;
    GameObject* banner = Img("MapBanner", root, kUI, "MapNameBanner", {kSideX, 762}, {kSideWidth, 92})->gameObject();
    hud->m_mapLevelNameTxt = Label("MapName", banner, "", {0, 3}, {kSideWidth - 56, 62}, Style(36));
    GameObject* kills = Rect("Kills", root, {kSideX, 684}, {kSideWidth, 56});
    // The skull covers -148 to -92 of the row and the bar's background starts at -90, so they sit
    // side by side. The offsets derive from kSideWidth and follow when it changes.
    Img("Skull", kills, kUI, "IconSkull", {-kSideWidth * 0.5f + 28, 0}, {56, 56});
    Img("BarBg", kills, kUI, "BarBg", {26, 0}, {kSideWidth - 64, 38}, true);
    engine::Image* killFill = Img("KillBar", kills, kUI, "BarFillRed", {26, 0}, {kSideWidth - 72, 30}, true);
    // Replaces the sliced type that Img has just set. The bar keeps its full width of 224 and
    // shows a share of it from the left, so 0.5 would uncover 112 units. It starts at 0 to match
    // the "0/0" text.
    killFill->type = engine::Image::Type::Filled;
    killFill->fillMethod = engine::Image::FillMethod::Horizontal;
    killFill->fillOrigin = engine::Image::OriginLeft;
    killFill->fillAmount = 0;
    hud->m_monsterKillBar = killFill;
    hud->m_monsterKillTxt = Label("KillTxt", kills, "0/0", {26, 2}, {kSideWidth - 72, 48}, Style(32));
    return hud;
}

// The component stays on an active object and just the panel is hidden, so the message can be
// shown again from within the component. The panel takes no pointer hits, so a message doesn't
// block the game under it.
PopupMsg* BuildPopupMsg(engine::Transform* parent) {
    GameObject* go = Rect("PopupMsg", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* msg = go->AddComponent<PopupMsg>();
    engine::Image* panel = Img("Root", go, kUI, "PanelDark", {0, 160}, {900, 120}, true);
    // Changes the alpha alone and keeps the sprite's own colours.
    panel->color.a = 0.92f;
    msg->m_msg = Label("Msg", panel->gameObject(), "", {0, 2}, {860, 100}, Style(46));
    msg->m_root = panel->gameObject();
    panel->gameObject()->SetActive(false);
    return msg;
}

// Follows the same split as PopupMsg, with a hidden panel under an active component, but here the
// panel is a button and does take the taps that land on it.
StoreNotice* BuildStoreNotice(engine::Transform* parent) {
    GameObject* go = Rect("StoreNotice", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* notice = go->AddComponent<StoreNotice>();
    // Under the heads-up display's top row, over the battle: seen without hiding the board.
    engine::Button* panel = Btn("Root", go, kUI, "PanelDark", {0, 600}, {960, 170}, true);
    // Just a picture: it takes no hits, so a tap on the cross reaches the panel's button, and so
    // does a tap anywhere else on the notice.
    Img("Icon", panel->gameObject(), kUI, "IconClose", {-400, 0}, {90, 90});
    TextStyle style = Style(40, kGold);
    notice->m_msg = Label("Msg", panel->gameObject(), "", {50, 2}, {780, 150}, style);
    engine::Ref<StoreNotice> n(notice);
    panel->onClick.AddListener([n] {
        if (n) n->Dismiss();
    });
    notice->m_root = panel->gameObject();
    panel->gameObject()->SetActive(false);
    return notice;
}

// An invisible sheet that catches all touches over the screen while it is active. It starts
// inactive, and the caller gets the object to switch it on and off; leaving it on would lock the
// input beneath it.
GameObject* BuildBlockImg(engine::Transform* parent) {
    GameObject* go = Rect("BlockImg", parent, {0, 0}, {0, 0});
    // The negative margin makes the sheet larger than its parent by 200 units on every side, so
    // touches beyond the canvas edges are caught too.
    Stretch(go, -200);
    auto* img = go->AddComponent<engine::Image>();
    img->color = engine::Color::Clear();
    img->raycastTarget = true;
    go->SetActive(false);
    return go;
}

// Builds a nearly opaque cover with a countdown, a progress bar and a skip button. Unlike the
// message and the notice, its root is left active here, so hiding it before use is up to the
// overlay or the caller.
AdViewOverlay* BuildAdViewOverlay(engine::Transform* parent) {
    GameObject* go = Rect("AdViewOverlay", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* overlay = go->AddComponent<AdViewOverlay>();
    GameObject* root = Rect("Root", go, {0, 0}, {0, 0});
    Stretch(root);
    Dimmer(root, {0.04f, 0.02f, 0.08f, 0.94f});
    // Tall enough to hold the skip button on it.
    Img("Panel", root, kUI, "PanelDark", {0, 0}, {820, 720}, true);
    Img("Icon", root, kUI, "IconAd", {0, 190}, {220, 220});
    Label("Title", root, "Advertisement", {0, 10}, {760, 100}, Style(64));
    overlay->m_countdownTxt = Label("Countdown", root, "", {0, -90}, {760, 80}, Style(46, kGold));
    Img("BarBg", root, kUI, "BarBg", {0, -180}, {600, 44}, true);
    engine::Image* fill = Img("Progress", root, kUI, "BarFillYellow", {0, -180}, {592, 36}, true);
    // Filled shows a share of the full-width picture, so progress is set through fillAmount
    // between 0 and 1. At 592 by 36 the bar leaves a rim of 4 units of its background.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    overlay->m_progressBar = fill;
    // The button reaches down to -330 and the panel to -360, so moving it more than 30 units lower
    // would push it off the panel.
    engine::Button* skip = Btn("SkipBtn", root, kUI, "ButtonGray", {0, -280}, {260, 100}, true);
    Label("Txt", skip->gameObject(), "Skip", {0, 2}, {240, 80}, Style(44));
    engine::Ref<AdViewOverlay> o(overlay);
    skip->onClick.AddListener([o] {
        if (o) o->OnClickSkip();
    });
    overlay->m_root = root;
    return overlay;
}

// The root is left active at build time here too. The texts begin at -275, clear of the icon,
// which ends at -310.
NotificationBanner* BuildNotificationBanner(engine::Transform* parent) {
    GameObject* go = Rect("NotificationBanner", parent, {0, 0}, {0, 0});
    Stretch(go);
    auto* banner = go->AddComponent<NotificationBanner>();
    engine::Image* panel = Img("Root", go, kUI, "PanelDark", {0, 700}, {960, 200}, true);
    panel->color.a = 0.96f;
    GameObject* root = panel->gameObject();
    Img("Icon", root, kUI, "appicon_large", {-385, 0}, {150, 150});
    TextStyle title = Style(40, kGold);
    title.align = engine::TextAnchor::MiddleLeft;
    banner->m_titleTxt = Label("Title", root, "", {85, 45}, {720, 60}, title);
    TextStyle body = Style(44);
    body.align = engine::TextAnchor::MiddleLeft;
    // The title's box ends at 15 and the body's begins there, so enlarging either one makes them
    // overlap.
    banner->m_bodyTxt = Label("Body", root, "", {85, -25}, {720, 80}, body);
    banner->m_root = root;
    return banner;
}

// Ties each resource path to the function that builds its template. This has to run before such a
// path is loaded; the shop and new gear builders, for example, load the row and the flying gear by
// path. Functions are handed over and not finished objects, so the order of the lines doesn't
// matter to those builders as long as all are registered before the first load.
void RegisterBoardTemplates() {
    using engine::Resources::RegisterTemplate;
    RegisterTemplate("UI/" + Consts::UI::MergeLayoutUI, BuildMergeLayoutUI);
    RegisterTemplate("UI/" + Consts::UI::BuyMergeItemPopup, BuildBuyMergeItemPopup);
    // The path uses the constant NewItemPopup although the object it builds is named
    // NewTierItemPopup, so look it up by the constant.
    RegisterTemplate("UI/" + Consts::UI::NewItemPopup, BuildNewTierItemPopup);
    RegisterTemplate("UI/" + Consts::UI::RandomItemDropUI, BuildRandomItemDropUI);
    RegisterTemplate("UI/" + Consts::UI::SettingUI, BuildSettingUI);
    RegisterTemplate("UI/" + Consts::UI::OfflineRewardUI, BuildOfflineRewardUI);
    RegisterTemplate("UI/" + Consts::UI::WatchAdRewardUI, BuildWatchAdRewardUI);
    RegisterTemplate(kShopRowPath, BuildBuyMergeItemUnit);
    RegisterTemplate(kTabBtnPath, BuildBaseTabBtn);
    RegisterTemplate(kEquipGearAnimPath, BuildEquipGearAnim);
    // The two coin pieces use complete paths from Consts::Resource, without the "UI/" prefix the
    // screens get.
    RegisterTemplate(Consts::Resource::COIN_ANIM_UNIT, BuildCoinAnimUnit);
    RegisterTemplate(Consts::Resource::COIN_FLY_ANIM_UNIT, BuildCoinFlyAnimUnit);
    RegisterDebugToolTemplate();
}

}  // namespace content::ui
