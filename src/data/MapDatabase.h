/*
 * Binds MapData rows to table id 3 and to the path "MapDatabase", which the base class receives on
 * construction.
 */
#pragma once
#include <cstdint>

#include "data/DatabaseTable.h"
#include "data/MapData.h"

namespace ZAL::Database {

class MapDatabase : public DatabaseTable<MapData> {
public:
    static constexpr uint32_t TYPE_ID = 3;
    static constexpr const char* DATA_PATH = "MapDatabase";

    MapDatabase() : DatabaseTable(DATA_PATH) {}
    uint32_t TypeID() const override { return TYPE_ID; }
};

}  // namespace ZAL::Database
