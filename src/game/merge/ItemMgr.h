#pragma once
// Checks and changes of the player's currencies; the spell shop pays with these. Keeps no state.
#include "data/DataEnums.h"
#include "engine/Component.h"

class ItemMgr : public engine::Component {
public:
    void Init() {}
    // Diamonds have no balance anywhere: always enough.
    bool IsEnough(CurrencyType type, int amount) const;
    // Coins and scrolls never go below 0; diamond changes are dropped.
    void ChangeValue(CurrencyType type, int changeValue);
};
