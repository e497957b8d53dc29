// The idle hint on the real main scene: after the reminder time without a touch during play, a
// drag between two open copies of a worn gear, or the finger on the chest button; gone at the
// next touch; frozen while the game is not in play.
#include "TutorialTestBed.h"

#include "data/GameSettingMgr.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "framework/event/EventManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/screens/GameResultUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/screens/MergeUiBase.h"
#include "tutorial/ReminderHelper.h"

namespace {

using tutorialtest::TutorialScene;
using ZAL::Singleton;

// Lays out the board by hand, lets simulated time pass without a touch, and looks at which hint
// the helper shows. The set-up stops chest drops and monsters, so the idle time and the laid cells
// decide the outcome. A test follows one order: Lay sets the cells, Touch restarts the idle time,
// then Seconds runs to just before or just after the reminder time. Pauses, lessons and the result
// screen are then put in the way to see whether the hint waits, hides or comes back.
class ReminderHelperTest : public TutorialScene {
protected:
    void SetUp() override {
        TutorialScene::SetUp();
        StartMap("map_3");
        // The board changes only by the test's hand, and no monster ends the map meanwhile.
        Model()->EnableChestDownTime(false);
        Singleton<MonsterCreateMgr>::Instance()->EnableForceStopCreateMonster(true);
        // The time comes from the game settings, so the tests wait relative to it and keep working
        // when the setting changes.
        m_wait = static_cast<float>(Singleton<GameSettingMgr>::Instance()->GetReminderTime());
        ASSERT_GT(m_wait, 0.0f);
    }
    static MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }
    static ReminderHelper* Hint() { return engine::World::Get().FindObjectOfType<ReminderHelper>(); }
    // Sets the shown cells: a key per cell ("" empty), closed where the flag says so.
    static void Lay(const std::vector<std::pair<std::string, bool>>& cells) {
        // Writes into the model's items of the selected gear category; the cells on screen follow
        // when UpdateUI runs at the end.
        const auto& items = Model()->GetMergeItemsByGearCategory(Model()->CurentSelectGearCategory());
        for (size_t i = 0; i < items.size(); ++i) {
            // Cells past the end of the list are emptied, so nothing is left from an earlier
            // layout. The conditional yields a temporary pair, which the const reference keeps
            // alive for the loop body.
            const auto& c = i < cells.size() ? cells[i] : std::pair<std::string, bool>{"", false};
            items[i]->Id = c.first;
            // For an empty key the given flag is ignored and the item is marked true: {"", false}
            // is stored as true, {"hat_1", false} as false.
            items[i]->IsChestVisible = c.first.empty() ? true : c.second;
        }
        Board()->UpdateUI();
    }
    static MergeUiBase* Cell(size_t i) { return Board()->MergeUIBases()[i]; }
    // The drag unit may be null, which counts as not shown; the finger below is treated the same
    // way.
    static bool DragShown() { return Hint()->DragUnit() && Hint()->DragUnit()->gameObject()->activeSelf(); }
    static bool FingerShown() { return Hint()->TapChestFinger() && Hint()->TapChestFinger()->activeSelf(); }
    // A touch on the battlefield, where nothing takes it.
    static void Touch() { engine::TestInput::Tap({0, 700}); }

    float m_wait = 0;
};

}  // namespace

TEST_F(ReminderHelperTest, AnIdlePlayerIsShownAMergeOfTheWornGearUntilTheNextTouch) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    Lay({{"hat_1", false}, {staff, false}, {"orb_1", false}, {staff, false}});
    Touch();
    // The two waits stop half a second before and half a second after the reminder time.
    Seconds(m_wait - 0.5f);
    EXPECT_FALSE(DragShown());
    Seconds(1.0f);
    ASSERT_TRUE(DragShown());
    EXPECT_TRUE(Hint()->IsReminder());
    EXPECT_EQ(Hint()->DragUnit()->StartPos().xy(), Cell(1)->transform().position().xy()) << "from the earlier cell";
    EXPECT_EQ(Hint()->DragUnit()->EndPos().xy(), Cell(3)->transform().position().xy()) << "to the later one";
    // The drag hint hangs on the tutorial layer, while the finger hint of the next test hangs on
    // the chest button itself.
    EXPECT_EQ(Hint()->DragUnit()->gameObject()->transform().parent(), &Layer()->transform());
    EXPECT_FALSE(FingerShown());
    Touch();
    EXPECT_FALSE(DragShown()) << "gone at the next touch";
    EXPECT_FALSE(Hint()->IsReminder());
}

TEST_F(ReminderHelperTest, ClosedChestsCannotMergeSoTheHintTapsTheChestButtonInstead) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    // The staffs are twins, but the flag closes both, so there is no pair to drag. The board still
    // has room, which leaves the chest button as the useful hint.
    Lay({{staff, true}, {staff, true}, {"hat_1", false}});
    Touch();
    Seconds(m_wait + 0.5f);
    EXPECT_FALSE(DragShown()) << "a covered chest is opened, not merged";
    ASSERT_TRUE(FingerShown());
    EXPECT_EQ(Hint()->TapChestFinger()->transform().parent(), &Board()->TimeChest()->transform());
    EXPECT_EQ(Hint()->TapChestFinger()->transform().localPosition().x, ReminderHelper::kFingerX);
    Touch();
    EXPECT_FALSE(FingerShown());
}

TEST_F(ReminderHelperTest, AFullBoardWithoutAMergeShowsNothingUntilTheNextTouch) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    const int shown = Model()->VisibleCellCount();
    ASSERT_GT(shown, 2);
    std::vector<std::pair<std::string, bool>> cells{{staff, false}};
    // Fills the remaining visible cells with closed hats and robes in turn: four cells become
    // staff, hat, robe, hat. The equal hats are no merge because they are closed, and the staff
    // has no twin.
    for (int i = 1; i < shown; ++i) cells.push_back({i % 2 ? "hat_1" : "robe_1", true});
    Lay(cells);
    ASSERT_TRUE(Model()->IsItemFull());
    Touch();
    Seconds(m_wait + 0.5f);
    // The reminder counts as given although nothing is visible. That is why the pair laid next
    // brings no hint until a touch starts a new wait.
    EXPECT_TRUE(Hint()->IsReminder()) << "the hint's turn came";
    EXPECT_FALSE(DragShown() || FingerShown()) << "but there is nothing to show";
    Lay({{staff, false}, {staff, false}});
    Seconds(m_wait * 2);
    EXPECT_FALSE(DragShown()) << "no second hint before a touch";
    Touch();
    Seconds(m_wait + 0.5f);
    EXPECT_TRUE(DragShown());
}

TEST_F(ReminderHelperTest, WaitingIsFrozenWhileTheGameIsPaused) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    Lay({{staff, false}, {staff, false}});
    Touch();
    Seconds(m_wait * 0.5f);
    Game()->ChangeToPauseState("TestPause");
    Seconds(m_wait * 2);
    EXPECT_FALSE(DragShown());
    Game()->RecoverPauseState("TestPause");
    // Play time so far adds up to half the wait plus half the wait less 0.5 s, so the hint is
    // still 0.5 s away. The further second takes it past the limit. Had the pause counted, the
    // hint would be long due. The sum needs a reminder time above one second.
    Seconds(m_wait * 0.5f - 0.5f);
    EXPECT_FALSE(DragShown()) << "the paused time does not count";
    Seconds(1.0f);
    EXPECT_TRUE(DragShown());
}

TEST_F(ReminderHelperTest, NoHintCoversALessonOfTheTutorial) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    Lay({{staff, false}, {staff, false}});
    Touch();
    // A lesson whose guide stays up (the first-death one) is showing.
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_SHOW_FAILED_UI);
    ASSERT_EQ(PlayingKey(), "tutorial_6_0");
    Seconds(m_wait * 2);
    EXPECT_FALSE(DragShown() || FingerShown());
}

TEST_F(ReminderHelperTest, AWindowOverTheBoardParksTheHintUntilPlayResumes) {
    const std::string staff = Player()->GearCtrl().GetGearByType(GearType::Staff);
    // The drag hint under a pause popup.
    Lay({{staff, false}, {staff, false}});
    Touch();
    Seconds(m_wait + 0.5f);
    ASSERT_TRUE(DragShown());
    Game()->ChangeToPauseState("TestPause");
    // One frame is enough for the helper to follow a change of state, here and after the recovery.
    // The hint returns without a new wait, so it was hidden and not dropped.
    Step();
    EXPECT_FALSE(DragShown()) << "hidden while the game is held";
    Game()->RecoverPauseState("TestPause");
    Step();
    EXPECT_TRUE(DragShown()) << "back when play resumes";

    // The finger under the result screen's dimmed background.
    Lay({{staff, true}, {staff, true}, {"hat_1", false}});
    Touch();
    Seconds(m_wait + 0.5f);
    ASSERT_TRUE(FingerShown());
    Game()->ChangeState(GameState::Finish);
    ASSERT_TRUE(Until([] { return Shown<GameResultUI>(Consts::UI::GameResultUI) != nullptr; }, 2.5f));
    Seconds(1.0f);
    EXPECT_FALSE(FingerShown()) << "no hint points at a board behind the result screen";
    // The flag stays set while the finger is hidden, so the reminder is parked and not used up.
    EXPECT_TRUE(Hint()->IsReminder()) << "it comes back when play resumes";
}
