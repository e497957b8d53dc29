/*
 * Holds one monster row and the column list that ties its text cells to members. SoundMap is not a
 * column: MonsterMgr::Init fills it from sound after the table is loaded.
 */
#pragma once
// One monster kind, bosses included.
#include <array>
#include <map>
#include <string>

#include "data/TableColumn.h"

namespace ZAL::Database {

struct MonsterData {
    std::string key;
    std::string name;
    std::string image;
    float hp = 0;
    float atk = 0;
    float defense = 0;
    float speed = 0;
    float atk_time = 0;
    int get_coin = 0;
    float damage_per_sec = 0;
    // Written as "atkSwipe1:Name|atkSwipe2:Name"; the table check reports a row that lacks either
    // key.
    std::string sound;
    // Derived: sound key ("atkSwipe1", "atkSwipe2") → sound name; filled by MonsterMgr.
    std::map<std::string, std::string> SoundMap;

    using R = MonsterData;
    // The size must grow with each column added.
    static constexpr std::array<Column<R>, 11> Columns() {
        return {{{"key", &R::key},
                 {"name", &R::name},
                 {"image", &R::image},
                 {"hp", &R::hp},
                 {"atk", &R::atk},
                 {"defense", &R::defense},
                 {"speed", &R::speed},
                 {"atk_time", &R::atk_time},
                 {"get_coin", &R::get_coin},
                 {"damage_per_sec", &R::damage_per_sec},
                 {"sound", &R::sound}}};
    }
};

}  // namespace ZAL::Database
