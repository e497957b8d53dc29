/*
 * Drives a single spell button, and the short-lived effect objects of the spells, by taps and
 * hand-stepped time. Two clocks matter: now, which the spell manager reads as the wall clock, and
 * the frame time passed to Step. The button takes its cooldown from the stored ready time when
 * Init is called, then moves its mask frame by frame. A test that wants the mask to move must
 * advance both clocks, as Run does.
 */
#include <gmock/gmock.h>

#include "SpellScreenTestBed.h"
#include "content/ui/UiKit.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEffect.h"
#include "game/screens/FireSpellBtn.h"
#include "game/spells/SpellShieldEffect.h"

namespace {

using spellscreen::SpellScreenTest;

// A spell button on its own, built as the battlefield builds its four.
class FireSpellBtnTest : public SpellScreenTest {
protected:
    // The base set-up comes first, since it makes the player and the canvas used here. Init is
    // left to the tests, which store the ready time they need before calling it.
    void SetUp() override {
        SpellScreenTest::SetUp();
        Player()->SpellCtrl().UnlockSpell("LightningStorm");  // cooldown 30 s
        engine::World::BuildScope build;
        engine::Button* host = content::ui::Btn("UseSpellBtn1", scene.canvas, content::ui::kUI, "ButtonRound",
                                                {0, -200}, {150, 150});
        btn = content::spells::AttachFireSpellBtn(host->gameObject());
    }

    bool MaskShown() const { return btn->m_maskImg->gameObject()->activeSelf(); }
    float Fill() const { return btn->m_maskImg->fillAmount; }
    // Game time and wall clock together, as while the game runs.
    void Run(int seconds) {
        // The wall clock moves first and ten frames of 0.1 s then catch up with it, because the
        // mask does not run past the wall clock.
        for (int s = 0; s < seconds; ++s) {
            ++now;
            for (int f = 0; f < 10; ++f) Step(0.1f);
        }
    }

    FireSpellBtn* btn = nullptr;
};

TEST_F(FireSpellBtnTest, AFiredSpellsMaskEmptiesOverItsCooldownThenTheButtonShines) {
    btn->Init("LightningStorm");
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(btn->m_shinyEffect->isPlaying());
    EXPECT_EQ(btn->m_icon->sprite()->name, "LightningStorm");
    EXPECT_EQ(btn->m_maskImg->sprite()->name, "LightningStormInactive");

    engine::TestInput::TapOn(*btn->gameObject());
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("LightningStorm"), kNow + 30);
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(btn->m_shinyEffect->isPlaying());
    EXPECT_NEAR(Fill(), 1.0f, 0.01f);

    Run(10);
    // 10 of 30 seconds are gone, so 20 / 30 of the mask is left.
    EXPECT_NEAR(Fill(), 2.0f / 3.0f, 0.02f);
    // A tap while cooling down fires nothing.
    engine::TestInput::TapOn(*btn->gameObject());
    // now stands at kNow + 10, so a second shot would have moved this to kNow + 40.
    EXPECT_EQ(Spells()->GetSpellAvaliableTime("LightningStorm"), kNow + 30);

    // The frame clock never runs ahead of the wall clock.
    for (int f = 0; f < 100; ++f) Step(0.1f);
    // Ten seconds of frames went by with now standing still; frames alone would have brought the
    // fill to 1/3.
    EXPECT_NEAR(Fill(), 2.0f / 3.0f, 0.02f);

    Run(10);
    EXPECT_NEAR(Fill(), 1.0f / 3.0f, 0.04f);
    Run(10);
    // One frame beyond the end, so the result does not hang on how thirty seconds of 0.1f steps
    // round.
    Step(0.1f);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(btn->CurrentCooldownTime(), 0.0f);
    EXPECT_TRUE(btn->m_shinyEffect->isPlaying());
    EXPECT_TRUE(btn->IsReady());
}

TEST_F(FireSpellBtnTest, AButtonShownMidCooldownResumesWhereItStands) {
    // Fired 10 s before this button was made (another screen, or the previous launch).
    Spells()->UpdateAvaliableTime("LightningStorm", kNow + 20);
    btn->Init("LightningStorm");
    EXPECT_TRUE(MaskShown());
    // This counts time elapsed, not time left: 30 s of cooldown less the 20 s to go is 10.
    EXPECT_FLOAT_EQ(btn->CurrentCooldownTime(), 10.0f);
    Step(0.01f);
    EXPECT_NEAR(Fill(), 2.0f / 3.0f, 0.01f);
}

TEST_F(FireSpellBtnTest, StoredTimesFarAwayAreHonouredAndNeverNegative) {
    // A time far in the future: the mask stays full until it comes.
    Spells()->UpdateAvaliableTime("LightningStorm", kNow + 100000);
    btn->Init("LightningStorm");
    for (int f = 0; f < 50; ++f) Step(0.1f);
    EXPECT_TRUE(MaskShown());
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // Plain subtraction would give 30 - 100000, far below zero, and a fill above 1.
    EXPECT_GE(btn->CurrentCooldownTime(), 0.0f);

    // A time long past: ready.
    Spells()->UpdateAvaliableTime("LightningStorm", kNow - 100000);
    // Init on a button already in use reads the stored time again and drops the old mask.
    btn->Init("LightningStorm");
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(btn->IsReady());
}

TEST_F(SpellScreenTest, TheShieldLookFadesInShinesOnceAndGoes) {
    engine::GameObject* fx = engine::Resources::Instantiate("SpellEffect/ShieldEffect", &scene.canvas->transform());
    ASSERT_TRUE(fx);
    auto* effect = fx->GetComponent<SpellShieldEffect>();
    ASSERT_TRUE(effect);
    // Turns false once the object is destroyed. After the last wait only this may be read, as fx
    // and effect would dangle.
    engine::Ref<engine::GameObject> alive(fx);
    Step(0.01f);
    EXPECT_LT(effect->m_canvasGroup->alpha, 0.1f);
    Settle(0.65f);
    EXPECT_FLOAT_EQ(effect->m_canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(effect->IsShining());
    Settle(1.0f);
    EXPECT_NEAR(effect->m_shinyEffect->effectFactor, effect->ShinyValue(), 1e-4f);
    Screenshot("shield_effect");
    Settle(0.8f);
    EXPECT_FALSE(effect->IsShining());
    ASSERT_TRUE(alive);
    // About 2.5 s have passed by here and the effect is still there; it must be gone by about 2.9
    // s.
    Settle(0.4f);
    EXPECT_FALSE(alive);
}

TEST_F(SpellScreenTest, EveryEffectTemplateBuildsAndRemovesItself) {
    for (const char* name : {"LightingStormEffect", "AcidSprayEffect", "SpellHealthEffect", "HasteEffect",
                             "FrostNovaEffect", "GoldenTouchEffect"}) {
        engine::GameObject* fx =
            engine::Resources::Instantiate(std::string("SpellEffect/") + name, &scene.canvas->transform());
        ASSERT_TRUE(fx) << name;
        engine::Ref<engine::GameObject> alive(fx);
        Settle(0.2f);
        // Read while the effect still lives; after the long wait below, fx may no longer be
        // touched.
        auto* img = fx->GetComponentInChildren<engine::Image>();
        ASSERT_TRUE(img && img->sprite()) << name;
        EXPECT_FALSE(img->spriteMissing()) << name;
        Settle(3.0f);
        EXPECT_FALSE(alive) << name;
    }
}

}  // namespace
