/*
 * Binds PlayerLevelData rows to table id 5 and to the path "PlayerLevelDatabase", which the
 * constructor passes to the base class.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/PlayerLevelData.h"

namespace ZAL::Database {

class PlayerLevelDatabase : public DatabaseTable<PlayerLevelData> {
public:
    static constexpr uint32_t TYPE_ID = 5;
    static constexpr const char* DATA_PATH = "PlayerLevelDatabase";

    PlayerLevelDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
