/*
 * Tests the spawner and the damage rule without a scene: a map is started with no battlefield, so
 * what happens is read from the spawner's lists and from probes on the event bus. A test starts
 * its probes before the action it counts, lets time pass in fixed steps or forces an entry, and
 * deals damage by monster id. Forced entries and timed ones draw on the same list of waves, which
 * many of the expected counts depend on. The last test needs none of this and checks a bare
 * monster's hit point limits.
 */
#include "game/battle/MonsterCreateMgr.h"

#include <gtest/gtest.h>

#include <map>

#include "BattleTestBed.h"
#include "engine/Log.h"
#include "game/battle/OnMonsterGerHurt.h"

namespace battletest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class MonsterCreateMgrTest : public BattleTest {
protected:
    // The map in play with no battlefield: spawns are announced but no unit is made.
    void Begin(const std::string& mapKey) {
        game = StartMap();
        Spawner()->Reset();
        Spawner()->StartCreate(mapKey);
    }
    // The spawner's list grows at the back, so its order is the order of entry. Data is
    // dereferenced unchecked, so this suits only maps whose keys all have a row.
    std::vector<std::string> KeysInSpawnOrder() const {
        std::vector<std::string> keys;
        for (auto& m : Spawner()->GetAllMonsters()) keys.push_back(m->Data()->key);
        return keys;
    }
    // Normal monsters let in so far (the boss is not one of the waves).
    static int Spawned() {
        int n = 0;
        for (auto& m : Spawner()->GetAllMonsters()) n += m->Type() == MonsterType::Normal ? 1 : 0;
        return n;
    }
};

TEST_F(MonsterCreateMgrTest, MonstersEnterAfterFiveSecondsThenAtTheMapsRandomIntervalsEachEntryOnce) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Begin("m1");
    EXPECT_EQ(Spawner()->GetWaveCount(), 3);
    EXPECT_FALSE(Spawner()->IsAllMonsterDied());
    // 294 steps stay just short of the five-second mark, and the 12 steps after them cross it.
    Run(4.9f);
    EXPECT_EQ(created.count(), 0);
    Run(0.2f);
    ASSERT_EQ(created.count(), 1);
    float firstAt = engine::Time::time();
    while (created.count() < 2 && engine::Time::time() < firstAt + 3) Step(1.0f / 60);
    ASSERT_EQ(created.count(), 2);
    float next = engine::Time::time() - firstAt;
    EXPECT_GE(next, 1.0f - 1e-4f);
    EXPECT_LE(next, 2.0f + 1.0f / 60 + 1e-4f);
    // The two waves left after the first need at most four seconds, so ten also show that no
    // fourth monster follows.
    Run(10);
    EXPECT_EQ(created.count(), 3);
    EXPECT_EQ(Spawned(), 3);
    auto keys = KeysInSpawnOrder();
    // The entries are shuffled, so they are sorted before being compared as a set with repeats.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"bat", "slime", "slime"}));
    // Ids are handed out in spawn order and announced.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::any_cast<int>(created.payloads[i]), i);
}

TEST_F(MonsterCreateMgrTest, TheShuffleGivesDifferentOrdersAcrossSeeds) {
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The seed is set before the map starts, so the shuffle already draws from it. Twelve
        // seconds are enough for every entry: at most 5 + 2 + 2 = 9.
        engine::Random::Seed(seed);
        Begin("m1");
        Run(12);
        orders.insert(KeysInSpawnOrder());
    }
    // Two equal slimes and one bat can be arranged in 3! / 2! = 3 ways.
    EXPECT_EQ(orders.size(), 3u);  // bat first, second or last
}

TEST_F(MonsterCreateMgrTest, SpawningWaitsOutsidePlayAndCatchesUpOnTheFirstFrameBack) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Begin("m1");
    game->ChangeToPauseState("SomePopup");
    // Eight seconds go past the first entry's time, so a monster is overdue when play resumes. The
    // frame after it adds none, because the next interval counts from that late entry.
    Run(8);
    EXPECT_EQ(created.count(), 0);
    game->RecoverPauseState("SomePopup");
    Step(1.0f / 60);
    EXPECT_EQ(created.count(), 1);  // one per frame at most
    Step(1.0f / 60);
    EXPECT_EQ(created.count(), 1);
}

TEST_F(MonsterCreateMgrTest, CreateDisableAndEnableEventsSuspendSpawning) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Begin("m1");
    auto* bus = ZAL::Singleton<ZAL::Event::EventManager>::Instance();
    bus->SendEvent(EGameEventTypes::MONSTER_CREATE_DISABLE);
    EXPECT_TRUE(Spawner()->IsForceStopCreateMonster());
    // The same overdue case, reached through the disable event while the game itself stays in
    // Play.
    Run(8);
    EXPECT_EQ(created.count(), 0);
    bus->SendEvent(EGameEventTypes::MONSTER_CREATE_ENABLE);
    Step(1.0f / 60);
    EXPECT_EQ(created.count(), 1);
}

TEST_F(MonsterCreateMgrTest, AnEmptyMapHasNoWavesAndCountsAsCleared) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Begin("empty");
    EXPECT_EQ(Spawner()->GetWaveCount(), 0);
    // With no waves nothing is left to enter or to die, so the map counts as cleared from the
    // start.
    EXPECT_TRUE(Spawner()->IsAllMonsterDied());
    Run(10);
    EXPECT_EQ(created.count(), 0);
}

TEST_F(MonsterCreateMgrTest, MissingTablesAndMapsAreLoggedAndStartNothing) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    LogCapture log;
    Begin("no_such_map");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no map data can get, key = no_such_map"));
    EXPECT_EQ(Spawner()->GetWaveCount(), 0);
    Run(8);
    EXPECT_EQ(created.count(), 0);

    // Started before the tables were loaded.
    ZAL::Singleton<ZAL::Database::DatabaseManager>::Remove();
    Spawner()->Init();
    Spawner()->Reset();
    Spawner()->StartCreate("m1");
    EXPECT_TRUE(log.Has(LogLevel::Error, "database is null!!"));
    EXPECT_EQ(Spawner()->GetWaveCount(), 0);
    // With no map loaded a boss request does nothing. The probe hears only normal spawns, so the
    // empty list below is what shows that no boss was made.
    Spawner()->SpawnBoss();
    EXPECT_EQ(created.count(), 0);
    EXPECT_TRUE(Spawner()->GetAllMonsters().empty());
}

TEST_F(MonsterCreateMgrTest, TheDamageRuleDefenceDeathCoinsAndEventOrder) {
    Begin("m1");
    // The kind is random, but 24 fits both records, 24 for a slime and 30 for a bat. Defence
    // differs, 1 or 2, so it is read from the monster below.
    Spawner()->SpawnMonsterImmdiately(24);
    MonsterPtr m = Spawner()->GetAllMonsters().front();
    std::vector<std::string> order;
    EventProbe hurt(EGameEventTypes::ON_MONSTER_GET_HURT);
    EventProbe died(EGameEventTypes::ON_MONSTER_DIED);
    ZAL::Event::EventListener orderProbe;
    for (auto id : {EGameEventTypes::ON_MONSTER_GET_HURT, EGameEventTypes::ON_MONSTER_DIED})
        orderProbe.ListenForEvent(id, [&order, id](const std::any&) {
            order.push_back(std::string(ZAL::Utils::EnumHelper<EGameEventTypes>::ToString(id)));
            return std::optional<EventResult>();
        });
    float def = m->GetDef();
    float hp = m->HP();

    // A hit that does not beat the defence leaves no trace.
    Spawner()->AttackMonster(m->UUid(), def);
    EXPECT_EQ(m->HP(), hp);
    EXPECT_EQ(hurt.count(), 0);

    // Only the part above the defence counts: 24 - 10.5 leaves 13.5 hit points.
    Spawner()->AttackMonster(m->UUid(), def + 10.5f);
    EXPECT_FLOAT_EQ(m->HP(), hp - 10.5f);
    ASSERT_EQ(hurt.count(), 1);
    EXPECT_EQ(hurt.last<OnMonsterGerHurt>().UUid, m->UUid());
    EXPECT_FLOAT_EQ(hurt.last<OnMonsterGerHurt>().AtkValue, 10.5f);
    EXPECT_EQ(Player()->Coin(), 0);

    order.clear();
    Spawner()->AttackMonster(m->UUid(), 1000);
    EXPECT_EQ(m->HP(), 0);
    // On a killing blow the death is announced before the hurt event, so a hurt handler already
    // sees a dead monster that has been reported.
    EXPECT_EQ(order, (std::vector<std::string>{"ON_MONSTER_DIED", "ON_MONSTER_GET_HURT"}));
    EXPECT_EQ(died.last<MonsterPtr>(), m);
    // The event carries the full damage after defence, not just the hit points that were left.
    EXPECT_FLOAT_EQ(hurt.last<OnMonsterGerHurt>().AtkValue, 1000 - def);
    EXPECT_EQ(Player()->Coin(), m->Data()->get_coin);

    // A dead monster pays once; a hit on it or on an unknown id changes nothing.
    LogCapture log;
    Spawner()->AttackMonster(m->UUid(), 1000);
    Spawner()->AttackMonster(9999, 1000);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this monster uuid = 9999 can get"));
    EXPECT_EQ(Player()->Coin(), m->Data()->get_coin);
    EXPECT_EQ(died.count(), 1);
    EXPECT_EQ(hurt.count(), 2);
    orderProbe.Destroy();
}

TEST_F(MonsterCreateMgrTest, TheCoinSpellScalesTheRewardTruncated) {
    Begin("m1");
    Spells()->ChangeCoinScale(1.5f);
    // Three kills of monsters worth 4 or 5: 6 (from 6.0) or 7 (from 7.5) each.
    int expected = 0;
    for (int i = 0; i < 3; ++i) {
        Spawner()->SpawnMonsterImmdiately(1);
        MonsterPtr m = Spawner()->GetAllMonsters().back();
        // Truncated for each kill, not on the sum. The map's entries are two slimes and a bat, so
        // the total is 6 + 6 + 7 = 19.
        expected += static_cast<int>(1.5f * static_cast<float>(m->Data()->get_coin));
        Spawner()->AttackMonster(m->UUid(), 100);
    }
    EXPECT_EQ(Player()->Coin(), expected);
    // Pins down the cast itself: 4.5 becomes 4 and is not rounded to 5.
    EXPECT_EQ(static_cast<int>(1.5f * 3.0f), 4);
}

TEST_F(MonsterCreateMgrTest, TheTutorialSpawnCountsAsOneOfTheMapsWaves) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Begin("m1");
    Spawner()->SpawnMonsterImmdiately(1);
    ASSERT_EQ(created.count(), 1);
    MonsterPtr m = Spawner()->GetMonster(std::any_cast<int>(created.payloads[0]));
    // The hit points passed in replace the record's, as long as they are not above them.
    EXPECT_EQ(m->HP(), 1);
    EXPECT_EQ(Spawned(), 1);
    Run(20);
    EXPECT_EQ(created.count(), 3);  // two left for the timer
    // Every wave has entered by now, so a further request is ignored without an announcement.
    Spawner()->SpawnMonsterImmdiately(1);
    EXPECT_EQ(created.count(), 3);
    EXPECT_EQ(Spawned(), 3);
}

TEST_F(MonsterCreateMgrTest, AllDiedNeedsEveryWaveEnteredAndDeadAndIgnoresTheBoss) {
    Begin("m1");
    Spawner()->SpawnMonsterImmdiately(1);
    Spawner()->AttackMonster(Spawner()->GetAllMonsters()[0]->UUid(), 100);
    // The one monster that entered is dead, but waves still to come keep the map from being
    // cleared.
    EXPECT_FALSE(Spawner()->IsAllMonsterDied());  // two still to come
    Spawner()->SpawnMonsterImmdiately(1);
    Spawner()->SpawnMonsterImmdiately(1);
    EXPECT_FALSE(Spawner()->IsAllMonsterDied());
    for (auto& m : Spawner()->GetAllLiveMonster()) Spawner()->AttackMonster(m->UUid(), 100);
    EXPECT_TRUE(Spawner()->IsAllMonsterDied());

    EventProbe boss(EGameEventTypes::CREATE_BOSS);
    Spawner()->SpawnBoss();
    ASSERT_EQ(boss.count(), 1);
    MonsterPtr b = Spawner()->GetMonster(std::any_cast<int>(boss.payloads[0]));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Type(), MonsterType::Boss);
    EXPECT_EQ(b->Data()->key, "orc");
    EXPECT_EQ(std::any_cast<int>(boss.payloads[0]), b->UUid());
    // The boss is alive here and the answer stays true, so the check looks at normal monsters
    // only.
    EXPECT_TRUE(Spawner()->IsAllMonsterDied());
    EXPECT_EQ(Spawner()->GetAllMonsters().back(), b);
    EXPECT_EQ(Spawner()->GetAllLiveMonster(), std::vector<MonsterPtr>{b});
    EXPECT_EQ(Spawner()->GetMonster(b->UUid()), b);
    // Counts the living: the three normal monsters are dead and only the boss remains.
    EXPECT_EQ(Spawner()->GetMonsterCount(), 1);
}

TEST_F(MonsterCreateMgrTest, IdsKeepGrowingAcrossMapsAndPoolsAreMadeOncePerKind) {
    Begin("m1");
    Spawner()->SpawnMonsterImmdiately(1);
    EXPECT_EQ(Spawner()->GetAllMonsters()[0]->UUid(), 0);
    auto* pools = ZAL::Singleton<ZAL::Pool::PoolManager>::Instance();
    // Pools are named by image, not by key, with separate prefixes for monsters and bosses. They
    // are made when the map starts, for each kind it lists, so the bat has one although a single
    // monster has entered.
    EXPECT_TRUE(pools->HasPool("Monster/Slime"));
    EXPECT_TRUE(pools->HasPool("Monster/Bat"));
    EXPECT_TRUE(pools->HasPool("Boss/OrcWarlord"));
    EXPECT_EQ(pools->GetAllObjs("Monster/Slime").size(), 10u);
    EXPECT_EQ(pools->GetAllObjs("Boss/OrcWarlord").size(), 1u);
    EXPECT_FALSE(pools->HasPool("Monster/Golem"));  // only the map's own kinds

    LogCapture log;
    Spawner()->Reset();
    Spawner()->StartCreate("m2");
    Spawner()->SpawnMonsterImmdiately(1);
    // Reset clears the list but not the id counter, so a late event about a monster of the
    // previous map cannot match a new one.
    EXPECT_EQ(Spawner()->GetAllMonsters()[0]->UUid(), 1);
    // Map m2 uses slimes again, whose pool already exists and has to be reused.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // no pool made twice
}

TEST_F(MonsterCreateMgrTest, KeysWithoutRowsAreLoggedAndGetNoPool) {
    LogCapture log;
    Begin("bad");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this key = ghost can get monster"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this key = nobody can get monster"));
    EXPECT_FALSE(ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->HasPool("Monster/ghost"));
    // The entry still enters, with nothing to hit and nothing alive.
    Spawner()->SpawnMonsterImmdiately(5);
    ASSERT_EQ(Spawner()->GetAllMonsters().size(), 1u);
    // Without a record there is no maximum to fill, so the requested 5 hit points become 0 and the
    // entry never counts as alive.
    EXPECT_EQ(Spawner()->GetAllMonsters()[0]->HP(), 0);
    EXPECT_TRUE(Spawner()->GetAllLiveMonster().empty());
}

TEST(MonsterTest, HitPointsStayWithinZeroAndTheRecord) {
    auto data = std::make_shared<ZAL::Database::MonsterData>();
    data->hp = 10;
    data->atk = 3;
    data->defense = 2;
    Monster m;
    m.Init(7, data);
    EXPECT_EQ(m.UUid(), 7);
    EXPECT_EQ(m.HP(), 10);
    // Healing stops at the record's value: 10 + 5 is held at 10. Damage stops at zero: 10 - 12
    // gives 0.
    m.ChangeHP(5);
    EXPECT_EQ(m.HP(), 10);
    m.ChangeHP(-12);
    EXPECT_EQ(m.HP(), 0);
    // Setting the value directly works even from zero and keeps fractions, but obeys the same
    // upper limit, so 99 becomes 10.
    m.SetHp(4.5f);
    EXPECT_EQ(m.HP(), 4.5f);
    m.SetHp(99);
    EXPECT_EQ(m.HP(), 10);
    EXPECT_EQ(m.GetAtk(), 3);
    EXPECT_EQ(m.GetDef(), 2);
}

}  // namespace
}  // namespace battletest
