/*
 * Pins down how the small text languages inside single table cells are read: semicolon lists,
 * monster counts, sound pairs, spell costs and tier numbers. Most tests walk a table of cell texts
 * and expected results and name the cell when a row fails. For monsters and spell costs, the
 * pieces that give nothing usable are expected in lists of their own beside the good values, not
 * as exceptions. The spell test goes a step further: it fills a whole SpellData from its raw cells
 * and captures the warnings that this logs.
 */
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
    // Both functions run over the same rows, so a change to the general list splitter that unlock
    // cells should not follow shows up here.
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
    // Outer blanks of a piece go, so " 2 |slime " gives slime twice, while a blank right after the
    // bar stays in the key. Text behind a second bar is dropped.
    for (const auto& [cell, expected] : cases) EXPECT_EQ(ParseMonsters(cell).SpawnMonsters, expected) << cell;

    // One cell with one good piece and three bad ones: each bad piece must land in exactly one
    // list, with its whole text, and add no monster.
    auto bad = ParseMonsters("2|slime;bat;-1|wolf;x|imp");
    EXPECT_EQ(bad.SpawnMonsters, (Strings{"slime", "slime"}));
    EXPECT_EQ(bad.piecesWithoutBar, (Strings{"bat"}));
    EXPECT_EQ(bad.negativeCounts, (Strings{"-1|wolf"}));
    EXPECT_EQ(bad.unreadableCounts, (Strings{"x|imp"}));
}

TEST(CellGrammar, AHugeMonsterCountIsCutInsteadOfExhaustingMemory) {
    // Expanding this count literally would build two billion strings. The list must stop at
    // exactly kMaxSpawnMonsters, and the flag tells the caller that monsters were left out.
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
    // Blanks around both key and value are trimmed, and empty pieces between bars vanish without a
    // trace.
    for (const auto& [cell, expected] : cases) EXPECT_EQ(ParseSound(cell), expected) << cell;
}

TEST(CellGrammar, SpellCostCellsParseIntoOneResultForGameAndCheck) {
    using Cost = std::vector<std::pair<CurrencyType, int>>;
    using Currencies = std::vector<CurrencyType>;
    struct Case {
        const char* cell;
        Cost cost;
        Currencies zero;
        Strings unknown;
        Strings withoutColon;
    };
    // Only a piece with a known currency and a non-zero amount becomes a cost. Unreadable or
    // missing amounts count as zero, so "SoftCurrency:lots" is listed under zero. In "3:1" the 3
    // is an unknown name, not the number of an enum value.
    const Case cases[] = {
        {"", {}, {}, {}, {}},
        {" ; ;;", {}, {}, {}, {}},
        {"Scroll:3", {{CurrencyType::Scroll, 3}}, {}, {}, {}},
        {" scroll : 3 ;SOFTCURRENCY:5;", {{CurrencyType::Scroll, 3}, {CurrencyType::SoftCurrency, 5}}, {}, {}, {}},
        // a later piece overwrites in place
        {"Scroll:3;SoftCurrency:600;Scroll:4", {{CurrencyType::Scroll, 4}, {CurrencyType::SoftCurrency, 600}}, {}, {},
         {}},
        {"Scroll:0;SoftCurrency:lots;HardCurrency:", {}, {CurrencyType::Scroll, CurrencyType::SoftCurrency,
                                                          CurrencyType::HardCurrency}, {}, {}},
        {"Scroll:-2", {{CurrencyType::Scroll, -2}}, {}, {}, {}},  // kept; the check reports it
        {"Scroll:2:9", {{CurrencyType::Scroll, 2}}, {}, {}, {}},
        {" Diamonds :5;3:1;Scroll:1", {{CurrencyType::Scroll, 1}}, {}, {"Diamonds", "3"}, {}},
        {"justText; Scroll ", {}, {}, {}, {"justText", "Scroll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        auto parsed = ParseSpellCost(c.cell);
        // Copied into a vector so that the comparison covers order too: with Scroll:3,
        // SoftCurrency:600, Scroll:4 the scroll entry keeps its first place and only its amount
        // changes to 4.
        Cost cost(parsed.SpellCost.begin(), parsed.SpellCost.end());
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(parsed.zeroAmounts, c.zero);
        EXPECT_EQ(parsed.unknownCurrencies, c.unknown);
        EXPECT_EQ(parsed.piecesWithoutColon, c.withoutColon);
    }
}

TEST(CellGrammar, FillingASpellWarnsAboutZeroAmountsAndUnknownCurrencies) {
    SpellData spell;
    spell.key = "Haste";
    spell.spell_cost = "Scroll:12;SoftCurrency:0;Gems:3";
    spell.unlock_spells = " Munite Caster ; LightningStorm ";
    // Leftovers from an earlier fill. Both fields must be rebuilt from the cells, not added to, or
    // filling a spell twice would pile up costs and unlocks.
    spell.SpellCost.InsertOrAssign(CurrencyType::HardCurrency, 9);
    spell.UnlockSpells = {"stale"};
    // The capture has to exist before the fill, since the warnings are written during that call.
    engine::LogCapture log;
    FillSpellDerivedFields(spell);
    EXPECT_EQ(spell.SpellCost.size(), 1u) << "the old cost is replaced";
    EXPECT_EQ(*spell.SpellCost.Find(CurrencyType::Scroll), 12);
    EXPECT_EQ(spell.UnlockSpells, (Strings{"Munite Caster", "LightningStorm"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "no currency nm can parse , data key = Haste, currency type = SoftCurrency"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "[SpellMgr] no currency type can parse , data key = Haste, currency = Gems"));
    // One warning for the zero amount and one for the unknown currency; the sound Scroll piece
    // must stay silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(CellGrammar, TierProbabilitiesSkipWhatIsNotAnInteger) {
    // Unlike a monster count, an unreadable tier is left out instead of becoming 0, and 1.5 is not
    // cut down to 1. Skipping shifts the later values forward.
    EXPECT_EQ(ParseTierProbability("50;30;;20"), (std::vector<int>{50, 30, 20}));
    EXPECT_EQ(ParseTierProbability("1.5;x; 7 "), (std::vector<int>{7}));
    EXPECT_TRUE(ParseTierProbability("").empty());
}
