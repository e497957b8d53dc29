/*
 * Binds the settings record to the type id it is registered under and the name its text is found
 * by.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/GameSettingData.h"

namespace ZAL::Database {

class GameSettingDatabase : public DatabaseTable<GameSettingData> {
public:
    // Must differ between tables, since registering an id again replaces the earlier table.
    static constexpr uint32_t TYPE_ID = 1;
    static constexpr const char* DATA_PATH = "GameSettingDatabase";

    GameSettingDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
