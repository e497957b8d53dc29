/*
 * Takes the map table once in Init, expands each row's monster text into a spawn list, and then
 * answers lookups from the shared rows. Most getters go through GetData, which logs an unknown
 * key, and fall back to 0 or an empty string. Before Init, or when the table could not be had, the
 * table pointer is null and lookups take the same fallback.
 */
#include "data/MapDataMgr.h"

#include "data/CellGrammar.h"
#include "data/DatabaseManager.h"
#include "data/MonsterMgr.h"
#include "engine/Log.h"
#include "framework/core/Singleton.h"
#include "framework/utils/SafeMath.h"

using namespace ZAL::Database;

void MapDataMgr::Init() {
    m_dataBase = ZAL::Singleton<DatabaseManager>::Instance()->GetDatabaseShared<MapDatabase>();
    ZAL::Singleton<MonsterMgr>::Instance();
    if (!m_dataBase || !m_dataBase->GetAllData()) {
        engine::Log::Error("[MapDataMgr] MapDatabase holds no rows");
        return;
    }
    // The rows are shared pointers, so the list written here is seen by everyone who later gets
    // the row. Malformed pieces are logged by row and the readable ones still count.
    for (const auto& [key, map] : *m_dataBase->GetAllData()) {
        MonstersCell cell = ParseMonsters(map->monsters);
        for (const auto& piece : cell.piecesWithoutBar)
            engine::Log::Error("MapDatabase: row \"{0}\", column \"monsters\": piece \"{1}\" is not count|monster key",
                               key, piece);
        if (cell.truncated)
            engine::Log::Error(
                "MapDatabase: row \"{0}\", column \"monsters\": more than {1} monsters, the rest is left out", key,
                kMaxSpawnMonsters);
        map->SpawnMonsters.insert(map->SpawnMonsters.end(), cell.SpawnMonsters.begin(), cell.SpawnMonsters.end());
    }
}

std::shared_ptr<MapData> MapDataMgr::GetData(const std::string& key) const {
    auto data = m_dataBase ? m_dataBase->GetData(key) : nullptr;
    if (!data) engine::Log::Error("no this key = {0} can get map data", key);
    return data;
}

bool MapDataMgr::IsValid(const std::string& key) const { return GetData(key) != nullptr; }

// Asks the table directly instead of through GetData, which would log an error for a key that is
// merely being tested.
bool MapDataMgr::HasMap(const std::string& key) const { return m_dataBase && m_dataBase->GetData(key) != nullptr; }

std::string MapDataMgr::GetFirstMap() const {
    const auto* all = m_dataBase ? m_dataBase->GetAllData() : nullptr;
    if (!all || all->empty()) {
        engine::Log::Error("[MapDataMgr] MapDatabase holds no map, so there is no first map");
        return "";
    }
    // Entries keep insertion order, so begin() is the first row of the text and not the smallest
    // key.
    return all->begin()->first;
}

std::string MapDataMgr::NextMap(const std::string& mapKey) const {
    const auto* all = m_dataBase ? m_dataBase->GetAllData() : nullptr;
    if (!all) return "";
    long at = all->IndexOf(mapKey);
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // number. With three maps, index 1 leads to the row at 2, while index 2 gives 3 >= 3 and ends
    // the sequence.
    if (at < 0 || static_cast<size_t>(at) + 1 >= all->size()) return "";
    return all->at(static_cast<size_t>(at) + 1).first;
}

std::string MapDataMgr::GetMapName(const std::string& key) const {
    auto data = GetData(key);
    return data ? data->name : "";
}

std::string MapDataMgr::GetBoss(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    return data ? data->boss : "";
}

int MapDataMgr::GetLevelCompletedMoney(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    if (!data) {
        // GetData has already logged the unknown key; this second line tells which value was being
        // asked for.
        engine::Log::Error("no this map = {0} can get level completed money", mapKey);
        return 0;
    }
    return data->level_complete_soft_curency;
}

int MapDataMgr::GetLevelCompletedScroll(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    if (!data) {
        engine::Log::Error("no this map = {0} can get level completed scroll", mapKey);
        return 0;
    }
    return data->get_scroll;
}

std::string MapDataMgr::GetMapBackgrounImg(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    if (!data) {
        engine::Log::Error("no this map = {0} can get background", mapKey);
        return "";
    }
    return data->background_img;
}

std::string MapDataMgr::GetMusic(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    if (!data) {
        engine::Log::Error("no this map = {0} can get music", mapKey);
        return "";
    }
    return data->music;
}

int MapDataMgr::GetRandomEarnMoney(const std::string& mapKey) const {
    auto data = GetData(mapKey);
    if (!data) {
        engine::Log::Error("no this map = {0} can get earn money", mapKey);
        return 0;
    }
    // A random_earned of 12.9 pays 12.
    return ZAL::Utils::TruncToInt(data->random_earned);
}
