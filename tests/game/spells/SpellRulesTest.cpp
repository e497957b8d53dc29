/*
 * Checks the spell rules as plain functions, without SpellMgr, a player or a table. What a rule
 * needs to know about the player comes in as a value or a callback: what can be paid, what is
 * owned, whether a slot is free, what time it is. PlanUnlock only returns a plan, which the tests
 * read field by field. TickTimer is the exception, as it changes the timer it is given.
 */
#include "game/spells/SpellRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace SpellRules;

// Builds the map in the order of the list; a currency named twice keeps its last amount.
CostMap Cost(std::initializer_list<std::pair<CurrencyType, int>> entries) {
    CostMap out;
    for (const auto& [currency, amount] : entries) out.InsertOrAssign(currency, amount);
    return out;
}

std::vector<std::pair<CurrencyType, int>> Entries(const CostMap& map) {
    return {map.begin(), map.end()};
}

TEST(SpellRulesTest, WhatIsShortAndWhatThePlayerIsTold) {
    constexpr auto Gold = CurrencyType::SoftCurrency;
    constexpr auto Scroll = CurrencyType::Scroll;
    constexpr auto Diamond = CurrencyType::HardCurrency;
    struct Case {
        std::int64_t coins, scrolls;
        CostMap cost;
        std::vector<std::pair<CurrencyType, int>> shortOf;
        std::string text;
    };
    // Having exactly the price is enough, as 100 coins and 2 scrolls show. The short list follows
    // the order of the cost, but the text names gold before scrolls even when the cost lists
    // scrolls first.
    const Case cases[] = {
        {50, 5, Cost({{Gold, 100}, {Scroll, 2}}), {{Gold, 100}}, "Insufficient Gold"},
        {50, 1, Cost({{Gold, 100}, {Scroll, 2}}), {{Gold, 100}, {Scroll, 2}}, "Insufficient Gold and Scrolls"},
        {500, 1, Cost({{Gold, 100}, {Scroll, 2}}), {{Scroll, 2}}, "Insufficient Scrolls"},
        {100, 2, Cost({{Gold, 100}, {Scroll, 2}}), {}, ""},
        {0, 0, Cost({{Diamond, 9999}}), {}, ""},
        {0, 0, Cost({{Scroll, 1}, {Gold, 1}}), {{Scroll, 1}, {Gold, 1}}, "Insufficient Gold and Scrolls"},
        {0, 0, CostMap{}, {}, ""},
    };
    for (const auto& c : cases) {
        auto canPay = [&](CurrencyType type, int amount) {
            if (type == Gold) return c.coins >= amount;
            if (type == Scroll) return c.scrolls >= amount;
            // Any other currency counts as payable here, which is why 9999 diamonds are not
            // reported as short: ShortOf relies on the callback alone.
            return true;
        };
        const CostMap shortOf = ShortOf(c.cost, canPay);
        EXPECT_EQ(Entries(shortOf), c.shortOf) << c.coins << " coins, " << c.scrolls << " scrolls";
        EXPECT_EQ(ShortOfText(shortOf), c.text) << c.coins << " coins, " << c.scrolls << " scrolls";
    }
}

// A cooldown above 0 makes a spell active: it is equipped if a slot is free and not fired. With a
// cooldown of 0 it fires at once, and canEquip has no influence. The timer depends only on the
// interval, so both kinds can have one. A refusal leaves fire and equip off and the timer at 0,
// and only the shortage brings a message.
TEST(SpellRulesTest, AnUnlockPaysThenFiresEquipsOrTimesBySpellKind) {
    struct Case {
        const char* name;
        int cooldown, interval;
        bool owned;
        CostMap shortOf;
        bool canEquip;
        UnlockRefusal refusal;
        std::string message;
        bool fire, equip;
        float timer;
    };
    const CostMap scrollsShort = Cost({{CurrencyType::Scroll, 3}});
    const Case cases[] = {
        {"passive fires at once", 0, 0, false, {}, true, UnlockRefusal::None, "", true, false, 0.0f},
        {"passive interval spell fires and times", 0, 15, false, {}, false, UnlockRefusal::None, "", true, false, 15.0f},
        {"active takes a free slot", 30, 0, false, {}, true, UnlockRefusal::None, "", false, true, 0.0f},
        {"active with four equipped stays off", 30, 0, false, {}, false, UnlockRefusal::None, "", false, false, 0.0f},
        {"active interval spell", 30, 5, false, {}, true, UnlockRefusal::None, "", false, true, 5.0f},
        {"owned is refused", 0, 0, true, {}, true, UnlockRefusal::AlreadyOwned, "", false, false, 0.0f},
        {"short is refused", 30, 0, false, scrollsShort, true, UnlockRefusal::ShortOf, "Insufficient Scrolls", false, false,
         0.0f},
    };
    for (const auto& c : cases) {
        SpellData data;
        data.cooldown = c.cooldown;
        data.actionInterval = c.interval;
        const UnlockPlan plan = PlanUnlock(data, c.owned, c.shortOf, c.canEquip);
        EXPECT_EQ(plan.refusal, c.refusal) << c.name;
        EXPECT_EQ(plan.message, c.message) << c.name;
        EXPECT_EQ(plan.fire, c.fire) << c.name;
        EXPECT_EQ(plan.equip, c.equip) << c.name;
        EXPECT_FLOAT_EQ(plan.interval, c.timer) << c.name;
    }
}

TEST(SpellRulesTest, PrerequisitesCooldownsAndTimers) {
    const std::set<std::string> owned{"fire_1", "ice_1"};
    auto isOwned = [&](const std::string& id) { return owned.count(id) > 0; };
    // No prerequisites means the spell is open; otherwise each one listed has to be owned, so
    // fire_1 without fire_2 is not enough.
    const std::pair<std::vector<std::string>, bool> prerequisites[] = {
        {{}, true}, {{"fire_1"}, true}, {{"fire_1", "ice_1"}, true}, {{"fire_1", "fire_2"}, false}};
    for (const auto& [needs, can] : prerequisites) {
        SpellData data;
        data.UnlockSpells = needs;
        EXPECT_EQ(PrerequisitesOwned(data, isOwned), can) << needs.size();
    }

    SpellData active;
    active.cooldown = 30;
    SpellData passive;
    EXPECT_TRUE(IsActive(active));
    EXPECT_FALSE(IsActive(passive));
    EXPECT_EQ(AvailableAfterFire(active, 1'700'000'000), 1'700'000'030);
    // The end of the cooldown is exclusive: available at 10, the spell still cools at 9 and is
    // ready at 10.
    const std::tuple<int, int, bool> cooling[] = {{0, 5, false}, {10, 9, true}, {10, 10, false}, {10, 11, false}};
    for (const auto& [available, now, cool] : cooling) EXPECT_EQ(IsCooling(available, now), cool) << available << " " << now;

    // Fires on the frame it is due, then once per interval measured from that frame.
    TimerSpellData timer{"rain", 4.0f, 0.0f};
    // Firing at 0 sets the next time to 4, and firing at 4 sets it to 8. The frame at 8.5 is late,
    // so the next time is 8.5 + 4 = 12.5 and 12.0 stays quiet; counted from the due time it would
    // have fired there. The frame at 12.5 leaves 16.5. The rows must stay in this order, since
    // each tick builds on the one before.
    const std::pair<float, bool> ticks[] = {{0.0f, true}, {3.9f, false}, {4.0f, true}, {8.5f, true}, {12.0f, false}, {12.5f, true}};
    for (const auto& [now, fires] : ticks) EXPECT_EQ(TickTimer(timer, now), fires) << now;
    EXPECT_FLOAT_EQ(timer.FireTime, 16.5f);
}

}  // namespace
