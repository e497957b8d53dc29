/*
 * Holds one level row, read through the column list; the row's position in the table must equal
 * its key.
 */
#pragma once
// One player level; keys "1", "2", … in ascending order with no gaps.
#include <array>
#include <string>

#include "data/TableColumn.h"

namespace ZAL::Database {

struct PlayerLevelData {
    std::string key;
    int exp = 0;
    int unlockLayout = 0;
    int getCoin = 0;
    int get_scroll = 0;
    // Lowest valid value is 1, so the default 0 left by a missing column is reported by the table
    // check.
    int minItemLevel = 0;
    std::string greaterthanzero;

    using R = PlayerLevelData;
    static constexpr std::array<Column<R>, 7> Columns() {
        return {{{"key", &R::key},
                 {"exp", &R::exp},
                 {"unlockLayout", &R::unlockLayout},
                 {"getCoin", &R::getCoin},
                 {"get_scroll", &R::get_scroll},
                 {"minItemLevel", &R::minItemLevel},
                 {"greaterthanzero", &R::greaterthanzero}}};
    }
};

}  // namespace ZAL::Database
