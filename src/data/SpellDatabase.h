/*
 * Binds SpellData rows to table id 6 and to the path "SpellDatabase", given to the base class on
 * construction.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/SpellData.h"

namespace ZAL::Database {

class SpellDatabase : public DatabaseTable<SpellData> {
public:
    static constexpr uint32_t TYPE_ID = 6;
    static constexpr const char* DATA_PATH = "SpellDatabase";

    SpellDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
