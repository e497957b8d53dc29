/*
 * Plays the spell tree and its pop-up through taps, then compares what the widgets show with what
 * the spell manager and the player data hold. Most tests start from OpenTree, which pauses the
 * game and shows the tree, then tap a node to bring up the pop-up and buy there. A purchase has to
 * reach the pop-up, the tree beneath it and the slots without anything being reopened. Waits
 * between taps let animations and redraws finish before a widget is read. The layout test stands
 * apart and calls the placing function without a scene.
 */
#include <gmock/gmock.h>

#include "SpellScreenTestBed.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/UIEffect.h"
#include "game/hud/PopupMsg.h"
#include "game/screens/SpellTreeLine.h"
#include "game/screens/SpellTreeSlotUnit.h"
#include "game/spells/SpellMgr.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using spellscreen::SpellScreenTest;
using State = SpellTreeUnit::SpellTreeUnitState;
using testbed::EventProbe;
using ZAL::Event::EGameEventTypes;

// The player owns no spell and no scroll here, so only the node without an unmet prerequisite can
// be on offer.
TEST_F(SpellScreenTest, AFreshTreeOffersTheStormAndLocksTheRest) {
    SpellTreeUI* tree = OpenTree();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->m_nodeUnits.size(), 12u);
    EXPECT_EQ(tree->m_nodeUnits[0]->gameObject()->name(), "SpellUnit0");
    EXPECT_EQ(tree->m_nodeUnits[0]->m_spellId, "LightningStorm");
    EXPECT_EQ(Node(tree, "LightningStorm")->State(), State::READY_TO_UNLOCK);
    for (auto* node : tree->m_nodeUnits) {
        if (node->m_spellId == "LightningStorm") continue;
        EXPECT_EQ(node->State(), State::LOCKED) << node->m_spellId;
    }

    // One line per prerequisite of the table; none is lit while the storm is not owned.
    EXPECT_EQ(tree->m_lines.size(), 11u);
    for (auto* line : tree->m_lines) EXPECT_FALSE(line->IsHilighted());

    // The storm costs scrolls only: the no-scroll marker shows, the no-coin one does not.
    SpellTreeUnit* storm = Node(tree, "LightningStorm");
    // The price is 3 scrolls and 0 coins. With none of either, 0 is short of 3 but covers 0, so
    // just one marker shows.
    EXPECT_TRUE(Shown(storm->m_noScrollIcon));
    EXPECT_FALSE(Shown(storm->m_noCoinIcon));
    EXPECT_TRUE(storm->m_shinyEffect->isPlaying());
    EXPECT_EQ(SpriteName(storm->m_icon), "LightningStormInactive");
    EXPECT_EQ(tree->m_scrollNumTxt->text, "0");
    for (auto* slot : tree->m_slots) EXPECT_FALSE(Shown(slot->m_icon->gameObject()));
    // The pause comes from OpenTree and lasts until the tree is closed.
    EXPECT_EQ(MainGameMgr::Instance()->State(), GameState::Pause);
    Screenshot("spell_tree_fresh");
}

TEST_F(SpellScreenTest, BuyingTheStormThroughThePopup) {
    SpellTreeUI* tree = OpenTree();
    // Made before the pop-up opens, so that it counts every close event of this test.
    EventProbe closed(EGameEventTypes::ON_SPELL_POPUP_CLOSE);
    Tap(tree, "SpellUnit0");
    SpellPopup* popup = Popup();
    ASSERT_TRUE(popup && popup->Actived());
    EXPECT_EQ(popup->m_name->text, "Lightning Storm");
    EXPECT_EQ(popup->m_funcDesc->text, "Strikes every monster with 4xStaff attack, shared among them");
    EXPECT_TRUE(Shown(popup->m_unlockArea));
    EXPECT_TRUE(Shown(popup->m_lockIcon));
    EXPECT_EQ(popup->m_needScrollNumTxt->text, "3");
    EXPECT_EQ(popup->m_needCoinNumTxt->text, "0");
    Settle();
    Screenshot("spell_popup_locked");

    // Short of scrolls: the message line says so and nothing changes.
    Tap(popup, "UnlockBtn");
    // The refusal goes to the shared message line of the scene, not to the pop-up, which stays
    // open and can be tried again.
    EXPECT_EQ(scene.popupMsg->m_msg->text, "Insufficient Scrolls");
    EXPECT_TRUE(Spells()->IsSpellLock("LightningStorm"));
    EXPECT_TRUE(Shown(popup->m_unlockArea));

    Player()->SpellCtrl().SetScroll(5);
    Tap(popup, "UnlockBtn");
    EXPECT_FALSE(Spells()->IsSpellLock("LightningStorm"));
    // 5 scrolls less the price of 3; the refused attempt above took nothing.
    EXPECT_EQ(Spells()->GetScroll(), 2);
    EXPECT_FALSE(Shown(popup->m_unlockArea));
    EXPECT_FALSE(Shown(popup->m_lockIcon));
    EXPECT_TRUE(Shown(popup->m_unlockEffect->gameObject()));
    EXPECT_TRUE(Shown(popup->m_tipTxt->gameObject()));
    // The tip line is shown but empty for an active spell; a passive one puts its text there.
    EXPECT_EQ(popup->m_tipTxt->text, "");
    EXPECT_TRUE(Shown(popup->m_tapToContinue->gameObject()));
    EXPECT_EQ(SpriteName(popup->m_icon), "LightningStorm");
    // The starting angle is read after the purchase, since the effect has already been turning
    // during the wait inside Tap.
    const float turned = popup->m_unlockEffect->transform().localRotation();
    Settle(1.0f);
    // 30 degrees in one second. The margin of 1.5 degrees stands for 0.05 s, which leaves room for
    // Settle running in whole steps and ending slightly late.
    EXPECT_NEAR(popup->m_unlockEffect->transform().localRotation() - turned, 30.0f, 1.5f);
    Screenshot("spell_popup_unlocked");

    // Under the pop-up the tree has redrawn: owned, equipped in the first slot, its paths lit.
    SpellTreeUnit* storm = Node(tree, "LightningStorm");
    EXPECT_EQ(storm->State(), State::UNLOCKED);
    EXPECT_EQ(storm->m_levelTxt->text, "LEVEL 1\nACTIVE");
    // Both lines whole, on a plate of their own rather than over the frames' edges.
    const engine::TextFitReport fit = storm->m_levelTxt->FitReport();
    EXPECT_FALSE(fit.overflows || fit.truncated) << fit.content.x << " x " << fit.content.y;
    auto* plate = storm->m_levelTxt->transform().parent()->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(Shown(plate->gameObject()));
    EXPECT_TRUE(Shown(storm->m_equipImg->gameObject()));
    EXPECT_EQ(SpriteName(storm->m_equipImg), "SpellEquip");
    EXPECT_EQ(tree->m_slots[0]->SpellId(), "LightningStorm");
    EXPECT_EQ(SpriteName(tree->m_slots[0]->m_icon), "LightningStorm");
    // Owning the storm is what moves this node on from LOCKED.
    EXPECT_EQ(Node(tree, "HealingLight")->State(), State::READY_TO_UNLOCK);
    EXPECT_EQ(tree->m_scrollNumTxt->text, "2");
    int lit = 0;
    for (auto* line : tree->m_lines) lit += line->IsHilighted() ? 1 : 0;
    // Of the 11 lines three light up with the storm; the other eight stay dark.
    EXPECT_EQ(lit, 3);

    // Tap to continue closes the pop-up and tells the tutorial.
    engine::TestInput::Tap({0, -860});
    Settle(0.2f);
    EXPECT_FALSE(popup->Actived());
    // Exactly one event per closing; a second would fail here.
    EXPECT_EQ(closed.count(), 1);

    Screenshot("spell_tree_after_unlock");
    // Back to the board: the pause the spell book held ends.
    Tap(tree, "BackBtn");
    EXPECT_FALSE(tree->Actived());
    EXPECT_EQ(MainGameMgr::Instance()->State(), GameState::Play);
}

// Funds are ample, so no purchase fails over its price and only the taps decide the outcome. The
// storm has to stay the first row: until it is owned the other nodes are locked and their pop-ups
// offer no purchase.
TEST_F(SpellScreenTest, AfterAPurchaseATapAnywhereOnThePanelContinuesBeforeItNothingCloses) {
    Player()->SpellCtrl().SetScroll(1000);
    Player()->SetCoin(1'000'000);
    SpellTreeUI* tree = OpenTree();
    EventProbe closed(EGameEventTypes::ON_SPELL_POPUP_CLOSE);
    // Canvas points of the panel, each tried on a purchase of its own.
    const struct {
        // The spell to buy, the canvas point tapped once it is bought, and the words that name
        // that point in a failure message.
        const char* spell;
        engine::Vec2 at;
        const char* where;
    } taps[] = {
        {"LightningStorm", {0, 150}, "the spell's name"},
        {"HealingLight", {0, 400}, "the icon"},
        {"AcidSpray", {0, -430}, "the tap-to-continue line"},
        {"Munite Caster", {-300, -600}, "the panel's lower corner"},
    };
    int expected = 0;
    for (const auto& t : taps) {
        ASSERT_NE(Node(tree, t.spell), nullptr) << t.spell;
        engine::TestInput::TapOn(*Node(tree, t.spell)->gameObject());
        Settle();
        // Looked up in every round, after the tap, because the window need not be loaded before
        // the first one.
        SpellPopup* popup = Popup();
        ASSERT_TRUE(popup && popup->Actived()) << t.spell;
        EXPECT_EQ(popup->SpellId(), t.spell);
        Settle();
        // Before the purchase the panel is for reading: a tap on its text keeps it open.
        engine::TestInput::Tap({0, 150});
        Settle(0.2f);
        EXPECT_TRUE(popup->Actived()) << t.spell << ": the pop-up closed before the purchase";
        Tap(popup, "UnlockBtn");
        ASSERT_FALSE(Spells()->IsSpellLock(t.spell));
        ASSERT_TRUE(Shown(popup->m_tapToContinue->gameObject())) << t.spell;
        // For the first row this is the very point that did nothing a moment ago, so the purchase
        // alone makes the difference.
        engine::TestInput::Tap(t.at);
        Settle(0.2f);
        EXPECT_FALSE(popup->Actived()) << "a tap on " << t.where << " after the purchase";
        // The count grows by one per round, which also shows that the tap before the purchase sent
        // no event. The macro evaluates its arguments once, so the increment is sound here.
        EXPECT_EQ(closed.count(), ++expected) << t.where;
    }
}

TEST_F(SpellScreenTest, APassiveSpellSaysItWorksInTheBackgroundAndHasNoToggle) {
    // Set straight on the player data, without the pop-up or a price, just to meet the
    // prerequisite of the passive spell.
    Player()->SpellCtrl().UnlockSpell("LightningStorm");
    Player()->SetCoin(100000);
    Player()->SpellCtrl().SetScroll(100);
    SpellTreeUI* tree = OpenTree();
    SpellTreeUnit* caster = Node(tree, "Munite Caster");
    ASSERT_EQ(caster->State(), State::READY_TO_UNLOCK);
    EXPECT_FALSE(Shown(caster->m_noCoinIcon));
    EXPECT_FALSE(Shown(caster->m_noScrollIcon));
    engine::TestInput::TapOn(*caster->gameObject());
    Settle(0.2f);
    SpellPopup* popup = Popup();
    EXPECT_EQ(popup->m_funcDesc->text, "Raises your Atk by 20%");
    // The expected price is read from the shipped table, so a new price does not break the test.
    // The table must hold a soft currency entry for this spell, as the result of Find is
    // dereferenced.
    EXPECT_EQ(popup->m_needCoinNumTxt->text,
              std::to_string(*ZAL::Singleton<SpellMgr>::Instance()->GetData("Munite Caster")->SpellCost.Find(CurrencyType::SoftCurrency)));
    Tap(popup, "UnlockBtn");
    EXPECT_EQ(popup->m_tipTxt->text, "Passive spell is active in background");
    EXPECT_EQ(SpriteName(popup->m_pannelBg), "SpellPanelPassive");
    EXPECT_EQ(caster->State(), State::UNLOCKED);
    EXPECT_EQ(caster->m_levelTxt->text, "LEVEL 1\nACTIVE");
    // A passive spell works without a slot, so an owned one shows no equip toggle, unlike the
    // storm.
    EXPECT_FALSE(Shown(caster->m_equipImg->gameObject()));
    EXPECT_EQ(SpriteName(caster->m_basePannel), "SpellPanelPassive");
    // The 20% of the description as a factor: 1 + 0.2.
    EXPECT_FLOAT_EQ(Spells()->GetPlayerPropertyScale(PlayerProperty::Atk), 1.2f);
}

TEST_F(SpellScreenTest, TheEquipTogglesAndTheSlots) {
    auto& ctrl = Player()->SpellCtrl();
    for (const char* key : {"LightningStorm", "HealingLight", "AcidSpray", "ArcaneShield", "Munite Caster"})
        ctrl.UnlockSpell(key);
    // The order matters: slots fill in the order of equipping, which puts the storm in slot 0, the
    // healing in 1 and the acid in 2. The shield is owned but left off, to be equipped by tap.
    for (const char* key : {"LightningStorm", "HealingLight", "AcidSpray"}) ctrl.EquipSpell(key);
    SpellTreeUI* tree = OpenTree();
    // Three equipped: the fourth slot shows the empty look and ignores taps.
    EXPECT_EQ(tree->m_slots[2]->SpellId(), "AcidSpray");
    EXPECT_EQ(tree->m_slots[3]->SpellId(), "");
    EXPECT_FALSE(Shown(tree->m_slots[3]->m_icon->gameObject()));
    EXPECT_EQ(SpriteName(tree->m_slots[3]->m_isActiveIcon), "SpellUnEquip");
    engine::TestInput::TapOn(*tree->m_slots[3]->gameObject());
    Settle(0.2f);
    // The loaded check comes first and cuts the expression short, so Popup() is not dereferenced
    // when the window was never opened.
    EXPECT_FALSE(scene.windows->IsWindowLoaded(Consts::UI::SpellPopup) && Popup()->Actived());

    // The node's toggle equips the shield into the free slot.
    SpellTreeUnit* shield = Node(tree, "ArcaneShield");
    EXPECT_EQ(SpriteName(shield->m_equipImg), "SpellUnEquip");
    // The toggle is an object of its own inside the node; a tap on the node itself would open the
    // pop-up instead.
    engine::TestInput::TapOn(*shield->m_equipImg->gameObject());
    Settle(0.2f);
    EXPECT_EQ(tree->m_slots[3]->SpellId(), "ArcaneShield");
    EXPECT_EQ(SpriteName(shield->m_equipImg), "SpellEquip");
    Screenshot("spell_tree_full");

    // The slot's toggle takes its spell off.
    engine::TestInput::TapOn(*tree->m_slots[0]->m_isActiveIcon->gameObject());
    Settle(0.2f);
    // The slots close up after a removal: the healing moves from slot 1 to slot 0, and four
    // equipped spells become three.
    EXPECT_EQ(tree->m_slots[0]->SpellId(), "HealingLight");
    EXPECT_EQ(Spells()->GetAllEquipSpells().size(), 3u);
    // And the slot's icon opens the pop-up of its spell.
    engine::TestInput::TapOn(*tree->m_slots[0]->m_icon->gameObject());
    Settle(0.2f);
    ASSERT_TRUE(Popup()->Actived());
    EXPECT_EQ(Popup()->SpellId(), "HealingLight");
    // The spell is already owned, so the pop-up has nothing to sell.
    EXPECT_FALSE(Shown(Popup()->m_unlockArea));
}

// The pop-up of a locked spell still opens for reading, but without the area that holds the unlock
// button. The lock and the inactive icon tell it apart from an owned spell, whose pop-up hides
// that area too.
TEST_F(SpellScreenTest, ALockedSpellsPopupSellsNothing) {
    SpellTreeUI* tree = OpenTree();
    engine::TestInput::TapOn(*Node(tree, "Vitality")->gameObject());
    Settle(0.2f);
    SpellPopup* popup = Popup();
    EXPECT_EQ(popup->SpellId(), "Vitality");
    EXPECT_FALSE(Shown(popup->m_unlockArea));
    EXPECT_TRUE(Shown(popup->m_lockIcon));
    EXPECT_EQ(SpriteName(popup->m_icon), "VitalityInactive");
    EXPECT_EQ(popup->m_funcDesc->text, "Every 15 seconds your robe heals 20% of its health");
}

TEST(SpellTreeLayoutTest, ShippedSpellsKeepTheirPlacesAndNewOnesGoBelowTheirPrerequisites) {
    // Each entry is a key with its prerequisites. Meteor and Comet form a chain below the storm,
    // so the placing has to follow more than one step, and Orphan covers a spell with no
    // prerequisite.
    auto slots = content::spells::LayoutSpellTree({{"LightningStorm", {}},
                                                   {"Munite Caster", {"LightningStorm"}},
                                                   {"Meteor", {"LightningStorm"}},
                                                   {"Comet", {"Meteor"}},
                                                   {"Orphan", {}}});
    ASSERT_EQ(slots.size(), 5u);
    std::map<std::string, engine::Vec2> at;
    for (auto& s : slots) at[s.key] = s.position;
    EXPECT_EQ(at["Munite Caster"].x, -300);
    // Here a greater y means further along the chain: the storm, then Meteor, then Comet.
    EXPECT_GT(at["Meteor"].y, at["LightningStorm"].y);
    EXPECT_GT(at["Comet"].y, at["Meteor"].y);
    // No two nodes on one place.
    for (auto& a : slots) {
        for (auto& b : slots) {
            if (a.key == b.key) continue;
            // Equality on both axes is what counts as a clash; sharing a row or a column is
            // allowed.
            EXPECT_FALSE(a.position.x == b.position.x && a.position.y == b.position.y);
        }
    }
}

}  // namespace

namespace {

// One back event closes only the topmost window, so two are needed to get from the pop-up to the
// board.
TEST_F(SpellScreenTest, TheBackKeyClosesThePopupThenTheTreeAndTheGamePlaysOn) {
    SpellTreeUI* tree = OpenTree();
    EventProbe closed(EGameEventTypes::ON_SPELL_POPUP_CLOSE);
    Tap(tree, "SpellUnit0");
    ASSERT_TRUE(Popup()->Actived());
    auto back = [] {
        // Sent straight to the event manager, so the windows' answer to the event is tested and
        // not the key reading.
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
            EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK);
    };
    back();
    EXPECT_FALSE(Popup()->Actived());
    // Closing by the back key sends the same event as closing by a tap.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(tree->Actived());
    back();
    EXPECT_FALSE(tree->Actived());
    // Leaving the tree this way must also end the pause that OpenTree began, just as its back
    // button does.
    EXPECT_EQ(MainGameMgr::Instance()->State(), GameState::Play);
}

}  // namespace
