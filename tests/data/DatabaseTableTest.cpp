/*
 * Tests the data tables at two levels: a single table filled from inline JSON by LoadText, and the
 * DatabaseManager that loads the shipped tables and hands them out by type id. Bad text is not
 * expected to throw; a table keeps the rows it can read and lists the rest in LoadProblems, which
 * is compared word for word in several tests. The manager is reached through a singleton, so its
 * fixture resets the engine World before and after each test to start without registered tables.
 */
#include <gtest/gtest.h>

#include "data/DatabaseManager.h"
#include "data/GameSettingDatabase.h"
#include "data/GearDatabase.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/core/Singleton.h"

using namespace ZAL::Database;

namespace {
// Lists the row keys in table order. GetAllData is null after an unusable text, so the table must
// have loaded first.
std::vector<std::string> Keys(const PlayerLevelDatabase& t) { return t.GetAllData()->Keys(); }
}  // namespace

TEST(DatabaseTable, RowsKeepTheOrderOfTheText) {
    PlayerLevelDatabase levels;
    // The keys are chosen so that no sorting gives the same result. Sorted as text they would be
    // 1, 10, 2, 9 and sorted as numbers 1, 2, 9, 10, while the text has 1, 9, 10, 2.
    levels.LoadText(
        R"({"1":{"key":"1","exp":10},"9":{"key":"9","exp":90},"10":{"key":"10","exp":100},"2":{"key":"2"}})", "test");
    EXPECT_EQ(Keys(levels), (std::vector<std::string>{"1", "9", "10", "2"}));
    EXPECT_TRUE(levels.LoadProblems().empty());
    EXPECT_EQ(levels.GetData("10")->exp, 100);
    EXPECT_EQ(levels.GetData("2")->exp, 0) << "a field without a member keeps its default";
    EXPECT_EQ(levels.GetData("3"), nullptr);
    // The records are shared, never copied.
    EXPECT_EQ(levels.GetData("9").get(), levels.GetAllData()->Find("9")->get());
}

// Columns are matched by the exact member name, odd spellings such as level_complete_soft_curency
// included, so renaming a member would lose its column. A column without a member is skipped and
// does not count as a problem.
TEST(DatabaseTable, EveryFieldIsReadByItsMemberName) {
    MapDatabase maps;
    maps.LoadText(R"({"map_1":{"key":"map_1","name":"Training Grounds","spawn_min_time":3,"spawn_max_time":5.5,
        "monsters":"4|slime","boss":"","idle_money_per_sec":0.25,"level_complete_soft_curency":100,"get_scroll":3,
        "background_img":"Meadow","music":"My Kingdom","random_earned":12.9,"unknownColumn":"ignored"}})",
                  "test");
    auto m = maps.GetData("map_1");
    // The lines below dereference the record, so a missing row has to end the test here.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Training Grounds");
    // The cell is written as 3, without a decimal point, and a whole number is accepted for a
    // float field without a report.
    EXPECT_FLOAT_EQ(m->spawn_min_time, 3.0f);
    EXPECT_FLOAT_EQ(m->spawn_max_time, 5.5f);
    EXPECT_EQ(m->monsters, "4|slime");
    EXPECT_EQ(m->level_complete_soft_curency, 100);
    EXPECT_FLOAT_EQ(m->random_earned, 12.9f);
    EXPECT_TRUE(m->SpawnMonsters.empty()) << "derived fields are left for their manager";
    EXPECT_TRUE(maps.LoadProblems().empty());
}

TEST(DatabaseTable, BadTextsLeaveNoRowsAndNameTheTable) {
    struct Case {
        const char* name;
        // An absent optional means that no text was found at all, which gets a different message
        // from a text that is there but blank.
        std::optional<std::string> text;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "GearDatabase: no table text (resource \"GearDatabase\" not found)"},
        {"empty", "  \n", "GearDatabase: the table text is empty (resource \"GearDatabase\")"},
        {"null", "null", "GearDatabase: the table text is null, so the table holds no rows"},
        {"array", "[1,2]", "GearDatabase: the table text must be one object of rows, found an array"},
    };
    for (const auto& c : cases) {
        // A new table for each case keeps the problems of one text out of the list of the next.
        GearDatabase gear;
        // The capture has to exist before LoadText runs, since the error is logged during loading.
        engine::LogCapture log;
        // The second argument describes where the text came from. The messages for a missing and
        // an empty text repeat it in parentheses.
        gear.LoadText(c.text, "resource \"GearDatabase\"");
        // After an unusable text the row container is null, not empty, so code that walks the rows
        // has to test for null first.
        EXPECT_EQ(gear.GetAllData(), nullptr) << c.name;
        EXPECT_EQ(gear.GetData("staff_1"), nullptr) << c.name;
        ASSERT_EQ(gear.LoadProblems().size(), 1u) << c.name;
        EXPECT_EQ(gear.LoadProblems()[0], c.problem);
        // The same sentence goes into both the problem list and the error log.
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.problem)) << c.name;
    }
    GearDatabase broken;
    broken.LoadText(R"({"staff_1": {"tier": 1,)", "x");
    ASSERT_EQ(broken.LoadProblems().size(), 1u);
    // Only the start is compared, because the remainder of the message is the wording of the JSON
    // parser.
    EXPECT_EQ(
        broken.LoadProblems()[0].rfind("GearDatabase: the table text is not valid JSON: parse error at line 1", 0), 0u)
        << broken.LoadProblems()[0];
}

// A wrong cell does not cost the row. The text "2" still gives 2, "abc" gives 0, 2.5 loses its
// fraction and becomes 2, and the number 7 becomes the text "7". Each of these is also reported,
// whereas 1.5 for atk_time is a proper number and is not.
TEST(DatabaseTable, CellsOfTheWrongTypeAreReadLenientlyAndReported) {
    GearDatabase gear;
    gear.LoadText(R"({"staff_1":{"key":"staff_1","tier":"2","attak":"abc","atk_time":1.5,"get_exp":2.5,"name":7},
                     "staff_2":[1],"staff_3":{"key":"staff_3","tier":1,"tier":3}})",
                  "test");
    auto s = gear.GetData("staff_1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->tier, 2);
    EXPECT_FLOAT_EQ(s->attak, 0.0f);
    EXPECT_EQ(s->get_exp, 2);
    EXPECT_EQ(s->name, "7");
    EXPECT_EQ(gear.GetData("staff_2"), nullptr) << "a row that is not an object is skipped";
    EXPECT_EQ(gear.GetData("staff_3")->tier, 3) << "the later of two cells wins";
    // The order is part of the expectation. The doubled column of staff_3 comes first although
    // that row is last in the text. Within staff_1 the name is reported before attak, though the
    // text has it at the end, so the order of the cells does not decide.
    const std::vector<std::string> expected = {
        "GearDatabase: row \"staff_3\", column \"tier\": the column appears twice; the later one is used",
        "GearDatabase: row \"staff_1\", column \"tier\": expected a whole number, found \"2\"",
        "GearDatabase: row \"staff_1\", column \"name\": expected a text, found 7",
        "GearDatabase: row \"staff_1\", column \"attak\": expected a number, found \"abc\"",
        "GearDatabase: row \"staff_1\", column \"get_exp\": expected a whole number, found 2.5",
        "GearDatabase: row \"staff_2\" must be an object of cells, found an array",
    };
    EXPECT_EQ(gear.LoadProblems(), expected);
}

TEST(DatabaseTable, ARowNamedTwiceIsReportedAndTheLaterOneKept) {
    SpellDatabase spells;
    spells.LoadText(R"({"A":{"key":"A","cooldown":1},"B":{"key":"B"},"A":{"key":"A","cooldown":2}})", "test");
    // The repeated row keeps the place of its first appearance, before B, but has the content of
    // the second, with a cooldown of 2.
    EXPECT_EQ(spells.GetAllData()->Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(spells.GetData("A")->cooldown, 2);
    ASSERT_EQ(spells.LoadProblems().size(), 1u);
    EXPECT_EQ(spells.LoadProblems()[0], "SpellDatabase: row \"A\" appears twice; the later one is used");
}

class DatabaseManagerTest : public ::testing::Test {
protected:
    // The reset drops tables that an earlier test registered. The resource root is then pointed at
    // the assets, because Initialize reads the shipped tables.
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Resources::SetRoot(BRIM_ASSETS_DIR);
    }
    // Resetting again at the end keeps this test's tables from reaching tests that do not use the
    // fixture.
    void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(DatabaseManagerTest, InitializeLoadsTheSixShippedTablesWithTheirIds) {
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    db->Initialize();
    // The ids are compared as a list, so the order of registration is checked along with the
    // numbers.
    EXPECT_EQ(db->Databases().Keys(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_NE(db->GetDatabase<GameSettingDatabase>(), nullptr);
    EXPECT_NE(db->GetDatabase<GameSettingDatabase>()->GetData("gameSetting"), nullptr);
    EXPECT_EQ(db->GetDatabase<GearDatabase>()->GetAllData()->size(), 48u);
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->GetAllData()->begin()->first, "map_1");
    EXPECT_NE(db->GetDatabase<MonsterDatabase>()->GetData("slime_1"), nullptr);
    EXPECT_NE(db->GetDatabase<PlayerLevelDatabase>()->GetData("1"), nullptr);
    EXPECT_NE(db->GetDatabase<SpellDatabase>()->GetData("LightningStorm"), nullptr);
    for (const auto& [id, table] : db->Databases()) EXPECT_TRUE(table->LoadProblems().empty()) << table->DataPath();

    // A second Initialize reads fresh tables: derived fields start empty again.
    auto first = db->GetDatabaseShared<MapDatabase>();
    // Leaves a mark in the old table. GetData hands out the stored record itself, so the change
    // would still be visible if the second Initialize kept this table.
    first->GetData("map_1")->SpawnMonsters.push_back("slime");
    db->Initialize();
    // The variable first still owns the old table, so its memory cannot be reused. Otherwise a new
    // table might happen to get the same address and the comparison would mean nothing.
    EXPECT_NE(db->GetDatabase<MapDatabase>(), first.get());
    EXPECT_TRUE(db->GetDatabase<MapDatabase>()->GetData("map_1")->SpawnMonsters.empty());
}

// Tables may be loaded ahead of the start and given to the manager along with the text they were
// read from. Initialize adopts such a table if that text equals the one it would read now, and
// loads the table itself if not.
TEST_F(DatabaseManagerTest, TablesReadBeforeTheStartAreTakenOnceWhenTheirTextIsTheOneTheGameReads) {
    std::vector<DatabaseManager::ReadTable> read;
    // These extra owners allow a comparison by identity later on and keep both tables alive, so
    // that a new table cannot appear at an old address.
    std::shared_ptr<IDatabase> map, gear;
    for (auto& table : DatabaseManager::NewTables()) {
        auto text = engine::ReadFile(std::string(BRIM_ASSETS_DIR) + "/data/" + table->DataPath() + ".json");
        // The gear table was read from an older text than the one the game reads now.
        if (table->TypeID() == GearDatabase::TYPE_ID) text = R"({"staff_1": {"type": "Staff", "tier": 1}})";
        table->LoadText(text, "test");
        if (table->TypeID() == MapDatabase::TYPE_ID) map = table;
        if (table->TypeID() == GearDatabase::TYPE_ID) gear = table;
        // The text is stored next to its table because the manager needs it to see whether the
        // table is still current.
        read.push_back({table, text});
    }
    // The hand-over has to come before Initialize, which is the call that uses the list.
    DatabaseManager::HandOver(std::move(read));
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    db->Initialize();
    EXPECT_EQ(db->Databases().Keys(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(db->GetDatabaseShared<MapDatabase>(), map) << "taken, not parsed again";
    EXPECT_NE(db->GetDatabaseShared<GearDatabase>(), gear) << "its text changed: read again";
    // The handed-over gear table had a single row, so 48 rows show that the current file was read
    // in its place.
    EXPECT_EQ(db->GetDatabase<GearDatabase>()->GetAllData()->size(), 48u);
    // The handed-over tables serve one start only, so this call has to build new ones although the
    // map text has not changed.
    db->Initialize();
    EXPECT_NE(db->GetDatabaseShared<MapDatabase>(), map) << "a later start reads afresh";
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->GetAllData()->begin()->first, "map_1");
}

TEST_F(DatabaseManagerTest, RegistrationByTypeId) {
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    // Asking for a table that is not registered gives null and does not create one.
    EXPECT_EQ(db->GetDatabase<GearDatabase>(), nullptr) << "nothing registered yet";

    auto a = std::make_shared<GearDatabase>();
    auto b = std::make_shared<GearDatabase>();
    db->RegisterDataType(a);
    db->RegisterDataType(std::make_shared<MapDatabase>());
    db->RegisterDataType(b);
    EXPECT_EQ(db->GetDatabase<GearDatabase>(), b.get()) << "the second table with an id replaces the first";
    // The gear table has id 2 and the map table id 3. If the second gear table were removed and
    // added again at the end, the list would read 3, 2.
    EXPECT_EQ(db->Databases().Keys(), (std::vector<uint32_t>{2, 3})) << "and keeps its place";
    EXPECT_EQ(db->GetDatabase<SpellDatabase>(), nullptr);
}

namespace {
// A table that claims another table's id.
class ImpostorTable : public GearDatabase {
public:
    // The id is the only thing overridden; the records remain gear rows. A lookup that trusted the
    // id alone would treat them as map rows.
    uint32_t TypeID() const override { return MapDatabase::TYPE_ID; }
};
}  // namespace

TEST_F(DatabaseManagerTest, ATableOfAnotherClassUnderAnIdIsRefusedNotCast) {
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    db->RegisterDataType(std::make_shared<ImpostorTable>());
    // The capture starts after the registration, so the error it holds comes from the lookup.
    // GetDatabase compares the real class of the table with the requested one and answers null if
    // they differ.
    engine::LogCapture log;
    EXPECT_EQ(db->GetDatabase<MapDatabase>(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "[DatabaseManager] the table registered under type id 3 is not a MapDatabase"));
}
