#include "data/DatabaseManager.h"

#include "data/GameSettingDatabase.h"
#include "data/GearDatabase.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"

namespace ZAL::Database {

void DatabaseManager::Initialize() {
    m_databases = {};
    RegisterDataType(std::make_shared<GameSettingDatabase>());
    RegisterDataType(std::make_shared<GearDatabase>());
    RegisterDataType(std::make_shared<MapDatabase>());
    RegisterDataType(std::make_shared<MonsterDatabase>());
    RegisterDataType(std::make_shared<PlayerLevelDatabase>());
    RegisterDataType(std::make_shared<SpellDatabase>());
    Load();
}

void DatabaseManager::RegisterDataType(std::shared_ptr<IDatabase> database) {
    if (!database) return;
    const uint32_t id = database->TypeID();
    m_databases.InsertOrAssign(id, std::move(database));
}

void DatabaseManager::Load() {
    for (const auto& [id, table] : m_databases) table->Load();
}

}  // namespace ZAL::Database
