/*
 * Runs the monsters of one map, from spawn order to death and reward. Init fetches the map
 * database, and StartCreate uses it to load the map, prepare pools and shuffle the spawn order.
 * Update then takes one index at a time from that order while the game is in play. Monsters are
 * announced by uuid, and AttackMonster finds them by the same uuid to apply damage. The boss is
 * held apart from the ordinary monsters, so the wave count and IsAllMonsterDied leave it out.
 */
#include "game/battle/MonsterCreateMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "data/DatabaseManager.h"
#include "data/MapDataMgr.h"
#include "data/MonsterMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/gfx/ArtReader.h"
#include "engine/gfx/SpriteAtlas.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/pool/PoolManager.h"
#include "framework/utils/SafeMath.h"
#include "framework/utils/ShuffleUtility.h"
#include "game/battle/OnMonsterGerHurt.h"
#include "game/core/GameSession.h"
#include "game/core/SpellModifiers.h"
#include "game/player/PlayerDataMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventManager;
using ZAL::Event::EventResult;

namespace {
// Seconds between the map start and the first monster, at the least.
constexpr float kFirstWaveDelay = 5.0f;
constexpr int kMonsterPoolSize = 10;
constexpr int kBossPoolSize = 1;

EventManager* Events() { return ZAL::Singleton<EventManager>::Instance(); }

// A key without a record still gives a monster, but one with 0 hit points that counts as dead.
MonsterPtr NewMonster(int uuid, const std::string& monsterKey, MonsterType type) {
    auto monster = std::make_shared<Monster>();
    monster->Init(uuid, ZAL::Singleton<MonsterMgr>::Instance()->GetData(monsterKey));
    monster->SetType(type);
    return monster;
}
}  // namespace

void MonsterCreateMgr::Awake() {
    m_eventListener->ListenForEvent(EGameEventTypes::MONSTER_CREATE_ENABLE,
                                    [this](const std::any& arg) { return OnMonsterCreateEnable(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::MONSTER_CREATE_DISABLE,
                                    [this](const std::any& arg) { return OnMonsterCreateDisable(arg); });
}

void MonsterCreateMgr::OnDestroy() { m_eventListener->Destroy(); }

void MonsterCreateMgr::Init() {
    m_dataBase = ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()
                     ->GetDatabaseShared<ZAL::Database::MapDatabase>();
    // The kinds are looked at again after this, but ReloadMonsterPoolUnit still skips pools that
    // exist.
    m_hasReloadMonsters.clear();
}

// Keeps the database and the list of prepared kinds, so the next map only prepares kinds that are
// new.
void MonsterCreateMgr::Reset() {
    m_monsters.clear();
    m_monsterSpawnIdx.clear();
    m_currentMapData.reset();
    m_nextWaveTime = 0.0f;
    m_currentWaveCount = 0;
    m_boss.reset();
    m_forceStopCreateMonster = false;
}

// Leaves the wave count, the monsters and the boss as they are; Reset has to clear them before
// another map starts.
void MonsterCreateMgr::StartCreate(const std::string& mapKey) {
    if (!m_dataBase) {
        engine::Log::Error("database is null!!");
        return;
    }
    m_currentMapData = m_dataBase->GetData(mapKey);
    if (!m_currentMapData) {
        engine::Log::Error("no map data can get, key = {0}", mapKey);
        return;
    }
    m_nextWaveTime = engine::Time::time() + kFirstWaveDelay;
    m_monsterSpawnIdx.resize(static_cast<size_t>(GetWaveCount()));
    // Fills in the positions in SpawnMonsters and then shuffles them, so each entry comes up once:
    // with three entries, 0, 1, 2 may become 2, 0, 1.
    std::iota(m_monsterSpawnIdx.begin(), m_monsterSpawnIdx.end(), 0);
    ReloadMonster();
    ZAL::Utils::ShuffleUtility::Shuffle(m_monsterSpawnIdx);
    // Has to follow the shuffle, since it looks at the front of the order.
    WantNextArt(false);
}

// Asks for art one step ahead: the next monster's image, or the boss's once the order is empty.
// When the boss is out, it asks for the next map's background instead.
void MonsterCreateMgr::WantNextArt(bool bossOut) const {
    if (!m_currentMapData) return;
    auto* monsters = ZAL::Singleton<MonsterMgr>::Instance();
    if (!bossOut) {
        const auto& list = m_currentMapData->SpawnMonsters;
        const int next = m_monsterSpawnIdx.empty() ? -1 : m_monsterSpawnIdx.front();
        const std::string& key = next >= 0 && next < static_cast<int>(list.size()) ? list[static_cast<size_t>(next)]
                                                                                   : m_currentMapData->boss;
        if (!key.empty()) engine::ArtAhead::Want(monsters->GetImg(key));
        return;
    }
    auto* maps = ZAL::Singleton<MapDataMgr>::Instance();
    if (!maps) return;
    const std::string nextMap = maps->NextMap(m_currentMapData->key);
    if (nextMap.empty()) return;
    if (auto atlas = engine::Atlases::Get("MapBackgroundAtlas"))
        engine::ArtAhead::Want(atlas->GetSprite(maps->GetMapBackgrounImg(nextMap)));
}

void MonsterCreateMgr::Update() {
    if (m_forceStopCreateMonster || !m_currentMapData) return;
    // Without a game session the spawning goes on; with one, it waits for the Play state.
    if (GameSession* game = GameSession::Instance(); game && game->State() != GameState::Play) return;
    if (m_currentWaveCount >= GetWaveCount()) return;
    float now = engine::Time::time();
    if (!(now > m_nextWaveTime)) return;
    // Counted from now and not from the missed time, so a long pause brings one monster and not a
    // burst. If one was due at 10 and appears at 12, with limits of 3 and 5 the next is due
    // between 15 and 17.
    m_nextWaveTime = now + engine::Random::Range(m_currentMapData->spawn_min_time, m_currentMapData->spawn_max_time);
    SpawnMonster();
    // Counts even when nothing could be spawned, so a bad entry cannot hold up the end of the
    // waves.
    m_currentWaveCount += 1;
}

MonsterPtr MonsterCreateMgr::SpawnMonster() { return SpawnNext(std::nullopt); }

MonsterPtr MonsterCreateMgr::SpawnNext(std::optional<float> hp) {
    if (m_monsterSpawnIdx.empty() || !m_currentMapData) return nullptr;
    int idx = m_monsterSpawnIdx.front();
    // Taken off before the range check, so an index that fails it is not tried again.
    m_monsterSpawnIdx.erase(m_monsterSpawnIdx.begin());
    const auto& list = m_currentMapData->SpawnMonsters;
    if (idx < 0 || idx >= static_cast<int>(list.size())) return nullptr;
    MonsterPtr monster = NewMonster(GetMonsterUuid(), list[static_cast<size_t>(idx)], MonsterType::Normal);
    if (hp) monster->SetHp(*hp);
    // Stored before the announcement, so a listener can look the monster up by its uuid.
    m_monsters[monster->UUid()] = monster;
    Events()->SendEvent(EGameEventTypes::CREATE_MONSTER, monster->UUid());
    WantNextArt(false);
    return monster;
}

void MonsterCreateMgr::SpawnMonsterImmdiately(float hp) {
    // Its unit is made as the monster is announced and shows the hit points it has then.
    if (!SpawnNext(hp)) return;
    // Uses up one of the map's waves, so Update spawns one fewer; the time of the next wave does
    // not change.
    m_currentWaveCount += 1;
}

void MonsterCreateMgr::SpawnBoss() {
    if (!m_currentMapData) return;
    // Set before the event, because GetMonster finds the boss through this member.
    m_boss = NewMonster(GetMonsterUuid(), m_currentMapData->boss, MonsterType::Boss);
    Events()->SendEvent(EGameEventTypes::CREATE_BOSS, m_boss->UUid());
    WantNextArt(true);
}

void MonsterCreateMgr::ReloadMonster() {
    if (!m_currentMapData) return;
    for (const auto& key : m_currentMapData->SpawnMonsters) ReloadMonsterPoolUnit(key, false);
    ReloadMonsterPoolUnit(m_currentMapData->boss, true);
}

void MonsterCreateMgr::ReloadMonsterPoolUnit(const std::string& monsterKey, bool isBoss) {
    if (monsterKey.empty()) return;
    if (std::find(m_hasReloadMonsters.begin(), m_hasReloadMonsters.end(), monsterKey) != m_hasReloadMonsters.end())
        return;
    auto data = ZAL::Singleton<MonsterMgr>::Instance()->GetData(monsterKey);
    if (!data) return;
    // Noted only once a record is found, so a key without one is looked up again next time.
    m_hasReloadMonsters.push_back(monsterKey);
    const std::string& path = isBoss ? Consts::Resource::BOSS : Consts::Resource::MONSTER;
    std::string poolName = fmt::format(fmt::runtime(path), data->image);
    auto* pools = ZAL::Singleton<ZAL::Pool::PoolManager>::Instance();
    // Several monster kinds share one look (and so one pool); the first kind made it.
    if (pools->HasPool(poolName)) return;
    pools->InitPool(poolName, isBoss ? kBossPoolSize : kMonsterPoolSize);
}

void MonsterCreateMgr::AttackMonster(int attackUUid, float atkValue) {
    MonsterPtr monster = GetMonster(attackUUid);
    // A monster already at 0 is passed over, so a second hit cannot pay the reward again. The
    // local pointer keeps the monster alive even if a listener drops it from the map.
    if (!monster || monster->HP() <= 0) return;
    // Defence is subtracted in full: an attack of 30 against 12 does 18, while 10 against 12 does
    // nothing and sends no hurt event.
    float damage = atkValue - monster->GetDef();
    if (damage <= 0) return;
    monster->ChangeHP(-damage);
    if (monster->HP() <= 0) {
        int coin = monster->Data() ? monster->Data()->get_coin : 0;
        // The fraction is dropped: 7 coins at a scale of 1.5 make 10.5, so 10 are paid.
        const int reward =
            ZAL::Utils::TruncToInt(SpellModifiers::Instance()->CoinScale() * static_cast<float>(coin));
        auto* player = ZAL::Singleton<PlayerDataMgr>::Instance();
        if (reward != 0) player->AddCoin(reward);
        Events()->SendEvent(EGameEventTypes::ON_MONSTER_DIED, monster);
    }
    // A killing blow sends this too, after the death event. The damage is not cut to what was
    // left: 18 against 5 hit points reports 18.
    Events()->SendEvent(EGameEventTypes::ON_MONSTER_GET_HURT, OnMonsterGerHurt{attackUUid, damage});
}

int MonsterCreateMgr::GetWaveCount() const {
    return m_currentMapData ? static_cast<int>(m_currentMapData->SpawnMonsters.size()) : 0;
}

// Includes the dead, which stay in the map until Reset; the extra reserved place is for the boss.
std::vector<MonsterPtr> MonsterCreateMgr::GetAllMonsters() const {
    std::vector<MonsterPtr> out;
    out.reserve(m_monsters.size() + 1);
    for (const auto& [id, monster] : m_monsters) out.push_back(monster);
    if (m_boss) out.push_back(m_boss);
    return out;
}

std::vector<MonsterPtr> MonsterCreateMgr::GetAllLiveMonster() const {
    std::vector<MonsterPtr> out;
    for (const auto& [id, monster] : m_monsters)
        if (monster->Data() && monster->HP() > 0) out.push_back(monster);
    if (m_boss && m_boss->HP() > 0) out.push_back(m_boss);
    return out;
}

// The boss is checked first because it is not in the map. An unknown uuid logs an error and gives
// null.
MonsterPtr MonsterCreateMgr::GetMonster(int uuid) const {
    if (m_boss && m_boss->UUid() == uuid) return m_boss;
    if (auto it = m_monsters.find(uuid); it != m_monsters.end()) return it->second;
    engine::Log::Error("no this monster uuid = {0} can get", uuid);
    return nullptr;
}

bool MonsterCreateMgr::IsAllMonsterDied() const {
    // Monsters still to come count as not died, so a pause with none alive does not end the map
    // early.
    if (m_currentWaveCount < GetWaveCount()) return false;
    return std::none_of(m_monsters.begin(), m_monsters.end(), [](const auto& e) { return e.second->HP() > 0; });
}

std::optional<EventResult> MonsterCreateMgr::OnMonsterCreateEnable(const std::any&) {
    m_forceStopCreateMonster = false;
    return std::nullopt;
}

std::optional<EventResult> MonsterCreateMgr::OnMonsterCreateDisable(const std::any&) {
    // The next wave's time is left alone, so a monster that falls due meanwhile appears soon after
    // spawning is enabled again.
    m_forceStopCreateMonster = true;
    return std::nullopt;
}
