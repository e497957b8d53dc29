// The spell system played through the pointer on the real board screen: buy the storm in the
// spell book, fire it at a monster, watch the cooldown, close the game, find it still running.
#include <gmock/gmock.h>

#include "SpellScreenTestBed.h"
#include "game/battle/MonsterUnit.h"
#include "game/screens/FireSpellBtn.h"
#include "game/screens/MergeLayoutUI.h"

namespace {

using spellscreen::SpellScreenTest;

class SpellFightTest : public SpellScreenTest {
protected:
    void SetUp() override {
        // Past the first map, where a map start no longer begins a new game.
        engine::Log::SetConsole(false);
        SpellScreenTest::SetUp();
        Player()->MapCtrl().SetCurentMap("map_2");
        Restart();
        // The tests let their monsters in themselves.
        ZAL::Singleton<MonsterCreateMgr>::Instance()->EnableForceStopCreateMonster(true);
    }

    MergeLayoutUI* Board() { return scene.windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI); }
    FireSpellBtn* Button(int i) { return Board()->m_fireSpellBtns.at(static_cast<size_t>(i)); }
    static float Fill(FireSpellBtn* b) { return b->m_maskImg->fillAmount; }

    // Game time and wall clock together.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            if (static_cast<int>(t * 2) % 2 == 1) ++now;
            for (int f = 0; f < 30; ++f) Step(engine::TestInput::kStep);
        }
    }
};

TEST_F(SpellFightTest, BuyTheStormFireItAtAMonsterAndFindItsCooldownAfterARestart) {
    Settle(3.0f);
    ASSERT_TRUE(Board() && Board()->Actived());
    Player()->SpellCtrl().SetScroll(3);
    Settle(0.1f);
    // The spell book shows its dot: a spell can be bought.
    EXPECT_TRUE(Shown(Board()->m_spellNotification));
    EXPECT_FALSE(Shown(Board()->m_fireSpellBtns[0]->gameObject()));

    Tap(Board(), "SpellBtn");
    Settle();
    auto* tree = scene.windows->GetWindowById<SpellTreeUI>(Consts::UI::SpellTreeUI);
    ASSERT_TRUE(tree && tree->Actived());
    EXPECT_EQ(game->State(), GameState::Pause);
    Tap(tree, "SpellUnit0");
    Settle();
    ASSERT_TRUE(Popup()->Actived());
    Tap(Popup(), "UnlockBtn");
    EXPECT_FALSE(Spells()->IsSpellLock("LightningStorm"));
    engine::TestInput::Tap({0, -860});
    Settle(0.2f);
    EXPECT_FALSE(Popup()->Actived());
    Tap(tree, "BackBtn");
    EXPECT_FALSE(tree->Actived());
    EXPECT_EQ(game->State(), GameState::Play);

    // The first spell button now carries the storm, ready and shining.
    FireSpellBtn* storm = Button(0);
    ASSERT_TRUE(Shown(storm->gameObject()));
    EXPECT_EQ(storm->SpellId(), "LightningStorm");
    EXPECT_TRUE(storm->IsReady());
    EXPECT_FALSE(Shown(Board()->m_spellNotification));

    // A monster on the field.
    MonsterPtr monster = ZAL::Singleton<MonsterCreateMgr>::Instance()->SpawnMonster();
    ASSERT_TRUE(monster);
    Settle(1.0f);
    ASSERT_EQ(Board()->MonsterUnits().size(), 1u);
    const float before = monster->HP();

    engine::TestInput::TapOn(*storm->gameObject());
    // The worn staff's table attack × 4, all on the one monster, less its defence.
    const float staffAttack = ZAL::Singleton<MergeItemMgr>::Instance()->GetData("staff_1")->attak;
    const float expected = std::max(0.0f, before - (static_cast<float>(static_cast<int>(staffAttack * 4.0f)) -
                                                    monster->GetDef()));
    EXPECT_FLOAT_EQ(monster->HP(), expected);
    EXPECT_TRUE(FindIn(*Board()->SpellEffectRoot(), "LightingStormEffect"));
    EXPECT_FALSE(storm->IsReady());
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("LightningStorm"), kNow + 30);
    EXPECT_NEAR(Fill(storm), 1.0f, 0.02f);

    Run(15.0f);
    EXPECT_NEAR(Fill(storm), 0.5f, 0.05f);

    Restart();
    Settle(0.5f);
    ASSERT_TRUE(Board());
    FireSpellBtn* again = Button(0);
    ASSERT_TRUE(Shown(again->gameObject()));
    EXPECT_EQ(again->SpellId(), "LightningStorm");
    EXPECT_FALSE(again->IsReady());
    EXPECT_NEAR(Fill(again), 0.5f, 0.05f);
    // A tap while it cools down fires nothing.
    engine::TestInput::TapOn(*again->gameObject());
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("LightningStorm"), kNow + 30);
    Run(16.0f);
    EXPECT_TRUE(again->IsReady());
}

TEST_F(SpellFightTest, AFightWithTheStormAndTheShield) {
    Player()->SetCoin(100000);
    Player()->SpellCtrl().SetScroll(100);
    // The acid comes out of the orb.
    Player()->GearCtrl().DebugEquipGear("orb_3");
    for (const char* key : {"LightningStorm", "HealingLight", "ArcaneShield", "AcidSpray"})
        ASSERT_TRUE(Spells()->UnlockSpell(key)) << key;
    auto* monsters = ZAL::Singleton<MonsterCreateMgr>::Instance();
    for (int i = 0; i < 3; ++i) {
        monsters->SpawnMonster();
        Settle(1.2f);
    }
    Settle(2.0f);
    ASSERT_EQ(Board()->MonsterUnits().size(), 3u);
    // Shield first, then the storm over the field.
    engine::TestInput::TapOn(*Button(2)->gameObject());
    Settle(0.7f);
    engine::TestInput::TapOn(*Button(0)->gameObject());
    Settle(0.25f);
    EXPECT_GT(Spells()->GetShiledValue(), 0.0f);
    EXPECT_TRUE(FindIn(*Board()->SpellEffectOnMageRoot(), "ShieldEffect"));
    EXPECT_TRUE(FindIn(*Board()->SpellEffectRoot(), "LightingStormEffect"));
    Screenshot("fight_storm_shield");
    Settle(0.8f);
    engine::TestInput::TapOn(*Button(3)->gameObject());
    Settle(0.2f);
    EXPECT_TRUE(FindIn(*Board()->SpellEffectRoot(), "AcidSprayEffect"));
    Screenshot("fight_acid_spray");
}

}  // namespace
