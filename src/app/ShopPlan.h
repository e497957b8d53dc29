#pragma once
// What a player who checks in now and then buys. Its few minutes allow few merges, so an offer
// that, merged with what already lies on the board, lifts a worn piece at once comes first;
// otherwise the best staff it can afford, the most damage for the fewest merges.
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"

struct ShopOffer {
    GearType kind = GearType::None;
    std::string key;
    int tier = 0;
    int price = 0;
};

// One gear kind as the board shows it: the worn tier (0 for none) and the tiers of its open items,
// the worn one among them (it lies on the board too).
struct KindOnBoard {
    GearType kind = GearType::None;
    int worn = 0;
    std::vector<int> tiers;
};

// The tier an item of `tier` ends as once it has merged with every equal item on the board.
int TierAfterMerges(std::vector<int> tiers, int tier, int topTier);

// The cheapest affordable offer that ends above what its kind wears (between equal prices the
// kind that wears the lowest tier); else the highest affordable staff; else none.
std::optional<ShopOffer> PickPurchase(const std::vector<KindOnBoard>& board, const std::vector<ShopOffer>& offers,
                                      int coins, int topTier);
