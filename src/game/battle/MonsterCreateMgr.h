#pragma once
// The enemies of the current map: when the next one enters and which, the boss on request, every
// monster under a unique id, the one rule by which they lose hit points, and who is still alive.
// Draws nothing: the battlefield makes a unit for each monster it announces. Reached through
// ZAL::Singleton; lives for the whole run.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MapData.h"
#include "data/MapDatabase.h"
#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "game/battle/Monster.h"

class MonsterCreateMgr : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Once at start-up, after the tables are loaded.
    void Init();
    // At the start of every map. Ids and the made pools carry over.
    void Reset();
    void StartCreate(const std::string& mapKey);

    MonsterPtr SpawnMonster();
    void SpawnBoss();
    // Lets the next monster of the map in at once with the given hit points (the spell lesson).
    void SpawnMonsterImmdiately(float hp);

    void ReloadMonster();
    void ReloadMonsterPoolUnit(const std::string& monsterKey, bool isBoss);

    // The only way monsters lose hit points: damage = atkValue − the monster's defence.
    void AttackMonster(int attackUUid, float atkValue);

    int GetWaveCount() const;
    // Every normal monster in spawn order (dead ones too), then the boss if there is one.
    std::vector<MonsterPtr> GetAllMonsters() const;
    std::vector<MonsterPtr> GetAllLiveMonster() const;
    int GetMonsterCount() const { return static_cast<int>(GetAllLiveMonster().size()); }
    MonsterPtr GetMonster(int uuid) const;
    // Whether every normal monster of the map has entered and died; the boss does not count.
    bool IsAllMonsterDied() const;
    int GetMonsterUuid() { return m_monsterUUid++; }
    void EnableForceStopCreateMonster(bool enable) { m_forceStopCreateMonster = enable; }

    std::optional<ZAL::Event::EventResult> OnMonsterCreateEnable(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnMonsterCreateDisable(const std::any& arg);

    // Whether the tutorial holds the waves back.
    bool IsForceStopCreateMonster() const { return m_forceStopCreateMonster; }

private:
    // The next monster of the map, with its hit points set before the field hears of it.
    MonsterPtr SpawnNext(std::optional<float> hp);
    // The art of what comes next (the next monster, the boss after the last; the next map's
    // background once the boss is out) is read while this plays.
    void WantNextArt(bool bossOut) const;

    std::shared_ptr<ZAL::Database::MapDatabase> m_dataBase;
    std::shared_ptr<ZAL::Database::MapData> m_currentMapData;
    float m_nextWaveTime = 0.0f;
    int m_currentWaveCount = 0;
    // By id; ids grow, so the map's order is the spawn order.
    std::map<int, MonsterPtr> m_monsters;
    MonsterPtr m_boss;
    int m_monsterUUid = 0;
    std::vector<int> m_monsterSpawnIdx;
    bool m_forceStopCreateMonster = false;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener = std::make_unique<ZAL::Event::EventListener>();
    std::vector<std::string> m_hasReloadMonsters;
};
