// The lessons after the first map on the real main scene: the scroll reward and the next button
// on the first result screen, the spell book at the next map's start, and the guide on the first
// failure screen. Also the pictures of the lessons a person looks at.
#include "TutorialTestBed.h"

#include "engine/ReferenceSize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/screens/FireSpellBtn.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellTreeUI.h"
#include "game/spells/SpellMgr.h"

namespace {

using tutorialtest::TutorialScene;
using tutorialtest::TutorialShots;
using ZAL::Singleton;

// Follows the later lessons across screens: from the first result screen through the spell book to
// the first cast spell, and from a death to its guide. Each step is checked for its target, its
// words and its finger before the hint is followed, because following it moves the game on to the
// next screen. The boxes serve to compare where the finger, its target and the bubble lie. The
// last test walks some of the same steps again to take pictures.
struct Box {
    engine::Vec2 lo, hi;
};
// Corners 0 and 2 lie opposite each other. Taking the smaller and larger value of each axis keeps
// lo below hi even when the object is mirrored: (10, 5) and (-10, -5) give lo (-10, -5) and hi
// (10, 5). Two corners do not bound a rectangle turned at a slant.
Box WorldBox(const engine::GameObject& go) {
    engine::Vec3 c[4];
    go.rectTransform()->GetWorldCorners(c);
    return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)}, {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

class SpellAndDeathTutorialTest : public TutorialScene {
protected:
    static MonsterCreateMgr* Monsters() { return Singleton<MonsterCreateMgr>::Instance(); }
    static engine::GameObject* Target() {
        // Gives null when no step plays or the step has no target, so a comparison with an
        // expected object simply fails.
        return Playing() && !Playing()->TargetObjs().empty() ? Playing()->TargetObjs().front().Obj.get() : nullptr;
    }
    // The first map with its lessons, up to the result screen's scroll lesson.
    void WinTheFirstMap() {
        StartMap("map_1");
        PlayUntil("tutorial_3_4");
        // A failed ASSERT leaves just this method, not the calling test, so the caller checks the
        // playing step right afterwards.
        ASSERT_TRUE(Until([] { return Playing() == nullptr; }, 4.0f));
        // No input is sent during the fight; the long limit leaves the mage time to win by itself.
        ASSERT_TRUE(Until([] { return Shown<GameResultUI>(Consts::UI::GameResultUI) != nullptr; }, 180.0f))
            << "the mage clears the first map";
    }
};

}  // namespace

TEST_F(SpellAndDeathTutorialTest, TheFirstScrollsLeadThroughTheSpellBookToTheFirstSpell) {
    WinTheFirstMap();
    EXPECT_EQ(PlayingKey(), "tutorial_4_0");
    ASSERT_TRUE(UntilPlaying("tutorial_4_1", 1.0f));
    auto* result = Shown<GameResultUI>(Consts::UI::GameResultUI);
    EXPECT_EQ(Target(), result->GetScrollRoot());
    EXPECT_TRUE(IsLifted(result->GetScrollRoot()));
    EXPECT_TRUE(BgShown());
    EXPECT_TRUE(Layer()->IsTapToContinueVisible());
    EXPECT_EQ(GuideText(), "You earned your first Spell Scroll!");
    ASSERT_TRUE(FollowUntilDone("tutorial_4_1", 1));

    ASSERT_EQ(PlayingKey(), "tutorial_4_2");
    EXPECT_EQ(Target(), result->GetNextBtn());
    EXPECT_FALSE(Layer()->IsTapToContinueVisible());
    // The finger is a child of the Next button, so it stays on it wherever the result screen puts
    // the button.
    EXPECT_EQ(Playing()->FingerObj()->transform().parent(), &result->GetNextBtn()->transform());
    EXPECT_EQ(GuideText(), "Tap NEXT to Unlock a Spell");
    ASSERT_TRUE(FollowUntilDone("tutorial_4_2", 1));
    EXPECT_TRUE(AllFinished(TutorialMgr::TUTORIAL_SPELL_GET_SCROLL));
    EXPECT_FALSE(BgShown());

    // The next map: its banner passes, then the spell book lesson stops the waves.
    ASSERT_TRUE(UntilPlaying("tutorial_5_2", 15.0f));
    // Following the hint on Next led to the second map, so the lessons of group 5 run on a newly
    // started map.
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "map_2");
    EXPECT_TRUE(Monsters()->IsForceStopCreateMonster()) << "no waves while the lesson runs";
    EXPECT_EQ(Target(), Board()->m_spellBookBtn->gameObject());
    EXPECT_EQ(GuideText(), "Tap the Spell Book");
    ASSERT_TRUE(FollowUntilDone("tutorial_5_2", 1));
    ASSERT_NE(Shown<SpellTreeUI>(Consts::UI::SpellTreeUI), nullptr) << "the spell book opened as usual";

    ASSERT_TRUE(UntilPlaying("tutorial_5_4", 1.0f));
    EXPECT_EQ(Target()->name(), "SpellUnit0");
    EXPECT_EQ(GuideText(), "You can learn the Lightning Storm spell! Tap its icon to unlock it");
    {
        // The fingertip is on the node it names, not on the one below it.
        ASSERT_NE(Playing()->FingerObj(), nullptr);
        const Box hand = WorldBox(*Playing()->FingerObj());
        const Box node = WorldBox(*Target());
        // The top edge of the hand stands for the fingertip. It has to lie between the lower and
        // upper edge of the node, and the hand's left edge has to be left of the node's right
        // edge.
        EXPECT_GT(hand.hi.y, node.lo.y);
        EXPECT_LT(hand.hi.y, node.hi.y);
        EXPECT_LT(hand.lo.x, node.hi.x);
    }
    ASSERT_TRUE(FollowUntilDone("tutorial_5_4", 1));
    ASSERT_TRUE(UntilPlaying("tutorial_5_6", 1.0f));
    auto* popup = Shown<SpellPopup>(Consts::UI::SpellPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Target()->name(), "UnlockBtn");
    EXPECT_FALSE(BgShown()) << "the spell screen is not dimmed";
    ASSERT_TRUE(FollowUntilDone("tutorial_5_6", 1));
    EXPECT_FALSE(Singleton<SpellMgr>::Instance()->IsSpellLock("LightningStorm"));

    ASSERT_EQ(PlayingKey(), "tutorial_5_7");
    EXPECT_EQ(Playing()->FingerObj(), nullptr) << "closing the spell screen is the player's own doing";
    Seconds(0.5f);
    // The step offers no finger to follow, so the test looks up the popup's close button by name
    // and taps it as a player would.
    engine::TestInput::TapOn(*ZAL::Utils::SceneObjectUtils::FindChild(&popup->transform(), "CloseBtn")->gameObject());
    ASSERT_EQ(PlayingKey(), "tutorial_5_8");
    EXPECT_EQ(Target()->name(), "BackBtn");
    EXPECT_EQ(GuideText(), "Now let's Test this Lightning Spell");
    {
        // The button sits near the bottom: the finger is pushed back on screen, upright, clear of
        // the bubble above it.
        engine::GameObject* finger = Playing()->FingerObj();
        ASSERT_NE(finger, nullptr);
        // A finger can be turned over by a negative scale; both axes must be positive here, even
        // though the hand had to be moved.
        EXPECT_GT(finger->transform().localScale().y, 0.0f) << "not upside down";
        EXPECT_GT(finger->transform().localScale().x, 0.0f);
        const Box hand = WorldBox(*finger);
        // The origin is at the middle of the screen, so the bottom edge is at minus half the
        // reference height.
        EXPECT_GE(hand.lo.y, -engine::kReferenceHeight / 2) << "the whole hand is on screen";
        EXPECT_LT(hand.hi.y, WorldBox(*Playing()->GuideObj()->m_winRoot->gameObject()).lo.y) << "below the bubble";
        EXPECT_LT(hand.lo.y, WorldBox(*Target()).hi.y) << "still at the button";
    }
    ASSERT_TRUE(FollowUntilDone("tutorial_5_8", 1));

    // One weak monster walks in and the game waits for the spell.
    ASSERT_EQ(PlayingKey(), "tutorial_5_13");
    EXPECT_EQ(Game()->State(), GameState::Pause);
    auto live = Monsters()->GetAllLiveMonster();
    ASSERT_EQ(live.size(), 1u);
    // One health point is left, so the first hit of the spell is enough to kill it.
    EXPECT_FLOAT_EQ(live.front()->HP(), 1.0f);
    EXPECT_EQ(Target(), Board()->m_fireSpellBtns.front()->gameObject());
    EXPECT_FALSE(BgShown());
    EXPECT_EQ(GuideText(), "Zap this Monster with Lightning!");
    // Time alone does not end this step. Firing the spell finishes the lesson, returns the game to
    // play and lets the waves come again, as the checks below show.
    Seconds(1.0f);
    EXPECT_EQ(PlayingKey(), "tutorial_5_13") << "paused until the spell is fired";
    auto* spells = Singleton<SpellMgr>::Instance();
    ASSERT_TRUE(FollowUntilDone("tutorial_5_13", 1));
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_TRUE(AllFinished(TutorialMgr::TUTORIAL_SPELL_TREE));
    EXPECT_EQ(Game()->State(), GameState::Play);
    EXPECT_FALSE(Monsters()->IsForceStopCreateMonster()) << "the waves come again";
    // Both values are whole seconds, so the difference can come out one lower when a second ticks
    // over in between; 2 and 3 are both accepted.
    const int wait = spells->GetSpellAvaliableTime("LightningStorm") - spells->Now();
    EXPECT_TRUE(wait >= 2 && wait <= 3) << wait << " s until the spell is ready again";
}

TEST_F(SpellAndDeathTutorialTest, TheFirstDeathShowsItsGuideOnceWithTheCoinShare) {
    StartMap("map_3");
    // Taking away exactly the current health brings it to zero, whatever the mage's maximum is.
    Player()->ChangeHp(-Player()->HP());
    ASSERT_TRUE(UntilPlaying("tutorial_6_0", 3.0f));
    ASSERT_NE(Shown<GameFailedUI>(Consts::UI::GameFailedUI), nullptr);
    EXPECT_EQ(GuideText(), "Oh no - you died! Spend 15% of your gold to be revived.");
    // Without a click event the guide does not catch taps, which the tap on the try-again button
    // further down depends on.
    EXPECT_FALSE(Playing()->GuideObj()->HasClickEvent());
    EXPECT_FALSE(BgShown());
    Seconds(5.0f);
    EXPECT_EQ(PlayingKey(), "tutorial_6_0") << "the guide stays on the failure screen";

    // Trying again goes through the guide, which takes no taps.
    auto* failed = Shown<GameFailedUI>(Consts::UI::GameFailedUI);
    engine::TestInput::TapOn(*failed->transform().Find("Panel/TryAgainBtn")->gameObject());
    // Game() is tested first because it may be null while the new try is being set up.
    ASSERT_TRUE(Until([] { return Game() && Game()->State() == GameState::Play; }, 4.0f));
    EXPECT_EQ(Playing(), nullptr);
    Player()->ChangeHp(-Player()->HP());
    ASSERT_TRUE(Until([] { return Shown<GameFailedUI>(Consts::UI::GameFailedUI) != nullptr; }, 3.0f));
    // The failure screen is already up; the extra second gives a second guide time to appear, so
    // its absence means something.
    Seconds(1.0f);
    EXPECT_EQ(Playing(), nullptr) << "shown once";
}

TEST_F(SpellAndDeathTutorialTest, PicturesOfTheLessons) {
    // One object collects the pictures across the three launches of this test. Each launch starts
    // the lessons needed for its own pictures.
    TutorialShots shots;
    StartMap("map_1");
    ASSERT_TRUE(UntilPlaying("tutorial_1_1", 1.0f));
    Seconds(0.5f);
    EXPECT_GT(shots.Shot("tutorial_first_step"), 30);
    PlayUntil("tutorial_1_5");
    Seconds(0.7f);
    EXPECT_GT(shots.Shot("tutorial_drag_staffs"), 30);

    // The spell book lesson on the next map, for a player who has had the scroll lesson.
    Launch();
    // Set after the launch and before the map starts, so that the start of map_2 already finds the
    // scroll lesson marked as done.
    engine::PlayerPrefs::SetInt("tutorial_4_0", 1);
    StartMap("map_2");
    ASSERT_TRUE(UntilPlaying("tutorial_5_2", 15.0f));
    Seconds(0.5f);
    EXPECT_GT(shots.Shot("tutorial_spell_book"), 30);
    ASSERT_TRUE(FollowUntilDone("tutorial_5_2", 1));
    ASSERT_TRUE(UntilPlaying("tutorial_5_4", 1.0f));
    Seconds(0.5f);
    EXPECT_GT(shots.Shot("tutorial_spell_unit"), 30);

    // A new launch puts the spell lesson behind, and the death that follows is a first one again,
    // so its guide appears.
    Launch();
    StartMap("map_3");
    Player()->ChangeHp(-Player()->HP());
    ASSERT_TRUE(UntilPlaying("tutorial_6_0", 3.0f));
    Seconds(1.0f);
    EXPECT_GT(shots.Shot("tutorial_first_death"), 30);
}
