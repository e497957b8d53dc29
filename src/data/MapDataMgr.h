#pragma once
// Answers everything about maps and their order; a missing map is logged and answered neutrally.
// Reached through ZAL::Singleton.
#include <memory>
#include <string>

#include "data/MapDatabase.h"
#include "engine/Component.h"

class MapDataMgr : public engine::Component {
public:
    // Takes the table and fills SpawnMonsters of every map (appending: once per loading of the tables).
    void Init();

    std::shared_ptr<ZAL::Database::MapData> GetData(const std::string& key) const;
    bool IsValid(const std::string& key) const;
    // The same without the error: for checking stored values.
    bool HasMap(const std::string& key) const;
    // The first map in text order; "" (and an error) for an empty table.
    std::string GetFirstMap() const;
    // The map after mapKey in text order; "" after the last map or for an unknown key, silently.
    std::string NextMap(const std::string& mapKey) const;
    std::string GetMapName(const std::string& key) const;
    std::string GetBoss(const std::string& mapKey) const;
    int GetLevelCompletedMoney(const std::string& mapKey) const;
    int GetLevelCompletedScroll(const std::string& mapKey) const;
    std::string GetMapBackgrounImg(const std::string& mapKey) const;
    std::string GetMusic(const std::string& mapKey) const;
    // random_earned truncated toward zero.
    int GetRandomEarnMoney(const std::string& mapKey) const;

private:
    std::shared_ptr<ZAL::Database::MapDatabase> m_dataBase;
};
