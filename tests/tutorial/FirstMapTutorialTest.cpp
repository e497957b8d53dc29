// The three lessons of the first map on the real main scene, played through pointer events as a
// new player would: the chest countdown, opening the staff chests, the merge, the praise, the orb
// and the first fight.
#include "TutorialTestBed.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/PlayerMageUnit.h"

namespace {

using tutorialtest::TutorialScene;
using ZAL::Singleton;

// Plays the three chained lessons of the first map, whose steps are known by keys such as
// tutorial_1_0. The tests move along the chain with the scene helpers and compare, at chosen
// steps, the guide's words, the lifted objects and the background with what the lesson has changed
// in the merge model and the monster manager. Finished steps are kept as flags in PlayerPrefs,
// which is how the tests tell a saved lesson from a restarted one. Around each test the fixture
// watches a shared counter of stray backgrounds.
class FirstMapTutorialTest : public TutorialScene {
protected:
    void SetUp() override {
        TutorialScene::SetUp();
        // The counter is static and would carry over from an earlier test. It is cleared after the
        // base set-up, so whatever happens while the scene is prepared does not count.
        TutorialCommonUI::s_strayBackgrounds = 0;
    }
    void TearDown() override {
        // Read before the base tear-down, so the clean-up of the scene cannot change the result.
        EXPECT_EQ(TutorialCommonUI::s_strayBackgrounds, 0) << "a background stayed on with no step playing";
        TutorialScene::TearDown();
    }
    static MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }
    static MonsterCreateMgr* Monsters() { return Singleton<MonsterCreateMgr>::Instance(); }
};

}  // namespace

TEST_F(FirstMapTutorialTest, TheFirstMergeLessonTeachesTheCountdownTheChestsAndTheMerge) {
    StartMap("map_1");
    EXPECT_EQ(PlayingKey(), "tutorial_1_0");
    EXPECT_TRUE(BgShown());
    EXPECT_TRUE(Monsters()->IsForceStopCreateMonster()) << "no monsters during the lesson";
    // Both chests of this lesson have to drop staffs, because the drag step at its end needs a
    // pair to merge.
    EXPECT_EQ(Model()->ForceSpawnGearType, GearType::Staff);

    // Step 1_0 gives way to 1_1 by itself within a second; no tap is sent.
    ASSERT_TRUE(UntilPlaying("tutorial_1_1", 1.0f));
    engine::GameObject* countdown = Board()->TimeChest()->gameObject();
    EXPECT_TRUE(IsLifted(countdown)) << "the countdown button is above the background";
    EXPECT_TRUE(countdown->activeInHierarchy());
    EXPECT_EQ(GuideText(), "Tap this chest to get your first gear!");
    ASSERT_NE(Playing()->FingerObj(), nullptr);
    // The finger is a child of the button it points at, so it moves along with it.
    EXPECT_EQ(Playing()->FingerObj()->transform().parent(), &countdown->transform());
    // Something under the background takes no touch: the spell book is hidden, a cell is blocked.
    MergeUiBase* someCell = Board()->MergeUIBases().back();
    engine::TestInput::TapOn(*someCell->gameObject());
    EXPECT_EQ(PlayingKey(), "tutorial_1_1");

    ASSERT_TRUE(FollowUntilDone("tutorial_1_1"));
    // The key is read without another wait: the next step is already playing when the previous one
    // is done.
    EXPECT_EQ(PlayingKey(), "tutorial_1_2");
    EXPECT_FALSE(countdown->activeSelf()) << "the countdown hides once the chest dropped";
    EXPECT_FALSE(Model()->IsChestCountdownEnabled());
    MergeUiBase* first = nullptr;
    // With several targets the last one is kept; with none, first stays null and the assertion
    // below stops the test.
    for (const auto& t : Playing()->TargetObjs()) first = t.Obj->GetComponent<MergeUiBase>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsChestVisible());
    EXPECT_EQ(GuideText(), "Now let\u2019s open the first chest.");

    ASSERT_TRUE(FollowUntilDone("tutorial_1_2"));
    EXPECT_FALSE(IsLifted(first->gameObject())) << "the cell went back to the board";
    EXPECT_EQ(first->GetMergeId(), "staff_1");
    EXPECT_EQ(PlayingKey(), "tutorial_1_3");
    EXPECT_EQ(GuideText(), "Speed up that gear drop - there are monsters to defeat!");
    // Steps 1_3 and 1_4 bring and open the second chest, so two open staffs lie on the board when
    // 1_5 begins.
    ASSERT_TRUE(FollowUntilDone("tutorial_1_3"));
    EXPECT_EQ(GuideText(), "Open the second chest.");
    ASSERT_TRUE(FollowUntilDone("tutorial_1_4"));

    ASSERT_EQ(PlayingKey(), "tutorial_1_5");
    TutorialDragGearUnit* drag = Playing()->DragUnit();
    ASSERT_NE(drag, nullptr);
    // These pointers are to board cells, not to the gear in them, so they can still be used after
    // the merge to check that both cells were put back.
    auto staffs = Board()->GetMergeUIBaseWithGear(GearType::Staff);
    ASSERT_EQ(staffs.size(), 2u);
    EXPECT_TRUE(IsLifted(staffs[0]->gameObject()) && IsLifted(staffs[1]->gameObject()));
    // The drag runs from the first cell of the list to the second. Depth is left out of the
    // comparison.
    EXPECT_EQ(drag->StartPos().xy(), staffs[0]->transform().position().xy());
    EXPECT_EQ(drag->EndPos().xy(), staffs[1]->transform().position().xy());
    EXPECT_EQ(GuideText(), "Drag the staff to its twin to merge it.");
    ASSERT_TRUE(FollowUntilDone("tutorial_1_5"));

    EXPECT_TRUE(AllFinished(TutorialMgr::TUTORIAL_FIRST_MERGE));
    EXPECT_EQ(Board()->GetMergeUIBaseWithGear(GearType::Staff).size(), 1u) << "the twins merged";
    EXPECT_FALSE(IsLifted(staffs[0]->gameObject()) || IsLifted(staffs[1]->gameObject()));
    EXPECT_FALSE(BgShown());
    EXPECT_EQ(PlayingKey(), "tutorial_2_1") << "the equip lesson follows at once";
}

TEST_F(FirstMapTutorialTest, TheEquipLessonPraisesTheStaffThenShowsTheOrb) {
    StartMap("map_1");
    PlayUntil("tutorial_2_3");
    EXPECT_TRUE(BgShown());
    EXPECT_EQ(GuideText(), "Great work! The staff has been equipped!");
    // The two staff_1 of the first lesson became staff_2 in the merge, and the mage now wears the
    // result.
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_2");
    EXPECT_TRUE(IsLifted(Board()->GetPlayerMerge()->gameObject())) << "the mage stands above the background";
    // A tap on the guide does not cut the praise short; it lasts 3.5 s.
    FollowHint();
    EXPECT_EQ(PlayingKey(), "tutorial_2_3");
    // 3.6 s is just past the 3.5 s of the praise, so the step has ended by time and not by the
    // tap.
    Seconds(3.6f);
    EXPECT_FALSE(IsLifted(Board()->GetPlayerMerge()->gameObject()));
    EXPECT_EQ(PlayingKey(), "tutorial_2_4");

    PlayUntil("tutorial_2_5");
    EXPECT_EQ(GuideText(), "Let\u2019s open another chest!");
    PlayUntil("tutorial_2_9");
    EXPECT_EQ(GuideText(), "Awesome! Behold the power of the orb!");
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Orb), "orb_1") << "the forced drop was an orb";
    EXPECT_TRUE(BgShown());
    Seconds(3.6f);
    EXPECT_TRUE(AllFinished(TutorialMgr::TUTORIAL_EQUIP_STAFF));
    EXPECT_FALSE(IsLifted(Board()->GetPlayerMerge()->gameObject()));
}

TEST_F(FirstMapTutorialTest, TheBattleLessonLetsMonstersComeAndEndsTheFirstMapLessons) {
    StartMap("map_1");
    // Playing up to here runs the first two lessons as well. The checks that follow show that
    // their settings are undone: the halted monsters, the forced gear type and the hidden
    // countdown.
    PlayUntil("tutorial_3_2");
    EXPECT_FALSE(Monsters()->IsForceStopCreateMonster()) << "monsters come again";
    EXPECT_EQ(Model()->ForceSpawnGearType, GearType::None) << "normal drops";
    EXPECT_TRUE(Model()->IsChestCountdownEnabled());
    EXPECT_TRUE(Board()->TimeChest()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(BgShown());
    EXPECT_EQ(GuideText(), "Kill the monster to complete your training");
    // Taps do not end it.
    engine::TestInput::Tap({0, 0});
    EXPECT_EQ(PlayingKey(), "tutorial_3_2");
    // Step 3_2 ends without input. The closing reminder 3_4 then has up to four seconds to go
    // away, after which no step plays.
    ASSERT_TRUE(UntilPlaying("tutorial_3_4", 5.0f));
    EXPECT_EQ(GuideText(), "Remember to keep tapping to speed up chests");
    ASSERT_TRUE(Until([] { return Playing() == nullptr; }, 4.0f));

    for (const std::string& group :
         {TutorialMgr::TUTORIAL_FIRST_MERGE, TutorialMgr::TUTORIAL_EQUIP_STAFF, TutorialMgr::TUTORIAL_START_BATTLE})
        for (const auto& action : Tutorial()->GetGroup(group)->Actions())
            EXPECT_EQ(engine::PlayerPrefs::GetInt(action->Key, 0), 1) << action->Key;
    EXPECT_FALSE(BgShown());
    ASSERT_TRUE(Until([] { return Monsters()->GetMonsterCount() > 0; }, 15.0f)) << "the first monster walks in";
}

TEST_F(FirstMapTutorialTest, AnInterruptedLessonStartsAgainFromTheFirstStepAndCanBeFinished) {
    StartMap("map_1");
    PlayUntil("tutorial_1_4");
    // Shows that the step was saved as finished before the restart; without this the opposite
    // check after StartMap would prove nothing.
    ASSERT_TRUE(Finished("tutorial_1_3"));
    // The program is killed here: no quit notification, no clean-up; the store is what was saved.
    Launch();
    StartMap("map_1");
    EXPECT_EQ(PlayingKey(), "tutorial_1_0") << "the first map starts from scratch, its lessons too";
    EXPECT_FALSE(Finished("tutorial_1_3"));
    // The limit is given here because the whole chain of three lessons runs in one go.
    PlayUntil("tutorial_3_4", 150.0f);
    ASSERT_TRUE(Until([] { return Playing() == nullptr; }, 4.0f));
    EXPECT_TRUE(AllFinished(TutorialMgr::TUTORIAL_START_BATTLE));
}

TEST_F(FirstMapTutorialTest, DebugFinishLeavesEveryFirstMapKeyFinishedAndNothingOnScreen) {
    StartMap("map_1");
    PlayUntil("tutorial_1_2");
    BaseTutorialAction* step = Playing();
    // A Ref turns false once its object is destroyed, so the finger and guide can be tested after
    // the step has dropped them. The cell belongs to the board and stays, so a plain pointer does
    // for it.
    engine::Ref<engine::GameObject> finger(step->FingerObj());
    engine::Ref<TutorialGuide> guide(step->GuideObj());
    engine::GameObject* cell = step->TargetObjs().front().Obj.get();
    ASSERT_TRUE(IsLifted(cell));

    Tutorial()->DebugFinishFTUE();
    for (const std::string& group :
         {TutorialMgr::TUTORIAL_FIRST_MERGE, TutorialMgr::TUTORIAL_EQUIP_STAFF, TutorialMgr::TUTORIAL_START_BATTLE})
        EXPECT_TRUE(AllFinished(group)) << group;
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_FALSE(IsLifted(cell));
    EXPECT_FALSE(BgShown());
    // Straight after the call the finger may still exist, but then it must be inactive. One frame
    // later both references must be empty.
    EXPECT_TRUE(!finger || !finger->activeSelf());
    Step();
    EXPECT_FALSE(finger) << "the finger is gone";
    EXPECT_FALSE(guide) << "the guide is gone";
    EXPECT_TRUE(Layer()->transform().childCount() <= 2) << "only the background and its line stay on the layer";
    // The game goes on as after the lessons.
    EXPECT_FALSE(Monsters()->IsForceStopCreateMonster());
    EXPECT_EQ(Model()->ForceSpawnGearType, GearType::None);
    EXPECT_TRUE(Board()->TimeChest()->gameObject()->activeInHierarchy());
}

TEST_F(FirstMapTutorialTest, ALessonStepWaitsWhileAPopupHoldsTheGamePaused) {
    StartMap("map_1");
    PlayUntil("tutorial_2_1");
    // A popup (the new staff's announcement, say) pauses the game while the staff flies to the mage.
    Game()->ChangeToPauseState("SomePopup");
    // The pause does not stop the running step: 2_1 still ends and is saved. What is held back is
    // the start of the next one.
    ASSERT_TRUE(Until([] { return PlayingKey() != "tutorial_2_1"; }, 5.0f));
    EXPECT_TRUE(Finished("tutorial_2_1"));
    EXPECT_EQ(Playing(), nullptr) << "the praise waits for the popup";
    EXPECT_TRUE(Tutorial()->GetGroup(TutorialMgr::TUTORIAL_EQUIP_STAFF)->IsWaiting());
    EXPECT_FALSE(BgShown()) << "nothing dims the popup";
    Seconds(2.0f);
    EXPECT_EQ(Playing(), nullptr);
    // The name must match the one given to ChangeToPauseState. The praise starts within this call,
    // as the key is checked with no frame in between.
    Game()->RecoverPauseState("SomePopup");
    EXPECT_EQ(PlayingKey(), "tutorial_2_3") << "the lesson goes on as the game plays again";
    EXPECT_TRUE(BgShown());
}
