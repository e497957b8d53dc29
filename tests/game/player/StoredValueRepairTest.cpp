// Stored values the game cannot use are repaired at load, with a warning, and never by wiping
// the rest of the player's progress.
#include "GameTestBed.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testbed::GameTest;

// Each test writes damaged values to PlayerPrefs, restarts the game and looks at what the managers
// made of them. Unrelated values such as coins are stored alongside to show that a repair leaves
// them alone.
class StoredValueRepairTest : public GameTest {
protected:
    // A restart over what the test stored, with two spells in the table.
    void RelaunchWithSpells() {
        // The order matters: the old world goes first, then the store is closed and reopened on
        // the same directory, so the managers start from what was saved there.
        engine::World::Get().Reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(m_dir->path()));
        LoadTables();
        auto spells = std::make_shared<ZAL::Database::SpellDatabase>();
        spells->LoadText(R"({"Storm":{"key":"Storm","action":"Attack","cooldown":10,"spell_cost":"Scroll:1"},
                             "Gold":{"key":"Gold","action":"Coin","cooldown":0,"spell_cost":"Scroll:1"}})",
                         "test");
        // The spell table has to be registered before InitManagers, because loading the player
        // compares the stored spells with it.
        ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->RegisterDataType(spells);
        InitManagers();
    }
    static std::string Stored(const char* key) { return PlayerPrefs::GetString(key); }
};

TEST_F(StoredValueRepairTest, ABoardWithTooFewCellsGrowsToTheSizeTheLevelsGranted) {
    struct Case {
        const char* name;
        const char* level;  // PLAYER_LEVEL_META_KEY
        int baseCount;      // MERGE_BASE_COUNT_KEY, 0 for none
        const char* board;  // LAYOYT_MERGE_ITEMS_KEY_ver5
        size_t cells;       // after the load
        int baseAfter;
    };
    // The levels grant 9, 12 and 15 cells for levels 1, 2 and 3, and that number wins over the
    // stored count in both directions: at level 2 a stored 4 rises to 12 and 2000000000 falls to
    // 12. In the first row no count is stored at all and level 1 still gives 9.
    const Case cases[] = {
        {"an empty board", R"({"Level":1,"Exp":0})", 0, R"({"All":[]})", 9, 9},
        {"a short board at level 3", R"({"Level":3,"Exp":0})", 15,
         R"({"All":[{"Type":0,"IsChestVisible":false,"Id":"staff_2"}]})", 15, 15},
        {"a board size below the level's", R"({"Level":2,"Exp":0})", 4, R"({"All":[]})", 12, 12},
        {"a board size no level grants", R"({"Level":2,"Exp":0})", 2000000000, R"({"All":[]})", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row and its relaunches stored, so no row starts from an already
        // repaired board.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(PlayerLevelCtrl::PLAYER_LEVEL_META_KEY, c.level);
        if (c.baseCount) PlayerPrefs::SetInt(PlayerDataMgr::MERGE_BASE_COUNT_KEY, c.baseCount);
        PlayerPrefs::SetString(MergeItemMgr::LAYOYT_MERGE_ITEMS_KEY, c.board);
        // A value with no link to the board; losing it would mean the repair wiped more than it
        // should.
        PlayerPrefs::SetInt(PlayerDataMgr::PLAYER_COIN_KEY, 77);
        ASSERT_TRUE(PlayerPrefs::Save());
        Relaunch();
        EXPECT_EQ(Cells().size(), c.cells);
        EXPECT_EQ(Player()->MergeBaseCount(), c.baseAfter);
        EXPECT_EQ(Player()->Coin(), 77);
        // What was in the board stays, and the grown board is what the next launch reads.
        if (std::string(c.board).find("staff_2") != std::string::npos) {
            EXPECT_EQ(Cell(0)->Id, "staff_2");
        }
        Relaunch();
        EXPECT_EQ(Cells().size(), c.cells);
    }
}

TEST_F(StoredValueRepairTest, ALevelAboveTheTableIsCappedAndKeepsTheRest) {
    PlayerPrefs::SetString(PlayerLevelCtrl::PLAYER_LEVEL_META_KEY, R"({"Level":40,"Exp":999999})");
    PlayerPrefs::SetInt(PlayerDataMgr::PLAYER_COIN_KEY, 1234);
    PlayerPrefs::Save();
    // The capture must exist before the relaunch, as the warning is logged during the load.
    LogCapture log;
    Relaunch();
    // The test table ends at level 3, so 40 becomes 3 and the experience comes down from 999999 to
    // 200 with it.
    EXPECT_EQ(Player()->LevelCtrl().Level(), 3);
    EXPECT_EQ(Player()->LevelCtrl().Exp(), 200);
    EXPECT_EQ(Player()->Coin(), 1234);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "PLAYER_LEVEL_META_KEY"));
    // The corrected pair is written back as well, not just held in memory.
    EXPECT_EQ(Stored(PlayerLevelCtrl::PLAYER_LEVEL_META_KEY), R"({"Level":3,"Exp":200})");
}

TEST_F(StoredValueRepairTest, WornGearOfTheWrongKindIsTakenOffAndTheMageKeepsAWeapon) {
    // The staff slot holds a robe and the hat slot an orb, while the orb slot is right. The hat
    // slot ends up empty, but the staff slot falls back to staff_1 because the mage's attack
    // depends on it.
    PlayerPrefs::SetString(PlayerGearCtrl::PLAYER_GEAR_KEY, R"({"Staff":"robe_2","Hat":"orb_1","Orb":"orb_3"})");
    PlayerPrefs::Save();
    LogCapture log;
    Relaunch();
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_1");
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Hat), "");
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Orb), "orb_3");
    // One warning for each wrong slot; handing out the replacement staff adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_GT(Player()->GetAtk(GearType::Staff), 0.0f);
}

TEST_F(StoredValueRepairTest, SpellsTheTableDoesNotKnowAreDropped) {
    PlayerPrefs::SetString(PlayerSpellCtrl::PLAYER_OWN_SPELL_KEY,
                           R"({"Storm":{"Id":"Storm","Level":1,"AvaliableTime":0},"Ghost":{"Id":"Ghost","Level":1,"AvaliableTime":0}})");
    // Ghost stands first here, so dropping it must not take the valid entry after it along.
    PlayerPrefs::SetString(PlayerSpellCtrl::PLAYER_EQUIP_SPELL_KEY, R"(["Ghost","Storm"])");
    PlayerPrefs::Save();
    LogCapture log;
    RelaunchWithSpells();
    const auto& ctrl = Player()->SpellCtrl();
    EXPECT_TRUE(ctrl.IsSpellLock("Ghost"));
    EXPECT_FALSE(ctrl.IsSpellLock("Storm"));
    EXPECT_EQ(ctrl.EquipSpells(), std::vector<std::string>{"Storm"});
    // Ghost is stored in both texts, and each text gives one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(StoredValueRepairTest, AnUnusableCurrentMapSendsThePlayerOnWithoutAWipe) {
    struct Case {
        const char* name;
        // A function rather than a text, because one case stores an integer under a key that
        // normally holds a string.
        std::function<void()> store;
    };
    const Case cases[] = {
        {"an empty text", [] { PlayerPrefs::SetString(PlayerMapCtrl::CURRENT_STATE_KEY, ""); }},
        {"a number", [] { PlayerPrefs::SetInt(PlayerMapCtrl::CURRENT_STATE_KEY, 3); }},
        {"a map no table has", [] { PlayerPrefs::SetString(PlayerMapCtrl::CURRENT_STATE_KEY, "m_old"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        c.store();
        PlayerPrefs::SetInt(PlayerDataMgr::PLAYER_COIN_KEY, 500);
        PlayerPrefs::Save();
        LogCapture log;
        Relaunch();
        // The repair leads to m2, not to the first map m, so a player with a damaged value is not
        // treated like a new one.
        EXPECT_EQ(Player()->MapCtrl().CurentMap(), "m2");
        EXPECT_TRUE(Player()->MapCtrl().WasRepaired());
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "CURRENT_STATE_KEY"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(Stored(PlayerMapCtrl::CURRENT_STATE_KEY), "m2");
        EXPECT_EQ(Player()->Coin(), 500);
    }
    // No stored map at all is a new player on the first map.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Relaunch();
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "m");
    // A missing key is a normal start and must not be flagged as a repair.
    EXPECT_FALSE(Player()->MapCtrl().WasRepaired());
}

}  // namespace
