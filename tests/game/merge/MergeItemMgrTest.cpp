/*
 * Drives the merge board manager inside a running test game and checks what comes out: cells,
 * coins, experience, stored text, events, sounds and log messages. A typical test starts a map,
 * puts items straight into cells, calls the board or sends it an event, and reads the same cells
 * back. Steps within a test build on each other, because an item put down early still takes part
 * in later merges, sales and drops. Probes and captures are set up before the action they count.
 * Tests about restarts plant or leave a board in the preferences and relaunch, so that loading is
 * covered as well.
 */
#include "game/merge/MergeItemMgr.h"

#include <map>

#include "../player/GameTestBed.h"
#include "game/player/StoredJson.h"

namespace {

using engine::AudioCapture;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testbed::EventProbe;
using testbed::GameTest;
using ZAL::Event::EGameEventTypes;

// Has to match the manager's own key letter for letter, since tests both plant boards under it and
// read back what the manager saved there.
constexpr const char* kBoardKey = "LAYOYT_MERGE_ITEMS_KEY_ver5";
// Field order and spacing count, because the stored text is compared as a whole. The chest flag is
// false in a new cell, whereas a cell emptied by a merge, move or sale has it true.
constexpr const char* kEmptyCell = R"({"Type":0,"IsChestVisible":false,"Id":"","PlayMergeAnim":false,"PlayNewItemEffect":false})";

// Joins ready-made cell texts without checking them, so a test can slip in a broken entry such as
// 17. The comma goes before each cell but the first; no cells at all would give an empty list.
std::string BoardOf(const std::vector<std::string>& cells) {
    std::string out = R"({"All":[)";
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
    return out + "]}";
}

// Keeps the order in which the clip was played, so a rising streak can be compared as one
// sequence. Other clips are left out.
std::vector<float> Pitches(const AudioCapture& audio, const std::string& clip) {
    std::vector<float> out;
    for (const auto& e : audio.Entries())
        if (e.clip == clip) out.push_back(e.pitch);
    return out;
}

using MergeBoardTest = GameTest;

// Saves a board nothing has touched, which lets the test compare the complete text instead of
// searching for parts of it.
TEST_F(MergeBoardTest, ANewBoardIsNineEmptyCellsInTheStoredForm) {
    ASSERT_EQ(Board()->Items().size(), 1u);
    ASSERT_EQ(Cells().size(), 9u);
    EXPECT_EQ(Board()->GetAllGearCategory(), std::vector<GearCategory>{GearCategory::All});
    Board()->Save();
    EXPECT_EQ(PlayerPrefs::GetString(kBoardKey), BoardOf(std::vector<std::string>(9, kEmptyCell)));

    // A larger stored board size does not matter until the next size change.
    Player()->SetMergeBaseCount(9);
    // Written straight to the preferences after the player was given 9, so that the two disagree.
    PlayerPrefs::SetInt("MERGE_BASE_COUNT_KEY", 15);
    // Without a stored board Load must build a new one; nine cells then show that it did not pick
    // up the 15.
    PlayerPrefs::DeleteKey(kBoardKey);
    Board()->Load();
    EXPECT_EQ(Cells().size(), 9u);
}

// Parsing the board's text and writing it out again must give the same bytes. That ties field
// order, spacing and escaping to what the JSON library would produce.
TEST_F(MergeBoardTest, TheStoredTextIsWhatTheJsonWriterWritesAlsoForOddKeys) {
    StartMap();
    Put(0, "staff_2", true, MergeItemType::Shop);
    // Each of the two animation flags is true in one cell, so both values of both flags pass
    // through the comparison.
    Cell(0)->SetPlayNewItemEffect(true);
    Put(3, "orb_1");
    Cell(3)->SetPlayMergeAnim(true);
    const std::string text = Board()->ToJson();
    EXPECT_EQ(StoredJson::Json::parse(text).dump(), text);

    // Keys the gear table would never hold still give a text that reads back.
    Put(4, "quote\"back\\slash\x01");
    // These two bytes are one accented letter in UTF-8 and must come back unchanged.
    Put(5, "caf\xc3\xa9");
    // The bytes FF and FE never occur in valid UTF-8, so no exact key is expected back. What
    // matters is that one such key does not make the other cells unreadable.
    Put(6, "bad\xff\xfe");
    const std::string odd = Board()->ToJson();
    // The last argument turns exceptions off: a broken text gives a discarded value, and the
    // assertion can then print the text.
    auto parsed = StoredJson::Json::parse(odd, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << odd;
    EXPECT_EQ(parsed["All"][4]["Id"], "quote\"back\\slash\x01");
    EXPECT_EQ(parsed["All"][5]["Id"], "caf\xc3\xa9");
}

TEST_F(MergeBoardTest, TheBoardSurvivesARestartWithoutItsAnimationFlags) {
    StartMap();
    Put(0, "staff_1");
    Put(1, "staff_1");
    Put(4, "orb_2", true, MergeItemType::Random);
    // The drop saves the board by itself; the stored text is read below without any call to Save.
    Board()->OnMergeItemDrop(Cell(0), Cell(1));
    ASSERT_TRUE(Cell(1)->PlayMergeAnim());
    const std::string stored = PlayerPrefs::GetString(kBoardKey);
    // The animation flag does reach the store as true. It is the load after the restart that
    // leaves it off, so an old merge is not animated again.
    EXPECT_NE(stored.find(R"({"Type":0,"IsChestVisible":false,"Id":"staff_2","PlayMergeAnim":true,"PlayNewItemEffect":false})"),
              std::string::npos);
    EXPECT_NE(stored.find(R"({"Type":2,"IsChestVisible":true,"Id":"orb_2","PlayMergeAnim":false,"PlayNewItemEffect":false})"),
              std::string::npos);

    Relaunch();
    EXPECT_EQ(Cell(1)->Id, "staff_2");
    EXPECT_FALSE(Cell(1)->PlayMergeAnim());
    EXPECT_TRUE(Cell(0)->IsEmpty());
    // The cell the merge emptied keeps its chest flag through the restart, though it holds
    // nothing.
    EXPECT_TRUE(Cell(0)->IsChestVisible);
    EXPECT_EQ(Cell(4)->Type, MergeItemType::Random);
    EXPECT_TRUE(Cell(4)->IsChestVisible);
}

// Separates two kinds of damage. A text that is no board at all is replaced by a new nine-cell
// board with one warning, while a readable board keeps its length and loses only the contents of
// its bad cells.
TEST_F(MergeBoardTest, DamagedStoredBoardsKeepWhatCanBeUsed) {
    struct Case {
        std::string stored;
        // Nine stands for the replacement board. The cell checks at the end of the loop therefore
        // run only for the shorter, rescued boards.
        size_t cells;
        int warnings;
    };
    // Leaves out both animation flags. The last case loads this cell with no warning, so missing
    // fields are accepted.
    const std::string staff = R"({"Type":1,"IsChestVisible":true,"Id":"staff_2"})";
    const Case cases[] = {
        {"{\"All\":[", 9, 1},                                                // not JSON
        {"[1,2,3]", 9, 1},                                                   // not an object
        {R"({"Staff":[]})", 9, 1},                                           // an older board layout
        {BoardOf({staff, R"({"Id":"crown_3"})", "17", R"({"Type":9,"Id":"hat_1"})"}), 4, 3},
        {BoardOf({staff, R"({"Id":5,"Extra":[1]})"}), 2, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString(kBoardKey, c.stored);
        // Made anew for each case, so warnings from one board do not add to the next count.
        LogCapture log;
        Board()->Load();
        EXPECT_EQ(Cells().size(), c.cells) << c.stored;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.stored;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.stored;
        if (c.cells < 9) {
            EXPECT_EQ(Cell(0)->Id, "staff_2");
            EXPECT_EQ(Cell(0)->Type, MergeItemType::Shop);
            // A bad cell is emptied, not removed, which keeps the cells after it in their places.
            EXPECT_TRUE(Cell(1)->IsEmpty());
        }
    }
}

TEST_F(MergeBoardTest, TenTapsWithTheCountdownOffDropOneItem) {
    MainGameMgr* game = StartMap();
    // The pause and the switched-off countdown keep the passing time in Step from counting, so
    // each change below comes from a tap.
    game->ChangeState(GameState::Pause);
    Board()->EnableChestDownTime(false);
    EventProbe spawned(EGameEventTypes::ON_SPAWN_ITEM);
    AudioCapture audio;
    auto* events = ZAL::Singleton<ZAL::Event::EventManager>::Instance();
    for (int tap = 1; tap <= 10; ++tap) {
        events->SendEvent(EGameEventTypes::ON_CLICK_TIMER);
        Step(0.5f);
        EXPECT_EQ(spawned.count(), tap == 10 ? 1 : 0) << tap;
        // The first tap leaves 9 and the ninth leaves 1. The tenth drops the item and starts again
        // from 10, so 0 is never seen here.
        EXPECT_EQ(Board()->CurrentSpawnTime(), tap == 10 ? 10 : 10 - tap) << tap;
    }
    EXPECT_EQ(audio.Count("CountdownTimerButton"), 10);

    // On a full board a tap only plays its sound.
    Fill({"staff_1", "orb_1"});
    events->SendEvent(EGameEventTypes::ON_CLICK_TIMER);
    // Still 10 and not 9: a tap on a full board is not saved up for later.
    EXPECT_EQ(Board()->CurrentSpawnTime(), 10);
    EXPECT_EQ(audio.Count("CountdownTimerButton"), 11);
}

TEST_F(MergeBoardTest, TheCountdownTicksInPlayOnlyAndStopsOnAFullBoard) {
    MainGameMgr* game = StartMap();
    EventProbe spawned(EGameEventTypes::ON_SPAWN_ITEM);
    // Nine steps of one second bring the count from 10 to 1, one tick short of a drop.
    for (int s = 0; s < 9; ++s) Step(1.0f);
    EXPECT_EQ(Board()->CurrentSpawnTime(), 1);
    game->ChangeState(GameState::Pause);
    for (int s = 0; s < 5; ++s) Step(1.0f);
    EXPECT_EQ(Board()->CurrentSpawnTime(), 1);  // gated: the time stays
    game->ChangeState(GameState::Play);
    // One second of play finishes the count. The five paused seconds are not made up for, or the
    // drop would have come earlier.
    Step(1.0f);
    ASSERT_EQ(spawned.count(), 1);
    EXPECT_EQ(Board()->CurrentSpawnTime(), 10);

    // Every drop is a closed chest of the level's tier, never def gear below its level.
    int drops = 0;
    for (const auto& c : Cells()) {
        if (c->IsEmpty()) continue;
        ++drops;
        EXPECT_TRUE(c->IsChestVisible);
        EXPECT_EQ(c->Type, MergeItemType::Normal);
        EXPECT_TRUE(c->Id == "staff_1" || c->Id == "orb_1") << c->Id;
    }
    EXPECT_EQ(drops, 1);

    // Fill the rest: the tick that finds the board full stops the countdown.
    for (size_t i = 0; i < Cells().size(); ++i)
        if (Cell(i)->IsEmpty()) Put(i, "orb_1");
    // This tick still takes a second off, from 10 to 9, before the countdown stops. That is why 9
    // is expected after twenty more seconds.
    Step(1.0f);
    EXPECT_EQ(Board()->NextSpawnTime(), MergeItemMgr::STOPPED);
    for (int s = 0; s < 20; ++s) Step(1.0f);
    EXPECT_EQ(Board()->CurrentSpawnTime(), 9);

    // A sale frees a cell and restarts it: the next tick follows on the next frame.
    size_t orb = 0;
    while (Cell(orb)->Id != "orb_1") ++orb;
    // An orb is looked for because the random drop may be a staff_1, and the board refuses to sell
    // gear that is worn.
    Board()->SellItem(Cell(orb));
    EXPECT_TRUE(Cell(orb)->IsEmpty());
    // The next tick is set to the present moment, so a step of only 0.1 s is enough to take the
    // count from 9 to 8.
    EXPECT_EQ(Board()->NextSpawnTime(), engine::Time::time());
    Step(0.1f);
    EXPECT_EQ(Board()->CurrentSpawnTime(), 8);
}

TEST_F(MergeBoardTest, DropsFollowTheWeightsTheLevelAndTheForcedKind) {
    StartMap();
    // Level 2 opens hats and robes; level 3 drops tier 2.
    Player()->LevelCtrl().GetExp(250);
    // At 100 points a level, the 250 points lift the player from level 1 to level 3 with 50 left
    // over. All four kinds are then in the table and their weights add up to 100.
    Board()->RefreshDropRateData();
    EXPECT_EQ(Board()->TotalRate(), 100);
    std::map<std::string, int> seen;
    // Fills the board with a tier that cannot drop at this level, so the one cell freed in the
    // loop is the only place for a new item.
    Fill({"orb_3"});
    // Enough draws for all four kinds to turn up and for the heavier staff to come out ahead of
    // the hat. Only the order is checked, since exact counts would vary with the random numbers.
    for (int i = 0; i < 400; ++i) {
        Put(0, "");
        auto cell = Board()->SpawnItem();
        ASSERT_TRUE(cell);
        ++seen[cell->Id];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_GT(seen["staff_2"], seen["hat_2"]);
    for (const auto& [key, n] : seen) EXPECT_EQ(key.back(), '2') << key;

    // Forces the kind but not the tier: the robe still comes out at tier 2, as the level demands.
    Board()->ForceSpawnGearType = GearType::Robe;
    Fill({"staff_1"});
    Put(5, "");
    auto forced = Board()->SpawnItem();
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced, Cell(5));
    EXPECT_EQ(forced->Id, "robe_2");

    // The forced robe took the last empty cell, so this call has nowhere to put an item. It
    // returns null and stops the countdown too.
    EXPECT_EQ(Board()->SpawnItem(), nullptr);
    EXPECT_EQ(Board()->NextSpawnTime(), MergeItemMgr::STOPPED);
}

TEST_F(MergeBoardTest, MergingGrantsTheResultsExperienceAndWearsIt) {
    StartMap();
    EventProbe equipped(EGameEventTypes::ON_AUTO_EQUIP_FINISH);
    AudioCapture audio;
    Put(2, "staff_1");
    Put(7, "staff_1");
    Board()->OnMergeItemDrop(Cell(2), Cell(7));
    EXPECT_TRUE(Cell(2)->IsEmpty());
    // The chest flag is set on a cell that holds nothing, so it must not be read without checking
    // first whether the cell is empty.
    EXPECT_TRUE(Cell(2)->IsChestVisible);
    EXPECT_EQ(Cell(7)->Id, "staff_2");
    EXPECT_TRUE(Cell(7)->PlayMergeAnim());
    // The 40 points belong to staff_2, the item that came out, not to the two that went in.
    EXPECT_EQ(Player()->LevelCtrl().Exp(), 40);
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_2");
    ASSERT_EQ(equipped.count(), 1);
    // Compares pointers: the event hands over the target cell itself.
    EXPECT_EQ(equipped.last<MergeItemPtr>(), Cell(7));
    EXPECT_EQ(audio.Count("ItemMerge"), 1);
    EXPECT_EQ(audio.Entries().size(), 1u);  // no other sound

    // The worn item can be merged again: the result is worn at once.
    Put(0, "staff_2");
    Board()->OnMergeItemDrop(Cell(0), Cell(7));
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_3");

    // Two maximum-tier items give one maximum-tier item and its experience.
    Put(1, "staff_3");
    // Experience starts again at each level, so the test adds 100 for every level already passed.
    // Level 2 with 20 points counts as 120, and the sum stays comparable even if the merge raises
    // the level.
    const int before = Player()->LevelCtrl().Exp() + 100 * (Player()->LevelCtrl().Level() - 1);
    Board()->OnMergeItemDrop(Cell(1), Cell(7));
    EXPECT_EQ(Cell(7)->Id, "staff_3");
    EXPECT_TRUE(Cell(1)->IsEmpty());
    EXPECT_EQ(Player()->LevelCtrl().Exp() + 100 * (Player()->LevelCtrl().Level() - 1), before + 60);
}

// Follows one staff across the board from cell 0 to 1, 2 and 5. Each drop starts from the layout
// the previous one left, so the calls cannot be reordered.
TEST_F(MergeBoardTest, MovesAndSwaps) {
    StartMap();
    AudioCapture audio;
    Put(0, "staff_1");
    Put(1, "hat_1");
    Put(2, "orb_2", true);

    Board()->OnMergeItemDrop(Cell(0), Cell(1));  // same tier, different kinds
    EXPECT_EQ(Cell(0)->Id, "hat_1");
    EXPECT_EQ(Cell(1)->Id, "staff_1");

    Board()->OnMergeItemDrop(Cell(1), Cell(2));  // onto a closed chest: it moves and stays closed
    EXPECT_EQ(Cell(1)->Id, "orb_2");
    EXPECT_TRUE(Cell(1)->IsChestVisible);
    EXPECT_EQ(Cell(2)->Id, "staff_1");
    // The chest flag travels with the item. The staff stays open although it now lies where the
    // closed chest was.
    EXPECT_FALSE(Cell(2)->IsChestVisible);

    Board()->OnMergeItemDrop(Cell(2), Cell(5));  // onto an empty cell
    EXPECT_TRUE(Cell(2)->IsEmpty());
    EXPECT_TRUE(Cell(2)->IsChestVisible);
    EXPECT_EQ(Cell(5)->Id, "staff_1");
    EXPECT_FALSE(Cell(5)->IsChestVisible);

    // Same cell, no target, nothing dragged: nothing at all.
    Board()->OnMergeItemDrop(Cell(5), Cell(5));
    Board()->OnMergeItemDrop(Cell(5), nullptr);
    // Cell 8 was never filled, so this is the drag of nothing.
    Board()->OnMergeItemDrop(Cell(8), Cell(5));
    EXPECT_EQ(Cell(5)->Id, "staff_1");

    std::vector<std::string> clips;
    for (const auto& e : audio.Entries()) clips.push_back(e.clip);
    // Six drops but three sounds: two swaps, one move onto an empty cell, and silence for the
    // three drops that do nothing.
    EXPECT_EQ(clips, (std::vector<std::string>{"SwapItems", "SwapItems", "UISelect"}));
    EXPECT_NE(PlayerPrefs::GetString(kBoardKey).find(R"("Id":"staff_1")"), std::string::npos);
}

TEST_F(MergeBoardTest, QuickMergesRaiseThePitch) {
    StartMap();
    // Puts a long gap before the first merge, so it cannot count as part of a streak.
    Step(10.0f);
    AudioCapture audio;
    // Both cells are refilled each time because a merge uses up the pair and leaves its result in
    // cell 1.
    auto merge = [&] {
        Put(0, "orb_1");
        Put(1, "orb_1");
        Board()->OnMergeItemDrop(Cell(0), Cell(1));
    };
    for (int i = 0; i < 8; ++i) {
        merge();
        Step(0.5f);
    }
    // The pitch rises by 0.5 with each merge from 1.0, reaches 4.0 at the seventh and stays there
    // at the eighth.
    EXPECT_EQ(Pitches(audio, "ItemMerge"), (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.0f}));

    audio.Clear();
    // The loop ended with a step of 0.5 s, which together with this one makes the full second.
    Step(0.5f);  // exactly 1.0 s after the last merge: still a streak
    merge();
    Step(1.0f);
    Step(0.01f);  // 1.01 s: a new streak
    merge();
    EXPECT_EQ(Pitches(audio, "ItemMerge"), (std::vector<float>{4.0f, 1.0f}));
}

TEST_F(MergeBoardTest, TheLastClosedChestBecomesAPartnerOfTheLowestItem) {
    StartMap();
    // Lowest tiers tie between a hat and a staff; the hat comes first on the board.
    Fill({"orb_3", "hat_1", "robe_2", "staff_1", "orb_2"});
    // No other robe_3 is on the board and no other chest is closed, which are the two conditions
    // for the help.
    Put(0, "robe_3", true);
    Put(4, "orb_3");
    Put(8, "robe_2");
    EventProbe opened(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST);
    Board()->OnClickMergeItemChest(Cell(0));
    EXPECT_FALSE(Cell(0)->IsChestVisible);
    EXPECT_EQ(Cell(0)->Id, "hat_1");
    EXPECT_EQ(opened.count(), 1);
    // The replaced key is saved along with the open flag, so a restart cannot bring back the
    // robe_3.
    EXPECT_NE(PlayerPrefs::GetString(kBoardKey).find(R"({"Type":0,"IsChestVisible":false,"Id":"hat_1")"),
              std::string::npos);

    // With a partner on the board the revealed item stays itself.
    Put(0, "robe_2", true);
    Board()->OnClickMergeItemChest(Cell(0));
    EXPECT_EQ(Cell(0)->Id, "robe_2");

    // Not the last chest, or not a normal chest: no help.
    Put(0, "robe_3", true);
    // A second closed chest, so opening cell 0 no longer opens the last one.
    Put(3, "orb_1", true);
    Board()->OnClickMergeItemChest(Cell(0));
    EXPECT_EQ(Cell(0)->Id, "robe_3");
    // Removes that second chest again. In the next opening only the Shop kind is left as a reason
    // to refuse the help.
    Put(3, "staff_1");
    Put(0, "robe_3", true, MergeItemType::Shop);
    Board()->OnClickMergeItemChest(Cell(0));
    EXPECT_EQ(Cell(0)->Id, "robe_3");

    // An open cell's chest cannot be opened again.
    Board()->OnClickMergeItemChest(Cell(0));
    // Four chests were opened in this test; the fifth call met a cell that was already open and
    // sent no event.
    EXPECT_EQ(opened.count(), 4);
}

TEST_F(MergeBoardTest, OpenedChestsWearOnlyBetterGear) {
    StartMap();
    EventProbe equipped(EGameEventTypes::ON_AUTO_EQUIP_FINISH);
    EventProbe random(EGameEventTypes::ON_CLICK_RANDOM_ITEM_CHEST);
    Put(0, "robe_1", true);
    Board()->OnClickMergeItemChest(Cell(0));
    EXPECT_EQ(equipped.count(), 0);  // the same tier as the worn robe
    Put(1, "robe_2", true);
    Board()->OnClickMergeItemChest(Cell(1));
    EXPECT_EQ(equipped.count(), 1);
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("robe_2"));

    Put(2, "orb_3", true, MergeItemType::Random);
    // A Random chest opens like the others but sends its own event with the cell. The orb_3 inside
    // is not worn, although gear from a normal chest would be if it were better.
    Board()->OnClickMergeItemChest(Cell(2));
    EXPECT_FALSE(Cell(2)->IsChestVisible);
    ASSERT_EQ(random.count(), 1);
    EXPECT_EQ(random.last<MergeItemPtr>(), Cell(2));
    EXPECT_EQ(equipped.count(), 1);  // the reward screen decides what the chest gives
}

TEST_F(MergeBoardTest, BuyingNeedsAnEmptyCellAndTheCoins) {
    StartMap();
    EventProbe bought(EGameEventTypes::ON_BUY_NEW_MERGE_ITEM);
    Put(0, "staff_1");
    // Chosen to lie between two prices: hat_3 costs more, while hat_2 costs 200 and leaves 50.
    Player()->SetCoin(250);
    {
        LogCapture log;
        EXPECT_FALSE(Board()->BuyItem("hat_3"));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "not enough coin to buy"));
    }
    EXPECT_TRUE(Board()->BuyItem("hat_2"));
    EXPECT_EQ(Player()->Coin(), 50);
    // Cell 0 is taken, so the purchase goes to the next empty one.
    EXPECT_EQ(Cell(1)->Id, "hat_2");
    EXPECT_EQ(Cell(1)->Type, MergeItemType::Shop);
    EXPECT_TRUE(Cell(1)->IsChestVisible);
    EXPECT_TRUE(Cell(1)->PlayNewItemEffect());
    EXPECT_EQ(bought.count(), 1);
    EXPECT_NE(PlayerPrefs::GetString(kBoardKey).find(R"({"Type":1,"IsChestVisible":true,"Id":"hat_2","PlayMergeAnim":false,"PlayNewItemEffect":true})"),
              std::string::npos);

    Fill({"orb_1"});
    // With plenty of coins, the full board is the only reason left for a refusal. The unchanged
    // sum below shows that the refusal costs nothing.
    Player()->SetCoin(1000);
    LogCapture log;
    EXPECT_FALSE(Board()->BuyItem("hat_1"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no empty slot to buy"));
    EXPECT_EQ(Player()->Coin(), 1000);
    EXPECT_EQ(bought.count(), 1);
}

TEST_F(MergeBoardTest, SellingPaysAndRefusesTheWornItem) {
    StartMap();
    EventProbe sold(EGameEventTypes::ON_SELL_ITEM_FINISH);
    Put(0, "staff_1");  // worn
    Put(1, "orb_3");
    {
        LogCapture log;
        Board()->SellItem(Cell(0));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "can not sell the equipped item"));
        EXPECT_EQ(Cell(0)->Id, "staff_1");
    }
    Board()->SellItem(Cell(1));
    EXPECT_EQ(Player()->Coin(), 30);
    EXPECT_TRUE(Cell(1)->IsEmpty());
    ASSERT_EQ(sold.count(), 1);
    // The event carries the key as text because the cell has already been emptied when the test
    // looks at it.
    EXPECT_EQ(sold.last<std::string>(), "orb_3");

    // Selling the last item leaves an empty board on which the countdown keeps dropping.
    Put(0, "orb_1");
    // Putting the orb into cell 0 replaced the worn staff_1, which could not have been sold.
    Board()->SellItem(Cell(0));
    for (const auto& c : Cells()) EXPECT_TRUE(c->IsEmpty());
    // Ten seconds are one full count, hence exactly one item.
    for (int s = 0; s < 10; ++s) Step(1.0f);
    int filled = 0;
    for (const auto& c : Cells()) filled += c->IsEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 1);
}

TEST_F(MergeBoardTest, TheBoardGrowsOnlyToALargerSize) {
    StartMap();
    auto* events = ZAL::Singleton<ZAL::Event::EventManager>::Instance();
    events->SendEvent(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, 9);
    events->SendEvent(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, 4);
    EXPECT_EQ(Cells().size(), 9u);
    // Equal and smaller sizes are ignored so completely that the board is not even saved.
    EXPECT_FALSE(PlayerPrefs::HasKey(kBoardKey));

    // A merge that levels the player up grows the board before the merge is saved.
    Player()->LevelCtrl().GetExp(80);
    Put(0, "staff_1");
    Put(1, "staff_1");
    // The player has 80 points and staff_2 brings 40, which passes the 100 of a level. The level
    // therefore rises in the middle of this call, and the board grows while the drop is still
    // being handled.
    Board()->OnMergeItemDrop(Cell(0), Cell(1));
    EXPECT_EQ(Player()->LevelCtrl().Level(), 2);
    ASSERT_EQ(Cells().size(), 12u);
    Relaunch();
    EXPECT_EQ(Cells().size(), 12u);
    EXPECT_EQ(Cell(1)->Id, "staff_2");
}

// The number in the event is the new total, not an addition: the result is 12 cells, not nine plus
// twelve.
TEST_F(MergeBoardTest, AGrowthBeforeAnyBoardIsShownAddsOnlyTheMissingCells) {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, 12);
    EXPECT_EQ(Cells().size(), 12u);
}

TEST_F(MergeBoardTest, RandomChestResults) {
    StartMap();
    Player()->ChangeHp(-40.0f);  // 10 of 50 left
    EventProbe done(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST);
    Put(0, "staff_1", false, MergeItemType::Random);
    // The amount is a percentage of full health: 50 percent of 50 is 25, and with the 10 left that
    // makes 35.
    Board()->OnRandomItemFinish(Cell(0), ItemData(ItemType::Health, "Health", 50));
    EXPECT_EQ(Player()->HP(), 35.0f);
    EXPECT_TRUE(Cell(0)->IsEmpty());

    Put(1, "staff_1", false, MergeItemType::Random);
    Board()->OnRandomItemFinish(Cell(1), ItemData(ItemType::Currency, "SoftCurrency", 25));
    EXPECT_EQ(Player()->Coin(), 25);
    EXPECT_TRUE(Cell(1)->IsEmpty());

    Put(2, "orb_1", false, MergeItemType::Random);
    Board()->OnRandomItemFinish(Cell(2), ItemData(ItemType::Gear, "orb_2", 1));
    EXPECT_EQ(Cell(2)->Id, "orb_2");
    // The reward replaces the orb_1 that was in the cell, but the cell keeps its Random kind.
    EXPECT_EQ(Cell(2)->Type, MergeItemType::Random);
    EXPECT_FALSE(Cell(2)->IsChestVisible);
    EXPECT_TRUE(Cell(2)->PlayNewItemEffect());
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("orb_2"));
    EXPECT_EQ(done.count(), 3);
}

TEST_F(MergeBoardTest, AnUpgradedCoinRewardPaysTwiceTheCoinsOnce) {
    StartMap();
    EventProbe coins(EGameEventTypes::ON_PLAYER_COIN_CHANGE);
    RandomChestMgr* chests = ZAL::Singleton<RandomChestMgr>::Instance();
    ItemData plain(ItemType::Currency, "SoftCurrency", chests->GetCoin());
    EXPECT_EQ(plain.Amount, 25);  // 25.9 truncated
    // The doubling starts from the truncated 25 and gives 50. Doubling 25.9 first would have given
    // 51.
    ItemData upgraded = chests->UpgradeGet(plain);
    Put(0, "orb_1", false, MergeItemType::Random);
    Board()->OnRandomItemFinish(Cell(0), upgraded);
    EXPECT_EQ(Player()->Coin(), 50);
    // One coin event shows that the doubled sum is paid in one go, not as two payments of 25.
    EXPECT_EQ(coins.count(), 1);
}

TEST_F(MergeBoardTest, TierLookupsAndTheirMessages) {
    MergeItemMgr* b = Board();
    EXPECT_EQ(b->GetGearByLevel(GearType::Hat, 3), "hat_3");
    {
        LogCapture log;
        // Three ways to miss: past the last tier, a kind without gear, and a tier below the first.
        // All return an empty key, not the nearest tier.
        EXPECT_EQ(b->GetGearByLevel(GearType::Hat, 4), "");
        EXPECT_EQ(b->GetGearByLevel(GearType::None, 1), "");
        EXPECT_EQ(b->GetGearByLevel(GearType::Hat, 0), "");
        EXPECT_TRUE(log.Has(LogLevel::Error, "no this gear level = 4 can get"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "no this gear type = None can get"));
    }
    EXPECT_EQ(b->GetNextGearTier("robe_2"), "robe_3");
    EXPECT_EQ(b->GetNextGearTier("robe_3"), "robe_3");
    EXPECT_EQ(b->GetNextLevelGear("orb_3"), "orb_3");
    {
        LogCapture log;
        // This one call writes both messages below.
        EXPECT_EQ(b->GetNextLevelGear("wand_1"), "");
        EXPECT_TRUE(log.Has(LogLevel::Error, "can not get any next level gear , input = wand_1"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "no thie merge data , key = wand_1"));
        // For an unknown key each lookup returns a neutral value, such as None, zero, empty text
        // or null, so callers have to check for it.
        EXPECT_EQ(b->GetGearType("wand_1"), GearType::None);
        EXPECT_EQ(b->GetGearTier("wand_1"), 0);
        EXPECT_EQ(b->GetItemName("wand_1"), "");
        EXPECT_EQ(b->GetSellMoney("wand_1"), 0);
        EXPECT_EQ(b->GetImage("wand_1"), nullptr);
    }
    EXPECT_EQ(b->GetItemName("orb_2"), "Orb 2");
    EXPECT_EQ(b->GetItemBuyMoney("orb_2"), 200);
    EXPECT_EQ(b->GetGearTypesByCategory(GearCategory::None).size(), 0u);
    EXPECT_EQ(b->GetGearCategoryByType("anything"), GearCategory::All);

    // The shop: the drop tier, then each following tier while it has been worn.
    auto keys = [&](GearType t) {
        std::vector<std::string> out;
        for (const auto& row : b->GetPlayerMinGearByType(t)) out.push_back(row->key);
        return out;
    };
    EXPECT_TRUE(keys(GearType::Hat).empty());  // def gear does not drop yet
    EXPECT_EQ(keys(GearType::Staff), std::vector<std::string>{"staff_1"});
    Player()->MergeItemCtrl().Add("staff_2");
    Player()->MergeItemCtrl().Add("staff_3");
    EXPECT_EQ(keys(GearType::Staff), (std::vector<std::string>{"staff_1", "staff_2", "staff_3"}));
    // Sets the level field directly, so the shop list changes without any experience being
    // granted.
    Player()->LevelCtrl().LevelMeta.Level = 2;
    EXPECT_EQ(keys(GearType::Hat), std::vector<std::string>{"hat_1"});
    EXPECT_FALSE(b->IsLock("hat_1"));
    // hat_2 was never added to the player's items, whereas staff_3 was, further up. hat_1 is open
    // because it is the drop tier at this level.
    EXPECT_TRUE(b->IsLock("hat_2"));
    EXPECT_FALSE(b->IsLock("staff_3"));
}

TEST_F(MergeBoardTest, TheDebugFillNeedsTheScreensCellCount) {
    StartMap();
    EventProbe finished(EGameEventTypes::ON_DEBUG_SET_GRID_ITEM_FINISH);
    Put(0, "orb_1");
    // Nothing answers the question for the screen's cell count yet, so the fill leaves the board
    // alone and sends no finish event.
    Board()->DebugSetGridItems({"staff_3", "hat_3"});
    EXPECT_EQ(Cell(0)->Id, "orb_1");
    EXPECT_EQ(finished.count(), 0);

    EventProbe screen(EGameEventTypes::GET_MAX_GRID_ITEM_COUNT);
    // From here on the probe answers that question with 11.
    screen.answer = 11;
    // One key more than the screen has cells: the twelfth is dropped and the board ends up with
    // 11.
    std::vector<std::string> keys(12, "hat_3");
    keys[0] = "staff_3";
    Board()->DebugSetGridItems(keys);
    ASSERT_EQ(Cells().size(), 11u);
    EXPECT_EQ(Cell(0)->Id, "staff_3");
    EXPECT_EQ(Cell(10)->Id, "hat_3");
    EXPECT_FALSE(Cell(10)->IsChestVisible);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(MergeBoardTest, ABoardLongerThanTheScreenDropsOnlyWhereItIsSeen) {
    std::vector<std::string> cells;
    for (int i = 0; i < 12; ++i)
        cells.push_back(i < 9 ? R"({"Type":0,"IsChestVisible":false,"Id":"orb_1"})" : kEmptyCell);
    // An item in the part the screen does not show. Cells 9 and 11 beside it are empty, which
    // makes the checks for a full board meaningful.
    cells[10] = R"({"Type":0,"IsChestVisible":false,"Id":"staff_3"})";
    PlayerPrefs::SetString(kBoardKey, BoardOf(cells));
    PlayerPrefs::Save();
    Relaunch();

    EventProbe screen(EGameEventTypes::GET_MAX_GRID_ITEM_COUNT);
    // The answer and the log capture must be in place before StartMap, because the warning is
    // written while the map starts.
    screen.answer = 9;
    LogCapture log;
    StartMap();
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "the board has 12 cells but the screen shows 9; nothing drops into the cells it does not show"));
    // Counts as full although two hidden cells are empty, so the countdown, drops and purchases
    // all stop at the visible nine.
    EXPECT_TRUE(Board()->IsItemFull());
    EXPECT_EQ(Board()->NextSpawnTime(), MergeItemMgr::STOPPED);
    EXPECT_EQ(Board()->SpawnItem(), nullptr);
    EXPECT_FALSE(Board()->BuyItem("orb_1"));
    ASSERT_EQ(Cells().size(), 12u);
    EXPECT_EQ(Cell(10)->Id, "staff_3");  // kept, nothing lost
}

}  // namespace
