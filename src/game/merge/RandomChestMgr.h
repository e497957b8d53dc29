#pragma once
// Chooses the reward of a random chest and its better version for a watched advertisement.
// Keeps no state; draws from the engine's one random source.
#include <string>

#include "engine/Component.h"
#include "game/merge/ItemData.h"

class RandomChestMgr : public engine::Component {
public:
    static constexpr int HEALTH_PERCENT = 50;

    // Gear, coins or health, one in three each.
    ItemData Get() const;
    // Full heal, twice the coins, or the gear's next tier.
    ItemData UpgradeGet(const ItemData& reward) const;
    // One tier below a worn item of a random worn type, never below tier 1.
    std::string GetGear() const;
    // The current map's random-chest coins.
    int GetCoin() const;
    int GetHealth() const { return HEALTH_PERCENT; }
};
