/*
 * Holds one gear row and ties its fields to the table columns that DatabaseTable::LoadText reads.
 * EnumGearType is not among the columns, so a freshly loaded record has None there, and it must be
 * derived again after each reload.
 */
#pragma once
// One gear item: each gear kind has one row per tier, in ascending tier order.
#include <array>
#include <string>

#include "data/DataEnums.h"
#include "data/TableColumn.h"

namespace ZAL::Database {

struct GearData {
    std::string key;
    int tier = 0;
    // The gear kind as written in the table; loading does not check it against GearType.
    std::string type;
    std::string name;
    std::string image;
    float attak = 0;
    float atk_time = 0;
    float defense = 0;
    float health = 0;
    int get_exp = 0;
    int buy_money = 0;
    int sell_money = 0;
    float damage_per_sec = 0;
    std::string name_base;
    std::string name_type;
    std::string name_epic;
    // Derived: filled by the board model when it starts.
    GearType EnumGearType = GearType::None;

    using R = GearData;
    // Position links cells to fields: cell 0 goes to key, cell 1 to tier as an int and cell 5 to
    // attak as a float.
    static constexpr std::array<Column<R>, 16> Columns() {
        return {{{"key", &R::key},
                 {"tier", &R::tier},
                 {"type", &R::type},
                 {"name", &R::name},
                 {"image", &R::image},
                 {"attak", &R::attak},
                 {"atk_time", &R::atk_time},
                 {"defense", &R::defense},
                 {"health", &R::health},
                 {"get_exp", &R::get_exp},
                 {"buy_money", &R::buy_money},
                 {"sell_money", &R::sell_money},
                 {"damage_per_sec", &R::damage_per_sec},
                 {"name_base", &R::name_base},
                 {"name_type", &R::name_type},
                 {"name_epic", &R::name_epic}}};
    }
};

}  // namespace ZAL::Database
