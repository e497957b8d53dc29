// Pictures of the main screen and its popups, drawn headless, for a person to look at; each
// test also checks the picture is the screen and not an empty frame.
#include "BoardSceneTestBed.h"
#include "engine/gfx/Bitmap.h"
#include "game/hud/SettingUI.h"
#include "game/hud/StoreNotice.h"
#include "game/screens/BuyMergeItemPopup.h"

namespace {

using boardtest::BoardScene;
using boardtest::ShotsDir;

class BoardScreenshotTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        engine::DisplayOptions opt;
        opt.headless = true;
        ASSERT_TRUE(display.Open(opt));
        display.SetDrawEnabled(false);
        std::filesystem::create_directories(ShotsDir());
    }
    void TearDown() override {
        BoardScene::TearDown();
        display.Close();
    }

    // Writes the frame and answers how many distinct colours a coarse sample of it holds.
    int Shot(const std::string& name) {
        return boardtest::ShotColours(display, ShotsDir() / (name + ".png"));
    }

    void FillBoard() {
        Player()->SetMergeBaseCount(18);
        const char* keys[] = {"staff_1", "staff_1", "orb_2", "hat_1", "robe_2", "staff_3", "orb_1", "",
                              "staff_2", "orb_3", "hat_2", "", "robe_1", "staff_4", "", "orb_1", "hat_3", ""};
        for (size_t i = 0; i < 18; ++i) Put(i, keys[i]);
        Put(7, "staff_1", true);
        Put(11, "orb_2", true, MergeItemType::Shop);
        Put(14, "hat_1", true, MergeItemType::Random);
        Player()->SetCoin(1234);
        Redraw();
    }

    // Confirms the new-gear popups that adding owned gear raised.
    void ConfirmAllPopups() {
        for (int i = 0; i < 8; ++i) ConfirmNewGearIfShown();
    }

    engine::Display display;
};

TEST_F(BoardScreenshotTest, TheBoardWithItems) {
    FillBoard();
    Step(1.0f);
    EXPECT_GT(Shot("board"), 40);
}

TEST_F(BoardScreenshotTest, TheSaveWarning) {
    FillBoard();
    scene.storeNotice->Show(StoreNotice::kDiskFullMsg);
    Step(0.2f);
    EXPECT_GT(Shot("save_warning"), 40);
}

TEST_F(BoardScreenshotTest, TheShop) {
    FillBoard();
    // Gear reached so far makes the staff tab offer several tiers.
    for (const char* key : {"staff_1", "staff_2", "staff_3", "staff_4"}) Player()->MergeItemCtrl().Add(key);
    ConfirmAllPopups();
    TapOn(Layout()->m_buyItemBtn);
    Step(1.0f);
    EXPECT_GT(Shot("shop"), 40);
}

TEST_F(BoardScreenshotTest, TheLevelUpPopup) {
    FillBoard();
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(1));
    Step(0.9f);
    EXPECT_TRUE(Layout()->m_playerLevelUpPopup->gameObject()->activeSelf());
    EXPECT_GT(Shot("level_up"), 40);
}

TEST_F(BoardScreenshotTest, TheRandomChestResult) {
    FillBoard();
    flow->nextChestReward = ItemData(ItemType::Currency, "SoftCurrency", 30);
    TapOn(View(14)->m_chestImg);
    Step(1.6f);
    EXPECT_GT(Shot("random_chest"), 40);
}

TEST_F(BoardScreenshotTest, TheSettings) {
    FillBoard();
    TapOn(Find(scene.hud->gameObject(), "SettingBtn"));
    Step(1.0f);
    EXPECT_GT(Shot("settings"), 40);
}

}  // namespace
