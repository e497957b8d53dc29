/*
 * Fires spells against a small test world and measures what they leave behind: hit points, stored
 * scales, events, log warnings and the number of effect objects built. A test first puts on gear
 * and spawns monsters, since attack and maximum health come from them. It then fires a spell by
 * key through Spells(), or builds one by hand with Init and Action when it needs an edited record
 * or the spell's own results. Effect counts gather in one static map that SetUp empties. The last
 * part covers the texts shown for spells and the lookup from action name to spell class.
 */
#include <gmock/gmock.h>

#include "SpellTestBed.h"
#include "game/spells/AttackSpell.h"
#include "game/spells/ChangeGearPropertySpell.h"
#include "game/spells/ChangePropertySpell.h"
#include "game/spells/SpellRegistry.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using spelltest::SpellTest;
using testbed::EventProbe;
using ZAL::Event::EGameEventTypes;
using ::testing::ElementsAre;

// Effect templates that only count how often they were made.
class SpellEffectTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        // The map is static, so without this the counts of an earlier test would add to this
        // one's.
        made.clear();
        // The registry outlives the test: the builders count into a map that does too.
        for (const char* name : {"LightingStormEffect", "AcidSprayEffect", "ShieldEffect", "SpellHealthEffect",
                                 "HasteEffect"}) {
            // The builder captures its own copy of the name, because it runs long after the loop
            // has ended.
            std::string n = name;
            engine::Resources::RegisterTemplate("SpellEffect/" + n, [n] {
                ++made[n];
                return engine::GameObject::Create(n);
            });
        }
    }

    // A record of the test table with some cells replaced.
    static SpellDataPtr Record(const std::string& key) {
        // Hands out a copy, so a test can overwrite cells without changing the table that later
        // lookups read. An unknown key gives null.
        auto data = Spells()->GetData(key);
        return data ? std::make_shared<ZAL::Database::SpellData>(*data) : nullptr;
    }

    static void Wear(const std::string& gearKey) { Player()->GearCtrl().DebugEquipGear(gearKey); }
    // Takes off everything at once by storing an empty JSON object and then loading it. The order
    // matters: loading first would bring back the gear stored before.
    static void UnwearAll() {
        engine::PlayerPrefs::SetString(PlayerGearCtrl::PLAYER_GEAR_KEY, "{}");
        Player()->GearCtrl().LoadFromPlayerPref();
    }

    // Reading a name that was never built inserts it with 0, so a test can compare with 0
    // directly.
    static inline std::map<std::string, int> made;
};

// Reads the hit points at the time of the call and keeps the order of the list, which the
// ElementsAre checks depend on.
std::vector<float> Hp(const std::vector<MonsterPtr>& monsters) {
    std::vector<float> out;
    for (const auto& m : monsters) out.push_back(m->HP());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Attack

TEST_F(SpellEffectTest, AStormSharesTheStaffsTableAttackAmongAllLivingMonsters) {
    Wear("staff_1");  // attak 10
    // The mage's attack scale is not the spell's: the table value is shared.
    Spells()->ChangePlayerPropertyScale(PlayerProperty::Atk, 2.0f);
    // Monsters start with 40 hit points, so a hit of 7 leaves 33. If the doubled scale counted, 10
    // × 2 × 3 ÷ 4 = 15 would leave 25.
    auto monsters = Spawn(4);
    AttackSpell storm;
    storm.Init(Spells()->GetData("Storm"));  // 3 × staff, every monster
    storm.Action();
    // (int)(10 × 3 ÷ 4) = 7 each.
    EXPECT_THAT(Hp(monsters), ElementsAre(33, 33, 33, 33));
    EXPECT_EQ(storm.AtkMonsterIds().size(), 4u);
    EXPECT_EQ(made["LightingStormEffect"], 1);
}

TEST_F(SpellEffectTest, ALimitedAttackHitsTheEarliestMonstersWithItsFixedShare) {
    Wear("orb_1");  // attak 10
    auto three = Spawn(3);
    AttackSpell spray;
    spray.Init(Spells()->GetData("Spray"));  // 3 × orb, two monsters: 15 each
    EXPECT_EQ(spray.AttackType(), GearType::Orb);
    // 10 × 3 ÷ 2 = 15 for each of the first two, 40 down to 25; the third is beyond the limit and
    // keeps its 40.
    spray.Action();
    EXPECT_THAT(Hp(three), ElementsAre(25, 25, 40));
    EXPECT_THAT(spray.AtkMonsterIds(), ElementsAre(three[0]->UUid(), three[1]->UUid()));

    // This needs Spawn to replace the three: if they were still there, the two earliest would take
    // the hits and the new monster would stay at 40. An undivided hit of 30 would leave 10.
    auto one = Spawn(1);
    spray.Action();
    // Still divided by two with one monster left.
    EXPECT_THAT(Hp(one), ElementsAre(25));
    EXPECT_EQ(made["LightingStormEffect"], 0);
}

TEST_F(SpellEffectTest, AnAttackOverAnEmptyFieldHurtsNobodyButShowsTheStormAndCoolsDown) {
    Wear("staff_1");
    Player()->SpellCtrl().UnlockSpell("Storm");
    Spawn(0);
    Spells()->FireSpell("Storm");
    EXPECT_EQ(made["LightingStormEffect"], 1);
    // The value is a point in time, 30 past the test clock, not the seconds that remain.
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("Storm"), kNow + 30);
}

TEST_F(SpellEffectTest, AttackWarnings) {
    auto monsters = Spawn(2);
    struct Case {
        const char* arg2;
        const char* gear;
        const char* warning;
    };
    // A multiplier of "0" and an empty one end in the same warning. The staff_3 row must stay
    // last: its replacement table holds just a hat, so a later row could no longer find staff_1.
    for (Case c : {Case{"0", "staff_1", "no gear multiper can get"}, Case{"", "staff_1", "no gear multiper can get"},
                   Case{"3", "", "no gear can get , type = Staff"},
                   Case{"3", "staff_3", "no gear data can get , gear key = staff_3"}}) {
        SCOPED_TRACE(c.warning);
        // Gear worn in the round before would otherwise still be on and hide the case without a
        // staff.
        UnwearAll();
        if (*c.gear) Wear(c.gear);
        // Worn before a table update that dropped the item.
        if (std::string(c.gear) == "staff_3") {
            auto table = std::make_shared<ZAL::Database::GearDatabase>();
            table->LoadText(std::string(R"({"hat_1":{"key":"hat_1","tier":1,"type":"Hat","health":5}})"), "test");
            ZAL::Singleton<ZAL::Database::DatabaseManager>::Instance()->RegisterDataType(table);
            Board()->Init();
        }
        auto data = Record("Storm");
        data->arg2 = c.arg2;
        AttackSpell storm;
        storm.Init(data);
        // Capturing starts after the setup, so the warning that is found comes from Action itself.
        LogCapture log;
        storm.Action();
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
        EXPECT_THAT(Hp(monsters), ElementsAre(40, 40));
        EXPECT_TRUE(storm.AtkMonsterIds().empty());
    }
    // A failed lookup stops the spell before its effect, unlike an empty field, where the storm is
    // still shown.
    EXPECT_EQ(made["LightingStormEffect"], 0);
}

// ---------------------------------------------------------------------------------------------
// Gear properties, health and shield

TEST_F(SpellEffectTest, ASpeedBonusIsStoredAsOnePlusTheBonus) {
    // The probe has to exist before the spell fires to count its event.
    EventProbe changed(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY);
    Spells()->FireSpell("Haste");
    auto entry = Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Speed);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->Scale, 1.25f);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(made["HasteEffect"], 1);
    // Fired again at the next map start: the same scale, not a compounded one.
    Spells()->FireSpell("Haste");
    // Compounding would give 1.25 × 1.25 = 1.5625.
    EXPECT_FLOAT_EQ(Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Speed)->Scale, 1.25f);
}

TEST_F(SpellEffectTest, AGearHealHealsAtLeastOnePoint) {
    UnwearAll();
    Wear("hat_1");  // health 50; 1 % of it is 0.5
    Player()->Reset();
    // Makes room below the maximum of 50: at full health the cap would swallow the heal and the
    // test could not see it.
    Player()->ChangeHp(-10);
    const float before = Player()->HP();
    Spells()->FireSpell("Mend");
    EXPECT_EQ(Player()->HP(), before + 1);

    // Nothing worn of that kind: nothing to heal from, and no warning.
    UnwearAll();
    LogCapture log;
    Spells()->FireSpell("Mend");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SpellEffectTest, GearPropertyWarnings) {
    struct Case {
        const char* arg1;
        const char* arg2;
        const char* arg3;
        const char* warning;
    };
    // "None" and the unknown "Sword" are refused alike, and "fast" fails because it is not a
    // number.
    for (Case c : {Case{"None", "Speed", "0.2", "[ChangeGearPropertySpell] no gear type can get"},
                   Case{"Sword", "Speed", "0.2", "[ChangeGearPropertySpell] no gear type can get"},
                   Case{"Staff", "", "0.2", "[ChangeGearPropertySpell] no propery can get"},
                   Case{"Staff", "Speed", "fast", "[ChangeGearPropertySpell] no scale can get"}}) {
        SCOPED_TRACE(c.warning);
        auto data = Record("Haste");
        data->arg1 = c.arg1;
        data->arg2 = c.arg2;
        data->arg3 = c.arg3;
        ChangeGearPropertySpell spell;
        spell.Init(data);
        LogCapture log;
        spell.Action();
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
    }
    // Looked up once after all rows, as a scale stored by a refused Staff row would still be found
    // here.
    EXPECT_FALSE(Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Speed));
    EXPECT_EQ(made["HasteEffect"], 0);
}

TEST_F(SpellEffectTest, AHealthSpellHealsAShareOfTheMaximum) {
    UnwearAll();
    Wear("hat_2");   // health 100
    Wear("robe_2");  // health 100
    Player()->Reset();
    // The two pieces give a maximum of 200, so this leaves 50, and the first heal adds 0.35 × 200
    // = 70 to reach 120.
    Player()->ChangeHp(-150);
    Spells()->FireSpell("Heal");
    EXPECT_FLOAT_EQ(Player()->HP(), 50 + 0.35f * 200);
    EXPECT_EQ(made["SpellHealthEffect"], 1);
    // Two more heals are needed to meet the cap: 120 + 70 = 190, and the next would make 260 but
    // stops at 200.
    Spells()->FireSpell("Heal");
    Spells()->FireSpell("Heal");
    EXPECT_FLOAT_EQ(Player()->HP(), 200);
}

TEST_F(SpellEffectTest, AShieldHalvesMonsterHitsBeforeDefenceForItsDuration) {
    UnwearAll();
    Wear("hat_1");  // defence 2, health 50
    Player()->Reset();
    Spells()->FireSpell("Guard");  // 0.5 for 10 s
    EXPECT_EQ(made["ShieldEffect"], 1);
    // Halving first gives 20 × 0.5 = 10, less 2 defence is 8, so 42 remain. Taking the defence off
    // first would cost (20 - 2) × 0.5 = 9 and leave 41.
    Player()->Attack(20);
    EXPECT_FLOAT_EQ(Player()->HP(), 50 - (10 - 2));
    // Ten steps of one second use up the shield's time, so the next hit costs the full 20 - 2 =
    // 18.
    for (int i = 0; i < 10; ++i) Step(1.0f);
    Player()->Attack(20);
    EXPECT_FLOAT_EQ(Player()->HP(), 42 - (20 - 2));
}

// ---------------------------------------------------------------------------------------------
// The scale spells and the spells that refuse a zero

TEST_F(SpellEffectTest, ZeroValuesAreRefusedWithTheirWarnings) {
    struct Case {
        const char* action;
        const char* arg1;
        const char* arg2;
        const char* warning;
    };
    // Zero, empty and unreadable values count as the same mistake. The two Shield rows fail one
    // value at a time, so each check is reached on its own.
    for (Case c : {Case{"Coin", "0", "", "[ coin spell ] no coin scale can get!!"},
                   Case{"ChangeMonsterSpeed", "x", "", "[ Chnage Monster Speed spell ] no speed scale can get!!"},
                   Case{"RandomChest", "", "", "[ Random chest spell ] no drop scale can get!!"},
                   Case{"Health", "", "", "no add health percent can get!!"},
                   Case{"Shield", "0", "10", "no shield value can get"},
                   Case{"Shield", "0.5", "0", "shield active time is zero"}}) {
        SCOPED_TRACE(c.warning);
        // Any valid row would serve as the base, since the action and both arguments are
        // overwritten.
        auto data = Record("Gold");
        data->action = c.action;
        data->arg1 = c.arg1;
        data->arg2 = c.arg2;
        auto spell = SpellRegistry::Create(SpellRegistry::ClassNameOf(c.action));
        ASSERT_TRUE(spell);
        spell->Init(data);
        LogCapture log;
        spell->Action();
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
    }
    EXPECT_EQ(Spells()->CoinScale(), 1.0f);
    EXPECT_EQ(Spells()->MonsterSpeedScale(), 1.0f);
    EXPECT_EQ(Spells()->RandomChestDropScale(), 1.0f);
    // The row with a good value of 0.5 but no duration must not leave that value behind either.
    EXPECT_EQ(Spells()->GetShiledValue(), 0.0f);
    EXPECT_EQ(made["ShieldEffect"], 0);
}

TEST_F(SpellEffectTest, ScaleSpellsReplaceTheirScale) {
    for (const char* action : {"Coin", "ChangeMonsterSpeed", "RandomChest"}) {
        auto data = Record("Gold");
        data->action = action;
        // The repeated 1.5 would expose a scale that multiplies (2.25), and the lower 1.3 at the
        // end one that keeps the highest value.
        for (const char* value : {"1.5", "1.5", "1.3"}) {
            data->arg1 = value;
            auto spell = SpellRegistry::Create(SpellRegistry::ClassNameOf(action));
            spell->Init(data);
            spell->Action();
        }
    }
    EXPECT_FLOAT_EQ(Spells()->CoinScale(), 1.3f);
    EXPECT_FLOAT_EQ(Spells()->MonsterSpeedScale(), 1.3f);
    EXPECT_FLOAT_EQ(Spells()->RandomChestDropScale(), 1.3f);
}

TEST_F(SpellEffectTest, MuniteCasterRaisesTheAttackAndLightsTheStaffInsteadOfAnEffect) {
    Wear("staff_1");
    EventProbe glow(EGameEventTypes::ON_SPELL_CHANGE_STAFF_GLOW_EFFECT);
    auto data = Record("Munite Caster");
    // An effect is named on purpose: the count of 0 below then shows that the glow took its place,
    // not that there was nothing to build.
    data->effectName = "HasteEffect";
    ChangePropertySpell spell;
    spell.Init(data);
    spell.Action();
    // The staff's 10 × 1.2.
    EXPECT_FLOAT_EQ(Player()->GetAtk(GearType::Staff), 12.0f);
    EXPECT_EQ(glow.count(), 1);
    EXPECT_EQ(made["HasteEffect"], 0);

    // Another key shows its effect template and no glow.
    data->key = "Iron Will";
    // The property name is accepted in lower case.
    data->arg1 = "def";
    ChangePropertySpell other;
    other.Init(data);
    other.Action();
    EXPECT_FLOAT_EQ(Spells()->GetPlayerPropertyScale(PlayerProperty::Def), 1.2f);
    // The count is still the 1 from the first spell, so the second sent no glow event.
    EXPECT_EQ(glow.count(), 1);
    EXPECT_EQ(made["HasteEffect"], 1);
}

// ---------------------------------------------------------------------------------------------
// Function texts and the registry

TEST_F(SpellEffectTest, FunctionTextsFillTheirPlaceholders) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Fractions are shown as percentages: the 0.25 of Haste reads 25% and the 0.5 of Guard reads
    // 50%.
    for (Case c : {Case{"Storm", "Strikes with 3xStaff"}, Case{"Spray", "Sprays 3xorb"},
                   Case{"Mend", "Heals 1% every 5 s"}, Case{"Haste", "Faster by 25%"}, Case{"Guard", "Blocks 50%"},
                   Case{"Munite Caster", "Raises your Atk by 20%"}, Case{"Gold", "More coins"},
                   Case{"Heal", "Heals"}})
        EXPECT_EQ(Spells()->GetFuncDesc(c.key), c.text) << c.key;

    auto data = Record("Gold");
    data->action = "RandomChest";
    data->arg1 = "2";
    data->func_text = "Chests drop {0}x as often";
    auto chest = SpellRegistry::Create("RandomChestSpell");
    chest->Init(data);
    EXPECT_EQ(chest->GetFunctionStr(data), "Chests drop 2x as often");

    // A text that asks for more than the spell gives is shown as it stands.
    data->func_text = "Chests drop {0}x as often, {3}";
    // One unknown placeholder spoils the whole text: even {0}, which has a value, stays unfilled,
    // and a single warning is logged.
    LogCapture log;
    EXPECT_EQ(chest->GetFunctionStr(data), "Chests drop {0}x as often, {3}");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Runs without the fixture, because the registry answers without a board, tables or a player.
TEST(SpellRegistryTest, EveryActionOfTheTableHasItsClass) {
    for (const char* action : {"Attack", "ChangeGearProperty", "ChangeMonsterSpeed", "ChangeProperty", "Coin",
                               "Health", "PickSchool", "RandomChest", "Shield"})
        EXPECT_TRUE(SpellRegistry::Create(SpellRegistry::ClassNameOf(action))) << action;
    // An unknown class name gives an empty result rather than a default spell, and the next check
    // shows that upper and lower case count.
    EXPECT_FALSE(SpellRegistry::Create("TeleportSpell"));
    EXPECT_FALSE(SpellRegistry::Create("attackSpell"));
}

}  // namespace
