#include "data/CellGrammar.h"

#include <gtest/gtest.h>

#include "data/SpellData.h"
#include "engine/Log.h"

using namespace ZAL::Database;
using Strings = std::vector<std::string>;

TEST(CellGrammar, SemicolonListsAndUnlockSpells) {
    const std::pair<const char*, Strings> cases[] = {
        {"", {}},
        {";;", {}},
        {" LightningStorm ; HealingLight ", {"LightningStorm", "HealingLight"}},
        {"a;;b;", {"a", "b"}},
        {"Munite Caster", {"Munite Caster"}},  // inner blanks belong to the key
    };
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(SplitSemicolonList(cell), expected) << cell;
        EXPECT_EQ(ParseUnlockSpells(cell), expected) << cell;
    }
}

TEST(CellGrammar, MonstersRepeatEachKeyByItsCountInOrder) {
    const std::pair<const char*, Strings> cases[] = {
        {"2|slime;1|bat", {"slime", "slime", "bat"}},
        {"0|slime;1|bat", {"bat"}},
        {"", {}},
        {" 2 |slime ; 1|bat|ignored", {"slime", "slime", "bat"}},
        {"x|slime;1|bat", {"bat"}},  // an unreadable count is 0
        {"1| slime", {" slime"}},    // the key is not trimmed further
    };
    for (const auto& [cell, expected] : cases) EXPECT_EQ(ParseMonsters(cell).SpawnMonsters, expected) << cell;

    auto bad = ParseMonsters("2|slime;bat;-1|wolf;x|imp");
    EXPECT_EQ(bad.SpawnMonsters, (Strings{"slime", "slime"}));
    EXPECT_EQ(bad.piecesWithoutBar, (Strings{"bat"}));
    EXPECT_EQ(bad.negativeCounts, (Strings{"-1|wolf"}));
    EXPECT_EQ(bad.unreadableCounts, (Strings{"x|imp"}));
}

TEST(CellGrammar, AHugeMonsterCountIsCutInsteadOfExhaustingMemory) {
    auto cell = ParseMonsters("2000000000|slime");
    EXPECT_TRUE(cell.truncated);
    EXPECT_EQ(cell.SpawnMonsters.size(), kMaxSpawnMonsters);
}

TEST(CellGrammar, SoundPiecesNeedAColonAndLaterKeysWin) {
    using Map = std::map<std::string, std::string>;
    const std::pair<const char*, Map> cases[] = {
        {"atkSwipe1:ClawSwipe1|atkSwipe2:ClawSwipe2", {{"atkSwipe1", "ClawSwipe1"}, {"atkSwipe2", "ClawSwipe2"}}},
        {"atkSwipe1:BiteSnap1|noColonHere", {{"atkSwipe1", "BiteSnap1"}}},
        {"||  atkSwipe1 : BoneClack1 |", {{"atkSwipe1", "BoneClack1"}}},
        {"atkSwipe1:A|atkSwipe1:B", {{"atkSwipe1", "B"}}},
        {"", {}},
    };
    for (const auto& [cell, expected] : cases) EXPECT_EQ(ParseSound(cell), expected) << cell;
}

TEST(CellGrammar, SpellCostKeepsNonZeroAmountsInCostOrder) {
    auto cost = ParseSpellCost(" scroll : 3 ;SoftCurrency:0;Diamonds:5;justText;SoftCurrency:600;Scroll:4");
    ASSERT_EQ(cost.SpellCost.size(), 2u);
    EXPECT_EQ(cost.SpellCost.at(0), (std::pair<CurrencyType, int>{CurrencyType::Scroll, 4}))
        << "a later piece overwrites in place";
    EXPECT_EQ(cost.SpellCost.at(1), (std::pair<CurrencyType, int>{CurrencyType::SoftCurrency, 600}));
    EXPECT_EQ(cost.zeroAmounts, (std::vector<CurrencyType>{CurrencyType::SoftCurrency}));
    EXPECT_EQ(cost.unknownCurrencies, (Strings{"Diamonds"}));
    EXPECT_EQ(cost.piecesWithoutColon, (Strings{"justText"}));
}

TEST(CellGrammar, FillingASpellLogsZeroAmountsAndUnknownCurrencies) {
    SpellData spell;
    spell.key = "Haste";
    spell.spell_cost = "Scroll:12;SoftCurrency:0;Gems:3";
    spell.unlock_spells = " Munite Caster ; LightningStorm ";
    spell.UnlockSpells = {"stale"};
    engine::LogCapture log;
    FillSpellDerivedFields(spell);
    EXPECT_EQ(spell.SpellCost.size(), 1u);
    EXPECT_EQ(*spell.SpellCost.Find(CurrencyType::Scroll), 12);
    EXPECT_EQ(spell.UnlockSpells, (Strings{"Munite Caster", "LightningStorm"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "no currency nm can parse , data key = Haste, currency type = SoftCurrency"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "SpellDatabase: row \"Haste\", column \"spell_cost\": unknown currency \"Gems\""));
}

TEST(CellGrammar, TierProbabilitiesSkipWhatIsNotAnInteger) {
    EXPECT_EQ(ParseTierProbability("50;30;;20"), (std::vector<int>{50, 30, 20}));
    EXPECT_EQ(ParseTierProbability("1.5;x; 7 "), (std::vector<int>{7}));
    EXPECT_TRUE(ParseTierProbability("").empty());
}
