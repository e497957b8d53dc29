/*
 * Fills the type-id map with the six tables, reusing those an earlier check has already parsed.
 * HandOver parks such tables in a static list; the next Initialize empties that list and reuses an
 * entry when its text equals what FindTableText returns now.
 */
#include "data/DatabaseManager.h"

#include "data/GameSettingDatabase.h"
#include "data/GearDatabase.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"
#include "data/TableText.h"

#include <algorithm>
#include <utility>

namespace ZAL::Database {

void DatabaseManager::Initialize() {
    m_databases = {};
    // Exchanging leaves the static list empty, so a later Initialize parses from text again.
    std::vector<ReadTable> handed = std::exchange(s_handedOver, {});
    for (std::shared_ptr<IDatabase>& fresh : NewTables()) {
        TableTextSource found = FindTableText(fresh->DataPath());
        // Two absent texts compare equal as well, so a table handed over without text is also
        // reused.
        auto same = std::find_if(handed.begin(), handed.end(), [&](const ReadTable& r) {
            return r.table && r.table->TypeID() == fresh->TypeID() && r.text == found.text;
        });
        if (same != handed.end()) {
            RegisterDataType(same->table);
            continue;
        }
        fresh->LoadText(found.text, found.source);
        RegisterDataType(fresh);
    }
}

std::vector<std::shared_ptr<IDatabase>> DatabaseManager::NewTables() {
    return {std::make_shared<GameSettingDatabase>(), std::make_shared<GearDatabase>(),
            std::make_shared<MapDatabase>(),         std::make_shared<MonsterDatabase>(),
            std::make_shared<PlayerLevelDatabase>(), std::make_shared<SpellDatabase>()};
}

void DatabaseManager::HandOver(std::vector<ReadTable> tables) { s_handedOver = std::move(tables); }

void DatabaseManager::RegisterDataType(std::shared_ptr<IDatabase> database) {
    if (!database) return;
    // The id is read before the pointer is moved, because the evaluation order of call arguments
    // is not fixed.
    const uint32_t id = database->TypeID();
    m_databases.InsertOrAssign(id, std::move(database));
}

void DatabaseManager::Load() {
    for (const auto& [id, table] : m_databases) table->Load();
}

}  // namespace ZAL::Database
