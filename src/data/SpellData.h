/*
 * Holds one spell row as text and numbers, with the column list that fills it. Price and
 * prerequisites arrive as text cells and are kept a second time in parsed form.
 */
#pragma once
// One spell of the spell tree.
#include <array>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/OrderedMap.h"
#include "data/TableColumn.h"

namespace ZAL::Database {

struct SpellData {
    std::string key;
    std::string name;
    std::string unlock_spells;
    std::string desc;
    std::string func_text;
    std::string image;
    std::string action;
    int cooldown = 0;
    int actionInterval = 0;
    std::string spell_cost;
    // The arguments stay text because their meaning depends on action: for "Attack" arg1 is an
    // optional gear kind and arg2 a number, while for "Shield" arg2 is a whole number of seconds.
    std::string arg1;
    std::string arg2;
    std::string arg3;
    std::string arg4;
    std::string effectName;
    // Derived, filled by SpellMgr: the price per currency in cost order, and the prerequisites.
    OrderedMap<int, CurrencyType> SpellCost;
    std::vector<std::string> UnlockSpells;

    using R = SpellData;
    // The two derived members have no entry, since no column feeds them.
    static constexpr std::array<Column<R>, 15> Columns() {
        return {{{"key", &R::key},
                 {"name", &R::name},
                 {"unlock_spells", &R::unlock_spells},
                 {"desc", &R::desc},
                 {"func_text", &R::func_text},
                 {"image", &R::image},
                 {"action", &R::action},
                 {"cooldown", &R::cooldown},
                 {"actionInterval", &R::actionInterval},
                 {"spell_cost", &R::spell_cost},
                 {"arg1", &R::arg1},
                 {"arg2", &R::arg2},
                 {"arg3", &R::arg3},
                 {"arg4", &R::arg4},
                 {"effectName", &R::effectName}}};
    }
};

}  // namespace ZAL::Database
