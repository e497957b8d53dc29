/*
 * Binds the gear record to its type id and to the name that its text is looked up by.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/GearData.h"

namespace ZAL::Database {

class GearDatabase : public DatabaseTable<GearData> {
public:
    static constexpr uint32_t TYPE_ID = 2;
    static constexpr const char* DATA_PATH = "GearDatabase";

    GearDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
