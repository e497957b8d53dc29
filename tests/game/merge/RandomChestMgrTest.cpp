/*
 * Checks what a random chest can give, how an upgraded draw improves it, and how rewards read as
 * text. Expected gear follows from what the player wears and expected coins from the current map's
 * row, so a change to the test bed's tables changes the values here. SetUp seeds the random
 * generator, which makes the repeated draws the same on each run.
 */
#include "game/merge/RandomChestMgr.h"

#include "../player/GameTestBed.h"

#include <set>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testbed::GameTest;

class RandomChestTest : public GameTest {
protected:
    RandomChestMgr* Chests() { return ZAL::Singleton<RandomChestMgr>::Instance(); }
};

TEST_F(RandomChestTest, GearIsOneTierBelowTheWornItemNeverBelowTierOne) {
    // Only a staff worn: the draw has one type to choose from.
    engine::PlayerPrefs::SetString("PLAYER_GEAR_KEY", R"({"Staff":"staff_1"})");
    // SetUp has already initialised the player, so this load brings the record written above into
    // the worn gear.
    Player()->GearCtrl().LoadFromPlayerPref();
    EXPECT_EQ(Chests()->GetGear(), "staff_1");
    EXPECT_EQ(Chests()->UpgradeGet(ItemData(ItemType::Gear, "staff_1", 1)).Id, "staff_2");

    engine::PlayerPrefs::SetString("PLAYER_GEAR_KEY", R"({"Staff":"staff_3"})");
    Player()->GearCtrl().LoadFromPlayerPref();
    EXPECT_EQ(Chests()->GetGear(), "staff_2");
    EXPECT_EQ(Chests()->UpgradeGet(ItemData(ItemType::Gear, "staff_2", 1)).Id, "staff_3");
    // The gear table ends at tier 3, so upgrading staff_3 gives the same key back.
    EXPECT_EQ(Chests()->UpgradeGet(ItemData(ItemType::Gear, "staff_3", 1)).Id, "staff_3");

    // Every worn type can be drawn.
    Player()->GearCtrl().EquipGear("robe_3");
    std::set<std::string> seen;
    // With staff_3 and robe_3 worn, each draw gives one of them a tier lower; 50 draws are enough
    // for both to turn up.
    for (int i = 0; i < 50; ++i) seen.insert(Chests()->GetGear());
    EXPECT_EQ(seen, (std::set<std::string>{"staff_2", "robe_2"}));
}

TEST_F(RandomChestTest, RewardsAndTheirUpgrades) {
    std::set<ItemType> kinds;
    for (int i = 0; i < 60; ++i) {
        ItemData r = Chests()->Get();
        kinds.insert(r.Type);
        switch (r.Type) {
            case ItemType::Health:
                EXPECT_EQ(r.Id, "Health");
                EXPECT_EQ(r.Amount, 50);
                break;
            case ItemType::Currency:
                EXPECT_EQ(r.Id, "SoftCurrency");
                // The row of map m has random_earned 25.9, and the fraction is dropped.
                EXPECT_EQ(r.Amount, 25);
                break;
            case ItemType::Gear:
                // A new player wears staff_1 and robe_1, and tier 1 cannot go lower.
                EXPECT_TRUE(r.Id == "staff_1" || r.Id == "robe_1") << r.Id;
                EXPECT_EQ(r.Amount, 1);
                break;
        }
    }
    // The switch has no default, so this count also catches a kind that has no case there.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(Chests()->UpgradeGet(ItemData(ItemType::Health, "Health", 50)).Amount, 100);
    EXPECT_EQ(Chests()->UpgradeGet(ItemData(ItemType::Currency, "SoftCurrency", 25)).Amount, 50);

    // A map without a row pays no coins.
    Player()->MapCtrl().SetCurentMap("gone");
    LogCapture log;
    EXPECT_EQ(Chests()->GetCoin(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this map = gone can get earn money"));
}

TEST_F(RandomChestTest, RewardTexts) {
    struct Case {
        ItemData item;
        const char* name;
        const char* amount;
        const char* text;
    };
    // Gear shows a bare amount, currencies put " + " before it, and health adds a percent sign.
    const Case cases[] = {
        {ItemData(ItemType::Gear, "hat_2", 1), "Hat 2", "1", "Type = Gear, Id = hat_2, Amount = 1"},
        {ItemData(ItemType::Currency, "SoftCurrency", 40), "Coin", " + 40", "Type = Currency, Id = SoftCurrency, Amount = 40"},
        {ItemData(ItemType::Currency, "HardCurrency", 3), "Diamond", " + 3", "Type = Currency, Id = HardCurrency, Amount = 3"},
        {ItemData(ItemType::Health, "Health", 50), "Health Point", " + 50%", "Type = Health, Id = Health, Amount = 50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.GetName(), c.name);
        EXPECT_EQ(c.item.GetAmountStr(), c.amount);
        EXPECT_EQ(c.item.ToString(), c.text);
        EXPECT_EQ(c.item.GetImg(), nullptr);  // no atlases in this scene
    }
}

TEST_F(RandomChestTest, CurrenciesCheckTheirOwnBalance) {
    ItemMgr* items = ZAL::Singleton<ItemMgr>::Instance();
    Player()->SetCoin(100);
    Player()->SpellCtrl().SetScroll(2);
    EXPECT_FALSE(items->IsEnough(CurrencyType::Scroll, 3));
    // A balance equal to the price is enough.
    EXPECT_TRUE(items->IsEnough(CurrencyType::SoftCurrency, 100));
    EXPECT_TRUE(items->IsEnough(CurrencyType::HardCurrency, 1'000'000));
    items->ChangeValue(CurrencyType::Scroll, -5);
    items->ChangeValue(CurrencyType::SoftCurrency, -30);
    items->ChangeValue(CurrencyType::HardCurrency, 10);
    // 2 - 5 stops at zero, while the coins go from 100 to 70 and ignore the change to the hard
    // currency.
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 0);
    EXPECT_EQ(Player()->Coin(), 70);
}

}  // namespace
