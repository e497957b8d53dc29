/*
 * Checks the player's saved state: coins, board size, switches, level, worn gear, health and
 * current map. Most tests change a value through the player manager or one of its controllers,
 * then compare the value held in memory, the stored record and the announced event. Others write
 * records straight into the store and load them again, to pin down how damaged data falls back to
 * defaults. The expected numbers come from the test bed's level, gear and settings tables.
 */
#include "game/player/PlayerDataMgr.h"

#include "GameTestBed.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testbed::EventProbe;
using testbed::GameTest;
using ZAL::Event::EGameEventTypes;

using PlayerDataTest = GameTest;

TEST_F(PlayerDataTest, FreshInstallStartsWithTheDefaultsAndWritesNothing) {
    PlayerDataMgr* p = Player();
    EXPECT_EQ(p->GearCtrl().GetGearByType(GearType::Staff), "staff_1");
    EXPECT_EQ(p->GearCtrl().GetGearByType(GearType::Robe), "robe_1");
    EXPECT_EQ(p->GearCtrl().ToJson(), R"({"Robe":"robe_1","Staff":"staff_1"})");
    EXPECT_EQ(p->MapCtrl().CurentMap(), "m");
    EXPECT_EQ(p->LevelCtrl().Level(), 1);
    EXPECT_EQ(p->LevelCtrl().Exp(), 0);
    EXPECT_EQ(p->Coin(), 0);
    EXPECT_TRUE(p->IsMusicOn());
    EXPECT_TRUE(p->IsSoundOn());
    EXPECT_EQ(p->MergeBaseCount(), 9);
    EXPECT_EQ(p->SpellCtrl().Scroll(), 0);
    // The defaults exist in memory without being stored, so a missing key is the normal state of a
    // new player.
    for (const char* key : {"PLAYER_GEAR_KEY", "PLAYER_LEVEL_META_KEY", "CURRENT_STATE_KEY", "PLAYER_COIN_KEY"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // Health is not stored: zero until a map start fills it.
    EXPECT_EQ(p->HP(), 0.0f);
    p->Reset();
    // Reset fills health to the maximum, which here is the 50 points of robe_1.
    EXPECT_EQ(p->HP(), 50.0f);
}

TEST_F(PlayerDataTest, CoinIsClampedStoredAndAnnouncedOnlyOnChange) {
    EventProbe coins(EGameEventTypes::ON_PLAYER_COIN_CHANGE);
    // The events column is the running total since the probe was created, not the number for that
    // step.
    struct Case {
        int set;
        int stored;
        int events;
    };
    // Applied in order to one player.
    const Case cases[] = {{120, 120, 1}, {120, 120, 1}, {-30, 0, 2}, {0, 0, 2}, {-5, 0, 3}, {7, 7, 4}};
    // The event depends on the requested value, compared before clamping. Setting 0 on a balance
    // of 0 is silent, but setting -5 differs from 0, so it is announced again although the stored
    // value stays 0.
    for (const Case& c : cases) {
        Player()->SetCoin(c.set);
        EXPECT_EQ(Player()->Coin(), c.stored) << c.set;
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_COIN_KEY", -1), c.stored) << c.set;
        EXPECT_EQ(coins.count(), c.events) << c.set;
    }
    EXPECT_EQ(coins.payloads[1].type(), typeid(int));
    EXPECT_EQ(std::any_cast<int>(coins.payloads[1]), 0);  // the clamped value is announced
}

TEST_F(PlayerDataTest, BoardSizeIsAnnouncedOnEveryChangeAlsoWhenSmaller) {
    EventProbe size(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE);
    // 9 is already the size of a new player's board, so nothing is announced.
    Player()->SetMergeBaseCount(9);
    EXPECT_EQ(size.count(), 0);
    Player()->SetMergeBaseCount(12);
    Player()->SetMergeBaseCount(4);
    ASSERT_EQ(size.count(), 2);
    EXPECT_EQ(size.last<int>(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("MERGE_BASE_COUNT_KEY", 0), 4);
}

TEST_F(PlayerDataTest, SwitchesAndTabAreStored) {
    Player()->SetIsMusicOn(false);
    Player()->SetIsSoundOn(false);
    Player()->SetLastMergeTabIdx(2);
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_IS_ON", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_IS_ON", -1), 0);
    EXPECT_FALSE(Player()->IsMusicOn());
    EXPECT_EQ(Player()->LastMergeTabIdx(), 2);
    // Only the stored 1 means on.
    PlayerPrefs::SetInt("MUSIC_IS_ON", 2);
    // Init reads the switch again from the value written directly into the store.
    Player()->Init();
    EXPECT_FALSE(Player()->IsMusicOn());
}

// No Init or load is called between the steps: the getters themselves have to notice that the
// store was wiped or that another one was opened.
TEST_F(PlayerDataTest, HeldValuesFollowAStoreThatIsWipedOrReplaced) {
    PlayerDataMgr* p = Player();
    auto set = [p] {
        p->SetCoin(40);
        p->SetMergeBaseCount(12);
        p->SetLastMergeTabIdx(1);
        p->SetIsMusicOn(false);
        p->SetIsSoundOn(false);
        p->SpellCtrl().SetScroll(5);
    };
    // The last argument names the step, since the same checks run four times and a failure would
    // otherwise not show which one it was.
    auto expect = [p](std::int64_t coin, int cells, int tab, bool on, std::int64_t scroll, const char* when) {
        EXPECT_EQ(p->Coin(), coin) << when;
        EXPECT_EQ(p->MergeBaseCount(), cells) << when;
        EXPECT_EQ(p->LastMergeTabIdx(), tab) << when;
        EXPECT_EQ(p->IsMusicOn(), on) << when;
        EXPECT_EQ(p->IsSoundOn(), on) << when;
        EXPECT_EQ(p->SpellCtrl().Scroll(), scroll) << when;
    };
    set();
    expect(40, 12, 1, false, 5, "set");
    // The wipe must bring back the defaults at once. The values are then set a second time, so
    // that the first store holds something to return to.
    PlayerPrefs::DeleteAll();
    expect(0, 9, 0, true, 0, "after a reset of all progress");
    set();
    engine::TempDataDir other;
    ASSERT_TRUE(PlayerPrefs::Open(other.path()));
    expect(0, 9, 0, true, 0, "in another, empty store");
    // The values set before the switch must still be in the first store, untouched by the empty
    // one.
    ASSERT_TRUE(PlayerPrefs::Open(m_dir->path()));
    expect(40, 12, 1, false, 5, "back in the first store");
}

TEST_F(PlayerDataTest, GainAcrossSeveralLevelsPaysOnlyTheLevelThatWasLeft) {
    EventProbe exp(EGameEventTypes::ON_PLAYER_GET_EXP);
    EventProbe size(EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE);
    PlayerLevelCtrl& level = Player()->LevelCtrl();
    level.GetExp(90);
    EXPECT_EQ(level.Level(), 1);
    EXPECT_EQ(level.Exp(), 90);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_LEVEL_META_KEY"), R"({"Level":1,"Exp":90})");

    // 90 + 200 makes 290. Level 1 takes 100 and level 2 takes 150, which leaves 40 at level 3.
    // Both steps happen in one call and send one event.
    level.GetExp(200);
    EXPECT_EQ(level.Level(), 3);
    EXPECT_EQ(level.Exp(), 40);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_LEVEL_META_KEY"), R"({"Level":3,"Exp":40})");
    ASSERT_EQ(exp.count(), 2);
    auto data = exp.last<OnPlayerGetExpData>();
    EXPECT_EQ(data.BeforeLevel, 1);
    EXPECT_EQ(data.CurrentLevel, 3);
    EXPECT_EQ(data.Exp, 40);
    // These three come from the row of level 1, the level that was left. The row of level 2, with
    // 15 cells, 80 coins and 2 scrolls, is passed over and not paid.
    EXPECT_EQ(data.NewLayoutCount, 12);
    EXPECT_EQ(data.GetCoin, 50);
    EXPECT_EQ(data.GetScroll, 1);
    // The player data's own listener paid the row of level 1 and set (not added to) the board size.
    EXPECT_EQ(Player()->Coin(), 50);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 1);
    EXPECT_EQ(Player()->MergeBaseCount(), 12);
    EXPECT_EQ(size.count(), 1);

    // The last level: nothing changes and nothing is announced.
    level.GetExp(1000);
    EXPECT_EQ(level.Level(), 3);
    EXPECT_EQ(level.Exp(), 40);
    EXPECT_EQ(exp.count(), 2);
}

TEST_F(PlayerDataTest, ExactlyTheMissingExperienceStartsTheNextLevelEmpty) {
    PlayerLevelCtrl& level = Player()->LevelCtrl();
    level.GetExp(30);
    // 30 + 70 is exactly the 100 that level 1 needs, so reaching the threshold is enough and
    // nothing carries over.
    level.GetExp(70);
    EXPECT_EQ(level.Level(), 2);
    EXPECT_EQ(level.Exp(), 0);
    EXPECT_EQ(level.GetLevelMaxExp(2), 150);
    EXPECT_EQ(level.GetMinItemLevel(), 1);
    level.GetExp(150);
    // The drop tier follows the current level: the rows of levels 1 and 2 give 1, the row of level
    // 3 gives 2.
    EXPECT_EQ(level.GetMinItemLevel(), 2);
}

TEST_F(PlayerDataTest, LevelSurvivesARestartAndBadRecordsReadAsNew) {
    Player()->LevelCtrl().GetExp(120);
    Relaunch();
    // 120 experience is one level of 100 plus 20, and both parts must come back from the store.
    EXPECT_EQ(Player()->LevelCtrl().Level(), 2);
    EXPECT_EQ(Player()->LevelCtrl().Exp(), 20);

    // The texts are broken JSON, a list instead of an object, a level of the wrong type, and
    // numbers out of range. Each one has to read as level 1 with no experience.
    for (const char* text : {"{not json", "[1,2]", R"({"Level":"3"})", R"({"Level":0,"Exp":-4})"}) {
        PlayerPrefs::SetString("PLAYER_LEVEL_META_KEY", text);
        LogCapture log;
        Player()->LevelCtrl().GetDataFromPlayerPref();
        EXPECT_EQ(Player()->LevelCtrl().Level(), 1) << text;
        EXPECT_EQ(Player()->LevelCtrl().Exp(), 0) << text;
        // A level stored as text falls back without a warning; the other three records log one
        // each.
        EXPECT_EQ(log.Count(LogLevel::Warning), std::string(text) == R"({"Level":"3"})" ? 0 : 1) << text;
    }
}

TEST_F(PlayerDataTest, DropTierUsesTheLastRowBeyondTheTable) {
    // The field is written directly because gaining experience stops at level 3 and could not
    // reach 7.
    Player()->LevelCtrl().LevelMeta.Level = 7;
    // Capped at the last level of the table, which exists.
    EXPECT_EQ(Player()->LevelCtrl().GetMinItemLevel(), 2);
}

TEST_F(PlayerDataTest, EquipNeedsAStrictlyHigherTierAndHealsByTheGain) {
    Player()->Reset();
    EXPECT_EQ(Player()->HP(), 50.0f);
    // Health goes from 50 to 30, so the later heal can be told apart from a refill to the maximum.
    Player()->ChangeHp(-20.0f);
    EventProbe owned(EGameEventTypes::ON_PLAYER_UNLOCK_NEW_MERGE_ITEM);

    // The same tier is not an improvement, so the call is refused and leaves no trace: no record
    // and no event.
    EXPECT_FALSE(Player()->GearCtrl().EquipGear("robe_1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_GEAR_KEY"));
    EXPECT_EQ(owned.count(), 0);

    EXPECT_TRUE(Player()->GearCtrl().EquipGear("robe_2"));
    // A successful change stores the whole worn set, including the staff that was so far only a
    // default.
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_GEAR_KEY"), R"({"Robe":"robe_2","Staff":"staff_1"})");
    EXPECT_EQ(Player()->GetMaxHP(), 100.0f);
    EXPECT_EQ(Player()->HP(), 80.0f);  // 30 left + 50 gained
    EXPECT_EQ(owned.last<std::string>(), "robe_2");
    EXPECT_EQ(PlayerPrefs::GetString("OWN_MERGE_ITEMS_KEY"), R"(["robe_2"])");

    // A kind not worn yet is worn whatever its tier; a lower tier never replaces.
    EXPECT_TRUE(Player()->GearCtrl().EquipGear("hat_1"));
    EXPECT_FALSE(Player()->GearCtrl().EquipGear("robe_1"));
    // The record keeps the order in which kinds were first worn: the new robe stays in the old
    // one's place and the hat goes to the end.
    EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Robe":"robe_2","Staff":"staff_1","Hat":"hat_1"})");
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("hat_1"));
    EXPECT_FALSE(Player()->GearCtrl().IsEquip("robe_1"));
    EXPECT_FALSE(Player()->GearCtrl().IsEquip(""));

    // An unknown key is never worn.
    LogCapture log;
    EXPECT_FALSE(Player()->GearCtrl().EquipGear("crown_9"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "no thie merge data , key = crown_9"));
}

TEST_F(PlayerDataTest, DefenceAndShieldDecideTheDamage) {
    Player()->GearCtrl().EquipGear("hat_2");  // defence 4 + robe_1's 2 = 6
    // Reset comes after the hat is put on, so the fight starts at the full health of both pieces.
    Player()->Reset();
    const float full = Player()->HP();
    EXPECT_EQ(Player()->GetDef(), 6.0f);
    EventProbe hp(EGameEventTypes::ON_PLAYER_HP_CHANGE);

    // An attack of 6 is fully absorbed and one of 3 falls below the defence. Neither may hurt,
    // heal or send an event.
    Player()->Attack(6.0f);
    Player()->Attack(3.0f);
    EXPECT_EQ(Player()->HP(), full);
    EXPECT_EQ(hp.count(), 0);

    Player()->Attack(10.0f);
    EXPECT_EQ(Player()->HP(), full - 4.0f);
    EXPECT_EQ(hp.count(), 1);

    // Half of the attack is blocked before the defence counts.
    Spells()->UpdateShieldData(0.5f, 10.0f);
    // 20 * 0.5 = 10, less 6 defence, costs 4 more health. Taking the defence off first would cost
    // 7.
    Player()->Attack(20.0f);
    EXPECT_EQ(Player()->HP(), full - 8.0f);

    // ChangeHp announces also when nothing changes; health stays within 0..max.
    Player()->ChangeHp(0.0f);
    // Two hits got through and the change by zero makes the third event.
    EXPECT_EQ(hp.count(), 3);
    Player()->ChangeHp(1000.0f);
    EXPECT_EQ(Player()->HP(), full);
    Player()->ChangeHp(-1000.0f);
    EXPECT_EQ(Player()->HP(), 0.0f);
}

TEST_F(PlayerDataTest, AttackAndDefenceUseTheSpellScales) {
    EXPECT_EQ(Player()->GetAtk(GearType::Staff), 10.0f);
    EXPECT_EQ(Player()->GetAtk(GearType::Orb), 0.0f);  // none worn
    Spells()->ChangePlayerPropertyScale(PlayerProperty::Atk, 1.5f);
    Spells()->ChangePlayerPropertyScale(PlayerProperty::Def, 2.0f);
    // staff_1 gives 10 * 1.5 = 15 attack and robe_1 gives 2 * 2.0 = 4 defence.
    EXPECT_EQ(Player()->GetAtk(GearType::Staff), 15.0f);
    EXPECT_EQ(Player()->GetDef(), 4.0f);
    EXPECT_EQ(Player()->GetMaxHP(), 50.0f);  // health has no scale
}

TEST_F(PlayerDataTest, CurrentMapIsStoredWhenSet) {
    Player()->MapCtrl().SetCurentMap("m2");
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_STATE_KEY"), "m2");
    Relaunch();
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "m2");
}

TEST_F(PlayerDataTest, BadStoredValuesReadAsDefaultsWithAWarningAndNothingElseIsLost) {
    Player()->SetCoin(77);
    // This reaches level 2, pays 50 coins and stores a board size of 12. The damaged size has to
    // be written after it, or the level gain would overwrite it.
    Player()->LevelCtrl().GetExp(120);
    PlayerPrefs::SetString("MERGE_BASE_COUNT_KEY", "twelve");
    PlayerPrefs::SetInt("PLAYER_GEAR_KEY", 5);
    // The number is dropped and the repeated staff_2 is kept once, so two keys remain.
    PlayerPrefs::SetString("OWN_MERGE_ITEMS_KEY", R"(["staff_2", 3, "staff_2", "orb_1"])");
    PlayerPrefs::SetString("PLAYER_OWN_SPELL_KEY", "{oops");
    // Valid JSON of the wrong shape, an object where a list is expected, has to read as empty too.
    PlayerPrefs::SetString("PLAYER_EQUIP_SPELL_KEY", R"({"a":1})");
    PlayerPrefs::Save();

    // The capture must be open before the relaunch, because the records are read while the
    // managers start.
    LogCapture log;
    Relaunch();
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "stored value of MERGE_BASE_COUNT_KEY cannot be used (it is not a whole number); the default "
                        "is used instead"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "stored value of PLAYER_GEAR_KEY cannot be used (it is not a text); the default is used "
                        "instead"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "stored value of PLAYER_OWN_SPELL_KEY cannot be used (it is not valid JSON); the default is "
                        "used instead"));
    EXPECT_EQ(Player()->MergeBaseCount(), 12);  // not the default 9: the size level 2 has granted
    EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Robe":"robe_1","Staff":"staff_1"})");
    EXPECT_EQ(Player()->MergeItemCtrl().ToJson(), R"(["staff_2","orb_1"])");
    EXPECT_TRUE(Player()->SpellCtrl().OwnSpells().empty());
    EXPECT_TRUE(Player()->SpellCtrl().EquipSpells().empty());
    EXPECT_EQ(Player()->Coin(), 127);  // 77 + the level-1 reward
    EXPECT_EQ(Player()->LevelCtrl().Level(), 2);
    // Damaged records are reported as warnings, so a start over them logs no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerDataTest, StoredGearWithUnknownTypesKeepsTheRest) {
    // Cape is not a gear type and the Orb entry is not a text, so each is dropped with one warning
    // while the staff and hat stay. No default robe is added to a record that has none.
    PlayerPrefs::SetString("PLAYER_GEAR_KEY", R"({"Staff":"staff_3","Cape":"cape_1","Orb":7,"Hat":"hat_2"})");
    {
        LogCapture log;
        Player()->GearCtrl().LoadFromPlayerPref();
        EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Staff":"staff_3","Hat":"hat_2"})");
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    }
    // Keys the gear table lost: the staff falls back to the starting one, the orb comes off.
    PlayerPrefs::SetString("PLAYER_GEAR_KEY", R"({"Staff":"staff_99","Orb":"orb_77","Robe":"robe_2"})");
    // The first capture ended with its block, so this one counts the second load alone.
    LogCapture log;
    Player()->GearCtrl().LoadFromPlayerPref();
    EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Staff":"staff_1","Robe":"robe_2"})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The replacement staff is a real table row, so the player can still attack after the stored
    // key was lost.
    EXPECT_GT(Player()->GetAtk(GearType::Staff), 0.0f);
}

}  // namespace
