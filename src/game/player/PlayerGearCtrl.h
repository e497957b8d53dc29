#pragma once
// The gear the mage wears: at most one key per gear type, kept in the order first worn so the
// stored text keeps its member order.
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "game/player/StoreGeneration.h"

class PlayerDataMgr;

class PlayerGearCtrl {
public:
    using GearMap = std::vector<std::pair<GearType, std::string>>;
    static constexpr const char* PLAYER_GEAR_KEY = "PLAYER_GEAR_KEY";

    explicit PlayerGearCtrl(PlayerDataMgr* owner) : m_owner(owner) {}

    void Init() { LoadFromPlayerPref(); }
    const GearMap& Gears() const {
        Follow();
        return m_equipGear;
    }
    // Wears the item when none of its type is worn or the worn one has a strictly lower tier.
    bool EquipGear(const std::string& gearKey);
    // Wears the item whatever is worn (debug panel).
    void DebugEquipGear(const std::string& gearKey);
    bool IsEquip(const std::string& gearId) const;
    bool IsEquipGearType(GearType gearType) const;
    // EquipGear would wear it: a known key of a higher tier than what is worn of its type.
    bool IsBetterThanWorn(const std::string& gearKey) const;
    std::string GetGearByType(GearType gearType) const;
    void LoadFromPlayerPref();
    void SavePlayerPref();
    // The stored text, e.g. {"Robe":"robe_1","Staff":"staff_1"}.
    std::string ToJson() const;
    // What the last EquipGear of this gear's type took off ("" when nothing of it was worn):
    // the new-gear popup shows the gain over it.
    std::string ReplacedBy(const std::string& gearKey) const;

private:
    void Set(GearType type, const std::string& gearKey);
    // Once the store was wiped or replaced, what is held here is read again before any use, so
    // a write in between cannot put the old gear back.
    void Follow() const;

    PlayerDataMgr* m_owner;
    GearMap m_equipGear;
    // New key → the key it replaced, for the last few items worn.
    std::vector<std::pair<std::string, std::string>> m_replaced;
    StoreGeneration m_loaded;
};
