/*
 * Holds one row of global settings and ties each field to a named table column.
 * DatabaseTable::LoadText walks Columns() twice, first to say which columns to parse and then to
 * write the cells into a new record. A cell without a value leaves the field's default in place.
 */
#pragma once
// The global settings; the game reads the row "gameSetting".
#include <array>
#include <string>

#include "data/DataEnums.h"
#include "data/TableColumn.h"

namespace ZAL::Database {

struct GameSettingData {
    std::string key;
    int StaffDropRate = 0;
    int OrbDropRate = 0;
    int RobeDropRate = 0;
    int HatDropRate = 0;
    int StartDropDefGearPlayerLevel = 0;
    float RandomItemDrop = 0;
    int MinRandomItemPlayerLevel = 0;
    // Stays raw text here; GameSettingMgr::Init turns it into a list of integers.
    std::string RandomItemTierProbability;
    int MinOfflineTimeSec = 0;
    int ReminderTime = 0;
    float LoseCoin = 0;

    using R = GameSettingData;
    // Cells are matched by position in this array, and the member's type decides whether a cell is
    // taken as string, int or float. A new field needs an entry here and a larger array size.
    static constexpr std::array<Column<R>, 12> Columns() {
        return {{{"key", &R::key},
                 {"StaffDropRate", &R::StaffDropRate},
                 {"OrbDropRate", &R::OrbDropRate},
                 {"RobeDropRate", &R::RobeDropRate},
                 {"HatDropRate", &R::HatDropRate},
                 {"StartDropDefGearPlayerLevel", &R::StartDropDefGearPlayerLevel},
                 {"RandomItemDrop", &R::RandomItemDrop},
                 {"MinRandomItemPlayerLevel", &R::MinRandomItemPlayerLevel},
                 {"RandomItemTierProbability", &R::RandomItemTierProbability},
                 {"MinOfflineTimeSec", &R::MinOfflineTimeSec},
                 {"ReminderTime", &R::ReminderTime},
                 {"LoseCoin", &R::LoseCoin}}};
    }

    // The chest's drop weight of a gear kind; 0 for a kind it does not know.
    int DropRate(GearType gearType) const {
        switch (gearType) {
            case GearType::Staff: return StaffDropRate;
            case GearType::Hat: return HatDropRate;
            case GearType::Robe: return RobeDropRate;
            case GearType::Orb: return OrbDropRate;
            default: return 0;
        }
    }
};

}  // namespace ZAL::Database
