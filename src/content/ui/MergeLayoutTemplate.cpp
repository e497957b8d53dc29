// The main game screen: battlefield, board of cells, bottom buttons and the level-up popup.
#include <fmt/format.h>

#include "content/battle/BattleTemplates.h"
#include "content/spells/SpellTemplates.h"
#include "content/ui/BoardTemplates.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/battle/MonsterUnit.h"
#include "game/hud/BaseTabBtn.h"
#include "game/hud/BaseTabUI.h"
#include "game/hud/PlayerLevelPopup.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/ChestOpenFx.h"
#include "game/screens/DropHighlight.h"
#include "game/screens/MergeBossFrame.h"
#include "game/screens/MergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/PlayerMageUnit.h"
#include "game/screens/SellItemBtn.h"

namespace content::ui {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kCellSize = 150.0f;
constexpr float kCellStep = 156.0f;
constexpr Vec2 kBattlefieldPos{0, 580};
constexpr Vec2 kBattlefieldSize{1080, 760};
constexpr Vec2 kBoardPos{0, -228};
constexpr Vec2 kBoardSize{1000, 846};
constexpr float kButtonRowY = -806.0f;
// The bottom row's buttons sit this much above the bar's middle, the chest a little higher.
constexpr float kBarLift = 10.0f;
constexpr float kChestRise = 6.0f;
constexpr float kBarSpacing = 35.0f;
// Holds the trash apart from the chest, at the mirror place of the shop.
constexpr float kTrashGap = 110.0f;
constexpr int kLevelPopupSortingOrder = 15;
constexpr float kRewardWidth = 370.0f;

// Lanes along the map's path, local to the battlefield's centre: they enter on the road just
// under the heads-up display and end in front of the mage, the middle one just above its hat.
constexpr Vec2 kLaneStart[kLanes] = {{-50, 112}, {0, 116}, {50, 112}};
constexpr Vec2 kLaneEnd[kLanes] = {{-230, -190}, {0, -85}, {230, -190}};
constexpr float kLaneStartScale = 0.55f;
// The mage stands at the bottom of the battlefield, its health bar just above the board.
constexpr Vec2 kMagePos{0, -215};
constexpr Vec2 kMagePlaceSize{200, 250};
constexpr float kMageScale = 0.75f;
// The mage's feet, local to the centre of its place.
constexpr Vec2 kMageFeet{0, -118};

// A round button with an icon and a caption under it.
engine::Button* RoundButton(const std::string& name, GameObject* parent, std::string_view bg, std::string_view icon,
                            Vec2 pos, float size, const std::string& caption) {
    engine::Button* btn = Btn(name, parent, kUI, bg, pos, {size, size});
    Img("Icon", btn->gameObject(), kUI, icon, {0, 4}, {size * 0.7f, size * 0.7f});
    Label("Caption", btn->gameObject(), caption, {0, -size * 0.5f - 8}, {size + 80, 56}, Style(38));
    return btn;
}

void BuildBattlefield(GameObject* root, MergeLayoutUI* screen) {
    GameObject* field = Rect("Battlefield", root, kBattlefieldPos, kBattlefieldSize);
    engine::Image* bg = Img("Background", field, kBackgrounds, "Meadow", {0, 0}, kBattlefieldSize);
    screen->m_backgroundImg = bg;

    GameObject* lanes = Rect("Lanes", field, {0, 0}, kBattlefieldSize);
    for (int i = 0; i < kLanes; ++i) {
        GameObject* start = Rect(fmt::format("LaneStart{0}", i), lanes, kLaneStart[i], {10, 10});
        start->transform().SetLocalScale({kLaneStartScale, kLaneStartScale, 1});
        GameObject* end = Rect(fmt::format("LaneEnd{0}", i), lanes, kLaneEnd[i], {10, 10});
        screen->m_startPos.push_back(&start->transform());
        screen->m_endPos.push_back(&end->transform());
    }
    GameObject* monsters = Rect("MonsterRoot", field, {0, 0}, kBattlefieldSize);
    screen->m_monsterRoot = &monsters->transform();
    GameObject* ceiling = Rect("MonsterCeiling", field, {0, kHudCeilingY - kBattlefieldPos.y}, {10, 10});
    screen->m_battlefield.monsterCeiling = &ceiling->transform();
    // The unit every monster is copied from, kept hidden.
    MonsterUnit* unitTemplate = battle::BuildMonsterUnit(&field->transform());
    unitTemplate->gameObject()->SetActive(false);
    screen->m_monsterUnit = unitTemplate;

    GameObject* mage = Rect("MagePlace", field, kMagePos, kMagePlaceSize);
    screen->m_battlefield.magePlace = &mage->transform();
    GameObject* fx = Rect("SpellEffectRoot", field, {0, 0}, kBattlefieldSize);
    screen->m_spellEffectRoot = &fx->transform();
    // The mage's feet stand at the bottom of its place; its shots fly above the monsters.
    PlayerMageUnit* mageUnit = battle::BuildPlayerMage(&mage->transform(), &fx->transform());
    mageUnit->gameObject()->rectTransform()->anchoredPosition = kMageFeet;
    mageUnit->transform().SetLocalScale({kMageScale, kMageScale, 1});
    screen->m_playerMergeUnit = mageUnit;
    GameObject* mageFx = Rect("SpellEffectOnMageRoot", mage, {0, 0}, kMagePlaceSize);
    screen->m_spellEffectOnMageRoot = &mageFx->transform();

    engine::Image* warning = Img("HpWarning", field, kUI, "HpWarning", {0, 0}, kBattlefieldSize);
    warning->gameObject()->SetActive(false);
    screen->m_hpWarnningImg = warning;

    // Spell buttons down the right edge, the first at the top.
    for (int i = 0; i < kSpellButtons; ++i) {
        engine::Button* spell = Btn(fmt::format("UseSpellBtn{0}", i + 1), field, kUI, "SpellIconFrame",
                                    {440, 170 - i * 132.0f}, {120, 120});
        Img("Icon", spell->gameObject(), "SpellIconAtlas", "LightningStormInactive", {0, 0}, {96, 96});
        engine::Image* mask = Img("CooldownMask", spell->gameObject(), kUI, "CooldownMask", {0, 0}, {96, 96});
        mask->type = engine::Image::Type::Filled;
        mask->fillMethod = engine::Image::FillMethod::Radial360;
        mask->fillOrigin = engine::Image::Origin360Top;
        mask->fillAmount = 0.0f;
        spell->gameObject()->SetActive(false);
        screen->m_fireSpellBtns.push_back(spells::AttachFireSpellBtn(spell->gameObject()));
    }

    GameObject* mapStart = Rect("MapStartUIRoot", field, {0, -110}, {1080, 200});
    screen->m_battlefield.mapStartRoot = &mapStart->transform();
    screen->m_mapStartUI = battle::BuildMapStartBanner(&mapStart->transform());
    GameObject* bossDebut = Rect("BossDebutPopupRoot", field, {0, 0}, kBattlefieldSize);
    screen->m_bossDebutPopup = battle::BuildBossDebutPopup(&bossDebut->transform());
    bossDebut->SetActive(false);
    screen->m_battlefield.bossDebutRoot = &bossDebut->transform();
}

// The board's cells in rows from the top-left, centred on the board. A cell the board has not
// grown to yet is hidden but keeps its place: the locked slot under it shows there.
void BoardGrid(GameObject* parent) {
    auto* grid = parent->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCellSize, kCellSize};
    grid->cellSpacing = {kCellStep - kCellSize, kCellStep - kCellSize};
    grid->columns = kBoardColumns;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->keepSlots = true;
    grid->Rebuild();
}

void BuildBoard(GameObject* root, MergeLayoutUI* screen) {
    engine::Image* board = Img("Board", root, kTiles, "MergeBoardBg", kBoardPos, kBoardSize, true);
    board->raycastTarget = false;
    // Every slot the board can grow into shows locked until a cell covers it.
    GameObject* slots = Rect("Slots", board->gameObject(), {0, 0}, kBoardSize);
    for (int i = 0; i < kBoardCells; ++i) {
        engine::Image* slot = Img(fmt::format("Slot{0}", i), slots, kTiles, "MergeTile", {0, 0}, {kCellSize, kCellSize});
        slot->color = {0.62f, 0.5f, 0.42f, 0.55f};
        Img("Lock", slot->gameObject(), kUI, "IconLock", {0, 0}, {64, 64})->color = {1, 1, 1, 0.45f};
    }
    BoardGrid(slots);
    GameObject* cells = Rect("Cells", board->gameObject(), {0, 0}, kBoardSize);
    for (int i = 0; i < kBoardCells; ++i) {
        GameObject* cell = BuildMergeCell(i);
        cell->transform().SetParent(&cells->transform(), false);
        screen->m_mergeBases.push_back(cell->GetComponent<MergeUiBase>());
    }
    BoardGrid(cells);
}

void BuildChestButton(GameObject* parent, MergeLayoutUI* screen) {
    // Its slot in the row; the chest sits a little higher than the round buttons beside it.
    GameObject* slot = Rect("TimeChestSlot", parent, {0, 0}, {250, 250});
    engine::Button* btn = Btn("TimeChest", slot, kUI, "White", {0, kChestRise}, {250, 250});
    btn->targetGraphic.reset();
    btn->pressedScale = 1.0f;
    btn->gameObject()->GetComponent<engine::Image>()->color = engine::Color::Clear();
    auto* countdown = btn->gameObject()->AddComponent<ChestCountdownBtn>();
    engine::Image* rays2 = Img("Effect2", btn->gameObject(), kUI, "GlowRays", {0, 10}, {250, 250});
    rays2->color = {1, 0.9f, 0.6f, 0.55f};
    engine::Image* rays1 = Img("Effect1", btn->gameObject(), kUI, "GlowRays", {0, 10}, {220, 220});
    rays1->color = {1, 1, 1, 0.7f};
    // Everything that pulses while the chest is ready.
    GameObject* face = Rect("Face", btn->gameObject(), {0, 10}, {200, 200});
    engine::Image* bg = Img("Bg", face, kUI, "CountdownBadge", {0, 0}, {200, 200});
    Img("RingTrack", face, kUI, "CountdownRingTrack", {0, 0}, {176, 176});
    engine::Image* ring = Img("Ring", face, kUI, "CountdownRing", {0, 0}, {176, 176});
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = engine::Image::Origin360Top;
    ring->fillAmount = 0.0f;
    // The next chest, dim, which the growing chest fills: the button reads as a chest to tap.
    Img("ChestShadow", face, kTiles, "ChestInMergtile", {0, 4}, {140, 140})->color = {0.55f, 0.45f, 0.5f, 0.55f};
    engine::Image* chest = Img("Chest", face, kTiles, "ChestInMergtile", {0, 4}, {140, 140});
    chest->transform().SetLocalScale({0, 0, 0});
    engine::Image* badge = Img("TimerBadge", btn->gameObject(), kUI, "PanelDark", {0, -92}, {150, 70}, true);
    engine::Text* timer = Label("TimerTxt", badge->gameObject(), "10", {0, 0}, {150, 70}, Style(46, kGold));
    countdown->m_ring = ring;
    countdown->m_pulseRoot = &face->transform();
    countdown->m_effect1 = &rays1->transform();
    countdown->m_effect2 = &rays2->transform();
    countdown->m_bg = &bg->transform();
    countdown->m_chestImg = chest;
    countdown->m_timerTxt = timer;
    screen->m_chestCountdownBtn = countdown;
    screen->m_timeRootBtn = btn;
    engine::Ref<MergeLayoutUI> s(screen);
    engine::Ref<ChestCountdownBtn> c(countdown);
    btn->onClick.AddListener([s, c] {
        if (c) c->OnTap();
        if (s) s->OnClickTimer();
    });
}

void BuildButtons(GameObject* root, MergeLayoutUI* screen) {
    GameObject* bar = Rect("BottomBar", root, {0, kButtonRowY}, {1080, 300});
    // Left to right: shop, spell book, the chest, a gap, the trash. A button hidden or lifted
    // onto the tutorial's layer for a while keeps its place.
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kBarSpacing;
    row->padding.bottom = kBarLift * 2;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->keepSlots = true;
    engine::Ref<MergeLayoutUI> s(screen);

    engine::Button* shop = RoundButton("ShopBtn", bar, "ButtonRound", "IconShop", {0, 0}, 150, "Shop");
    shop->onClick.AddListener([s] {
        if (s) s->OnClickBuyMergeItem();
    });
    screen->m_buyItemBtn = shop;

    engine::Button* book = RoundButton("SpellBtn", bar, "ButtonRoundBlue", "IconSpellBook", {0, 0}, 150, "Spells");
    book->onClick.AddListener([s] {
        if (s) s->OnClickSpell();
    });
    engine::Image* dot = Img("Notification", book->gameObject(), kUI, "NotificationDot", {52, 52}, {48, 48});
    dot->gameObject()->SetActive(false);
    screen->m_spellBookBtn = book;
    screen->m_spellNotification = dot->gameObject();

    BuildChestButton(bar, screen);
    Rect("Gap", bar, {0, 0}, {kTrashGap, 10});

    // The trash takes drops over its whole round face.
    engine::Image* trashBg = Img("TrashBtn", bar, kUI, "ButtonRound", {0, 0}, {150, 150}, false, true);
    trashBg->color = {1.0f, 0.62f, 0.55f, 1};
    auto* trashDrop = trashBg->gameObject()->AddComponent<DropHighlight>();
    trashDrop->m_glow = Img("DropGlow", trashBg->gameObject(), kTiles, "MergeUnlockGlow", {0, 0}, {210, 210});
    trashDrop->m_takes = [](const MergeItemPtr& item) { return SellItemBtn::Takes(item); };
    engine::Image* trashIcon = Img("Icon", trashBg->gameObject(), kUI, "IconTrash", {0, 4}, {110, 110});
    Label("Caption", trashBg->gameObject(), "Sell", {0, -83}, {230, 56}, Style(38));
    auto* sell = trashBg->gameObject()->AddComponent<SellItemBtn>();
    sell->m_trashIcon = trashIcon;
    screen->m_sellCoinBtn = sell;

    row->Rebuild();

    // The coins a sale pays, rising from the trash: over the row, outside its layout.
    GameObject* coinPop = BuildCoinAnimUnit();
    coinPop->transform().SetParent(&root->transform(), false);
    coinPop->rectTransform()->anchoredPosition = trashBg->rectTransform()->anchoredPosition + engine::Vec2{0, kButtonRowY + 50};
    coinPop->SetActive(false);
    screen->m_sellCoinAnim = coinPop->GetComponent<GetCoinAnimUnit>();
}

PlayerLevelPopup* BuildLevelPopup(GameObject* root) {
    GameObject* go = Rect("PlayerLevelPopup", root, {0, 0}, {0, 0});
    Stretch(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLevelPopupSortingOrder;
    auto* popup = go->AddComponent<PlayerLevelPopup>();
    engine::Image* dim = Dimmer(go);
    (void)dim;

    GameObject* win = Rect("Window", go, {0, 80}, {860, 900});
    popup->m_mainWinGroup = win->AddComponent<engine::CanvasGroup>();
    engine::Image* rays = Img("Glow", win, kUI, "GlowRays", {0, 180}, {820, 820});
    rays->color = {1, 0.95f, 0.7f, 0.9f};
    popup->m_effectImg = rays;
    Img("Panel", win, kUI, "PanelWindow", {0, -60}, {820, 760}, true);
    Img("Header", win, kUI, "PanelHeader", {0, 330}, {700, 190});
    Label("Title", win, "LEVEL UP!", {0, 340}, {600, 110}, Style(72, kCream, kBrown));

    // Both badges hold their level as the heads-up display's badge does.
    Img("OldBadge", win, kUI, "LevelBadge", {-210, 150}, {170, 170});
    popup->m_orginalLvTxt = Label("OldLevel", win, "1", {-210, 150}, {150, 90}, Style(64, kCream, kInk));
    Img("Arrow", win, kUI, "IconBack", {0, 150}, {110, 110})->transform().SetLocalEulerAngles({0, 0, 180});
    Img("NewBadge", win, kUI, "LevelBadge", {210, 150}, {220, 220});
    popup->m_nextLvTxt = Label("NewLevel", win, "2", {210, 150}, {200, 120}, Style(84, kCream, kInk));

    popup->m_youGainTxt = Label("YouGain", win, "You gained", {0, -50}, {600, 70}, Style(46, kBrown, engine::Color::Clear()));
    // The rewards side by side, centred: one alone sits in the middle.
    GameObject* rewards = Rect("Rewards", win, {0, -150}, {2 * kRewardWidth + 20, 110});
    auto* rewardRow = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    rewardRow->spacing = 20;
    rewardRow->childAlignment = engine::TextAnchor::MiddleCenter;
    // Each wide enough for a long amount ("+1M234K") at the size of a short one.
    const engine::Vec2 amountPos{55, 0}, amountSize{kRewardWidth - 100, 90};
    GameObject* coins = Rect("CoinRoot", rewards, {0, 0}, {kRewardWidth, 110});
    Img("Coin", coins, kUI, "IconCoin", {-kRewardWidth * 0.5f + 55, 0}, {100, 100});
    popup->m_coinTxt = Label("CoinTxt", coins, "+0", amountPos, amountSize, Style(44, kGold, kBrown));
    popup->m_coinRoot = coins;
    GameObject* scrolls = Rect("ScrollRoot", rewards, {0, 0}, {kRewardWidth, 110});
    Img("Scroll", scrolls, kUI, "IconScroll", {-kRewardWidth * 0.5f + 55, 0}, {100, 100});
    popup->m_scrollTxt = Label("ScrollTxt", scrolls, "+0", amountPos, amountSize, Style(44, kCream, kBrown));
    popup->m_scrollRoot = scrolls;
    GameObject* bigger = Rect("NewLayout", win, {0, -235}, {600, 60});
    Label("Txt", bigger, "The board grows!", {0, 0}, {600, 60}, Style(40, kBrown, engine::Color::Clear()));
    bigger->SetActive(false);
    popup->m_isNewLayout = bigger;

    engine::Button* ok = Btn("OKBtn", win, kUI, "ButtonGreen", {0, -350}, {320, 130}, true);
    Label("Txt", ok->gameObject(), "OK", {0, 4}, {300, 110}, Style(60));
    engine::Ref<PlayerLevelPopup> p(popup);
    ok->onClick.AddListener([p] {
        if (p) p->OnClickOK();
    });
    go->SetActive(false);
    return popup;
}

}  // namespace

GameObject* BuildMergeCell(int index) {
    GameObject* cell = Rect(fmt::format("MergeCell{0}", index), static_cast<engine::Transform*>(nullptr), {0, 0},
                            {kCellSize, kCellSize});
    auto* base = cell->AddComponent<MergeUiBase>();
    // Drops land on the area, the tile, the item or the chest; all of them lead up to the cell.
    base->m_triggerArea = HitArea("TriggerArea", cell, {0, 0}, {kCellSize, kCellSize});
    engine::Image* glow = Img("TileGlow", cell, kTiles, "MergeGlowAssistant", {0, 0}, {kCellSize + 14, kCellSize + 14});
    glow->color.a = 0.35f;
    base->m_sameGearGlowImg = glow;
    base->m_baseBg = Img("Tile", cell, kTiles, "MergeTile", {0, 0}, {kCellSize, kCellSize}, false, true);
    // Lights while the dragged item's twin hovers here.
    auto* drop = cell->AddComponent<DropHighlight>();
    drop->m_glow = Img("DropGlow", cell, kTiles, "MergeUnlockGlow", {0, 0}, {kCellSize * 1.3f, kCellSize * 1.3f});
    engine::Ref<MergeUiBase> takes(base);
    drop->m_takes = [takes](const MergeItemPtr& item) { return takes && takes->TakesDrop(item); };
    engine::Image* unlock = Img("MergeGlow", cell, kTiles, "MergeUnlockGlow", {0, 0}, {kCellSize * 1.5f, kCellSize * 1.5f});
    unlock->gameObject()->SetActive(false);
    base->m_unlockNewGearEffect = unlock;
    engine::Image* fresh = Img("NewItemGlow", cell, kTiles, "MergeNewItemGlow", {0, 0}, {kCellSize * 1.4f, kCellSize * 1.4f});
    fresh->gameObject()->SetActive(false);
    base->m_newItemEffect = fresh;

    GameObject* unitGo = Rect("ItemUnit", cell, {0, 0}, {kCellSize, kCellSize});
    auto* unit = unitGo->AddComponent<MergeItemUnit>();
    unit->m_itemImg = Img("ItemImg", unitGo, "StaffAtlas", "staff_1", {0, 4}, {128, 128}, false, true);
    engine::Image* tierBg = Img("TierBadge", unitGo, kUI, "PanelDark", {-50, -52}, {50, 44}, true);
    unit->m_itemTierNumTxt = Label("TierTxt", tierBg->gameObject(), "1", {0, 1}, {50, 44}, Style(32, kGold));
    base->m_itemUnit = unit;

    engine::Button* chest = Btn("Chest", cell, kTiles, "ChestInMergtile", {0, 0}, {kCellSize, kCellSize});
    engine::Ref<MergeUiBase> b(base);
    chest->onClick.AddListener([b] {
        if (b) b->OnClickChest();
    });
    base->m_chestImg = chest->gameObject()->GetComponent<engine::Image>();
    chest->gameObject()->SetActive(false);

    // The opening: box and lid over the item, the burst over all.
    GameObject* fxGo = Rect("ChestOpenFx", cell, {0, 0}, {kCellSize, kCellSize});
    auto* fx = fxGo->AddComponent<ChestOpenFx>();
    fx->m_burst = Img("Burst", fxGo, kUI, "GlowRays", {0, 0}, {kCellSize * 1.3f, kCellSize * 1.3f});
    fx->m_burst->color = {1, 0.95f, 0.7f, 1};
    fx->m_base = Img("Base", fxGo, kTiles, "ChestBase", {0, 0}, {kCellSize, kCellSize});
    fx->m_lid = Img("Lid", fxGo, kTiles, "ChestLid", {0, 0}, {kCellSize, kCellSize});
    fxGo->SetActive(false);
    base->m_openFx = fx;

    GameObject* hint = Img("SameGearHint", cell, kTiles, "MergeSameGearHint", {0, 0}, {kCellSize, kCellSize})->gameObject();
    hint->SetActive(false);
    base->m_sameGearEffect = hint;
    base->m_bossFrame = battle::BuildBossFrame(&cell->transform(), {kCellSize, kCellSize});
    return cell;
}

GameObject* BuildMergeLayoutUI() {
    GameObject* root = Rect("MergeLayoutUI", static_cast<engine::Transform*>(nullptr), {0, 0}, {0, 0});
    Stretch(root);
    auto* screen = root->AddComponent<MergeLayoutUI>();
    // Behind everything: the screen's backdrop below the battlefield.
    Img("Backdrop", root, kUI, "PanelDark", {0, -370}, {1100, 1180}, true)->color = {0.55f, 0.42f, 0.62f, 1};

    BuildBattlefield(root, screen);
    BuildBoard(root, screen);

    GameObject* tabs = Rect("TabUI", root, {0, 230}, {600, 80});
    auto* tabUi = tabs->AddComponent<BaseTabUI>();
    tabUi->m_tabBtn = engine::Resources::Load(kTabBtnPath);
    screen->m_tabUI = tabUi;

    BuildButtons(root, screen);
    screen->m_playerLevelUpPopup = BuildLevelPopup(root);
    return root;
}

GameObject* BuildBaseTabBtn() {
    engine::Button* btn = Btn("BaseTabBtn", static_cast<GameObject*>(nullptr), kUI, "TabOn", {0, 0}, {200, 80}, true);
    auto* tab = btn->gameObject()->AddComponent<BaseTabBtn>();
    tab->m_btn = btn;
    engine::Text* txt = Label("Txt", btn->gameObject(), "", {0, 2}, {190, 70}, Style(38));
    txt->gameObject()->SetActive(false);
    tab->m_btnTxt = txt;
    return btn->gameObject();
}

GameObject* BuildCoinAnimUnit() {
    GameObject* go = Rect("CoinAnimUnit", static_cast<engine::Transform*>(nullptr), {0, 0}, {240, 90});
    auto* unit = go->AddComponent<GetCoinAnimUnit>();
    unit->m_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    unit->m_canvasGroup->blocksRaycasts = false;
    Img("Coin", go, kUI, "IconCoin", {-60, 0}, {76, 76});
    TextStyle style = Style(54, kGold, kBrown);
    style.align = engine::TextAnchor::MiddleLeft;
    unit->m_coinTxt = Label("CoinTxt", go, "0", {50, 0}, {150, 80}, style);
    return go;
}

}  // namespace content::ui
