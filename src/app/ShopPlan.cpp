/*
 * Picks one offer to buy by working out the tier it would reach on the current board.
 */
#include "app/ShopPlan.h"

#include <algorithm>

int TierAfterMerges(std::vector<int> tiers, int tier, int topTier) {
    // Each merge leaves one item a tier up, which may find its own twin.
    while (tier < topTier) {
        // With tiers 1, 2 and 4 on the board, a new tier 1 becomes 2, then 3, and stops for want
        // of another 3.
        auto twin = std::find(tiers.begin(), tiers.end(), tier);
        if (twin == tiers.end()) break;
        tiers.erase(twin);
        ++tier;
    }
    return tier;
}

std::optional<ShopOffer> PickPurchase(const std::vector<KindOnBoard>& board, const std::vector<ShopOffer>& offers,
                                      int coins, int topTier) {
    std::optional<ShopOffer> upgrade, staff;
    int upgradeWorn = 0;
    for (const ShopOffer& offer : offers) {
        if (offer.price > coins) continue;
        auto kind = std::find_if(board.begin(), board.end(), [&](const KindOnBoard& k) { return k.kind == offer.kind; });
        if (kind == board.end() || kind->worn <= 0) continue;
        // Noted before the upgrade test, so a staff that lifts nothing can still be the fallback.
        if (offer.kind == GearType::Staff && (!staff || offer.tier > staff->tier)) staff = offer;
        if (TierAfterMerges(kind->tiers, offer.tier, topTier) <= kind->worn) continue;
        if (!upgrade || offer.price < upgrade->price || (offer.price == upgrade->price && kind->worn < upgradeWorn)) {
            upgrade = offer;
            upgradeWorn = kind->worn;
        }
    }
    return upgrade ? upgrade : staff;
}
