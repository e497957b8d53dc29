/*
 * Tests the managers that answer questions about maps, monsters and settings, along with the atlas
 * component that supplies sprites and colours. The fixture registers three small inline tables
 * with the DatabaseManager, and a manager picks up its table in Init, so the order is register,
 * Init, then look up. Init also fills derived values such as the spawn lists and sound maps. A
 * lookup that misses is expected to answer null, an empty text or 0, and captured logs show which
 * misses are reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "data/AtlasMgr.h"
#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "data/MonsterMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/core/Singleton.h"

using namespace ZAL::Database;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The rows are deliberately not in alphabetical order, so a sorted container would show up as a
// wrong first map. The monsters cell of m_a gathers the odd forms: a count of 0, spaces around a
// piece and a piece without a bar.
const char* kMaps = R"({
  "m_b": {"key": "m_b", "name": "Training Grounds", "monsters": "2|slime;1|bat", "boss": "",
          "level_complete_soft_curency": 100, "get_scroll": 3, "background_img": "Meadow", "music": "My Kingdom",
          "random_earned": 12.9},
  "m_a": {"key": "m_a", "name": "Meadow Path", "monsters": "0|slime; 1|bat ;wolf", "boss": "orc",
          "random_earned": -3.5},
  "m_c": {"key": "m_c", "name": "Last", "monsters": ""}})";

// The sound cell of bat has a piece without a colon and no atkSwipe2 entry, which the tests for
// missing sounds rely on.
const char* kMonsters = R"({
  "slime": {"key": "slime", "image": "Slime", "hp": 24, "get_coin": 4,
            "sound": "atkSwipe1:SlimeSplat1|atkSwipe2:SlimeSplat2"},
  "bat": {"key": "bat", "image": "Bat", "get_coin": 5, "sound": "atkSwipe1:BiteSnap1|noColon"},
  "orc": {"key": "orc", "image": "OrcWarlord", "sound": "atkSwipe1:BossSmash1|atkSwipe2:BossSmash2"}})";

// The four drop rates differ from one another, so a getter that reads the wrong column is noticed.
// The tier list has an empty piece between two semicolons on purpose.
const char* kSettings = R"({"gameSetting": {"key": "gameSetting", "StaffDropRate": 35, "OrbDropRate": 30,
  "RobeDropRate": 20, "HatDropRate": 15, "StartDropDefGearPlayerLevel": 3, "RandomItemDrop": 0.06,
  "MinRandomItemPlayerLevel": 5, "RandomItemTierProbability": "50;30;;20", "MinOfflineTimeSec": 300,
  "ReminderTime": 8, "LoseCoin": 0.15}})";

// Builds a table from inline text, so these tests do not depend on the shipped data. The load
// problems are not looked at here, so a typing error in the text shows up later as a missing row
// or value.
template <class T>
std::shared_ptr<T> Table(const char* text) {
    auto t = std::make_shared<T>();
    t->LoadText(std::string(text), "test");
    return t;
}

class LookupManagers : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the registrations, because it also drops the tables held by
        // the DatabaseManager.
        engine::World::Get().Reset();
        auto* db = ZAL::Singleton<DatabaseManager>::Instance();
        db->RegisterDataType(Table<MapDatabase>(kMaps));
        db->RegisterDataType(Table<MonsterDatabase>(kMonsters));
        db->RegisterDataType(Table<GameSettingDatabase>(kSettings));
    }
    void TearDown() override {
        // The source is set through a static function and not on a manager object, so it is
        // cleared by hand. Left in place, the doubled scale of one test could reach the next.
        GameSettingMgr::SetRandomChestDropScaleSource(nullptr);
        engine::World::Get().Reset();
    }
    // Fetches the manager and runs Init in one step. The tables must be registered by then, and a
    // test that replaces a table has to do so before calling this.
    MapDataMgr* Maps() {
        auto* m = ZAL::Singleton<MapDataMgr>::Instance();
        m->Init();
        return m;
    }
    MonsterMgr* Monsters() {
        auto* m = ZAL::Singleton<MonsterMgr>::Instance();
        m->Init();
        return m;
    }
};

}  // namespace

TEST_F(LookupManagers, MapInitFillsTheSpawnListsAndReportsPiecesWithoutBar) {
    // Init logs the faulty piece while it runs, so the capture has to be in place before Maps() is
    // called.
    LogCapture log;
    auto* maps = Maps();
    // The question is put through Has(), since asking for Instance() would create the manager and
    // prove nothing.
    EXPECT_TRUE(ZAL::Singleton<MonsterMgr>::Has()) << "the map manager makes sure the monster manager exists";
    // The cell "2|slime;1|bat" is spread out to one entry per monster: slime twice, then bat once.
    EXPECT_EQ(maps->GetData("m_b")->SpawnMonsters, (std::vector<std::string>{"slime", "slime", "bat"}));
    // From "0|slime; 1|bat ;wolf" only bat remains. The spaces around its piece are trimmed, and
    // wolf has no count, so it is reported and left out.
    EXPECT_EQ(maps->GetData("m_a")->SpawnMonsters, (std::vector<std::string>{"bat"})) << "a count of 0 adds nothing";
    EXPECT_TRUE(maps->GetData("m_c")->SpawnMonsters.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "MapDatabase: row \"m_a\", column \"monsters\": piece \"wolf\" is not count|monster key"));
}

TEST_F(LookupManagers, MapOrderAndNeighbours) {
    auto* maps = Maps();
    EXPECT_EQ(maps->GetFirstMap(), "m_b") << "the first row of the text, though m_a sorts first";
    EXPECT_EQ(maps->NextMap("m_b"), "m_a");
    LogCapture log;
    // An empty answer stands both for the end of the list and for an unknown map, so a caller that
    // has to tell them apart needs IsValid.
    EXPECT_EQ(maps->NextMap("m_c"), "") << "after the last map";
    EXPECT_EQ(maps->NextMap("nowhere"), "");
    EXPECT_TRUE(log.Entries().empty()) << "NextMap logs nothing";
    EXPECT_TRUE(maps->IsValid("m_a"));
    EXPECT_EQ(maps->GetMapName("m_a"), "Meadow Path");
    EXPECT_EQ(maps->GetBoss("m_a"), "orc");
    EXPECT_EQ(maps->GetLevelCompletedMoney("m_b"), 100);
    EXPECT_EQ(maps->GetLevelCompletedScroll("m_b"), 3);
    EXPECT_EQ(maps->GetMapBackgrounImg("m_b"), "Meadow");
    EXPECT_EQ(maps->GetMusic("m_b"), "My Kingdom");
    EXPECT_EQ(maps->GetRandomEarnMoney("m_b"), 12) << "12.9 truncated";
    EXPECT_EQ(maps->GetRandomEarnMoney("m_a"), -3) << "-3.5 truncated toward zero";
}

// The getters go through the common lookup, which logs first, and several then add a message of
// their own. Names and bosses stop at the lookup message.
TEST_F(LookupManagers, AMissingMapLogsItsMessagesInOrderAndAnswersNeutrally) {
    auto* maps = Maps();
    const std::string lookup = "no this key = gone can get map data";
    struct Case {
        // The call is stored and not made while the table of cases is built, so that its messages
        // fall into the capture of its own round.
        std::function<bool()> neutral;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {[&] { return maps->GetData("gone") == nullptr; }, {lookup}},
        {[&] { return !maps->IsValid("gone"); }, {lookup}},
        {[&] { return maps->GetMapName("gone").empty(); }, {lookup}},
        {[&] { return maps->GetBoss("gone").empty(); }, {lookup}},
        {[&] { return maps->GetLevelCompletedMoney("gone") == 0; },
         {lookup, "no this map = gone can get level completed money"}},
        {[&] { return maps->GetLevelCompletedScroll("gone") == 0; },
         {lookup, "no this map = gone can get level completed scroll"}},
        {[&] { return maps->GetMapBackgrounImg("gone").empty(); }, {lookup, "no this map = gone can get background"}},
        {[&] { return maps->GetMusic("gone").empty(); }, {lookup, "no this map = gone can get music"}},
        {[&] { return maps->GetRandomEarnMoney("gone") == 0; }, {lookup, "no this map = gone can get earn money"}},
    };
    for (const auto& c : cases) {
        // A new capture per case, so that the list holds nothing from the case before.
        LogCapture log;
        // The last message names the getter concerned, which makes it a useful label for a
        // failure.
        EXPECT_TRUE(c.neutral()) << c.messages.back();
        std::vector<std::string> texts;
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.level, LogLevel::Error);
            texts.push_back(e.text);
        }
        // Comparing the full lists pins the number and the order of the messages, not just their
        // presence.
        EXPECT_EQ(texts, c.messages);
    }
}

TEST_F(LookupManagers, MonsterSoundsAndMissingMonsters) {
    auto* monsters = Monsters();
    EXPECT_EQ(monsters->GetMonsterSound("slime", "atkSwipe2"), "SlimeSplat2");
    EXPECT_EQ(monsters->GetData("bat")->SoundMap.size(), 1u) << "the piece without ':' is ignored";
    {
        LogCapture log;
        EXPECT_EQ(monsters->GetMonsterSound("bat", "atkSwipe2"), "");
        // The expected text ends in a space, which belongs to the message.
        EXPECT_TRUE(log.Has(LogLevel::Error, "no this sound key = atkSwipe2 can get data "));
    }
    {
        LogCapture log;
        EXPECT_EQ(monsters->GetMonsterSound("ghost", "atkSwipe1"), "");
        EXPECT_EQ(monsters->GetCoin("ghost"), 0);
        EXPECT_EQ(monsters->GetImg("ghost"), nullptr);
        EXPECT_EQ(monsters->GetMonsterObj("ghost", false), nullptr);
        // Four calls, one message each. Together with the total of four entries below, this shows
        // that a missing monster is logged once per call and that nothing else is logged.
        EXPECT_EQ(log.Count(LogLevel::Error, "no this key = ghost can get monster"), 4);
        EXPECT_EQ(log.Entries().size(), 4u);
    }
    EXPECT_EQ(monsters->GetCoin("bat"), 5);
    // SoundMap belongs to the shared record and outlives the first Init, so running Init again
    // must not add entries to it.
    monsters->Init();
    EXPECT_EQ(monsters->GetData("slime")->SoundMap.size(), 2u) << "a second Init leaves the map as it was";
}

TEST_F(LookupManagers, RandomMonstersComeFromTheWholeTable) {
    auto* monsters = Monsters();
    // A set seed makes the draws repeatable. With an even choice among three rows, the chance that
    // 200 draws miss a given one is (2/3) to the power of 200, which is practically nothing.
    engine::Random::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(monsters->GetRandom()->key);
    EXPECT_EQ(seen, (std::set<std::string>{"slime", "bat", "orc"}));
}

TEST_F(LookupManagers, MonsterImagesAndPooledModels) {
    auto* monsters = Monsters();
    // This has to be asked before the component is created below, as it covers a scene without
    // atlases.
    EXPECT_EQ(monsters->GetImg("slime"), nullptr) << "no AtlasMgr in the scene";

    auto* atlases = engine::GameObject::Create("Atlases")->AddComponent<AtlasMgr>();
    atlases->MonsterAtlas = std::make_shared<engine::SpriteAtlas>("MonsterAtlas");
    // Add returns the stored sprite, so the next check can compare the pointer itself. The sprite
    // name "Slime" equals the image column of the slime row, which is what GetImg searches for.
    const engine::Sprite* slime = atlases->MonsterAtlas->Add("Slime", std::make_shared<engine::Bitmap>(4, 4));
    EXPECT_EQ(monsters->GetImg("slime"), slime);
    EXPECT_EQ(monsters->GetImg("bat"), nullptr) << "no such sprite";

    // A model is found under a folder plus the image column. The second argument of GetMonsterObj
    // picks the folder: false gives "Monster/Slime" for slime, true gives "Boss/OrcWarlord" for
    // orc.
    engine::Resources::RegisterTemplate("Monster/Slime", [] { return engine::GameObject::Create("SlimeModel"); });
    engine::Resources::RegisterTemplate("Boss/OrcWarlord", [] { return engine::GameObject::Create("OrcModel"); });
    engine::GameObject* model = monsters->GetMonsterObj("slime", false);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "SlimeModel");
    EXPECT_TRUE(model->activeSelf());
    engine::GameObject* boss = monsters->GetMonsterObj("orc", true);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name(), "OrcModel");
    // The first model is still active, so the pool may not give it out again and has to make
    // another.
    EXPECT_NE(monsters->GetMonsterObj("slime", false), model) << "the first copy is still in use";
}

TEST_F(LookupManagers, SettingsAnswerTheGameSettingRow) {
    auto* settings = ZAL::Singleton<GameSettingMgr>::Instance();
    settings->Init();
    EXPECT_EQ(settings->GetGearDropRate(GearType::Staff), 35);
    EXPECT_EQ(settings->GetGearDropRate(GearType::Hat), 15);
    EXPECT_EQ(settings->GetGearDropRate(GearType::Robe), 20);
    EXPECT_EQ(settings->GetGearDropRate(GearType::Orb), 30);
    EXPECT_EQ(settings->GetGearDropRate(GearType::None), 0);
    EXPECT_EQ(settings->GetStartDropDefGearPlayerLevel(), 3);
    EXPECT_EQ(settings->GetRandomItemPlayerLevel(), 5);
    EXPECT_EQ(settings->GetMinOfflineTime(), 300);
    EXPECT_EQ(settings->GetReminderTime(), 8);
    EXPECT_FLOAT_EQ(settings->GetLoseCoinPercent(), 0.15f);
    // The text "50;30;;20" gives three numbers. The empty piece is dropped and not read as 0,
    // which would shift the chance of the tier after it.
    EXPECT_EQ(settings->GetRandomItemTierProbability(), (std::vector<int>{50, 30, 20}));

    EXPECT_FLOAT_EQ(settings->GetRanomItemDropProbability(), 0.06f) << "no spell has changed the scale";
    // The source is a function that is asked when the probability is wanted, so the change takes
    // effect without another Init: 0.06 times 2 gives 0.12.
    GameSettingMgr::SetRandomChestDropScaleSource([] { return 2.0f; });
    EXPECT_FLOAT_EQ(settings->GetRanomItemDropProbability(), 0.12f);

    settings->Init();
    EXPECT_EQ(settings->GetRandomItemTierProbability().size(), 3u) << "Init empties the list before refilling it";
}

TEST_F(LookupManagers, SettingsWithoutTheRowAnswerZero) {
    // This table has the same type id as the one from the fixture and so replaces it; that must
    // happen before Init. Its only row has a drop rate of 9, so the 0 expected below shows that
    // another row is not used as a substitute.
    ZAL::Singleton<DatabaseManager>::Instance()->RegisterDataType(
        Table<GameSettingDatabase>(R"({"other": {"key": "other", "StaffDropRate": 9}})"));
    auto* settings = ZAL::Singleton<GameSettingMgr>::Instance();
    LogCapture log;
    settings->Init();
    EXPECT_TRUE(log.Has(LogLevel::Error, "[GameSettingMgr] GameSettingDatabase has no row \"gameSetting\""));
    EXPECT_EQ(settings->GetGearDropRate(GearType::Staff), 0);
    EXPECT_FLOAT_EQ(settings->GetRanomItemDropProbability(), 0.0f);
    EXPECT_TRUE(settings->GetRandomItemTierProbability().empty());
}

TEST_F(LookupManagers, ManagersBeforeTheirTablesExistFailSoftly) {
    engine::World::Get().Reset();  // no DatabaseManager tables at all
    // The manager is fetched after the reset, so it is one that has not seen the fixture's tables.
    auto* maps = ZAL::Singleton<MapDataMgr>::Instance();
    LogCapture log;
    maps->Init();
    EXPECT_EQ(maps->GetFirstMap(), "");
    EXPECT_EQ(maps->GetData("m_b"), nullptr);
    EXPECT_EQ(maps->NextMap("m_b"), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "[MapDataMgr] MapDatabase holds no rows"));
    auto* monsters = ZAL::Singleton<MonsterMgr>::Instance();
    monsters->Init();
    // With no rows there is nothing to draw from, so the answer has to be null instead of a pick
    // from an empty range.
    EXPECT_EQ(monsters->GetRandom(), nullptr);
}

// This test does not use the fixture, so it resets the World itself at both ends.
TEST(AtlasMgrTest, ColoursPerTierAndTheSceneAccessor) {
    engine::World::Get().Reset();
    // Unlike the singletons above, this accessor does not create anything. It is null until a
    // component exists in the scene.
    EXPECT_EQ(AtlasMgr::Instance(), nullptr);
    auto* atlases = engine::GameObject::Create("Atlases")->AddComponent<AtlasMgr>();
    EXPECT_EQ(AtlasMgr::Instance(), atlases);
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    atlases->WeaponColors = {red, blue};
    atlases->OrbColors = {blue};
    // Tiers count from 1 and list positions from 0, so tier 2 reads the second colour, blue.
    // Staffs use WeaponColors and orbs have a list of their own.
    EXPECT_EQ(atlases->GetColor(GearType::Staff, 2), blue);
    EXPECT_EQ(atlases->GetColor(GearType::Orb, 1), blue);
    EXPECT_EQ(atlases->GetColor(GearType::None, 1), engine::Color::White());
    EXPECT_EQ(atlases->GetColor(GearType::Staff, 3), engine::Color::White()) << "a tier the list does not hold";
    EXPECT_EQ(atlases->GetColor(GearType::Hat, 0), engine::Color::White());

    // The atlas registry is shared by the whole test program, and another test may have filled it
    // already. Its state is noted before this test adds an entry.
    const bool registryWasEmpty = engine::Atlases::Names().empty();
    auto registered = std::make_shared<engine::SpriteAtlas>("HatAtlas");
    engine::Atlases::Register(registered);
    // Binding fills the atlas members from the registry by name and returns the names it did not
    // find.
    auto missing = atlases->BindRegisteredAtlases();
    EXPECT_EQ(atlases->HatAtlas, registered);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "HatAtlas"), 0);
    // With an empty registry at the start, HatAtlas is the only entry, so SpellIconAtlas must be
    // missing. Otherwise nothing can be said about it, and clearing the registry would remove
    // entries that belong to others.
    if (registryWasEmpty) {
        EXPECT_EQ(std::count(missing.begin(), missing.end(), "SpellIconAtlas"), 1);
        engine::Atlases::Clear();
    }
    engine::World::Get().Reset();
}
