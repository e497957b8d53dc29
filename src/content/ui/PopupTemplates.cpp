// The popups around the board: shop, new gear, random chest, settings, offline earnings and the
// advertisement reward, with the pieces they copy (shop rows, flying gear, flying coins).
#include <fmt/format.h>

#include "assets/art/ArtNames.h"
#include "content/ui/BoardTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/audio/ClickButtonSound.h"
#include "game/hud/CoinFlyAnimUnit.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/PriceTag.h"
#include "game/hud/SettingToggle.h"
#include "game/hud/SettingUI.h"
#include "game/hud/SpriteAnimation.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/EquipGearAnim.h"
#include "game/screens/NewTierItemPopup.h"
#include "game/screens/RandomItemDropUI.h"
#include "services/RewardedAdsButton.h"

namespace content::ui {

namespace {

using engine::GameObject;
using engine::Vec2;

// Gives text without an outline: the clear colour has zero alpha, and Label adds an Outline
// component only for an alpha above 0. Used on the light panels, where brown text is drawn bare.
TextStyle Plain(int size, engine::Color color = kBrown) { return Style(size, color, engine::Color::Clear()); }

// Btn and TextBtn are called here without a callback, so the listener is attached afterwards
// through this helper. The lambdas passed in hold an engine::Ref to the screen's component and
// test it before the call, so a click that finds the reference empty does nothing.
template <class F>
void Bind(engine::Button* btn, F&& f) {
    btn->onClick.AddListener(std::forward<F>(f));
}

// A popup's frame: the dimmer, and a panel with a ribbon title whose group the window animates.
struct Frame {
    // The root fills its parent and carries the screen's component and the dimmer; content goes
    // under win instead, so that it moves and fades with the panel.
    GameObject* root = nullptr;
    GameObject* win = nullptr;
};

// Builds from back to front: dimmer, panel, ribbon, title. Callers add their content to win
// afterwards, which places it over the panel. The window component must already exist, because its
// m_mainWinGroup is filled in here.
Frame MakeFrame(const std::string& name, ZAL::UI::UIWindow* window, GameObject* root, Vec2 size,
                const std::string& title) {
    Frame f;
    f.root = root;
    Dimmer(root);
    f.win = Rect("Window", root, {0, 0}, size);
    // The group sits on the window and not on the root, so whatever is done to it leaves the
    // dimmer alone.
    window->m_mainWinGroup = f.win->AddComponent<engine::CanvasGroup>();
    Img("Panel", f.win, kUI, "PanelWindow", {0, 0}, size, true);
    // The ribbon overhangs the panel's top edge. For the shop's height of 1460 its centre is at
    // 720 and its top at 810, while the panel ends at 730.
    Img("Header", f.win, kUI, "PanelHeader", {0, size.y * 0.5f - 10}, {660, 180});
    // Inside the ribbon's flat middle, clear of its folded ends.
    Label("Title", f.win, title, {0, size.y * 0.5f}, {500, 100}, Style(64, kCream, kBrown));
    (void)name;
    return f;
}

// Makes the parentless, stretched object each popup starts from. The cast is needed because Rect
// has overloads for Transform* and GameObject*, and a bare nullptr would be ambiguous between
// them.
GameObject* Root(const std::string& name) {
    GameObject* root = Rect(name, static_cast<engine::Transform*>(nullptr), {0, 0}, {0, 0});
    Stretch(root);
    return root;
}

// Centres the button 40 units in from the window's top right corner. At 110 units wide it sticks
// out 15 units past both edges; in the 940 by 1460 shop its centre is (430, 690). The caller has
// to bind the click.
engine::Button* CloseButton(GameObject* win, Vec2 winSize) {
    return Btn("CloseBtn", win, kUI, "IconClose", {winSize.x * 0.5f - 40, winSize.y * 0.5f - 40}, {110, 110});
}

}  // namespace

// --- shop ------------------------------------------------------------------------------------

GameObject* BuildBuyMergeItemUnit() {
    // One row of the shop list, kept as a template the popup loads by path. The x positions count
    // from the row's centre, so its edges are at -390 and 390.
    GameObject* row = Rect("BuyMergeItemUnit", static_cast<engine::Transform*>(nullptr), {0, 0}, {780, 190});
    auto* unit = row->AddComponent<BuyMergeItemUnit>();
    Img("Bg", row, kUI, "PanelInner", {0, 0}, {780, 190}, true);
    Img("Slot", row, kTiles, "MergeTile", {-290, 0}, {160, 160});
    unit->m_itemImg = Img("ItemImg", row, "StaffAtlas", "staff_1", {-290, 4}, {136, 136});
    TextStyle name = Plain(46);
    name.align = engine::TextAnchor::MiddleLeft;
    unit->m_itemName = Label("Name", row, "", {-20, 36}, {360, 64}, name);
    TextStyle tierLabel = Plain(38, {0.5f, 0.36f, 0.24f, 1});
    tierLabel.align = engine::TextAnchor::MiddleLeft;
    Label("TierLabel", row, "Tier", {-110, -36}, {120, 56}, tierLabel);
    engine::Image* tierBadge = Img("TierBadge", row, kUI, "PanelDark", {-10, -36}, {74, 56}, true);
    unit->m_itemTier = Label("Tier", tierBadge->gameObject(), "1", {0, 1}, {74, 56}, Style(36, kGold));

    // The button spans 125 to 375, leaving 15 units to the row's right edge. Btn has already put
    // an Image on the same object, which is why the GetComponent below finds one for the price
    // tag.
    engine::Button* buy = Btn("BuyBtn", row, kUI, "ButtonGreen", {250, 0}, {250, 110}, true);
    // A four-digit price ("9999") keeps clear of the button's right end.
    engine::Image* coin = Img("Coin", buy->gameObject(), kUI, "IconCoin", {-80, 2}, {64, 64});
    TextStyle price = Style(46);
    price.align = engine::TextAnchor::MiddleLeft;
    // The text box runs from -45 to 105 inside the button, starting 3 units right of the coin,
    // whose right edge is at -48. Left alignment keeps the number beside the coin whatever its
    // length.
    unit->m_coinNum = Label("Price", buy->gameObject(), "0", {30, 4}, {150, 80}, price);
    // PriceTag gets the amount, the coin and the button's background, the three parts that make up
    // the price. m_amount is the same Text as the unit's m_coinNum, so both components write to
    // one label.
    unit->m_priceTag = buy->gameObject()->AddComponent<PriceTag>();
    unit->m_priceTag->m_amount = unit->m_coinNum;
    unit->m_priceTag->m_icon = coin;
    unit->m_priceTag->m_button = buy->gameObject()->GetComponent<engine::Image>();
    engine::Ref<BuyMergeItemUnit> u(unit);
    Bind(buy, [u] {
        if (u) u->OnClickBuy();
    });

    // Shares the slot's centre and is created after the item image, so it lies over the gear
    // picture. It starts hidden, which makes an unlocked row the default state.
    GameObject* lock = Img("Lock", row, kUI, "IconLock", {-290, 0}, {90, 90})->gameObject();
    lock->SetActive(false);
    unit->m_lockObj = lock;
    GameObject* gray = Rect("LockGray", row, {0, 0}, {780, 190});
    gray->SetActive(false);
    unit->m_lockGrayObj = gray;
    return row;
}

// Builds the shop from top to bottom: balance, tabs, list. The component receives handles to the
// parts that change, while the rows themselves are not created here; only their template is handed
// over.
GameObject* BuildBuyMergeItemPopup() {
    GameObject* root = Root("BuyMergeItemPopup");
    auto* shop = root->AddComponent<BuyMergeItemPopup>();
    const Vec2 size{940, 1460};
    Frame f = MakeFrame("Shop", shop, root, size, "SHOP");
    engine::Ref<BuyMergeItemPopup> s(shop);

    // Balance.
    engine::Image* coinBg = Img("CoinBg", f.win, kUI, "PanelDark", {0, 575}, {300, 84}, true);
    Img("Coin", coinBg->gameObject(), kUI, "IconCoin", {-110, 0}, {76, 76});
    shop->m_coinTxt = Label("CoinTxt", coinBg->gameObject(), "0", {30, 0}, {220, 80}, Style(46, kGold));

    // One tab per gear kind, named after it.
    const char* kinds[] = {"Staff", "Hat", "Robe", "Orb"};
    // Four tabs of 190 and three gaps of 20 take 820 of the 840 units. A fifth tab would not fit
    // without narrower tabs or gaps.
    GameObject* tabs = Rect("Tabs", f.win, {0, 420}, {840, 180});
    auto* tabRow = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    tabRow->spacing = 20;
    tabRow->childAlignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < 4; ++i) {
        std::string kind = kinds[i];
        // The position stays at zero because the layout group places the tabs.
        engine::Button* tab = Btn(kind, tabs, kUI, "TabOn", {0, 0}, {190, 170}, true);
        // The kind is also the prefix of the atlas name, so "Hat" reads its icon from "HatAtlas".
        // A new kind therefore needs an atlas named the same way.
        Img("Icon", tab->gameObject(), std::string(kind) + "Atlas", assets::art::GearImageName(kind, 3), {0, 8},
            {140, 140});
        // The kind is captured by value, so each tab keeps its own string after the loop's
        // variable is gone.
        Bind(tab, [s, kind] {
            if (s) s->OnClickTab(kind);
        });
        // Pushed in the order of kinds, so index 0 is Staff and index 3 is Orb. Reordering the
        // array also reorders this list.
        shop->m_tabUis.push_back(&tab->transform());
    }

    // The list.
    GameObject* view = Img("ScrollView", f.win, kUI, "PanelInner", {0, -160}, {840, 900}, true, true)->gameObject();
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The content is anchored along the view's top edge with its pivot there too, so added rows
    // extend it downwards and the first row stays in place. The zero sizeDelta makes it as wide as
    // the view; its height comes from fitContent.
    GameObject* content = Rect("Content", view, {0, 0}, {0, 0});
    engine::RectTransform* crt = content->rectTransform();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    // Before padding, four rows of 190 with three gaps of 14 need 802 of the view's 900 units.
    // Five rows need 1006, and from there on the list has to scroll.
    list->spacing = 14;
    list->padding = {0, 0, 24, 24};
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->fitContent = true;
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    shop->m_scrollRect = scroll;
    shop->m_unitRoot = &content->transform();
    // The path is registered by RegisterBoardTemplates with BuildBuyMergeItemUnit, so that
    // registration must have run before this popup is built.
    shop->m_unit = engine::Resources::Load(kShopRowPath);
    // A child of the window and not of the content, so the layout group doesn't count it as a row
    // and scrolling doesn't move it. It is centred on the list and starts hidden.
    shop->m_noGearToBuyTxt = Label("NoGearTxt", f.win, "Nothing to buy here yet", {0, -160}, {760, 120}, Plain(48))
                                 ->gameObject();
    shop->m_noGearToBuyTxt->SetActive(false);

    Bind(CloseButton(f.win, size), [s] {
        if (s) s->OnClickClose();
    });
    return root;
}

// --- new gear --------------------------------------------------------------------------------

GameObject* BuildEquipGearAnim() {
    GameObject* go = Rect("EquipGearAnim", static_cast<engine::Transform*>(nullptr), {0, 0}, {200, 200});
    auto* anim = go->AddComponent<EquipGearAnim>();
    anim->m_gearImg = Img("GearImg", go, "StaffAtlas", "staff_1", {0, 0}, {200, 200});
    return go;
}

// Glow, slot and gear are created in that order, so the rays lie behind the tile and the gear on
// top. The staff picture is only a starting sprite; the component holds the image, name and value
// texts to change them.
GameObject* BuildNewTierItemPopup() {
    GameObject* root = Root("NewTierItemPopup");
    auto* popup = root->AddComponent<NewTierItemPopup>();
    const Vec2 size{840, 940};
    Frame f = MakeFrame("NewGear", popup, root, size, "NEW GEAR!");
    engine::Image* rays = Img("Glow", f.win, kUI, "GlowRays", {0, 120}, {640, 640});
    // Tints the rays a pale yellow and lets a little of the panel show through.
    rays->color = {1, 0.95f, 0.7f, 0.9f};
    popup->m_effectImg = rays;
    Img("Slot", f.win, kTiles, "MergeTile", {0, 120}, {300, 300});
    popup->m_itemImg = Img("ItemImg", f.win, "StaffAtlas", "staff_1", {0, 126}, {260, 260});
    popup->m_itemName = Label("Name", f.win, "", {0, -100}, {760, 90}, Style(58, kCream, kBrown));
    popup->m_addValueTxt = Label("AddValue", f.win, "", {0, -190}, {760, 80}, Style(50, kCream, kInk));
    engine::Button* ok = TextBtn("OKBtn", f.win, "ButtonGreen", {0, -340}, {320, 130}, "OK", Style(60));
    engine::Ref<NewTierItemPopup> p(popup);
    Bind(ok, [p] {
        if (p) p->OnClickOK();
    });
    // Loaded by path like the shop row, so BuildEquipGearAnim must be registered before this runs.
    popup->m_equipGearImg = engine::Resources::Load(kEquipGearAnimPath);
    return root;
}

// --- random chest ----------------------------------------------------------------------------

GameObject* BuildRandomItemDropUI() {
    GameObject* root = Root("RandomItemDropUI");
    auto* ui = root->AddComponent<RandomItemDropUI>();
    engine::Ref<RandomItemDropUI> r(ui);
    // The dimmer takes every tap from the first frame on, the shuffle included: nothing reaches
    // the board through the popup.
    Dimmer(root)->gameObject()->SetName("InputBlocker");
    // Tapping anywhere takes the reward once it shows; the offer's button lies above the area.
    engine::Image* area = Dimmer(root, engine::Color::Clear());
    area->gameObject()->SetName("CloseArea");
    // The button is added straight to the area's object, since Btn would need a sprite. That also
    // means the click sound, which Btn brings along, has to be added separately below.
    auto* take = area->gameObject()->AddComponent<engine::Button>();
    // Scale 1 and equal colours switch off the press feedback, which would otherwise shrink or
    // tint an area the size of the screen, along with the hint that hangs on it.
    take->pressedScale = 1.0f;
    take->normalColor = take->pressedColor = engine::Color::White();
    area->gameObject()->AddComponent<ZAL::Audio::ClickButtonSound>();
    Bind(take, [r] {
        if (r) r->OnClickCloseBtn();
    });
    const Vec2 size{860, 1100};
    // The panel, pictures and texts inside are created without pointer hits, so a tap on them
    // falls through to the take-area behind. Turning on raycast for one of them would leave a spot
    // where the reward can't be taken.
    GameObject* win = Rect("Window", root, {0, 60}, size);
    ui->m_mainWinGroup = win->AddComponent<engine::CanvasGroup>();
    Img("Panel", win, kUI, "PanelWindow", {0, 0}, size, true);
    Img("Header", win, kUI, "PanelHeader", {0, size.y * 0.5f - 10}, {660, 180});
    Label("Title", win, "LUCKY CHEST", {0, size.y * 0.5f}, {560, 100}, Style(60, kCream, kBrown));

    GameObject* glow = Img("GetEffect", win, kUI, "GlowRays", {0, 170}, {660, 660})->gameObject();
    ui->m_itemGetEffect = glow;
    Img("Slot", win, kTiles, "MergeTile", {0, 170}, {300, 300});
    ui->m_itemImg = Img("ItemImg", win, "StaffAtlas", "staff_1", {0, 176}, {250, 250});
    // Overlaps the name's box, which covers nearly the same height. The name starts empty, so the
    // two don't collide at first; the text is handed over as an object to be switched off once a
    // name is shown.
    ui->m_spinningTxt = Label("Spinning", win, "Opening...", {0, -70}, {700, 90}, Plain(54))->gameObject();
    ui->m_itemName = Label("Name", win, "", {0, -50}, {760, 90}, Style(58, kCream, kBrown));
    ui->m_itemAmount = Label("Amount", win, "", {0, -130}, {600, 80}, Style(56, kGold, kBrown));

    GameObject* ad = Rect("WatchAdRoot", win, {0, -310}, {760, 260});
    ui->m_watchAdUpgradeTxt = Label("WatchAdTxt", ad, "", {0, 80}, {820, 80}, Style(38, kCream, kInk));
    engine::Button* adBtn = Btn("WatchAdBtn", ad, kUI, "ButtonPurple", {0, -40}, {420, 130}, true);
    Img("Icon", adBtn->gameObject(), kUI, "IconAd", {-130, 4}, {90, 90});
    Label("Txt", adBtn->gameObject(), "Watch", {40, 4}, {260, 100}, Style(54));
    // Only the component is attached; no click listener is bound in this builder, unlike for the
    // take-area.
    ui->m_rewardedAdsButton = adBtn->gameObject()->AddComponent<RewardedAdsButton>();
    ui->m_watchAdRoot = ad;
    // Sits at the same spot as the advertisement offer and starts hidden. The two are
    // alternatives, so only one of them should be active at a time.
    GameObject* noNeed = Rect("NoNeedUpgrade", win, {0, -310}, {760, 100});
    Label("Txt", noNeed, "Already the best!", {0, 0}, {760, 100}, Plain(44));
    noNeed->SetActive(false);
    ui->m_noNeedUpgradeRoot = noNeed;

    // The hint belongs to the take-area: it shows and hides with it.
    ui->m_tapToGetTxt = Label("TapToGet", area->gameObject(), "", {0, -640}, {900, 90}, Style(54));
    ui->m_closeArea = area->gameObject();
    return root;
}

// --- settings --------------------------------------------------------------------------------

namespace {

// Builds one settings row and returns its toggle for the screen to keep. The tap goes to the
// screen through onTap; the row itself does not change the state.
SettingToggle* ToggleRow(GameObject* win, const std::string& name, std::string_view icon, const std::string& caption,
                         float y, std::function<void()> onTap) {
    GameObject* row = Rect(name, win, {0, y}, {700, 150});
    Img("Bg", row, kUI, "PanelInner", {0, 0}, {700, 150}, true);
    Img("Icon", row, kUI, icon, {-260, 0}, {110, 110})->color = kBrown;
    TextStyle label = Plain(52);
    label.align = engine::TextAnchor::MiddleLeft;
    Label("Caption", row, caption, {-50, 0}, {300, 90}, label);
    // The button's own image is made clear and serves just as the hit area, because Btn creates it
    // with pointer hits on. What the player sees are the two pictures on top, which take no hits.
    engine::Button* btn = Btn("Toggle", row, kUI, "White", {220, 0}, {200, 100});
    btn->gameObject()->GetComponent<engine::Image>()->color = engine::Color::Clear();
    auto* toggle = btn->gameObject()->AddComponent<SettingToggle>();
    // Both pictures are created active in the same place. The row picks neither, so SettingToggle
    // has to hide one before the state reads correctly.
    toggle->m_onObj = Img("On", btn->gameObject(), kUI, "ToggleOn", {0, 0}, {200, 100})->gameObject();
    toggle->m_offObj = Img("Off", btn->gameObject(), kUI, "ToggleOff", {0, 0}, {200, 100})->gameObject();
    Bind(btn, std::move(onTap));
    return toggle;
}

}  // namespace

GameObject* BuildSettingUI() {
    GameObject* root = Root("SettingUI");
    auto* setting = root->AddComponent<SettingUI>();
    const Vec2 size{820, 760};
    Frame f = MakeFrame("Settings", setting, root, size, "SETTINGS");
    engine::Ref<SettingUI> s(setting);
    // The rows are 150 high and 180 apart, leaving a gap of 30. A third row at -250 would run into
    // the Done button at -260.
    setting->m_musicToggle = ToggleRow(f.win, "Music", "IconMusicOn", "Music", 110, [s] {
        if (s) s->OnClickMusicToggle();
    });
    setting->m_soundToggle = ToggleRow(f.win, "Sound", "IconSoundOn", "Sound", -70, [s] {
        if (s) s->OnClickSoundToggle();
    });
    engine::Button* done = TextBtn("CloseBtn", f.win, "ButtonOrange", {0, -260}, {320, 120}, "Done", Style(52));
    Bind(done, [s] {
        if (s) s->OnCloseUI();
    });
    return root;
}

// --- offline earnings and advertisement reward -------------------------------------------------

GameObject* BuildOfflineRewardUI() {
    GameObject* root = Root("OfflineRewardUI");
    auto* ui = root->AddComponent<OfflineRewardUI>();
    const Vec2 size{860, 900};
    Frame f = MakeFrame("Offline", ui, root, size, "WELCOME BACK!");
    Label("While", f.win, "While you were away you earned", {0, 230}, {760, 80}, Plain(44));
    Img("Glow", f.win, kUI, "GlowRays", {0, 60}, {480, 480})->color = {1, 0.95f, 0.7f, 0.8f};
    Img("Coin", f.win, kItems, "Coin", {0, 80}, {200, 200});
    ui->m_earnMoney = Label("EarnMoney", f.win, "+0", {0, -80}, {600, 110}, Style(80, kGold, kBrown));
    engine::Ref<OfflineRewardUI> o(ui);
    GameObject* buttons = Rect("Buttons", f.win, {0, -300}, {760, 130});
    auto* buttonRow = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    buttonRow->spacing = 50;
    buttonRow->childAlignment = engine::TextAnchor::MiddleCenter;
    engine::Button* collect = TextBtn("CollectBtn", buttons, "ButtonGreen", {0, 0}, {330, 130}, "Collect", Style(52));
    Bind(collect, [o] {
        if (o) o->OnClose();
    });
    engine::Button* ad = Btn("DoubleBtn", buttons, kUI, "ButtonPurple", {0, 0}, {330, 130}, true);
    Img("Icon", ad->gameObject(), kUI, "IconAd", {-105, 4}, {80, 80});
    Label("Txt", ad->gameObject(), "x2", {35, 4}, {200, 100}, Style(60));
    ui->m_rewardedAdsBtn = ad->gameObject()->AddComponent<RewardedAdsButton>();
    return root;
}

// This window has no button and binds no click, so closing it is up to WatchAdRewardUI. Until then
// the dimmer from MakeFrame keeps taps away from the board.
GameObject* BuildWatchAdRewardUI() {
    GameObject* root = Root("WatchAdRewardUI");
    auto* ui = root->AddComponent<WatchAdRewardUI>();
    const Vec2 size{760, 760};
    Frame f = MakeFrame("AdReward", ui, root, size, "REWARD");
    engine::Image* glow = Img("Glow", f.win, kUI, "GlowRays", {0, 40}, {600, 600});
    glow->color = {1, 0.95f, 0.7f, 0.9f};
    ui->m_effect = glow;
    ui->m_getText = Label("GetTxt", f.win, "YOU EARNED!", {0, 220}, {640, 90}, Style(60, kCream, kBrown));
    ui->m_itemIcon = Img("Icon", f.win, kItems, "Coin", {0, 30}, {220, 220});
    ui->m_itemGetTxt = Label("ItemGetTxt", f.win, "+0", {0, -190}, {640, 110}, Style(72, kGold, kBrown));
    return root;
}

// --- flying coin -----------------------------------------------------------------------------

GameObject* BuildCoinFlyAnimUnit() {
    GameObject* go = Rect("CoinFlyAnimUnit", static_cast<engine::Transform*>(nullptr), {0, 0}, {72, 72});
    go->AddComponent<CoinFlyAnimUnit>();
    engine::Image* img = go->AddComponent<engine::Image>();
    img->SetSprite(kEffects, "CoinFly");
    img->raycastTarget = false;
    auto* spin = go->AddComponent<SpriteAnimation>();
    spin->m_img = img;
    spin->m_atlas = engine::Atlases::Get(kEffects);
    spin->m_imgName = "CoinSpin";
    // The frame count is read from the art data, so it follows the sprites when frames are added
    // or removed. The name must match m_imgName above.
    spin->m_imgCount = assets::art::EffectFrameCount("CoinSpin");
    spin->m_time = 0.5f;
    // Spins for as long as a flight can last.
    spin->m_playCount = 4;
    return go;
}

}  // namespace content::ui
