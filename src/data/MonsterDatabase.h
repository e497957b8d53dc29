/*
 * Binds MonsterData rows to table id 4 and to the path "MonsterDatabase", handed to the base class
 * by the constructor.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/MonsterData.h"

namespace ZAL::Database {

class MonsterDatabase : public DatabaseTable<MonsterData> {
public:
    static constexpr uint32_t TYPE_ID = 4;
    static constexpr const char* DATA_PATH = "MonsterDatabase";

    MonsterDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
