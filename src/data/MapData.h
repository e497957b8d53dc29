/*
 * Holds one map row as plain fields named after the sheet's columns, plus one list worked out from
 * them. Columns() ties each column name to its member for the code that reads the table text, and
 * MapDataMgr::Init later turns the text of monsters into the spawn list.
 */
#pragma once
// One map, in play order: the first row is the first map, each map is followed by the next row.
#include <array>
#include <string>
#include <vector>

#include "data/TableColumn.h"

namespace ZAL::Database {

struct MapData {
    std::string key;
    std::string name;
    // The table check wants this above 0 and spawn_max_time no smaller, for example 1.5 and 3.
    float spawn_min_time = 0;
    float spawn_max_time = 0;
    std::string spawn_monsters;
    // Pieces of the form count|monster key; "2|bat" puts "bat" into SpawnMonsters twice.
    std::string monsters;
    std::string boss;
    float idle_money_per_sec = 0;
    int level_complete_soft_curency = 0;
    int get_scroll = 0;
    std::string monster_a_quant;
    std::string monster_a_type;
    std::string monster_b_quant;
    std::string monster_b_type;
    std::string monster_c_quant;
    std::string monster_c_type;
    float monster_total = 0;
    std::string background_img;
    std::string music;
    float map_earned = 0;
    float random_earned = 0;
    // Derived: the monster keys of `monsters`, each repeated by its count; filled by MapDataMgr.
    std::vector<std::string> SpawnMonsters;

    using R = MapData;
    // SpawnMonsters has no entry because no column feeds it. The array size is part of the return
    // type, so a new column needs its entry here and the size raised with it.
    static constexpr std::array<Column<R>, 21> Columns() {
        return {{{"key", &R::key},
                 {"name", &R::name},
                 {"spawn_min_time", &R::spawn_min_time},
                 {"spawn_max_time", &R::spawn_max_time},
                 {"spawn_monsters", &R::spawn_monsters},
                 {"monsters", &R::monsters},
                 {"boss", &R::boss},
                 {"idle_money_per_sec", &R::idle_money_per_sec},
                 {"level_complete_soft_curency", &R::level_complete_soft_curency},
                 {"get_scroll", &R::get_scroll},
                 {"monster_a_quant", &R::monster_a_quant},
                 {"monster_a_type", &R::monster_a_type},
                 {"monster_b_quant", &R::monster_b_quant},
                 {"monster_b_type", &R::monster_b_type},
                 {"monster_c_quant", &R::monster_c_quant},
                 {"monster_c_type", &R::monster_c_type},
                 {"monster_total", &R::monster_total},
                 {"background_img", &R::background_img},
                 {"music", &R::music},
                 {"map_earned", &R::map_earned},
                 {"random_earned", &R::random_earned}}};
    }
};

}  // namespace ZAL::Database
