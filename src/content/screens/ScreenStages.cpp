/*
 * Offers a list of named stages, each of which brings the running game to one screen and stops
 * there. Most load the main scene through MainScene, arrange the board, purse or windows through
 * the game's own managers, then tap real buttons and step the clock until the wanted moment. A
 * stage answers true with the world standing at that moment, or false with the reason in its
 * failure text. The waits are therefore part of each picture: a longer one may run past what the
 * stage is meant to show. Managers and stored preferences are shared, and what a stage changes in
 * them mostly stays changed.
 */
#include "content/screens/ScreenStages.h"

#include <fmt/format.h>

#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/battle/MonsterCreateMgr.h"
#include "engine/input/TestInput.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/GameUtility.h"
#include "game/debug/DebugTool.h"
#include "game/debug/DevMode.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/LobbyHUD.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/merge/ItemData.h"
#include "game/merge/MergeItemMgr.h"
#include "game/merge/RandomChestMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/NewTierItemPopup.h"
#include "game/screens/RandomItemDropUI.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellTreeUI.h"
#include "game/spells/SpellMgr.h"
#include "services/AdvertiseMgr.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/BaseTutorialGroup.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMgr.h"

namespace content::screens {

namespace {

using ZAL::Singleton;
namespace input = engine::TestInput;

constexpr float kStep = input::kStep;
// Seven digits, for the stages that show how a long amount fits its place.
constexpr int kLong = 1234567;

// The program's loop: the platform services move with the frames.
void Step(float seconds) {
    // Rounds to the nearest whole frame and runs at least one, so even a wait shorter than a frame
    // moves the game. With a frame of 1/60 s, for example, 0.1 s would give 6 frames.
    const int frames = std::max(1, static_cast<int>(seconds / kStep + 0.5f));
    for (int i = 0; i < frames; ++i) {
        // Services go first in every frame, so that an advertisement's progress and the world
        // advance by the same small steps instead of one of them jumping ahead.
        engine::PlatformServices::Update(kStep);
        engine::World::Get().Step(kStep);
    }
}

PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }
SpellMgr* Spells() { return Singleton<SpellMgr>::Instance(); }
ZAL::UI::UIWindowManager* Windows() { return ZAL::UI::UIWindowManager::Instance(); }
// Answers null while there is no window manager. MainScene checks the result once, which is why
// the stages built on it use Board() without a test.
MergeLayoutUI* Board() { return Windows() ? Windows()->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI) : nullptr; }
std::string Coins(int n) { return ZAL::Utils::GameUtility::GetCoinFormatStr(n); }

// Searches depth first, in child order, and answers the first active match. The root's own name is
// not compared. Objects that are switched off, or lie under one that is, do not count, so a hidden
// button is reported as absent.
engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* c : root->transform().children()) {
        if (c->gameObject()->name() == name && c->gameObject()->activeInHierarchy()) return c->gameObject();
        if (engine::GameObject* deeper = Find(c->gameObject(), name)) return deeper;
    }
    return nullptr;
}

// The main scene on the player's second map, past the first map's tutorial, with the map's
// banner passed unless asked to stop in the middle of it.
bool MainScene(std::string& failure, float settle = 2.6f) {
    // The stage enters the main scene directly, without the start-up scene before it, so the
    // managers are set up by hand first.
    InitMgr::InitializeManagers();
    Singleton<RandomChestMgr>::Instance();
    // Every lesson done: the tutorial has screens of its own.
    auto* tutorial = Singleton<TutorialMgr>::Instance();
    // The groups are asked for by name after Init; a name without a group is skipped.
    tutorial->Init();
    for (const std::string& name : tutorial->GroupNames())
        if (BaseTutorialGroup* group = tutorial->GetGroup(name)) group->FinishAllAction();
    auto* maps = Singleton<MapDataMgr>::Instance();
    // Must come before the scene is loaded, because building that scene creates MainGameMgr, which
    // starts the map.
    Player()->MapCtrl().SetCurentMap(maps->NextMap(maps->GetFirstMap()));
    // The offline reward is a screen of its own.
    Singleton<IdleMgr>::Instance()->SetIsInTutorial();
    engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    // The default of 2.6 s outlasts the map's banner; a caller that wants the banner itself passes
    // a shorter time.
    Step(settle);
    // Both are proved here once, so that later code in a stage may use the board and the game
    // manager directly.
    if (!Board() || !MainGameMgr::Instance()) {
        failure = "the main scene has no board screen";
        return false;
    }
    return true;
}

// Edits the model's cells in place and then has the board redraw, since writing to the fields does
// not go through the screen. Needs a loaded board, so it runs after MainScene.
void ClearBoard() {
    for (const auto& cell : Model()->GetMergeItemsByGearCategory(GearCategory::All)) {
        cell->Id = "";
        cell->IsChestVisible = true;
        cell->Type = MergeItemType::Normal;
    }
    Board()->UpdateUI();
}

// A board a player has worked on for a while: mixed kinds and tiers, a few chests, gaps.
void FillBoard(bool full) {
    // The count is set before the cells are fetched, so the list is read for the new board size.
    // The loop below still checks the real number of cells and stops at the 30 keys there are.
    Player()->SetMergeBaseCount(full ? 30 : 18);
    // The order matters to other stages: the first two are the same staff, which BoardDrag brings
    // together and of which ChestOpening hides the second in a chest.
    const char* keys[] = {"staff_1", "staff_1", "orb_2", "hat_1", "robe_2", "staff_3", "orb_1", "hat_2",
                          "staff_2", "orb_3", "hat_2", "robe_1", "robe_1", "staff_4", "orb_4", "orb_1",
                          "hat_3", "robe_3", "staff_5", "hat_4", "orb_5", "robe_4", "staff_2", "hat_1",
                          "orb_2", "robe_2", "staff_6", "hat_5", "orb_6", "robe_5"};
    const auto& cells = Model()->GetMergeItemsByGearCategory(GearCategory::All);
    for (size_t i = 0; i < cells.size() && i < 30; ++i) {
        // On the smaller board cells 7 and 16 stay without an item; both lie within its 18 cells.
        // The full board uses all 30 keys.
        cells[i]->Id = (!full && (i == 7 || i == 16)) ? "" : keys[i];
        cells[i]->IsChestVisible = cells[i]->Id.empty();
        cells[i]->Type = MergeItemType::Normal;
    }
    // Puts a chest over a cell and leaves its Id alone, so the item placed there before becomes
    // what the chest holds. An index beyond the board is ignored.
    auto chest = [&](size_t i, MergeItemType type) {
        if (i >= cells.size()) return;
        cells[i]->IsChestVisible = true;
        cells[i]->Type = type;
    };
    // One chest of each type. RandomChest relies on cell 14 being the random one.
    chest(4, MergeItemType::Normal);
    chest(11, MergeItemType::Shop);
    chest(14, MergeItemType::Random);
    // A fixed purse, so a stage that needs another amount must set it after this call, as Shop and
    // Failed do.
    Player()->SetCoin(1234);
    Board()->UpdateUI();
}

// Asks whether the window is loaded before fetching it, and counts a loaded window that is not
// open as none. A non-null answer thus means that the popup is showing now.
NewTierItemPopup* NewGearPopup() {
    auto* windows = Windows();
    if (!windows || !windows->IsWindowLoaded(Consts::UI::NewItemPopup)) return nullptr;
    auto* popup = windows->GetWindowById<NewTierItemPopup>(Consts::UI::NewItemPopup);
    return popup && popup->Actived() ? popup : nullptr;
}

// The player reads the new-gear popup on screen and taps its OK; false when none shows.
bool ConfirmNewGear() {
    NewTierItemPopup* popup = NewGearPopup();
    if (!popup) return false;
    Step(1.0f);
    // The second before this gives the popup time to open, as Find passes over a button that is
    // not active yet. The answer true says that a popup was showing, not that it has closed, so
    // callers that repeat this need a limit.
    if (engine::GameObject* ok = Find(popup->gameObject(), "OKBtn")) input::TapOn(*ok);
    Step(0.5f);
    return true;
}

// Pauses the game in the name of the window about to show; without a running game it does nothing.
void Pause(const std::string& id) {
    if (MainGameMgr* game = MainGameMgr::Instance()) game->ChangeToPauseState(id);
}

// Pauses under the same id before the window opens, so that the battle does not go on behind it.
// The result can be null and is tested by the callers.
template <class T>
T* Show(const std::string& group, const std::string& id) {
    Pause(id);
    return Windows()->ShowWindow<T>(group, id);
}

// Refuses a missing or hidden target and names it in the failure, as in "no chest to tap". The tap
// itself lets no stage time pass, so the caller has to step before it looks for the effect.
bool Tap(engine::Component* c, std::string& failure, const char* what) {
    if (!c || !c->gameObject()->activeInHierarchy()) {
        failure = fmt::format("no {0} to tap", what);
        return false;
    }
    input::TapOn(*c->gameObject());
    return true;
}

// --- the stages -----------------------------------------------------------------------------

bool StartUp(std::string& failure) {
    // The scene builds the popup switched off, and Loading takes not finding it as the normal
    // case. Finding it here therefore shows that the game has opened it.
    engine::World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Step(1.5f);
    if (!engine::World::Get().Find("PrivacyPopup")) {
        failure = "no privacy popup on first start";
        return false;
    }
    return true;
}

// A later launch: the splash with its bar part-way while the game waits for an advertisement
// (none fills, so the wait runs its whole course).
bool Loading(std::string& failure) {
    // Stored before the scene loads, so that the start finds the privacy question answered and
    // goes on to the loading bar.
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    engine::Ads::Get().SetFill(false);
    engine::World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Step(0.9f);
    auto* init = engine::World::Get().Find("InitMgr");
    InitMgr* mgr = init ? init->GetComponent<InitMgr>() : nullptr;
    // The fill must lie strictly between 0 and 1: an empty bar means that loading has not begun to
    // show, a full one that the moment has passed.
    if (!mgr || engine::World::Get().Find("PrivacyPopup") || mgr->LoadingFill() <= 0.0f || mgr->LoadingFill() >= 1.0f) {
        failure = "the loading bar is not part-way";
        return false;
    }
    return true;
}

// The board is cleared after the scene has settled, so nothing the map start puts there is left in
// the picture.
bool BoardEmpty(std::string& failure) {
    if (!MainScene(failure)) return false;
    ClearBoard();
    Step(0.2f);
    return true;
}

bool BoardFull(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(true);
    Step(0.5f);
    return true;
}

bool BoardDrag(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    Step(0.3f);
    // A finger holds the first staff half-way to its twin.
    MergeUiBase* from = Board()->MergeUIBases().at(0);
    MergeUiBase* to = Board()->MergeUIBases().at(1);
    // The press begins on the item's picture, while the end point is taken from the whole cell of
    // its twin.
    const engine::Vec2 a = input::CenterOf(*from->m_itemUnit->m_itemImg->gameObject());
    const engine::Vec2 b = input::CenterOf(*to->gameObject());
    // There is no release: the stage ends with the finger still down, which keeps the item in the
    // air. The eight moves end at 0.8 of the way, the fourth being at 0.4, so the game sees a drag
    // and not one jump.
    input::PointerDown(a);
    // Over the twin's cell, a little short of its centre, so both show.
    for (int i = 1; i <= 8; ++i) input::PointerMove(a + (b - a) * (0.8f * i / 8.0f));
    Step(0.2f);
    if (!from->m_itemUnit->gameObject()->activeInHierarchy()) {
        failure = "the item is not dragged";
        return false;
    }
    return true;
}

bool ChestOpening(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    // A chest of the staff the mage wears already: no new-gear popup covers the opening.
    const auto& cells = Model()->GetMergeItemsByGearCategory(GearCategory::All);
    // Cell 1 keeps its staff_1 from FillBoard, and that is what comes out of the chest.
    cells.at(1)->IsChestVisible = true;
    Board()->UpdateUI();
    Step(0.2f);
    if (!Tap(Board()->MergeUIBases().at(1)->m_chestImg, failure, "chest")) return false;
    // Kept short on purpose: the picture is wanted while the chest opens, not after it.
    Step(0.1f);
    return true;
}

bool Battle(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    // Nothing is paused here, so these are five seconds of real play on top of the scene's
    // settling time.
    Step(5.0f);
    return true;
}

// Stops 0.9 s after loading, while the banner shows, instead of waiting the usual 2.6 s for it to
// pass.
bool MapBanner(std::string& failure) { return MainScene(failure, 0.9f); }

// Starts the boss just as BossFight does; the two differ in the wait alone. After 1.2 s the
// countdown is still on screen, after 5.5 s the fight has begun.
bool BossCountdown(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    MainGameMgr::Instance()->CreateBoss({});
    Step(1.2f);
    return true;
}

bool BossFight(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    MainGameMgr::Instance()->CreateBoss({});
    Step(5.5f);
    return true;
}

// Hits in quick succession on the boss, as a fast staff and a spell give them.
bool BossQuickHits(std::string& failure) {
    if (!BossFight(failure)) return false;
    auto* monsters = Singleton<MonsterCreateMgr>::Instance();
    const auto all = monsters->GetAllMonsters();
    // The hits below rely on the boss being last in the list, so this is checked and not assumed.
    // If it is also the first, being alone, it takes both series of hits.
    if (all.empty() || all.back()->Type() != MonsterType::Boss) {
        failure = "no boss on the field";
        return false;
    }
    // The boss near the top of the field and a monster further down, each hit every 0.07 s.
    const int down = all.front()->UUid();
    for (int i = 0; i < 6; ++i) {
        // The amounts rise so that each number on screen differs: 20, 27, 34 and on to 55 for the
        // boss, 225 in all, and 0.5 to 5.5 for the other, 18 in all. The six rounds take 0.42 s
        // together, so earlier numbers can still show when later ones appear.
        monsters->AttackMonster(all.back()->UUid(), 20.0f + 7.0f * i);
        monsters->AttackMonster(down, 0.5f + i);
        Step(0.07f);
    }
    return true;
}

// The three staffs are added first so that the player owns higher tiers when the shop opens. The
// coins given decide which offers can be paid for.
bool Shop(std::string& failure, int coins) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    for (const char* key : {"staff_2", "staff_3", "staff_4"}) Player()->MergeItemCtrl().Add(key);
    // The new-gear popups those raise one after another are their own screens.
    for (int i = 0; i < 8 && ConfirmNewGear(); ++i) {}
    // The loop above does its work in its condition and ends at the first round without a popup,
    // or after eight. This test tells the two apart, since a popup left open would cover the shop
    // button.
    if (NewGearPopup()) {
        failure = "the new-gear popups do not close";
        return false;
    }
    // Set after FillBoard and the popups, so that neither changes the amount the shop sees.
    Player()->SetCoin(coins);
    if (!Tap(Board()->m_buyItemBtn, failure, "shop button")) return false;
    Step(1.0f);
    return true;
}

// Tells the game manager of the unlock directly, with no merge played and no item put on the board
// by this stage. The key decides which gear the popup presents.
bool NewGear(std::string& failure, const std::string& key) {
    if (!MainScene(failure)) return false;
    MainGameMgr::Instance()->OnPlayerUnlockNewMergeItem(key);
    Step(0.8f);
    return true;
}

// With a null reward the chest draws its own and the stage stops after 0.45 s, while the choices
// still shuffle. With a given reward it waits 1.6 s, until that reward is shown, so the picture
// does not depend on chance.
bool RandomChest(std::string& failure, const ItemData* reward) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    const auto& cells = Model()->GetMergeItemsByGearCategory(GearCategory::All);
    auto* ui = Show<RandomItemDropUI>(Consts::UIGroup::RandomItemDropUI, Consts::UI::RandomItemDropUI);
    if (!ui) {
        failure = "no random chest window";
        return false;
    }
    // Needs the window already showing and the cell the chest stands on, here the random chest
    // that FillBoard put at 14.
    ui->Init(cells.at(14), reward ? *reward : Singleton<RandomChestMgr>::Instance()->Get(), false);
    Step(reward ? 1.6f : 0.45f);
    return true;
}

bool Settings(std::string& failure) {
    if (!MainScene(failure)) return false;
    auto* hud = Windows()->GetHUD<LobbyHUD>();
    // Reached through the HUD as a player would, by the button's name; renaming that object breaks
    // this stage and not the build.
    engine::GameObject* btn = hud ? Find(hud->gameObject(), "SettingBtn") : nullptr;
    if (!btn) {
        failure = "no settings button";
        return false;
    }
    input::TapOn(*btn);
    Step(0.8f);
    return true;
}

// The developer panel, as a developer start opens it over the board.
bool DeveloperPanel(std::string& failure) {
    if (!MainScene(failure)) return false;
    // Developer mode is on just for the opening call. It is put back before the result is looked
    // at, so both ways out leave it as it was.
    const bool dev = DevMode::Enabled();
    DevMode::SetEnabled(true);
    const bool opened = DebugTool::OpenPanel();
    DevMode::SetEnabled(dev);
    if (!opened) {
        failure = "the developer panel did not open";
        return false;
    }
    Step(1.0f);
    return true;
}

// Opens the window by hand, because MainScene keeps the game from offering the reward itself. Also
// the first half of OfflineCollected and AdCover.
bool Offline(std::string& failure, int coins) {
    if (!MainScene(failure)) return false;
    auto* ui = Show<OfflineRewardUI>(Consts::UIGroup::OfflineRewardUI, Consts::UI::OfflineRewardUI);
    if (!ui) {
        failure = "no offline reward window";
        return false;
    }
    ui->Init();
    // Follows Init, so that the given amount replaces whatever Init worked out.
    ui->SetReward(coins);
    Step(0.8f);
    return true;
}

// Call this after Offline has succeeded: the window is taken as present, and only the button
// inside it is tested.
bool TapOfflineButton(std::string& failure, const char* name) {
    engine::GameObject* btn = Find(Windows()->GetWindowById(Consts::UI::OfflineRewardUI)->gameObject(), name);
    if (!btn) {
        failure = fmt::format("no {0} on the offline reward", name);
        return false;
    }
    input::TapOn(*btn);
    return true;
}

bool OfflineCollected(std::string& failure) {
    // If Offline fails, the tap is not tried and its own reason stays in the failure text.
    if (!Offline(failure, 1234) || !TapOfflineButton(failure, "CollectBtn")) return false;
    Step(0.9f);
    return true;
}

bool AdReward(std::string& failure, const ItemData& item) {
    if (!MainScene(failure)) return false;
    // Shown through the window manager directly and not through Show, so the stage itself does not
    // pause the game for this window.
    auto* ui = Windows()->ShowWindow<WatchAdRewardUI>(Consts::UIGroup::WatchAdRewardUI, Consts::UI::WatchAdRewardUI);
    if (!ui) {
        failure = "no advertisement reward window";
        return false;
    }
    ui->Init(item);
    Step(0.8f);
    return true;
}

// The advertisement the offline reward's double button plays, part-way through.
bool AdCover(std::string& failure) {
    if (!Offline(failure, 1234)) return false;
    // The loading time must be zero before the manager starts, so that an advertisement is ready
    // after the short step below and the double button has one to play.
    engine::Ads::Get().SetLoadSeconds(0.0f);
    Singleton<AdvertiseMgr>::Instance()->Init();
    Step(0.2f);
    if (!TapOfflineButton(failure, "DoubleBtn")) return false;
    Step(0.8f);
    // Confirms that the advertisement is still running after 0.8 s; one that had ended would leave
    // the reward window in the picture.
    if (!engine::Ads::Get().IsShowing()) {
        failure = "no advertisement plays";
        return false;
    }
    return true;
}

// The record is filled in by hand, so the popup tells of a rise from level 3 to 4 whatever level
// the player really has. Zero coins and scrolls are valid and give the popup with nothing to
// collect.
bool LevelUp(std::string& failure, int coins, int scrolls) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    Pause(Consts::UI::PlayerLevelPopup);
    OnPlayerGetExpData data;
    data.BeforeLevel = 3;
    data.CurrentLevel = 4;
    data.GetCoin = coins;
    data.GetScroll = scrolls;
    Board()->ShowPlayerLevelUpUI(data);
    Step(0.8f);
    return true;
}

// Unlocks spells through the normal rules, paying from a purse made large enough for it, then
// equips some. The large purse remains afterwards, so a stage that shows coins has to set them
// again.
void OwnAllSpells() {
    Player()->SetCoin(10000000);
    Spells()->ChangeScroll(100000);
    // Table order puts every spell after its prerequisites.
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& spell : Spells()->GetAllData())
            if (Spells()->IsSpellLock(spell->key) && Spells()->IsSpellCanGet(spell->key)) Spells()->UnlockSpell(spell->key);
    // Equips in table order. The number of equipped spells is read anew for each candidate, so it
    // stops at four. It has to follow the unlocking above.
    for (const auto& spell : Spells()->GetAllData())
        if (Spells()->IsActiveSpell(spell->key) && Spells()->GetAllEquipSpells().size() < 4) Spells()->EquipSpell(spell->key);
}

// The complete tree shows the large purse OwnAllSpells leaves behind; the starting tree shows 150
// coins and nothing learnt by this stage.
bool SpellTree(std::string& failure, bool complete) {
    if (!MainScene(failure)) return false;
    if (complete) OwnAllSpells();
    else Player()->SetCoin(150);
    if (!Tap(Board()->m_spellBookBtn, failure, "spell book button")) return false;
    Step(1.0f);
    return true;
}

// The pop-up of the first spell the player can learn; bought when asked.
bool SpellPopupStage(std::string& failure, bool affordable, bool buy) {
    if (!MainScene(failure)) return false;
    // The poor case has 40 coins and gets no scrolls; the other has 100000 coins and 50 more
    // scrolls, so neither currency holds the purchase back.
    Player()->SetCoin(affordable ? 100000 : 40);
    if (affordable) Spells()->ChangeScroll(50);
    if (!Tap(Board()->m_spellBookBtn, failure, "spell book button")) return false;
    Step(0.8f);
    // Takes the first spell in table order that is still locked but whose conditions are met. If
    // there is none the key stays empty, which is reported together with a missing window.
    std::string key;
    for (const auto& spell : Spells()->GetAllData())
        if (Spells()->IsSpellLock(spell->key) && Spells()->IsSpellCanGet(spell->key)) {
            key = spell->key;
            break;
        }
    auto* popup = Windows()->ShowWindow<SpellPopup>(Consts::UIGroup::SpellPopup, Consts::UI::SpellPopup);
    if (!popup || key.empty()) {
        failure = "no spell pop-up";
        return false;
    }
    // The window opens without knowing its spell, so it must be given the key before time moves
    // on.
    popup->Init(key);
    Step(0.8f);
    if (buy) {
        engine::GameObject* unlock = Find(popup->gameObject(), "UnlockBtn");
        if (!unlock) {
            failure = "no unlock button";
            return false;
        }
        input::TapOn(*unlock);
        // A second wait, so that the picture shows the pop-up after the purchase and not the press
        // of the button.
        Step(0.8f);
    }
    return true;
}

bool SpellButtons(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    OwnAllSpells();
    // Puts the everyday purse back after the spells were bought with ten million coins.
    Player()->SetCoin(1234);
    Step(0.3f);
    // One of them just fired: its mask shows the cooldown.
    engine::GameObject* btn = Find(Board()->gameObject(), "UseSpellBtn2");
    // The tap is optional: without that button the stage still succeeds and shows the spell
    // buttons with no cooldown started here. The second that follows leaves the mask part-way if
    // the cooldown is longer than that.
    if (btn) input::TapOn(*btn);
    Step(1.0f);
    return true;
}

bool Result(std::string& failure, int coins) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    const std::string map = Player()->MapCtrl().CurentMap();
    // Ends the map by changing the state, without playing it to its end, and then waits for the
    // game to open the result window itself.
    MainGameMgr::Instance()->ChangeState(GameState::Finish);
    Step(2.4f);
    auto* ui = Windows()->GetWindowById<GameResultUI>(Consts::UI::GameResultUI);
    if (!ui || !ui->Actived()) {
        failure = "no result window";
        return false;
    }
    // Changes just the texts on screen, not what the player receives, and must wait until the
    // window has opened with its own figures. Coins pass through the game's coin format, scrolls
    // are written as plain digits. Zero keeps the real figures.
    if (coins > 0) {
        ui->m_getCoinTxt->text = fmt::format("+{0}", Coins(coins));
        ui->m_getScrollTxt->text = fmt::format("+{0}", coins);
    }
    Step(0.6f);
    return true;
}

bool Failed(std::string& failure, int lost) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    Player()->SetCoin(1000);
    // Takes away exactly the health the player has, which leaves zero whatever the maximum is. The
    // purse is set before that, so the defeat starts from a known amount.
    Player()->ChangeHp(-Player()->HP());
    Step(1.6f);
    auto* ui = Windows()->GetWindowById<GameFailedUI>(Consts::UI::GameFailedUI);
    if (!ui || !ui->Actived()) {
        failure = "no failure window";
        return false;
    }
    // Replaces the shown loss only, as plain digits: a value of 1234567 reads "-1234567" although
    // the purse held 1000.
    if (lost > 0) ui->m_loseCoinTxt->text = fmt::format("-{0}", lost);
    Step(0.6f);
    return true;
}

bool Message(std::string& failure) {
    if (!MainScene(failure)) return false;
    FillBoard(false);
    Windows()->ShowPopupMsg(SpellRules::INSUFFICIENT_GOLD_AND_SCROLLS);
    // Short, because a message line is a passing one and has to be caught while it shows.
    Step(0.3f);
    return true;
}

// --- the tutorial, played as a new player follows it ------------------------------------------

std::string PlayingKey() {
    // Answers an empty text between steps, which matches none of the keys the stages wait for.
    BaseTutorialAction* step = Singleton<TutorialMgr>::Instance()->PlayingAction();
    return step ? step->Key : std::string();
}

// Does what the showing step asks: drags along its drag hint, taps what its finger points at,
// or taps its guide; confirms a new-gear popup in the way.
void FollowTutorial() {
    auto* windows = Windows();
    // A new-gear popup takes the whole turn, since it would cover whatever the step points at.
    if (ConfirmNewGear()) return;
    BaseTutorialAction* step = Singleton<TutorialMgr>::Instance()->PlayingAction();
    if (!step) {
        Step(0.25f);
        return;
    }
    // One action is done in a turn, and the order of the tests decides which: a drag hint first,
    // then the finger, then a guide that accepts clicks. The finger is a child of the thing it
    // points at, so the tap goes to its parent. The spell pop-up is looked at last, when the step
    // offers none of these.
    if (TutorialDragGearUnit* drag = step->DragUnit())
        input::Drag(drag->StartPos().xy(), drag->EndPos().xy(), 12);
    else if (engine::GameObject* finger = step->FingerObj())
        input::TapOn(*finger->transform().parent()->gameObject());
    else if (TutorialGuide* guide = step->GuideObj(); guide && guide->HasClickEvent())
        input::Tap(guide->m_winRoot->transform().position().xy());
    else if (windows && windows->IsWindowLoaded(Consts::UI::SpellPopup))
        // A spell just learnt ("Tap to continue" shows): the player closes its pop-up.
        if (auto* popup = windows->GetWindowById(Consts::UI::SpellPopup); popup && popup->Actived())
            if (Find(popup->gameObject(), "TapToContinue"))
                if (engine::GameObject* close = Find(popup->gameObject(), "CloseBtn")) input::TapOn(*close);
    // Gives the game time to answer before the next turn looks at the tutorial again.
    Step(0.25f);
}

// A new player's game on the map, the given lessons done before, played until the step shows.
bool TutorialStep(std::string& failure, const std::string& map, const std::string& key,
                  std::vector<std::string> done = {}, bool dies = false, int scrolls = 0) {
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    InitMgr::InitializeManagers();
    // The lesson's name is itself the preference key, with 1 for done. The flags must be stored
    // before the scene loads and the map begins.
    for (const std::string& d : done) engine::PlayerPrefs::SetInt(d, 1);
    Player()->MapCtrl().SetCurentMap(map);
    // What the first map paid.
    if (scrolls > 0) Spells()->ChangeScroll(scrolls);
    engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    // Lets the scene begin before the player may be made to die in the next line.
    Step(0.1f);
    if (dies) Player()->ChangeHp(-Player()->HP());
    // At most 600 turns of a quarter second or more, so a step that never comes ends in a failure
    // and not in an endless loop. The failure names the step reached instead.
    for (int i = 0; i < 600 && PlayingKey() != key; ++i) FollowTutorial();
    if (PlayingKey() != key) {
        failure = fmt::format("the tutorial never reached {0} (at \"{1}\")", key, PlayingKey());
        return false;
    }
    // A death needs longer for its screen to settle than an ordinary step does.
    Step(dies ? 1.0f : 0.6f);
    return true;
}

}  // namespace

// Builds the list on the first call and answers the same one afterwards, so references to it stay
// valid. The rewards are static because the stages run long after this call has returned and still
// refer to them.
const std::vector<Stage>& Stages() {
    static const ItemData coins5(ItemType::Currency, "SoftCurrency", 5);
    static const ItemData coinsLong(ItemType::Currency, "SoftCurrency", kLong);
    static const ItemData health(ItemType::Health, "Health", 50);
    static const ItemData gear(ItemType::Gear, "orb_3", 1);
    static const std::vector<Stage> stages{
        {"startup-privacy", StartUp},
        {"startup-loading", Loading},
        {"board-empty", BoardEmpty},
        {"board-full", BoardFull},
        {"board-mid-drag", BoardDrag},
        {"board-chest-opening", ChestOpening},
        {"battle", Battle},
        {"battle-map-banner", MapBanner},
        {"battle-boss-countdown", BossCountdown},
        {"battle-boss", BossFight},
        {"battle-spell-buttons", SpellButtons},
        {"battle-quick-hits", BossQuickHits},
        {"shop-affordable", [](std::string& f) { return Shop(f, 100000); }},
        {"shop-unaffordable", [](std::string& f) { return Shop(f, 5); }},
        {"shop-partly-affordable", [](std::string& f) { return Shop(f, 100); }},
        {"new-gear-staff", [](std::string& f) { return NewGear(f, "staff_2"); }},
        {"new-gear-robe", [](std::string& f) { return NewGear(f, "robe_12"); }},
        {"random-chest-shuffle", [](std::string& f) { return RandomChest(f, nullptr); }},
        {"random-chest-coins-5", [](std::string& f) { return RandomChest(f, &coins5); }},
        {"random-chest-coins-long", [](std::string& f) { return RandomChest(f, &coinsLong); }},
        {"random-chest-health", [](std::string& f) { return RandomChest(f, &health); }},
        {"random-chest-gear", [](std::string& f) { return RandomChest(f, &gear); }},
        {"settings", Settings},
        {"developer-panel", DeveloperPanel},
        {"offline-reward-5", [](std::string& f) { return Offline(f, 5); }},
        {"offline-reward-long", [](std::string& f) { return Offline(f, kLong); }},
        {"offline-reward-coins-flying", OfflineCollected},
        {"ad-reward-coins-5", [](std::string& f) { return AdReward(f, ItemData(ItemType::Currency, "", 5)); }},
        {"ad-reward-coins-long", [](std::string& f) { return AdReward(f, ItemData(ItemType::Currency, "", kLong)); }},
        {"ad-reward-health", [](std::string& f) { return AdReward(f, ItemData(ItemType::Health, "Health", 100)); }},
        {"ad-cover-watching", AdCover},
        {"level-up-5", [](std::string& f) { return LevelUp(f, 5, 1); }},
        {"level-up-long", [](std::string& f) { return LevelUp(f, kLong, 12345); }},
        {"level-up-nothing", [](std::string& f) { return LevelUp(f, 0, 0); }},
        {"spell-tree-start", [](std::string& f) { return SpellTree(f, false); }},
        {"spell-tree-complete", [](std::string& f) { return SpellTree(f, true); }},
        {"spell-popup-unaffordable", [](std::string& f) { return SpellPopupStage(f, false, false); }},
        {"spell-popup-ready", [](std::string& f) { return SpellPopupStage(f, true, false); }},
        {"spell-popup-bought", [](std::string& f) { return SpellPopupStage(f, true, true); }},
        {"result", [](std::string& f) { return Result(f, 0); }},
        {"result-long", [](std::string& f) { return Result(f, kLong); }},
        {"failed", [](std::string& f) { return Failed(f, 0); }},
        {"failed-long", [](std::string& f) { return Failed(f, kLong); }},
        {"message-line", Message},
    };
    // Copies the fixed stages and appends the tutorial ones, whose names are made from their keys.
    // Cutting the nine characters of "tutorial_" turns "tutorial_1_2" into "tutorial-1_2". Each
    // entry keeps its key as a string of its own for when it runs.
    static const std::vector<Stage> all = [] {
        std::vector<Stage> out = stages;
        // The lessons' steps that show something, in the order a new player meets them.
        for (const char* key : {"tutorial_1_1", "tutorial_1_2", "tutorial_1_3", "tutorial_1_5", "tutorial_2_3",
                                "tutorial_2_4", "tutorial_2_9", "tutorial_3_2", "tutorial_3_4", "tutorial_4_1",
                                "tutorial_4_2"})
            out.push_back({fmt::format("tutorial-{0}", std::string(key).substr(9)),
                           [k = std::string(key)](std::string& f) { return TutorialStep(f, "map_1", k); }});
        for (const char* key : {"tutorial_5_2", "tutorial_5_4", "tutorial_5_6", "tutorial_5_8", "tutorial_5_13"})
            out.push_back({fmt::format("tutorial-{0}", std::string(key).substr(9)), [k = std::string(key)](std::string& f) {
                               // These steps are on the second map, so the fourth lesson is marked
                               // done beforehand and three scrolls are handed over for the spell
                               // to be learnt.
                               return TutorialStep(f, "map_2", k, {"tutorial_4_0"}, false, 3);
                           }});
        // This step follows a defeat, so the player is made to die soon after the third map
        // starts.
        out.push_back({"tutorial-6_0", [](std::string& f) { return TutorialStep(f, "map_3", "tutorial_6_0", {}, true); }});
        return out;
    }();
    return all;
}

}  // namespace content::screens
