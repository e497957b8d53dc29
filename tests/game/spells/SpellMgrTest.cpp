/*
 * Drives SpellMgr through a spell's life: parsing its table row, buying it, equipping it, firing
 * it and running its timer. A typical test fills the wallet, calls the manager and reads the
 * outcome from its getters, from the events an EventProbe caught, from the analytics reports and
 * from PlayerPrefs. Probes and log captures count from the point where they are created, so their
 * place in a test matters. Relaunch followed by LoadSpellTables plays the part of closing and
 * reopening the game.
 */
#include "game/spells/SpellMgr.h"

#include <gmock/gmock.h>

#include "SpellTestBed.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using spelltest::SpellTest;
using testbed::EventProbe;
using ZAL::Event::EGameEventTypes;
using ::testing::ElementsAre;

// Copies the map in its iteration order, so a comparison also checks that currencies stay in the
// order in which the cell names them.
std::vector<std::pair<CurrencyType, int>> Entries(const SpellMgr::CostMap& m) {
    return {m.begin(), m.end()};
}

// ---------------------------------------------------------------------------------------------
// Parsing of the cost and prerequisite cells

struct CostCase {
    // The raw spell_cost text; it is pasted into a JSON string, so it must not contain quotes or
    // backslashes.
    const char* cell;
    std::vector<std::pair<CurrencyType, int>> cost;
    // The complete list for the cell: the test compares the number of warnings as well as their
    // text.
    std::vector<std::string> warnings;
};

class SpellCostParseTest : public SpellTest {
protected:
    // SetUp loads an empty table, because each case below loads a table of its own with the single
    // spell S.
    std::string SpellTableText() override { return "{}"; }
};

// Case and blanks around names and numbers don't matter, and empty entries are skipped. A repeated
// currency keeps its last amount, so "Scroll:2;Scroll:4" costs 4. An entry without a colon is
// dropped silently, while an unknown currency, a zero or a non-numeric amount is dropped with a
// warning. One bad entry doesn't spoil the others in its cell.
TEST_F(SpellCostParseTest, CostCellsParseLenientlyAndWarnAboutUnusableEntries) {
    const std::vector<CostCase> cases = {
        {"Scroll:3", {{CurrencyType::Scroll, 3}}, {}},
        {"SoftCurrency:100;Scroll:2", {{CurrencyType::SoftCurrency, 100}, {CurrencyType::Scroll, 2}}, {}},
        {" scroll : 2 ; ;SOFTCURRENCY:5;", {{CurrencyType::Scroll, 2}, {CurrencyType::SoftCurrency, 5}}, {}},
        {"Scroll:2;Scroll:4", {{CurrencyType::Scroll, 4}}, {}},
        {"Scroll", {}, {}},
        {"Scroll:0;SoftCurrency:7",
         {{CurrencyType::SoftCurrency, 7}},
         {"no currency nm can parse , data key = S, currency type = Scroll"}},
        {"SoftCurrency:lots",
         {},
         {"no currency nm can parse , data key = S, currency type = SoftCurrency"}},
        {"Gems:4;Scroll:1",
         {{CurrencyType::Scroll, 1}},
         {"[SpellMgr] no currency type can parse , data key = S, currency = Gems"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // Created anew for each case and before the load, so that it holds the warnings of this
        // cell alone.
        LogCapture log;
        LoadSpellTables(std::string(R"({"S":{"key":"S","action":"Coin","spell_cost":")") + c.cell +
                        R"(","unlock_spells":"A; ;B;"}})");
        auto data = Spells()->GetData("S");
        ASSERT_TRUE(data);
        EXPECT_EQ(Entries(data->SpellCost), c.cost);
        EXPECT_THAT(data->UnlockSpells, ElementsAre("A", "B"));
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
        for (const auto& w : c.warnings) EXPECT_TRUE(log.Has(LogLevel::Warning, w)) << w;
    }
}

// ---------------------------------------------------------------------------------------------
// Unlocking

TEST_F(SpellTest, ShortPlayersSeeWhatTheyLackAndPayNothing) {
    // Gives Storm straight to the player's record, without a purchase. Spray lists Storm as its
    // prerequisite, so without it the refusal would not be about money.
    Player()->SpellCtrl().UnlockSpell("Storm");
    struct Wallet {
        int coins, scrolls;
        const char* message;
    };
    // Spray costs 100 coins and 2 scrolls, so the three wallets are short of coins, of both, and
    // of scrolls.
    for (Wallet w : {Wallet{50, 5, "Insufficient Gold"}, Wallet{50, 1, "Insufficient Gold and Scrolls"},
                     Wallet{500, 1, "Insufficient Scrolls"}}) {
        SCOPED_TRACE(w.message);
        SetWallet(w.coins, w.scrolls);
        // The recorder belongs to the fixture and would otherwise still hold the message of the
        // previous wallet.
        m_messages.messages.clear();
        EventProbe unlocked(EGameEventTypes::ON_SPELL_UNLOCK_FINISH);
        EXPECT_FALSE(Spells()->UnlockSpell("Spray"));
        EXPECT_THAT(m_messages.messages, ElementsAre(w.message));
        EXPECT_EQ(Player()->Coin(), w.coins);
        EXPECT_EQ(Spells()->GetScroll(), w.scrolls);
        EXPECT_TRUE(Spells()->IsSpellLock("Spray"));
        EXPECT_EQ(unlocked.count(), 0);
    }
}

// Storm costs 2 scrolls and Spray 100 coins and 2 scrolls, which leaves 1000 - 100 = 900 coins and
// 10 - 4 = 6 scrolls. Storm has to come first, as it is the prerequisite of Spray.
TEST_F(SpellTest, UnlockingPaysOwnsEquipsAndReports) {
    SetWallet(1000, 10);
    EventProbe unlocked(EGameEventTypes::ON_SPELL_UNLOCK_FINISH);
    EventProbe equipped(EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH);
    ASSERT_TRUE(Spells()->UnlockSpell("Storm"));
    ASSERT_TRUE(Spells()->UnlockSpell("Spray"));
    EXPECT_EQ(Player()->Coin(), 900);
    EXPECT_EQ(Spells()->GetScroll(), 6);
    EXPECT_FALSE(Spells()->IsSpellLock("Spray"));
    EXPECT_EQ(Spells()->GetLevel("Spray"), 1);
    EXPECT_THAT(Spells()->GetAllEquipSpells(), ElementsAre("Storm", "Spray"));
    EXPECT_TRUE(Spells()->IsEquip("Spray"));
    EXPECT_EQ(unlocked.count(), 2);
    EXPECT_EQ(unlocked.last<std::string>(), "Spray");
    EXPECT_EQ(equipped.count(), 2);
    auto reports = Reported("PlayerUnlockSpell");
    // Stops the test on a wrong count, because the next line indexes the second report.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Param("SpellId"), engine::AnalyticsValue(std::string("Spray")));
    // What is stored is what the next launch reads.
    EXPECT_EQ(engine::PlayerPrefs::GetString("PLAYER_EQUIP_SPELL_KEY", ""), R"(["Storm","Spray"])");
    // The default of -1 tells a value that was not stored from a stored balance of 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PLAYER_SCROLL", -1), 6);

    // Bought once only: a second purchase would take the price for nothing.
    LogCapture log;
    EXPECT_FALSE(Spells()->UnlockSpell("Spray"));
    EXPECT_EQ(Player()->Coin(), 900);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[SpellMgr] spell Spray is already unlocked"));
}

// Four active spells fill the equip slots. Buying a fifth still succeeds; it only stays out of the
// list until a slot is free.
TEST_F(SpellTest, AFifthActiveSpellIsOwnedButNotEquipped) {
    SetWallet(10000, 100);
    for (const char* key : {"Storm", "Spray", "Guard", "Heal"}) ASSERT_TRUE(Spells()->UnlockSpell(key));
    ASSERT_EQ(Spells()->GetAllEquipSpells().size(), 4u);
    ASSERT_TRUE(Spells()->UnlockSpell("Broken"));
    EXPECT_FALSE(Spells()->IsSpellLock("Broken"));
    EXPECT_FALSE(Spells()->IsEquip("Broken"));

    LogCapture log;
    EventProbe equipped(EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH);
    Spells()->EquipSpell("Broken");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "equip spell is max"));
    // The event comes even though the equip was refused and the list is unchanged, so a listener
    // can't take it as proof of a change.
    EXPECT_EQ(equipped.count(), 1);
    EXPECT_THAT(Spells()->GetAllEquipSpells(), ElementsAre("Storm", "Spray", "Guard", "Heal"));
    Spells()->UnEquipSpell("Spray");
    // A freed slot is not filled in place: the later spells move up and the new one goes to the
    // end.
    Spells()->EquipSpell("Broken");
    EXPECT_THAT(Spells()->GetAllEquipSpells(), ElementsAre("Storm", "Guard", "Heal", "Broken"));
}

// Gold has a cooldown of 0, which makes it passive. Its effect applies at the purchase, and it
// takes no equip slot, starts no cooldown and sends no use report.
TEST_F(SpellTest, APassiveSpellFiresAtUnlockAndAtEveryMapStart) {
    SetWallet(100, 5);
    ASSERT_TRUE(Spells()->UnlockSpell("Storm"));
    ASSERT_TRUE(Spells()->UnlockSpell("Gold"));
    EXPECT_EQ(Spells()->CoinScale(), 1.5f);
    EXPECT_FALSE(Spells()->IsEquip("Gold"));
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("Gold"), 0);
    EXPECT_TRUE(Reported("PlayerUseSpell").empty());

    // A new run starts from plain scales; the next map start sets them again.
    Relaunch();
    LoadSpellTables(spelltest::kSpellTable);
    EXPECT_EQ(Spells()->CoinScale(), 1.0f);
    // Gold is not bought again here: ownership outlived the relaunch, the scale did not, and this
    // call rebuilds the scale from the owned spells.
    Spells()->FirePassiveSpell();
    EXPECT_EQ(Spells()->CoinScale(), 1.5f);
    // Fired again, the scale is replaced, not multiplied.
    Spells()->FirePassiveSpell();
    EXPECT_EQ(Spells()->CoinScale(), 1.5f);
}

TEST_F(SpellTest, HintShowsWhileOneSpellCanBeBought) {
    SetWallet(0, 0);
    EXPECT_FALSE(Spells()->HasAnySpellCanUnlock());
    SetWallet(0, 2);
    // Two scrolls are enough for Storm, which needs no other spell.
    EXPECT_TRUE(Spells()->HasAnySpellCanUnlock());
    ASSERT_TRUE(Spells()->UnlockSpell("Storm"));
    // The scrolls are spent: nothing is affordable until coins come in for Gold.
    EXPECT_FALSE(Spells()->HasAnySpellCanUnlock());
    SetWallet(10, 0);
    EXPECT_TRUE(Spells()->HasAnySpellCanUnlock());
    EXPECT_TRUE(Spells()->IsSpellCanGet("Gold"));
    EXPECT_TRUE(Entries(Spells()->GetNotEnoughCostData("Gold")).empty());
    // The result holds the full price of each currency that falls short, not the gap: with 10
    // coins in hand Spray still reports 100, not 90.
    EXPECT_EQ(Entries(Spells()->GetNotEnoughCostData("Spray")),
              (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::SoftCurrency, 100}, {CurrencyType::Scroll, 2}}));
}

// ---------------------------------------------------------------------------------------------
// Firing, cooldowns and timers

TEST_F(SpellTest, FiringAnActiveSpellStartsItsCooldownInWallClockSeconds) {
    SetWallet(0, 10);
    // The use report below takes its MapId from the player's current map, so the map is set before
    // firing.
    Player()->MapCtrl().SetCurentMap("m");
    ASSERT_TRUE(Spells()->UnlockSpell("Storm"));
    // Buying an active spell starts no cooldown; the spell is ready at once.
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("Storm"), 0);
    Spells()->FireSpell("Storm");
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("Storm"), kNow + 30);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PLAYER_OWN_SPELL_KEY", ""),
              R"({"Storm":{"Id":"Storm","Level":1,"AvaliableTime":1700000030}})");
    auto uses = Reported("PlayerUseSpell");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].Param("SpellId"), engine::AnalyticsValue(std::string("Storm")));
    EXPECT_EQ(uses[0].Param("MapId"), engine::AnalyticsValue(std::string("m")));

    // The cooldown survives closing the game.
    Relaunch();
    LoadSpellTables(spelltest::kSpellTable);
    // The stored value is a moment in time, not a remaining duration, so it needs no adjustment
    // after a relaunch.
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("Storm"), kNow + 30);
}

TEST_F(SpellTest, TimerSpellsFireNextFrameThenEveryIntervalInAnyState) {
    // A map start on the first map begins a new game: the wallet is filled after it.
    MainGameMgr* game = StartMap();
    SetWallet(0, 10);
    ASSERT_TRUE(Spells()->UnlockSpell("Mend"));
    // Only the popup pauses the game; the timers go on.
    game->ChangeToPauseState("SpellTreeUI");
    ASSERT_EQ(game->State(), GameState::Pause);
    EventProbe fired(EGameEventTypes::ON_TIME_SPELL_FIRE);
    Spells()->RegisterPlayerTimerSpell();
    // There must be exactly one entry for Mend after the purchase and this registration, or it
    // would fire twice per interval.
    ASSERT_EQ(Spells()->TimerSpells().size(), 1u);
    Step(0.1f);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(fired.last<std::string>(), "Mend");
    // Mend repeats every 5 s. These 48 steps end 4.8 s after the first firing, still too early,
    // and the next 4 reach 5.2 s. The checks stay 0.2 s away from the due time because sums of
    // 0.1f are not exact.
    for (int i = 0; i < 48; ++i) Step(0.1f);
    EXPECT_EQ(fired.count(), 1);
    for (int i = 0; i < 4; ++i) Step(0.1f);
    EXPECT_EQ(fired.count(), 2);
    for (int i = 0; i < 50; ++i) Step(0.1f);
    EXPECT_EQ(fired.count(), 3);
    Spells()->UnRegisterTimer("Mend");
    // Six seconds are longer than one interval, so a timer still registered would show up in the
    // count.
    for (int i = 0; i < 60; ++i) Step(0.1f);
    EXPECT_EQ(fired.count(), 3);
}

// An unknown key gives a neutral answer from each getter: false, 0, an empty text, a null icon or
// an empty cost. Callers that use the icon have to allow for null.
TEST_F(SpellTest, UnknownKeysAndUnknownEffectsDoNothing) {
    LogCapture log;
    Spells()->FireSpell("Nope");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this spell id = Nope can get data"));
    EXPECT_FALSE(Spells()->UnlockSpell("Nope"));
    EXPECT_FALSE(Spells()->IsActiveSpell("Nope"));
    EXPECT_FALSE(Spells()->IsSpellCanGet("Nope"));
    EXPECT_EQ(Spells()->GetCoolDown("Nope"), 0);
    EXPECT_EQ(Spells()->GetName("Nope"), "");
    EXPECT_EQ(Spells()->GetFuncDesc("Nope"), "");
    EXPECT_EQ(Spells()->GetIcon("Nope"), nullptr);
    EXPECT_TRUE(Spells()->GetCost("Nope").empty());

    // Broken is in the table, but its action Teleport matches no effect. Firing it therefore gets
    // past the key lookup and ends in a warning, not in the error that an unknown key gives.
    Player()->SpellCtrl().UnlockSpell("Broken");
    Spells()->FireSpell("Broken");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[SpellMgr] no spell effect can get , action = Teleport, spell = Broken"));
    // The arguments of Broken are empty, and its placeholders stay in the text as written.
    EXPECT_EQ(Spells()->GetFuncDesc("Broken"), "Does {0} and {1}");
}

TEST_F(SpellTest, ScrollsNeverGoBelowZero) {
    SetWallet(0, 3);
    EventProbe changed(EGameEventTypes::ON_PLAYER_SCROLL_CHANGE);
    // 3 - 5 stops at 0 and the missing 2 are not kept as a debt: adding 4 afterwards gives 4, not
    // 2.
    Spells()->ChangeScroll(-5);
    EXPECT_EQ(Spells()->GetScroll(), 0);
    Spells()->ChangeScroll(4);
    EXPECT_EQ(Spells()->GetScroll(), 4);
    EXPECT_EQ(changed.last<int>(), 4);
}

}  // namespace
