/*
 * Decides purchases, cooldowns and timer steps from the values passed in, without touching the
 * player's data. PlanUnlock turns ownership and the result of ShortOf into a plan that the caller
 * carries out. TickTimer alone changes its argument.
 */
#include "game/spells/SpellRules.h"

#include <algorithm>

namespace SpellRules {

CostMap ShortOf(const CostMap& cost, const CanPay& canPay) {
    CostMap out;
    for (const auto& [currency, amount] : cost)
        if (!canPay(currency, amount)) out.InsertOrAssign(currency, amount);
    return out;
}

const char* ShortOfText(const CostMap& shortOf) {
    if (shortOf.empty()) return "";
    if (shortOf.size() > 1) return INSUFFICIENT_GOLD_AND_SCROLLS;
    // A single missing currency other than scrolls is reported as gold.
    return shortOf.at(0).first == CurrencyType::Scroll ? INSUFFICIENT_SCROLLS : INSUFFICIENT_GOLD;
}

bool PrerequisitesOwned(const SpellData& data, const std::function<bool(const std::string&)>& owned) {
    return std::all_of(data.UnlockSpells.begin(), data.UnlockSpells.end(), owned);
}

UnlockPlan PlanUnlock(const SpellData& data, bool owned, const CostMap& shortOf, bool canEquip) {
    UnlockPlan plan;
    // Buying an owned spell again would take the price for nothing.
    if (owned) {
        plan.refusal = UnlockRefusal::AlreadyOwned;
        return plan;
    }
    if (!shortOf.empty()) {
        plan.refusal = UnlockRefusal::ShortOf;
        plan.message = ShortOfText(shortOf);
        return plan;
    }
    // Cooldown 0 means fire now; a cooldown of 30 means equip, if there is a slot. The two never
    // go together.
    plan.fire = data.cooldown == 0;
    plan.equip = !plan.fire && canEquip;
    plan.interval = static_cast<float>(data.actionInterval);
    return plan;
}

bool IsActive(const SpellData& data) { return data.cooldown > 0; }

int AvailableAfterFire(const SpellData& data, int now) { return now + data.cooldown; }

bool IsCooling(int availableTime, int now) { return now < availableTime; }

bool TickTimer(TimerSpellData& timer, float now) {
    if (now < timer.FireTime) return false;
    // Counted from now, so missed firings are not made up: due at 10 with interval 5 but polled at
    // 12, the next is 17.
    timer.FireTime = now + timer.Interval;
    return true;
}

}  // namespace SpellRules
