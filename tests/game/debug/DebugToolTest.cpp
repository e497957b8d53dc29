// The developer panel on the real main scene: it opens only in a developer start, holds the game
// paused while open, and each of its buttons leaves the store as play would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "../MainSceneTestBed.h"
#include "content/ContentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/TestInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/debug/DebugTool.h"
#include "game/debug/DevMode.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialMgr.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::World;
using ZAL::Singleton;

namespace {

// Each test starts on map_2 with developer mode on. The helpers drive the panel through simulated
// touches on its own controls, so a test covers the button's wiring as well as its effect.
class DebugToolTest : public scenetest::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        DevMode::SetEnabled(true);
        StartMap("map_2");
    }
    void TearDown() override {
        // The mode is shared by the whole process, not held by the fixture, so leaving it on would
        // let the panel open in tests that run afterwards.
        DevMode::SetEnabled(false);
        MainSceneTest::TearDown();
    }
    // Opens the panel and lets its pop-in end.
    static DebugTool* Open() {
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value. A panel that failed to open comes back as nullptr, for the caller to
        // check.
        EXPECT_TRUE(DebugTool::OpenPanel());
        Seconds(1.0f);
        return DebugTool::Shown();
    }
    // The path is relative to the panel's Window child, for example "MapRow/NextBtn". A missing
    // control fails the test but leaves only this helper: the lines after the call still run.
    static void Tap(DebugTool* tool, const std::string& path) {
        engine::Transform* t = tool->transform().Find("Window/" + path);
        ASSERT_NE(t, nullptr) << path;
        engine::TestInput::TapOn(*t->gameObject());
    }
    // Reads the ids of the selected gear category in board order. An empty cell counts too, as "",
    // so an index here is a cell position.
    static std::vector<std::string> BoardKeys() {
        std::vector<std::string> keys;
        auto* board = Singleton<MergeItemMgr>::Instance();
        for (const auto& cell : board->GetMergeItemsByGearCategory(board->CurentSelectGearCategory()))
            keys.push_back(cell->Id);
        return keys;
    }
};

TEST_F(DebugToolTest, ItOpensOnlyInADeveloperStartAndPausesTheGameWhileOpen) {
    // SetUp switched the mode on, so it is taken away first to see both ways of opening refused
    // with a warning and the game left playing.
    DevMode::SetEnabled(false);
    LogCapture log;
    EXPECT_FALSE(DebugTool::OpenPanel());
    EXPECT_FALSE(DebugTool::Toggle());
    EXPECT_EQ(DebugTool::Shown(), nullptr);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "only in a developer start (--dev)"));
    EXPECT_EQ(Game()->State(), GameState::Play);

    DevMode::SetEnabled(true);
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Game()->State(), GameState::Pause);
    // A pause is held under a name. Checking the name as well as the state shows that it is the
    // panel which holds the game, and further down that closing gives up that same hold.
    EXPECT_TRUE(Game()->IsPausedBy("DebugTool"));
    EXPECT_TRUE(DebugTool::OpenPanel()) << "a second open keeps the one panel";
    EXPECT_NE(tool->m_view.fpsTxt->text.find("fps"), std::string::npos);

    // The close button sends back, which hides the topmost popup: the panel.
    Tap(tool, "CloseBtn");
    EXPECT_EQ(DebugTool::Shown(), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Play);
    EXPECT_FALSE(Game()->IsPausedBy("DebugTool"));
    // F1 again: Toggle opens, Toggle closes.
    EXPECT_TRUE(DebugTool::Toggle());
    EXPECT_NE(DebugTool::Shown(), nullptr);
    EXPECT_TRUE(DebugTool::Toggle());
    EXPECT_EQ(DebugTool::Shown(), nullptr);
}

TEST_F(DebugToolTest, JumpingToAMapWithChosenLevelAndGearStoresWhatPlayWould) {
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    Tap(tool, "MapRow/NextBtn");  // map_2 → map_3
    for (int i = 0; i < 3; ++i) Tap(tool, "LevelRow/NextBtn");
    // Four steps from tier 1 reach tier 5, which the label confirms below.
    for (int i = 0; i < 4; ++i) Tap(tool, "GearRow/NextBtn");
    EXPECT_EQ(tool->Settings().GoToMap().Map, "map_3");
    // Read back after the three taps and not written as a number, so the checks on the log and the
    // store hold whatever level the row began at.
    const int level = tool->Settings().GoToMap().Level;
    EXPECT_EQ(tool->m_view.gearTxt->text, "Gear tier 5");
    // Capturing starts after the choices are made, so the line looked for can only come from the
    // jump itself.
    LogCapture log;
    Tap(tool, "GoToMapBtn");
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "[DebugTool] Go to map_3 at level " + std::to_string(level) +
                                                     " with staff_5, hat_5, robe_5, orb_5"));
    Seconds(2.0f);  // the fade out, the scene load and the fade in
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Play);
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_STATE_KEY"), "map_3");
    // Compared as parsed JSON, so the spacing and key order of the stored text don't matter. Exp
    // must be 0: the jump starts the chosen level from its beginning.
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString("PLAYER_LEVEL_META_KEY")),
              (nlohmann::json{{"Level", level}, {"Exp", 0}}));
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString("PLAYER_GEAR_KEY")),
              (nlohmann::json{{"Staff", "staff_5"}, {"Hat", "hat_5"}, {"Robe", "robe_5"}, {"Orb", "orb_5"}}));
    EXPECT_FLOAT_EQ(Player()->HP(), Player()->GetMaxHP());
    // The choice is kept for the next time.
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString("DebugGoToMapKey")),
              (nlohmann::json{{"Map", "map_3"}, {"Level", level}, {"GearTier", 5}}));
    // The jump loaded the scene anew, so the old pointer is replaced by a newly opened panel,
    // whose settings must show the stored choice.
    tool = Open();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Settings().GoToMap().GearTier, 5);
    EXPECT_EQ(tool->Settings().GoToMap().Map, "map_3");
}

TEST_F(DebugToolTest, SetGridFillsTheBoardFromThePresetAndClosesByBack) {
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    ASSERT_GE(tool->Settings().Presets().size(), 2u);
    EXPECT_EQ(tool->Settings().Presets()[0].Name, "Pairs to merge");
    Tap(tool, "PresetRow/NextBtn");
    ASSERT_EQ(tool->Settings().SelectedPreset(), 1);
    // Copied before the tap, since SetGridBtn closes the panel and its settings are not consulted
    // after that.
    const auto preset = tool->Settings().Presets()[1].Items;
    Tap(tool, "SetGridBtn");
    EXPECT_EQ(DebugTool::Shown(), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Play);
    auto keys = BoardKeys();
    const size_t cells = static_cast<size_t>(Singleton<MergeItemMgr>::Instance()->VisibleCellCount());
    // Board and preset may differ in length. With 12 cells and 8 items, the first 8 cells must
    // match the preset and the other 4 must be empty; with 20 items, only the first 12 are
    // compared.
    ASSERT_GE(keys.size(), std::min(cells, preset.size()));
    for (size_t i = 0; i < std::min(cells, preset.size()); ++i) EXPECT_EQ(keys[i], preset[i]) << i;
    for (size_t i = preset.size(); i < keys.size(); ++i) EXPECT_EQ(keys[i], "") << i;
    // Stored as play stores the board, and the preset choice kept.
    EXPECT_NE(PlayerPrefs::GetString("LAYOYT_MERGE_ITEMS_KEY_ver5").find(preset[0]), std::string::npos);
    // The selection is stored as an index from 0, so 1 is the second preset.
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString("DEBUG_MERGE_GEAR_ITEM_KEY"))["Selected"], 1);
}

TEST_F(DebugToolTest, WithoutABoardViewTheFillChangesNothing) {
    // Board and store are both noted before the scene change, to be compared after a fill that
    // must leave them alone.
    const std::string before = PlayerPrefs::GetString("LAYOYT_MERGE_ITEMS_KEY_ver5");
    const auto keys = BoardKeys();
    World::Get().LoadSceneImmediate(Consts::Scene::Init);  // no board screen answers
    int finished = 0;
    auto* events = Singleton<ZAL::Event::EventManager>::Instance();
    ZAL::Event::EventListener listener;
    // Counts the event that announces a finished fill; it must not be sent when nothing was
    // filled.
    listener.ListenForEvent(ZAL::Event::EGameEventTypes::ON_DEBUG_SET_GRID_ITEM_FINISH,
                            [&](const std::any&) -> std::optional<ZAL::Event::EventResult> {
                                ++finished;
                                return std::nullopt;
                            });
    Singleton<MergeItemMgr>::Instance()->DebugSetGridItems({"staff_9", "staff_9"});
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(BoardKeys(), keys);
    EXPECT_EQ(PlayerPrefs::GetString("LAYOYT_MERGE_ITEMS_KEY_ver5"), before);
    // The callback writes to the local counter by reference, so the listener is ended while that
    // counter still exists.
    listener.Destroy();
    (void)events;
}

TEST_F(DebugToolTest, CurrencySpeedWinAndLoseGoThroughTheGame) {
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    // The balances are noted first and the taps checked as differences, so the test doesn't depend
    // on what a new player owns.
    const int coins = Player()->Coin(), scrolls = Player()->SpellCtrl().Scroll();
    Tap(tool, "AddCoinsBtn");
    Tap(tool, "AddScrollsBtn");
    EXPECT_EQ(Player()->Coin(), coins + DebugTool::kCoinsPerTap);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_COIN_KEY"), coins + DebugTool::kCoinsPerTap);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), scrolls + DebugTool::kScrollsPerTap);

    Tap(tool, "SpeedBtn5");
    EXPECT_EQ(DevMode::GameSpeed(), 5);
    // A speed of 3 is refused: the call answers false and the speed stays at 5, not reset to 1.
    EXPECT_FALSE(DevMode::SetGameSpeed(3));
    EXPECT_EQ(DevMode::GameSpeed(), 5);
    Tap(tool, "SpeedBtn1");
    EXPECT_EQ(DevMode::GameSpeed(), 1);

    Tap(tool, "WinMapBtn");
    EXPECT_EQ(DebugTool::Shown(), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Finish) << "closing the panel does not undo the win";
    // Winning map_2 moves the stored map on to map_3. The loss further down must leave it at
    // map_3, since a lost map is played again.
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_STATE_KEY"), "map_3");

    StartMap("map_3");
    tool = Open();
    Tap(tool, "LoseMapBtn");
    EXPECT_EQ(Game()->State(), GameState::Failed);
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_STATE_KEY"), "map_3");
}

TEST_F(DebugToolTest, ResetAllProgressWantsASecondTap) {
    Player()->SetCoin(777);
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->m_view.resetTxt->text, "Reset all progress");
    Tap(tool, "ResetBtn");
    EXPECT_EQ(tool->m_view.resetTxt->text, "Tap again to reset");
    EXPECT_EQ(Player()->Coin(), 777);
    // Half a second past the limit, so the first tap no longer counts. The next tap only asks
    // again, which is why two more follow before anything is erased.
    Seconds(DebugTool::kResetConfirmSeconds + 0.5f);  // the confirmation runs out
    EXPECT_EQ(tool->m_view.resetTxt->text, "Reset all progress");
    Tap(tool, "ResetBtn");
    Tap(tool, "ResetBtn");
    // Checked straight after the second tap, before time runs on: the store is cleared at once,
    // and the return to the Init scene comes within the next second.
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_COIN_KEY"));
    Seconds(1.0f);
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::Init);
}

TEST_F(DebugToolTest, SkipTheTutorialFinishesTheFirstMapsLessonsAsPlayWould) {
    StartMap("map_1");  // a fresh start: the first lesson begins
    auto* tutorial = Singleton<TutorialMgr>::Instance();
    // The first lesson is showing: its dimmed background takes every touch meant for the screens
    // under it, which is when a developer wants it skipped.
    ASSERT_TRUE(Until([&] {
        // Neither the layer nor the playing action is sure to exist while the map starts, so both
        // are tested before use. The wait ends after 5 s at most.
        auto* layer = TutorialCommonUI::Current();
        return tutorial->PlayingAction() && tutorial->PlayingAction()->Key == "tutorial_1_1" && layer &&
               layer->IsBgVisible();
    }, 5.0f));
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->m_view.skipTutorialBtn->activeSelf());
    // The lesson's background is still up here, so this tap also shows that the panel receives
    // touches above it.
    Tap(tool, "SkipTutorialBtn");
    EXPECT_EQ(tutorial->PlayingAction(), nullptr);
    const auto done = tutorial->FinishedGroupNames();
    for (const std::string* g : {&TutorialMgr::TUTORIAL_FIRST_MERGE, &TutorialMgr::TUTORIAL_EQUIP_STAFF,
                                 &TutorialMgr::TUTORIAL_START_BATTLE})
        EXPECT_NE(std::find(done.begin(), done.end(), *g), done.end()) << *g;
    // Skipping marks the single lessons as well as their groups. The default of 0 makes a key that
    // was never written fail.
    for (const char* key : {"tutorial_1_1", "tutorial_1_4"}) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1) << key;
    Tap(tool, "CloseBtn");
    EXPECT_EQ(Game()->State(), GameState::Play);
    // The next start of the first map teaches nothing again.
    Seconds(3.0f);
    EXPECT_EQ(tutorial->PlayingAction(), nullptr);
}

TEST_F(DebugToolTest, ThreeFingersOpenItOncePerTouch) {
    // The gesture fires on the third finger down and then stays spent until no finger is left.
    // Lifting finger 3 alone leaves 1, 2 and 4 down, so putting it back answers false.
    ThreeFingerTap tap;
    EXPECT_FALSE(tap.FingerDown(1));
    EXPECT_FALSE(tap.FingerDown(2));
    EXPECT_TRUE(tap.FingerDown(3));
    EXPECT_FALSE(tap.FingerDown(4));
    tap.FingerUp(3);
    EXPECT_FALSE(tap.FingerDown(3)) << "not before every finger is lifted";
    for (int id : {1, 2, 3, 4}) tap.FingerUp(id);
    // New ids after a full lift: what counts is how many fingers are down, not which ones.
    tap.FingerDown(7);
    tap.FingerDown(8);
    EXPECT_TRUE(tap.FingerDown(9));
}

TEST_F(DebugToolTest, APictureOfThePanelOverTheBoard) {
    engine::Display display;
    ASSERT_TRUE(display.Open({.headless = true}));
    display.SetDrawEnabled(false);
    Seconds(3.0f);
    DebugTool* tool = Open();
    ASSERT_NE(tool, nullptr);
    Seconds(0.5f);
    // The environment variable chooses where the picture is kept; without it the picture goes into
    // the test's own data directory.
    const char* dir = std::getenv("BRIM_SHOTS_DIR");
    auto path = (dir ? std::filesystem::path(dir) : m_dir->path()) / "debug_tool.png";
    // A directory named by the variable may not exist yet, and it has to before the file can be
    // written.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(display.Screenshot(path.string()));
    // A rough check that something was drawn: an almost blank picture would compress to far less
    // than 20,000 bytes.
    EXPECT_GT(std::filesystem::file_size(path), 20'000u);
    display.Close();
}

}  // namespace
