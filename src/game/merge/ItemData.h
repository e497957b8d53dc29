#pragma once
// One reward: gear (its key, amount 1), coins (Id "SoftCurrency", amount in coins) or health
// (Id "Health", amount in percent of the maximum health).
#include <string>
#include <utility>

#include "data/DataEnums.h"

namespace engine {
struct Sprite;
}

class ItemData {
public:
    ItemData() = default;
    ItemData(ItemType type, std::string id, int amount) : Type(type), Id(std::move(id)), Amount(amount) {}

    ItemType Type = ItemType::Gear;
    std::string Id;
    int Amount = 0;

    // nullptr when the sprite is not there (no atlas yet, unknown gear).
    const engine::Sprite* GetImg() const;
    std::string GetName() const;
    std::string GetAmountStr() const;
    std::string ToString() const;
};
