// The timeline and the report's balance fields on scripted runs of the real main scene, where the
// answers are known: forced wins and losses, a board forced full, and the bot on a board full of
// top-tier items.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Timeline.h"
#include "content/ContentRegistry.h"
#include "engine/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"

using engine::PlayerPrefs;
using engine::World;
using nlohmann::json;
using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

namespace {

constexpr float kStep = 1.0f / 60;

// Each test gets a fresh save directory, a freshly reset world and its own Timeline writing into
// that directory. A test scripts a run with StartMap and Seconds, then checks the written lines
// through Lines and Only, and the totals through ReportFields.
class TimelineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }

    // The directory comes first, because both the prefs and the timeline's file live in it. Prefs
    // are closed before they are opened, so the managers set up below start from this test's empty
    // store.
    void SetUp() override {
        m_dir = std::make_unique<engine::TempDataDir>();
        World::Get().Reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(m_dir->path()));
        PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        InitMgr::InitializeManagers();
        // The wall clock stands still at one value, so nothing that asks IdleMgr for the time
        // depends on when the test runs.
        Singleton<IdleMgr>::Instance()->SetClock([] { return 1'800'000'000; });
        m_timeline = std::make_unique<Timeline>(File(), "casual", 7);
    }
    // Reverse order of use: the timeline goes while the world and its file's directory still
    // exist, and the directory goes last, once the prefs kept in it are closed.
    void TearDown() override {
        m_timeline.reset();
        World::Get().Reset();
        engine::PlatformServices::Reset();
        PlayerPrefs::Close();
        m_dir.reset();
    }
    std::string File() const { return (m_dir->path() / "timeline.jsonl").string(); }

    // A map without monsters: the script decides how it ends.
    void StartMap(const std::string& map) {
        Player()->MapCtrl().SetCurentMap(map);
        World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
        // Sent on each start and before any frame is stepped, so not one pass of Seconds runs
        // between the load and the switch-off.
        Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::MONSTER_CREATE_DISABLE);
    }
    void Seconds(float s, AutoPlayer* bot = nullptr) {
        // Rounded to whole frames, since the float division may land just under the exact count: 5
        // s gives 300 passes, not 299.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) {
            // The bot acts first, then the world steps, then the timeline looks, so each Tick sees
            // the state that the finished frame left behind.
            if (bot) bot->Tick(kStep);
            engine::PlatformServices::Update(kStep);
            World::Get().Step(kStep);
            m_timeline->Tick();
        }
    }
    std::vector<json> Lines() {
        // Finishing first makes run_end the last line of the file, so call this after the test's
        // last Seconds. A line that is not valid JSON throws in parse and fails the test.
        m_timeline->Finish();
        std::vector<json> lines;
        std::ifstream in(File());
        std::string line;
        while (std::getline(in, line)) lines.push_back(json::parse(line));
        return lines;
    }
    // Returns copies in file order, so the result may outlive a temporary list passed in. Each
    // line must have an "event" key, because indexing a const json object by an absent key is not
    // allowed.
    static std::vector<json> Only(const std::vector<json>& lines, const std::string& event) {
        std::vector<json> out;
        for (const json& l : lines)
            if (l["event"] == event) out.push_back(l);
        return out;
    }
    static PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }
    // World time in seconds, the same clock as the "t" of the lines, so the two can be compared
    // directly.
    static double Now() { return World::Get().time(); }
    // Every cell of the board, from a list of keys repeated in turn.
    static std::vector<std::string> Fill(const std::vector<std::string>& keys) {
        std::vector<std::string> all;
        // The keys take turns: two keys give 20 cells each, and 40 keys give one cell each. The
        // list must not be empty, as its size is the divisor.
        for (int i = 0; i < 40; ++i) all.push_back(keys[static_cast<size_t>(i) % keys.size()]);
        return all;
    }

    std::unique_ptr<engine::TempDataDir> m_dir;
    std::unique_ptr<Timeline> m_timeline;
};

}  // namespace

// Four attempts at one map: lost, lost, won, won. Every expected number below follows from the
// seconds scripted here and from the 1000 coins given at the start.
TEST_F(TimelineTest, WinsLossesAndStreaksOfAScriptedRun) {
    StartMap("map_3");
    Player()->SetCoin(1000);
    Seconds(5);
    // lost twice in a row: 15 % of the coins each time
    Player()->ChangeHp(-Player()->HP());
    // Read before another frame runs. The check below allows 0.01 s, less than a frame of about
    // 0.017 s, so the loss has to carry the time at which it happened and not that of the next
    // Tick.
    const double firstLoss = Now();
    Seconds(1);
    StartMap("map_3");
    Seconds(3);
    Player()->ChangeHp(-Player()->HP());
    Seconds(1);
    // then won, and won again after going back to the same map
    StartMap("map_3");
    Seconds(20);
    const double win = Now();
    // Setting the Finish state is what wins the map here, as there are no monsters to beat.
    Game()->ChangeState(GameState::Finish);
    Seconds(1);
    StartMap("map_3");
    Seconds(2);
    Game()->ChangeState(GameState::Finish);
    // Worked out ahead of the 30 quiet seconds it covers. The script also spends 5 + 1 + 3 + 1 +
    // 20 = 30 s before the first win, so the two waits nearly tie and the last check takes the
    // larger.
    const double end = Now() + 30;
    Seconds(30);

    const auto lines = Lines();
    const auto losses = Only(lines, "map_lost");
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_EQ(losses[0]["map"], "map_3");
    EXPECT_EQ(losses[0]["index"], 3);
    EXPECT_NEAR(losses[0]["t"].get<double>(), firstLoss, 0.01);
    EXPECT_EQ(losses[0]["coins_before"], 1000);
    // 15 % of 1000 is 150, which leaves 850, and the second attempt must start from that same 850.
    EXPECT_EQ(losses[0]["coins_after"], 850);
    EXPECT_EQ(losses[0]["kills"], 0);
    EXPECT_EQ(losses[0]["min_hp"], 0.0);
    EXPECT_GT(losses[0]["max_hp"].get<double>(), 0.0);
    EXPECT_EQ(losses[1]["coins_before"], 850);
    const auto starts = Only(lines, "map_started");
    ASSERT_EQ(starts.size(), 4u);
    // The attempt number goes on counting after a win: two losses and one win came before this
    // one.
    EXPECT_EQ(starts[3]["attempt"], 4);
    const auto wins = Only(lines, "map_won");
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_TRUE(wins[0]["first"].get<bool>());
    EXPECT_FALSE(wins[1]["first"].get<bool>());
    EXPECT_EQ(wins[0]["coins_after"].get<int>() - wins[0]["coins_before"].get<int>(),
              wins[1]["coins_after"].get<int>() - wins[1]["coins_before"].get<int>())
        << "each win pays the map's coins";
    // Counted from the start of the winning attempt, not from the start of the run.
    EXPECT_NEAR(wins[0]["seconds"].get<double>(), 20.0, 0.05);
    EXPECT_TRUE(wins[0]["worn"].contains("Staff"));

    // Read after Lines has finished the run, so the quiet stretch at the end is part of the
    // totals.
    const json r = m_timeline->ReportFields();
    EXPECT_EQ(r["pace"], "casual");
    EXPECT_EQ(r["seed"], 7);
    EXPECT_EQ(r["maps_won"], 1) << "the same map twice is one map";
    EXPECT_EQ(r["map_wins"], 2);
    EXPECT_EQ(r["maps_lost"], 2);
    EXPECT_EQ(r["highest_map"], 3);
    EXPECT_EQ(r["longest_loss_streak"], 2);
    EXPECT_EQ(r["losses_by_map"]["3"], 2);
    // One entry per map, at the map's number less one: map 3 is entry 2, and a map not yet won
    // stays null.
    ASSERT_EQ(r["first_win_seconds"].size(), 10u);
    EXPECT_TRUE(r["first_win_seconds"][0].is_null());
    EXPECT_NEAR(r["first_win_seconds"][2].get<double>(), win, 0.01);
    EXPECT_TRUE(r["content_finished_seconds"].is_null());
    // No merges, no level-ups: the wait before the first win is the longest, unless the end waits longer.
    EXPECT_NEAR(r["longest_seconds_without_reward"].get<double>(), std::max(win, end - (win + 1 + 2)), 0.1);
}

// The board is full for 45 s, loses one item to a sale, and is filled again by the next chest
// within the last 12 s. The second full stretch is still open when the run ends.
TEST_F(TimelineTest, AFullBoardIsTimedAndItsEventsComeInOrder) {
    StartMap("map_5");
    Seconds(1);
    // Full of different items, none worn: nothing to merge, everything can be sold.
    Singleton<MergeItemMgr>::Instance()->DebugSetGridItems(
        Fill({"staff_3", "hat_1",   "robe_2",  "orb_3",    "staff_4",  "hat_5",  "robe_6",  "orb_7",
              "staff_8", "hat_9",   "robe_10", "orb_11",   "staff_12", "hat_12", "robe_12", "orb_12",
              "hat_2",   "robe_3",  "orb_4",   "staff_5",  "hat_6",    "robe_7", "orb_8",   "staff_9",
              "hat_10",  "robe_11", "orb_1",   "staff_2",  "hat_3",    "robe_4", "orb_5",   "staff_6",
              "hat_7",   "robe_8",  "orb_9",   "staff_10", "hat_4",    "robe_5", "orb_6",   "staff_7"}));
    Seconds(45);
    // Sold: the board has room again.
    auto& board = Singleton<MergeItemMgr>::Instance()->GetMergeItemsByGearCategory(
        Singleton<MergeItemMgr>::Instance()->CurentSelectGearCategory());
    // The sell line checked below names staff_3, the first key of the fill, so the first cell of
    // the list is the one sold.
    Singleton<MergeItemMgr>::Instance()->SellItem(board[0]);
    Seconds(12);

    // Report and end time are taken at the same moment, with the run still open, so the unfinished
    // full stretch counts up to exactly this point.
    const json r = m_timeline->ReportFields();
    const double end = Now();
    EXPECT_EQ(r["dead_boards"], 0) << "everything on it could be sold";

    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "run");
    EXPECT_EQ(lines.back()["event"], "run_end");
    double last = 0;
    for (const json& l : lines) {
        ASSERT_TRUE(l.contains("t") && l.contains("event")) << l.dump();
        EXPECT_GE(l["t"].get<double>(), last) << l.dump();
        last = l["t"].get<double>();
    }
    // Full for 45 s; the sale's cell gets the next chest, which fills it again.
    const auto full = Only(lines, "board_full");
    const auto freed = Only(lines, "board_freed");
    // Two stretches begin but only one ends, hence two board_full lines and a single board_freed.
    ASSERT_EQ(full.size(), 2u);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_NEAR(freed[0]["seconds"].get<double>(), 45.0, 0.1);
    const double again = end - full[1]["t"].get<double>();
    EXPECT_GT(again, 0.0);
    EXPECT_NEAR(r["board_full_seconds"].get<double>(), 45.0 + again, 0.1);
    EXPECT_NEAR(r["stuck_board_seconds"].get<double>(), 45.0, 0.1) << "nothing to merge; then a chest to open";
    const auto sold = Only(lines, "sell");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]["key"], "staff_3");
    EXPECT_EQ(sold[0]["kind"], "Staff");
    EXPECT_EQ(sold[0]["tier"], 3);
    // A sample every 10 s, with the player's state.
    const auto samples = Only(lines, "sample");
    // The run lasts 1 + 45 + 12 = 58 s, which holds at least five samples 10 s apart.
    ASSERT_GE(samples.size(), 5u);
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i]["t"].get<double>() - samples[i - 1]["t"].get<double>(), 10.0, 0.02);
    for (const char* field : {"coins", "scrolls", "level", "board_used", "board_cells", "worn", "map"})
        EXPECT_TRUE(samples.back().contains(field)) << field;
    EXPECT_EQ(samples.back()["map"], 5);
    const auto dropped = Only(lines, "chest_dropped");
    ASSERT_FALSE(dropped.empty());
    // The chest that lands in the sold cell is the one that fills the board, so both lines fall
    // within a frame of each other.
    EXPECT_NEAR(dropped.back()["t"].get<double>(), full[1]["t"].get<double>(), 0.02);
}

// Twenty of each of two top-tier items leave the bot plenty of pairs, and the merges must pay
// experience although no higher tier exists on this board.
TEST_F(TimelineTest, TheBotMergesTopTierItemsWhenTheyFillTheBoard) {
    StartMap("map_5");
    Seconds(1);
    auto* model = Singleton<MergeItemMgr>::Instance();
    model->DebugSetGridItems(Fill({"staff_12", "orb_12"}));
    const int expBefore = Player()->LevelCtrl().Exp();
    const int levelBefore = Player()->LevelCtrl().Level();
    AutoPlayer bot;
    Seconds(10, &bot);
    const auto merges = Only(Lines(), "merge");
    ASSERT_FALSE(merges.empty()) << "a full board of top-tier pairs is merged, not sold";
    EXPECT_EQ(merges[0]["tier"], 12);
    // Both are compared, because a level-up could bring the experience back to its old number.
    EXPECT_TRUE(Player()->LevelCtrl().Exp() != expBefore || Player()->LevelCtrl().Level() != levelBefore);
}
