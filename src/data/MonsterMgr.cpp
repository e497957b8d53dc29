/*
 * Takes the monster table in Init, splits each row's sound text into a map, and answers lookups by
 * monster key. GetData is the common entry and logs unknown keys; the image, model and sound
 * getters build on the row it returns and pass a missing one on as null or an empty string.
 */
#include "data/MonsterMgr.h"

#include <fmt/format.h>

#include "data/AtlasMgr.h"
#include "data/CellGrammar.h"
#include "data/DatabaseManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/pool/PoolManager.h"

using namespace ZAL::Database;

void MonsterMgr::Init() {
    m_dataBase = ZAL::Singleton<DatabaseManager>::Instance()->GetDatabaseShared<MonsterDatabase>();
    if (!m_dataBase || !m_dataBase->GetAllData()) {
        engine::Log::Error("[MonsterMgr] MonsterDatabase holds no rows");
        return;
    }
    // Assigns by sound key, so running Init again over the same rows leaves the same map, unlike
    // the appending list in MapDataMgr.
    for (const auto& [key, monster] : *m_dataBase->GetAllData())
        for (auto& [soundKey, soundName] : ParseSound(monster->sound)) monster->SoundMap[soundKey] = soundName;
}

std::shared_ptr<MonsterData> MonsterMgr::GetData(const std::string& key) const {
    auto data = m_dataBase ? m_dataBase->GetData(key) : nullptr;
    if (!data) engine::Log::Error("no this key = {0} can get monster", key);
    return data;
}

std::shared_ptr<MonsterData> MonsterMgr::GetRandom() const {
    const auto* all = m_dataBase ? m_dataBase->GetAllData() : nullptr;
    if (!all || all->empty()) return nullptr;
    // The upper bound has to be exclusive: with 5 rows the index runs from 0 to 4, and a 5 would
    // make at() throw.
    return all->at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(all->size())))).second;
}

const engine::Sprite* MonsterMgr::GetImg(const std::string& key) const {
    auto data = GetData(key);
    if (!data) return nullptr;
    AtlasMgr* atlases = AtlasMgr::Instance();
    if (!atlases || !atlases->MonsterAtlas) return nullptr;
    return atlases->MonsterAtlas->GetSprite(data->image);
}

engine::GameObject* MonsterMgr::GetMonsterObj(const std::string& key, bool isBoss) const {
    auto data = GetData(key);
    if (!data) return nullptr;
    const std::string& path = isBoss ? Consts::Resource::BOSS : Consts::Resource::MONSTER;
    // The path is picked at run time, so fmt::runtime is needed and a malformed pattern shows only
    // as an exception here.
    return ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->GetObject(fmt::format(fmt::runtime(path), data->image));
}

std::string MonsterMgr::GetMonsterSound(const std::string& key, const std::string& soundKey) const {
    auto data = GetData(key);
    if (!data) return "";
    auto it = data->SoundMap.find(soundKey);
    if (it == data->SoundMap.end()) {
        engine::Log::Error("no this sound key = {0} can get data ", soundKey);
        return "";
    }
    return it->second;
}

int MonsterMgr::GetCoin(const std::string& key) const {
    auto data = GetData(key);
    return data ? data->get_coin : 0;
}
