#pragma once
// Every gear key the player has ever worn, in the order first worn.
#include <string>
#include <vector>

#include "game/player/StoreGeneration.h"

class PlayerMergeItemCtrl {
public:
    static constexpr const char* OWN_MERGE_ITEMS_KEY = "OWN_MERGE_ITEMS_KEY";

    void Init() { Load(); }
    void Load();
    void Save();
    // Marks the key as owned; the first time, announces ON_PLAYER_UNLOCK_NEW_MERGE_ITEM.
    void Add(const std::string& key);
    void Clear();
    bool IsNew(const std::string& key) const;
    // Grants the experience of the gear row to the player's level.
    void UpgradeGear(const std::string& upgradeId);
    // A key drawn uniformly from the list, "" when it is empty.
    std::string GetRandomItem() const;

    const std::vector<std::string>& OwnMergeItems() const {
        Follow();
        return m_ownMergeItems;
    }
    std::string ToJson() const;

private:
    // Once the store was wiped or replaced, the list is read again before any use, so a write in
    // between cannot put the old one back.
    void Follow() const;

    std::vector<std::string> m_ownMergeItems;
    StoreGeneration m_loaded;
};
