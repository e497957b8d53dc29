/*
 * Checks the values that spells leave in SpellMgr for the rest of the game to read: scales, gear
 * properties and the shield. The tests call the Change and Update methods directly, so no spell is
 * bought or fired here. Only the shield depends on time, which moves when a test calls Step.
 */
#include "game/spells/SpellMgr.h"

#include "../player/GameTestBed.h"

namespace {

using testbed::EventProbe;
using testbed::GameTest;
using ZAL::Event::EGameEventTypes;

using SpellModifierTest = GameTest;

TEST_F(SpellModifierTest, ScalesStartAtOneAndIgnoreZero) {
    SpellMgr* s = Spells();
    EXPECT_EQ(s->CoinScale(), 1.0f);
    EXPECT_EQ(s->RandomChestDropScale(), 1.0f);
    EXPECT_EQ(s->MonsterSpeedScale(), 1.0f);
    EXPECT_EQ(s->GetPlayerPropertyScale(PlayerProperty::Atk), 1.0f);
    s->ChangeCoinScale(2.0f);
    // A factor of 0 is dropped, so the 2.0 set just before must still be read below.
    s->ChangeCoinScale(0.0f);
    s->ChangeMonsterSpeedScale(1.5f);
    s->ChangeRandomChestScale(3.0f);
    s->ChangePlayerPropertyScale(PlayerProperty::Def, 1.2f);
    // The second factor replaces the first: 1.4 is expected, not 1.2 * 1.4 = 1.68.
    s->ChangePlayerPropertyScale(PlayerProperty::Def, 1.4f);
    EXPECT_EQ(s->CoinScale(), 2.0f);
    EXPECT_EQ(s->MonsterSpeedScale(), 1.5f);
    EXPECT_EQ(s->GetPlayerPropertyScale(PlayerProperty::Def), 1.4f);
    EXPECT_EQ(s->GetPlayerPropertyScale(PlayerProperty::Atk), 1.0f);
    // The settings scale the random chest probability by the spell's factor (0 in the test table).
    EXPECT_EQ(ZAL::Singleton<GameSettingMgr>::Instance()->GetRanomItemDropProbability(), 0.0f);
}

TEST_F(SpellModifierTest, GearPropertiesAreAnnounced) {
    EventProbe changed(EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY);
    EXPECT_FALSE(Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Speed));
    Spells()->ChangeGearProperty(GearType::Staff, GearSpellProperty::Speed, 0.8f);
    auto entry = Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Speed);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Scale, 0.8f);
    EXPECT_FALSE(Spells()->GetGearProperty(GearType::Staff, GearSpellProperty::Health));
    // One change gives one event; the lookups around it, found or not, raise none.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SpellModifierTest, AShieldLastsItsTimeAndANewOneReplacesIt) {
    Spells()->UpdateShieldData(0.5f, 10.0f);
    EXPECT_EQ(Spells()->GetShiledValue(), 0.5f);
    for (int i = 0; i < 9; ++i) Step(1.0f);
    EXPECT_EQ(Spells()->GetShiledValue(), 0.5f);
    Step(1.0f);
    EXPECT_EQ(Spells()->GetShiledValue(), 0.0f);
    Spells()->UpdateShieldData(0.25f, 2.0f);
    // The new shield brings its own time too: after one second nothing is left, although the
    // replaced shield had two.
    Spells()->UpdateShieldData(0.75f, 1.0f);
    Step(1.0f);
    EXPECT_EQ(Spells()->GetShiledValue(), 0.0f);
}

}  // namespace
