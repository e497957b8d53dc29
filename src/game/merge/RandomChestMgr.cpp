/*
 * Rolls a reward and can turn a rolled one into its better version, without touching the board or
 * the player's coins. Get picks the kind and asks GetGear, GetCoin or GetHealth for the content;
 * UpgradeGet works from the reward it is given and rolls nothing again. Both depend on the gear
 * chains, worn gear and current map held by the other managers.
 */
#include "game/merge/RandomChestMgr.h"

#include <algorithm>
#include <vector>

#include "data/MapDataMgr.h"
#include "engine/Random.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

ItemData RandomChestMgr::Get() const {
    // The upper bound is exclusive: 0 is gear, 1 coins, and 2 lands in the default.
    switch (engine::Random::Range(0, 3)) {
        case 0: return ItemData(ItemType::Gear, GetGear(), 1);
        case 1: return ItemData(ItemType::Currency, "SoftCurrency", GetCoin());
        default: return ItemData(ItemType::Health, "Health", GetHealth());
    }
}

ItemData RandomChestMgr::UpgradeGet(const ItemData& reward) const {
    switch (reward.Type) {
        // Health becomes 100 percent whatever the amount was; coins scale with it, so 40 become
        // 80.
        case ItemType::Health: return ItemData(ItemType::Health, reward.Id, 100);
        case ItemType::Currency: return ItemData(ItemType::Currency, reward.Id, reward.Amount * 2);
        case ItemType::Gear:
            return ItemData(ItemType::Gear, ZAL::Singleton<MergeItemMgr>::Instance()->GetNextGearTier(reward.Id), 1);
    }
    return reward;
}

std::string RandomChestMgr::GetGear() const {
    PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    MergeItemMgr* mim = ZAL::Singleton<MergeItemMgr>::Instance();
    std::vector<std::pair<GearType, std::string>> worn;
    for (const auto& entry : player->GearCtrl().Gears())
        if (!entry.second.empty()) worn.push_back(entry);
    // With nothing worn there is no tier to go by: the first staff.
    if (worn.empty()) return mim->GetGearByLevel(GearType::Staff, 1);

    // The early return above guarantees at least one entry to index. Worn types are equally
    // likely, whatever their tiers.
    const auto& [type, key] = worn[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(worn.size())))];
    const int w = mim->GetGearTier(key);
    // A worn tier 5 gives tier 4; tier 1 would give 0 and is held at 1.
    std::string reward = mim->GetGearByLevel(type, std::max(w - 1, 1));
    // When the chain has no key for that tier, the worn staff's key stands in.
    if (reward.empty()) reward = player->GearCtrl().GetGearByType(GearType::Staff);
    return reward;
}

int RandomChestMgr::GetCoin() const {
    const std::string& map = ZAL::Singleton<PlayerDataMgr>::Instance()->MapCtrl().CurentMap();
    return ZAL::Singleton<MapDataMgr>::Instance()->GetRandomEarnMoney(map);
}
