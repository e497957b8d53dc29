#pragma once
// The compound cells of the tables: semicolon lists, a map's monsters, a monster's sounds, a
// spell's cost and prerequisites, the settings' tier probabilities. The managers that fill the
// derived fields and the table checker read them through these functions only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataEnums.h"
#include "data/OrderedMap.h"

namespace ZAL::Database {

struct SpellData;

// Cut at every ";", pieces trimmed, empty pieces dropped.
std::vector<std::string> SplitSemicolonList(std::string_view cell);

// A map's `monsters` cell: pieces of count "|" monster key, each key repeated count times.
struct MonstersCell {
    std::vector<std::string> SpawnMonsters;
    std::vector<std::string> piecesWithoutBar;  // data errors: skipped
    std::vector<std::string> unreadableCounts;  // pieces whose count is not a whole number (counted 0)
    std::vector<std::string> negativeCounts;    // pieces with a count below 0 (add nothing)
    bool truncated = false;                     // the list was cut at kMaxSpawnMonsters
};
// No map spawns more than this; a larger count is a data error, not a reason to run out of memory.
inline constexpr size_t kMaxSpawnMonsters = 10000;
MonstersCell ParseMonsters(std::string_view cell);

// A monster's `sound` cell: pieces cut at "|", each sound key ":" sound name.
std::map<std::string, std::string> ParseSound(std::string_view cell);

// A spell's `spell_cost` cell: pieces of currency name ":" amount.
struct SpellCostCell {
    OrderedMap<int, CurrencyType> SpellCost;
    std::vector<CurrencyType> zeroAmounts;        // amount 0 or unreadable: not stored
    std::vector<std::string> unknownCurrencies;   // names that match no CurrencyType: skipped
    std::vector<std::string> piecesWithoutColon;  // skipped
};
SpellCostCell ParseSpellCost(std::string_view cell);

// A spell's `unlock_spells` cell.
std::vector<std::string> ParseUnlockSpells(std::string_view cell);

// The settings' `RandomItemTierProbability`: integers between ";"; other pieces (empty ones too)
// are skipped.
std::vector<int> ParseTierProbability(std::string_view cell);

// Fills SpellCost and UnlockSpells of a spell row, logging the warning
// "no currency nm can parse , data key = {0}, currency type = {1}" for each zero amount and a
// warning for each unknown currency; the game and the table check read the same parse.
void FillSpellDerivedFields(SpellData& data);

}  // namespace ZAL::Database
