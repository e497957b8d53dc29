#pragma once
// The spell shop's and the cooldowns' rules as plain functions over a spell's record and what the
// player holds; SpellMgr pays, equips, fires and announces what they answer.
#include <functional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/OrderedMap.h"
#include "data/SpellData.h"

// An interval spell's timer, in seconds of game time.
struct TimerSpellData {
    std::string Id;
    // Seconds of game time between two firings.
    float Interval = 0.0f;
    // Game time of the next firing.
    float FireTime = 0.0f;
};

namespace SpellRules {

using CostMap = ZAL::Database::OrderedMap<int, CurrencyType>;
using SpellData = ZAL::Database::SpellData;

constexpr const char* INSUFFICIENT_SCROLLS = "Insufficient Scrolls";
constexpr const char* INSUFFICIENT_GOLD = "Insufficient Gold";
constexpr const char* INSUFFICIENT_GOLD_AND_SCROLLS = "Insufficient Gold and Scrolls";

// Whether the player can pay an amount of a currency.
using CanPay = std::function<bool(CurrencyType, int)>;

// --- cost and ownership ---
// The cost entries the player cannot pay, in cost order.
CostMap ShortOf(const CostMap& cost, const CanPay& canPay);
// What the player is told is short; "" when nothing is.
const char* ShortOfText(const CostMap& shortOf);
// Every prerequisite owned; true for a spell without any.
bool PrerequisitesOwned(const SpellData& data, const std::function<bool(const std::string&)>& owned);

enum class UnlockRefusal { None, AlreadyOwned, ShortOf };
struct UnlockPlan {
    UnlockRefusal refusal = UnlockRefusal::None;
    // The popup message of a short purse.
    std::string message;
    // After paying: a passive spell fires at once, an active one takes a free slot.
    bool fire = false;
    bool equip = false;
    // Seconds between the firings of an interval spell; 0 for none.
    float interval = 0.0f;
};
UnlockPlan PlanUnlock(const SpellData& data, bool owned, const CostMap& shortOf, bool canEquip);

// --- cooldowns, in Unix seconds ---
// Only an active spell (a cooldown above 0) cools down.
bool IsActive(const SpellData& data);
// When an active spell fired at `now` can fire again.
int AvailableAfterFire(const SpellData& data, int now);
bool IsCooling(int availableTime, int now);

// Moves a due timer to its next firing; true when it fires now.
bool TickTimer(TimerSpellData& timer, float now);

}  // namespace SpellRules
