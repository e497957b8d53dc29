#pragma once
// The board's rules as plain functions: they read cells and gear rows, change only the cells they
// are handed, and answer what happened. MergeItemMgr applies the answer: it pays, plays the sound,
// saves and announces.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "data/GearData.h"
#include "game/merge/ItemData.h"
#include "game/merge/MergeItem.h"

namespace MergeRules {

using GearData = ZAL::Database::GearData;
using Chain = std::vector<std::shared_ptr<GearData>>;
using ItemList = std::vector<MergeItemPtr>;
// Cumulative drop weights in insertion order.
using DropRates = std::vector<std::pair<GearType, int>>;

// How a rule reads the gear table: a key's row (null when unknown) and the tier chain of a kind.
struct GearBook {
    std::function<const GearData*(const std::string&)> row;
    std::function<const Chain&(GearType)> chain;
};

// A row's kind, also for rows read before the chains were built.
GearType TypeOf(const GearData& row);

// --- cells ---
// The cells drops and purchases may use: all of them until a screen has said how many it shows.
size_t UsableCellCount(size_t cells, int visibleCells);
std::vector<size_t> EmptyCells(const ItemList& cells, size_t usable);
bool IsFull(const ItemList& cells, size_t usable);
// No usable cell is empty and none shows a closed chest.
bool IsLastItemNotOpened(const ItemList& cells, size_t usable);
// Every board grows to n cells; true when one grew.
bool Grow(std::map<GearCategory, ItemList>& boards, int n);

// --- tiers ---
// Tier t's successor on the chain; the maximum tier answers itself, "" without a chain or tier.
std::string NextTierKey(const Chain& chain, int tier);
// The tier a drop gets: the player's minimum item level, within the chain. 0 for an empty chain.
int DropTier(size_t chainSize, int minItemLevel);

// --- dropping onto a cell ---
enum class DropKind { Nothing, Move, Merge, Swap };
struct DropOutcome {
    DropKind kind = DropKind::Nothing;
    // The merged item's key.
    std::string mergedKey;
};
// Moves, merges or swaps the two cells.
DropOutcome DropOnto(MergeItem& drag, MergeItem& drop, const GearBook& book);

// --- the merge streak's pitch ---
constexpr int MAX_MERGE_STREAK = 6;
// The streak after a merge `sinceLast` seconds after the previous one.
int NextMergeStreak(int streak, float sinceLast, float streakMinTime);
float MergeStreakPitch(int streak);

// --- what drops ---
// Leaves out the def gear until it drops, and kinds of weight 0.
DropRates BuildDropRates(const std::vector<GearType>& types, bool canDropDefGear,
                         const std::function<int(GearType)>& rateOf, int& totalRate);
// The kind a roll of 1 … total picks; Staff when no entry qualifies.
GearType PickDropType(const DropRates& rates, int roll);
// A roll of 0 … 9999 below the chance in hundredths of a percent: none at 0, every time at 1.
bool RollsRandomChest(int roll, float probability);

// --- last-chest help ---
struct GearTier {
    GearType type = GearType::None;
    int tier = 0;
    bool operator==(const GearTier&) const = default;
};
// With a merge partner among the others, nothing. Otherwise the lowest tier on the board, the kind
// met first winning a tie; {Staff, 9999} when there are no others.
std::optional<GearTier> LastChestPick(GearTier opened, const std::vector<GearTier>& others);

// --- shop and trash ---
enum class BuyRefusal { None, NoEmptySlot, UnknownGear, NotEnoughCoin };
BuyRefusal CheckBuy(bool boardFull, const GearData* row, std::int64_t coins);
// The player-facing text of a refusal; "" for those the player does not see.
const char* RefusalText(BuyRefusal refusal);
// A closed shop chest in the first empty usable cell; null when there is none.
MergeItemPtr PlaceBought(const ItemList& cells, size_t usable, const std::string& key);

enum class SellKind { Nothing, Equipped, Sold };
struct SellOutcome {
    SellKind kind = SellKind::Nothing;
    std::string key;
    int money = 0;
};
constexpr const char* SELL_EQUIPPED_TEXT = "can not sell the equipped item";
// Empties the cell when it sells.
SellOutcome Sell(MergeItem& cell, const GearData* row, bool equipped);

// --- a random chest's reward ---
struct RewardOutcome {
    // Of the maximum health.
    int healPercent = 0;
    int coins = 0;
    // The cell now holds open gear that may be worn.
    bool gear = false;
};
RewardOutcome ApplyReward(MergeItem& cell, const ItemData& reward);

}  // namespace MergeRules
