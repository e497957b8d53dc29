// The popups the map flow raises, on the real board screen: one at a time and in turn, never over
// the boss countdown or after the map has ended, and no tap through a popup while it opens.
#include "../../content/ui/BoardSceneTestBed.h"
#include "game/screens/BossDebutPopup.h"

namespace {

using boardtest::BoardScene;

class PopupQueueTest : public BoardScene {
protected:
    PlayerLevelPopup* LevelPopup() { return Layout()->m_playerLevelUpPopup; }
    bool LevelShown() { return LevelPopup()->gameObject()->activeInHierarchy(); }
    NewTierItemPopup* GearPopup() {
        auto* p = Window<NewTierItemPopup>(Consts::UI::NewItemPopup);
        return p && p->Actived() ? p : nullptr;
    }
    void LevelUp() { Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(Player()->LevelCtrl().Level())); }
};

TEST_F(PopupQueueTest, ALevelUpAndANewGearAtOnceShowOneAfterTheOther) {
    // A merge that both wears a new staff and raises the level.
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(1) - 1);
    ASSERT_FALSE(LevelShown());
    ConfirmNewGearIfShown();
    Put(0, "staff_2");
    Put(1, "staff_2");
    Redraw();
    Step(0.2f);
    DragCell(0, 1);
    Step(kStep);
    ASSERT_TRUE(GearPopup() != nullptr || LevelShown());
    EXPECT_FALSE(GearPopup() != nullptr && LevelShown()) << "never two at once";
    EXPECT_EQ(flow->State(), GameState::Pause);

    const bool gearFirst = GearPopup() != nullptr;
    Step(0.7f);
    if (gearFirst) TapOn(Find(GearPopup()->gameObject(), "OKBtn"));
    else TapOn(Find(LevelPopup()->gameObject(), "OKBtn"));
    Step(kStep * 2);
    EXPECT_TRUE(gearFirst ? LevelShown() : GearPopup() != nullptr) << "the second follows the first";
    EXPECT_EQ(flow->State(), GameState::Pause) << "the game stays paused between the two";
    Step(3.0f);  // the second closes by itself
    EXPECT_FALSE(LevelShown());
    EXPECT_EQ(GearPopup(), nullptr);
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(PopupQueueTest, NothingOpensOverTheBossCountdown) {
    flow->CreateBoss({});
    auto* debut = Layout()->m_bossDebutPopup;
    ASSERT_TRUE(debut->gameObject()->activeInHierarchy());
    Step(0.5f);
    LevelUp();
    Step(kStep);
    EXPECT_FALSE(LevelShown()) << "the level-up waits for the countdown";
    EXPECT_EQ(flow->State(), GameState::Play) << "and does not pause the fight meanwhile";

    // A random chest tapped meanwhile stays closed.
    Put(3, "hat_1", true, MergeItemType::Random);
    Redraw();
    Step(kStep);
    TapOn(View(3)->m_chestImg);
    Step(kStep);
    EXPECT_TRUE(Cells()[3]->IsChestVisible);
    EXPECT_FALSE(Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI) &&
                 Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI)->Actived());

    ASSERT_TRUE([&] {
        for (int i = 0; i < 300 && debut->gameObject()->activeInHierarchy(); ++i) Step(kStep);
        return !debut->gameObject()->activeInHierarchy();
    }());
    Step(kStep * 2);
    EXPECT_TRUE(LevelShown()) << "its turn comes when the countdown is over";
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::PlayerLevelPopup));
}

TEST_F(PopupQueueTest, AfterAWinNoPopupComesOverTheResult) {
    flow->ChangeState(GameState::Finish);
    LevelUp();
    Step(3.0f);
    EXPECT_FALSE(LevelShown());
    EXPECT_EQ(flow->Popups().WaitingCount(), 1u);
}

TEST_F(PopupQueueTest, ATapWhileTheRandomChestShufflesStaysOnThePopup) {
    flow->nextChestReward = ItemData(ItemType::Currency, "SoftCurrency", 30);
    Put(2, "hat_1", true, MergeItemType::Random);
    Put(5, "orb_1", true);
    Redraw();
    Step(kStep);
    TapOn(View(2)->m_chestImg);
    auto* drop = Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI);
    ASSERT_TRUE(drop && drop->Actived());
    Step(0.1f);
    // Right where another chest lies under the popup, in the middle of the shuffle.
    TapOn(View(5)->m_chestImg);
    EXPECT_TRUE(Cells()[5]->IsChestVisible) << "the chest under the popup was not opened";
}

}  // namespace
