/*
 * These tests drive the player's spell controller and check its answers together with the JSON
 * texts it keeps in PlayerPrefs. Unlocking, equipping and scroll changes are followed by a look at
 * the stored value, so a change that stays in memory fails. Stored texts are fed back in two ways:
 * a relaunch of the whole game, or a direct call to Init over texts the test has written. Owned
 * spells and equipped spells live under separate keys, and a spell has to be owned before it can
 * be equipped.
 */
#include "game/player/PlayerSpellCtrl.h"

#include "GameTestBed.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testbed::EventProbe;
using testbed::GameTest;
using ZAL::Event::EGameEventTypes;

using PlayerSpellTest = GameTest;

TEST_F(PlayerSpellTest, OwnedAndEquippedSpellsAreStoredInTheirTexts) {
    PlayerSpellCtrl& spells = Player()->SpellCtrl();
    spells.UnlockSpell("LightningStorm");
    // The whole text is compared, so field names, field order and the order of unlocking are part
    // of the stored format.
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_OWN_SPELL_KEY"),
              R"({"LightningStorm":{"Id":"LightningStorm","Level":1,"AvaliableTime":0}})");
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_EQUIP_SPELL_KEY"), "[]");

    spells.EquipSpell("LightningStorm");
    spells.EquipSpell("Haste");  // not owned: nothing
    spells.UnlockSpell("Haste");
    spells.UpdateAvaliableTime("Haste", 1700000030);
    spells.EquipSpell("Haste");
    // The second unlock must not add another record: the relaunch below still counts two owned
    // spells.
    spells.UnlockSpell("LightningStorm");  // owned already: unchanged
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_OWN_SPELL_KEY"),
              R"({"LightningStorm":{"Id":"LightningStorm","Level":1,"AvaliableTime":0},)"
              R"("Haste":{"Id":"Haste","Level":1,"AvaliableTime":1700000030}})");
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_EQUIP_SPELL_KEY"), R"(["LightningStorm","Haste"])");

    Relaunch();
    // The controller is fetched again after the restart instead of going on with the earlier
    // reference.
    PlayerSpellCtrl& again = Player()->SpellCtrl();
    ASSERT_EQ(again.OwnSpells().size(), 2u);
    EXPECT_EQ(again.OwnSpells()[1].Id, "Haste");
    EXPECT_EQ(again.GetAvaliableTime("Haste"), 1700000030);
    // Unknown keys get neutral answers, time 0, level 0 and locked, so callers can ask about a
    // spell that was never unlocked.
    EXPECT_EQ(again.GetAvaliableTime("Nope"), 0);
    EXPECT_EQ(again.GetLevel("Haste"), 1);
    EXPECT_EQ(again.GetLevel("Nope"), 0);
    EXPECT_TRUE(again.IsSpellLock("Nope"));
    EXPECT_TRUE(again.IsEquip("Haste"));
    again.UnEquipSpell("LightningStorm");
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_EQUIP_SPELL_KEY"), R"(["Haste"])");
}

TEST_F(PlayerSpellTest, AFifthSpellIsNotEquipped) {
    PlayerSpellCtrl& spells = Player()->SpellCtrl();
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        spells.UnlockSpell(key);
        // Asked before the equip, so for "a" to "d" there are 0 to 3 spells in place and room must
        // be left. For "e" either answer passes; the warning below decides that round.
        EXPECT_TRUE(spells.CanEquip() || std::string(key) == "e");
        // A new capture each round keeps the warning of one key from counting for another.
        LogCapture log;
        spells.EquipSpell(key);
        EXPECT_EQ(log.Has(LogLevel::Warning, "equip spell is max"), std::string(key) == "e") << key;
    }
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_EQUIP_SPELL_KEY"), R"(["a","b","c","d"])");
}

TEST_F(PlayerSpellTest, ScrollsNeverGoBelowZeroAndEveryChangeIsAnnounced) {
    EventProbe scrolls(EGameEventTypes::ON_PLAYER_SCROLL_CHANGE);
    PlayerSpellCtrl& spells = Player()->SpellCtrl();
    spells.SetScroll(5);
    // 5 - 8 asks for -3; the controller stores 0 and announces 0, so listeners do not see the
    // negative number.
    spells.SetScroll(spells.Scroll() - 8);
    EXPECT_EQ(spells.Scroll(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_SCROLL", -1), 0);
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_EQ(scrolls.last<int>(), 0);
}

TEST_F(PlayerSpellTest, EmptyAndDamagedTextsLoadAsNothingOwned) {
    struct Case {
        const char* own;
        const char* equip;
        size_t owned;
        size_t equipped;
        // What the warnings say about each text; "" for none.
        const char* ownWarning;
        const char* equipWarning;
    };
    // In the third row "y" holds a number and is skipped while "x" survives. Its equip list loses
    // the 5 with a warning and the repeated "x", leaving one entry.
    const Case cases[] = {
        {"", "", 0, 0, "", ""},
        {"{}", "[]", 0, 0, "", ""},
        {R"({"x":{"Id":"x","Level":1,"AvaliableTime":0},"y":3})", R"(["x",5,"x"])", 1, 1,
         "an entry is not a spell record", "an entry is not a spell key"},
        {"[1]", "\"x\"", 0, 0, "it is not an object of spells", "it is not a list of spell keys"},
        {"{", "[", 0, 0, "it is not valid JSON", "it is not valid JSON"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("PLAYER_OWN_SPELL_KEY", c.own);
        PlayerPrefs::SetString("PLAYER_EQUIP_SPELL_KEY", c.equip);
        engine::LogCapture log;
        // Init runs again on the same controller, so it has to drop what the previous row loaded:
        // the fourth row expects 0 spells right after a row that left 1.
        Player()->SpellCtrl().Init();
        EXPECT_EQ(Player()->SpellCtrl().OwnSpells().size(), c.owned) << c.own;
        EXPECT_EQ(Player()->SpellCtrl().EquipSpells().size(), c.equipped) << c.equip;
        for (const auto& [key, what] : {std::pair{"PLAYER_OWN_SPELL_KEY", c.ownWarning},
                                        std::pair{"PLAYER_EQUIP_SPELL_KEY", c.equipWarning}}) {
            const bool warned = log.HasSubstring(engine::LogLevel::Warning, std::string(key) + " cannot be used (" + what);
            // An empty expectation is strict: no warning may mention the key at all, whatever its
            // wording.
            if (*what) EXPECT_TRUE(warned) << key << ": " << what;
            else EXPECT_FALSE(log.HasSubstring(engine::LogLevel::Warning, key)) << key;
        }
    }
}

}  // namespace
