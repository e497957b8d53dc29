/*
 * Works out what a board action does, from cells and gear rows handed in, and returns outcomes
 * that carry the keys, coins or percentages to act on. Nothing is kept between calls and no dice
 * are thrown here: rolls, elapsed time and the streak so far arrive as arguments, so equal input
 * gives equal answers. Scans of the cells stop at the usable count, which comes from
 * UsableCellCount. Drop weights go through BuildDropRates first, and PickDropType then reads the
 * running sums it made.
 */
#include "game/merge/MergeRules.h"

#include <algorithm>

#include "data/DataEnums.h"

namespace MergeRules {

GearType TypeOf(const GearData& row) {
    if (row.EnumGearType != GearType::None) return row.EnumGearType;
    return ZAL::Database::ParseEnumName<GearType>(row.type).value_or(GearType::None);
}

// ---------------------------------------------------------------------------------------------
// Cells

size_t UsableCellCount(size_t cells, int visibleCells) {
    // A negative count means no screen has reported yet. Otherwise 20 cells with 15 shown give 15,
    // and 12 cells with 15 shown give 12.
    if (visibleCells < 0) return cells;
    return std::min(cells, static_cast<size_t>(visibleCells));
}

std::vector<size_t> EmptyCells(const ItemList& cells, size_t usable) {
    std::vector<size_t> out;
    for (size_t i = 0; i < usable && i < cells.size(); ++i)
        if (cells[i]->IsEmpty()) out.push_back(i);
    return out;
}

// With no usable cells the loop never runs and the board counts as full, so CheckBuy refuses when
// handed this answer.
bool IsFull(const ItemList& cells, size_t usable) {
    for (size_t i = 0; i < usable && i < cells.size(); ++i)
        if (cells[i]->IsEmpty()) return false;
    return true;
}

bool IsLastItemNotOpened(const ItemList& cells, size_t usable) {
    for (size_t i = 0; i < usable && i < cells.size(); ++i)
        if (cells[i]->IsEmpty() || cells[i]->IsChestVisible) return false;
    return true;
}

// Boards never shrink: one already at n or longer is left as it is.
bool Grow(std::map<GearCategory, ItemList>& boards, int n) {
    // Each board grows from its own length, so a growth before any board is shown cannot add a
    // whole second board's worth of cells.
    bool grown = false;
    for (auto& [category, list] : boards) {
        while (static_cast<int>(list.size()) < n) {
            // A fresh object for every slot; the lists hold shared pointers, so a reused one would
            // make two slots the same cell.
            list.push_back(std::make_shared<MergeItem>());
            grown = true;
        }
    }
    return grown;
}

// ---------------------------------------------------------------------------------------------
// Tiers

std::string NextTierKey(const Chain& chain, int tier) {
    // Tiers count from 1 and the chain from 0, so index `tier` is already the next tier. On a
    // chain of five, tier 2 reads chain[2], the third row, while tier 5 stays on chain[4].
    const int n = static_cast<int>(chain.size());
    if (n == 0 || tier < 1) return "";
    return tier < n ? chain[static_cast<size_t>(tier)]->key : chain[static_cast<size_t>(n - 1)]->key;
}

int DropTier(size_t chainSize, int minItemLevel) {
    if (chainSize == 0) return 0;
    // On a chain of 8, level 12 gives tier 8 and level 0 gives tier 1.
    return std::min(static_cast<int>(chainSize), std::max(1, minItemLevel));
}

// ---------------------------------------------------------------------------------------------
// Dropping onto a cell

DropOutcome DropOnto(MergeItem& drag, MergeItem& drop, const GearBook& book) {
    // The identity test comes first: an open item dropped on its own cell would match itself in
    // kind and tier, merge, and then be wiped by the reset of the dragged cell.
    if (&drag == &drop || drag.IsEmpty()) return {};

    if (drop.IsEmpty()) {
        drop.Id = drag.Id;
        drop.Type = drag.Type;
        drop.IsChestVisible = false;
        drag.Reset();
        return {DropKind::Move, ""};
    }

    const GearData* dragRow = book.row(drag.Id);
    const GearData* dropRow = book.row(drop.Id);
    // Merging needs both rows known, the same tier and type, and both chests open. Any miss, or an
    // empty successor key, falls through to the swap.
    if (dragRow && dropRow && dragRow->tier == dropRow->tier && dragRow->type == dropRow->type && drag.IsChestOpen() &&
        drop.IsChestOpen()) {
        std::string merged = NextTierKey(book.chain(TypeOf(*dropRow)), dropRow->tier);
        if (!merged.empty()) {
            // The result stays in the target cell and the dragged one is emptied, so two items
            // become one.
            drop.Id = merged;
            drop.SetPlayMergeAnim(true);
            drag.Reset();
            return {DropKind::Merge, std::move(merged)};
        }
    }

    // Contents are exchanged, not the cell objects, so pointers held to either cell still refer to
    // the same place on the board.
    std::swap(drag.Id, drop.Id);
    std::swap(drag.Type, drop.Type);
    std::swap(drag.IsChestVisible, drop.IsChestVisible);
    return {DropKind::Swap, ""};
}

// ---------------------------------------------------------------------------------------------
// The merge streak

int NextMergeStreak(int streak, float sinceLast, float streakMinTime) {
    // A gap exactly as long as the limit still counts. A later merge drops the streak to 0, not 1,
    // so its pitch is back at 1.0; the cap of 6 stops the pitch at 4.0.
    const int next = sinceLast <= streakMinTime ? streak + 1 : 0;
    return std::min(next, MAX_MERGE_STREAK);
}

float MergeStreakPitch(int streak) { return 1.0f + 0.5f * static_cast<float>(streak); }

// ---------------------------------------------------------------------------------------------
// What drops

DropRates BuildDropRates(const std::vector<GearType>& types, bool canDropDefGear,
                         const std::function<int(GearType)>& rateOf, int& totalRate) {
    DropRates rates;
    totalRate = 0;
    for (GearType type : types) {
        if (!canDropDefGear && (type == GearType::Hat || type == GearType::Robe)) continue;
        const int rate = rateOf(type);
        if (rate == 0) continue;
        // Each entry stores the sum up to and including its own weight: weights 50, 0 and 30 give
        // entries 50 and 80 and a total of 80. Roll against that total, not a fixed 100, since
        // skipped kinds add nothing to it.
        rates.emplace_back(type, totalRate + rate);
        totalRate += rate;
    }
    return rates;
}

GearType PickDropType(const DropRates& rates, int roll) {
    // The first sum that reaches the roll wins, so with sums 50 and 80 a roll of 50 takes the
    // first kind and 51 the second.
    for (const auto& [type, cumulative] : rates)
        if (cumulative >= roll) return type;
    return GearType::Staff;
}

bool RollsRandomChest(int roll, float probability) {
    // A chance of 0.25 gives a limit of 2500, which rolls 0 to 2499 pass.
    return static_cast<float>(roll) < probability * 10000.0f;
}

// ---------------------------------------------------------------------------------------------
// Last-chest help

std::optional<GearTier> LastChestPick(GearTier opened, const std::vector<GearTier>& others) {
    constexpr int NONE_SEEN = 9999;
    // Lowest tier per kind, kinds in the order first met.
    std::vector<GearTier> lowest;
    for (const GearTier& other : others) {
        // One exact match in kind and tier ends the search, whatever was gathered before it.
        if (other == opened) return std::nullopt;
        auto it = std::find_if(lowest.begin(), lowest.end(), [&](const GearTier& e) { return e.type == other.type; });
        // A new kind starts at the sentinel so that the minimum on the next line takes its first
        // real tier.
        if (it == lowest.end()) it = lowest.insert(lowest.end(), {other.type, NONE_SEEN});
        it->tier = std::min(it->tier, other.tier);
    }
    GearTier pick{GearType::Staff, NONE_SEEN};
    for (const GearTier& entry : lowest)
        if (entry.tier < pick.tier) pick = entry;
    return pick;
}

// ---------------------------------------------------------------------------------------------
// Shop and trash

BuyRefusal CheckBuy(bool boardFull, const GearData* row, std::int64_t coins) {
    // The order decides which refusal is reported: a full board hides a lack of coins. The row
    // must be checked before its price is read.
    if (boardFull) return BuyRefusal::NoEmptySlot;
    // An unknown key would sell nothing for nothing and leave a dead cell.
    if (!row) return BuyRefusal::UnknownGear;
    // Having exactly the price is enough.
    if (coins < row->buy_money) return BuyRefusal::NotEnoughCoin;
    return BuyRefusal::None;
}

const char* RefusalText(BuyRefusal refusal) {
    switch (refusal) {
        case BuyRefusal::NoEmptySlot: return "no empty slot to buy";
        case BuyRefusal::NotEnoughCoin: return "not enough coin to buy";
        case BuyRefusal::None:
        case BuyRefusal::UnknownGear: break;
    }
    return "";
}

// Takes no payment and checks no price; that is CheckBuy's part. The returned pointer is the
// board's own cell, not a copy.
MergeItemPtr PlaceBought(const ItemList& cells, size_t usable, const std::string& key) {
    for (size_t i = 0; i < usable && i < cells.size(); ++i) {
        const MergeItemPtr& cell = cells[i];
        if (!cell->IsEmpty()) continue;
        cell->IsChestVisible = true;
        cell->Id = key;
        cell->Type = MergeItemType::Shop;
        cell->SetPlayNewItemEffect(true);
        return cell;
    }
    return nullptr;
}

SellOutcome Sell(MergeItem& cell, const GearData* row, bool equipped) {
    if (cell.IsEmpty() || !row) return {};
    if (equipped) return {SellKind::Equipped, cell.Id, 0};
    // Key and price are copied out before the reset, so the outcome still names what was sold.
    SellOutcome sold{SellKind::Sold, cell.Id, row->sell_money};
    cell.Reset();
    return sold;
}

// ---------------------------------------------------------------------------------------------
// A random chest's reward

RewardOutcome ApplyReward(MergeItem& cell, const ItemData& reward) {
    // Health and coins empty the cell and are handed back for the caller to grant; gear stays in
    // the cell, under the reward's key and with its chest open.
    RewardOutcome out;
    switch (reward.Type) {
        case ItemType::Health:
            cell.Reset();
            out.healPercent = reward.Amount;
            break;
        case ItemType::Currency:
            cell.Reset();
            out.coins = reward.Amount;
            break;
        case ItemType::Gear:
            cell.Id = reward.Id;
            cell.IsChestVisible = false;
            cell.SetPlayNewItemEffect(true);
            out.gear = true;
            break;
    }
    return out;
}

}  // namespace MergeRules
