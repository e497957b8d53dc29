// The banner that says progress cannot be saved: shown once per failing streak, gone when
// saving works again; the game plays on and nothing of it is lost.
#include "../../content/ui/BoardSceneTestBed.h"
#include "../../engine/store/FullDiskVfs.h"
#include "engine/ui/Text.h"
#include "game/hud/StoreNotice.h"

#include <chrono>
#include <thread>

namespace {

using boardtest::BoardScene;
using engine::PlayerPrefs;

class StoreNoticeTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        PlayerPrefs::SetVfs(testvfs::Register());
        ASSERT_TRUE(PlayerPrefs::Open(m_dir->path()));
        PlayerPrefs::SetFrameCoalescing(true);
    }
    void TearDown() override {
        testvfs::DiskFull() = false;
        PlayerPrefs::SetFrameCoalescing(false);
        BoardScene::TearDown();
        PlayerPrefs::SetVfs("");
    }
    // Frames as the game's loop runs them: the world, then the store's commit.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(kStep);
            PlayerPrefs::EndFrame();
        }
    }
    StoreNotice* Notice() { return scene.storeNotice; }
};

TEST_F(StoreNoticeTest, AFullDiskIsToldOnceAndTheProgressIsSavedWhenSpaceReturns) {
    ASSERT_NE(Notice(), nullptr);
    testvfs::DiskFull() = true;
    for (int i = 0; i < 6; ++i) {
        Player()->SetCoin(Player()->Coin() + 1000);  // growing values need new pages
        PlayerPrefs::SetString("BIG_" + std::to_string(i), std::string(20000, 'x'));
        Frames(1);
    }
    Frames(1);
    ASSERT_TRUE(Notice()->IsShowing());
    EXPECT_EQ(Notice()->ShownText(), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(Notice()->m_msg->text, "Progress cannot be saved: the disk is full");
    // Dismissed by a tap, it does not come back while the same streak goes on.
    TapOn(Notice()->m_root);
    Frames(30);
    EXPECT_FALSE(Notice()->IsShowing());

    testvfs::DiskFull() = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetStatus().failedCommits, 0);
    EXPECT_FALSE(PlayerPrefs::GetStatus().pending);
    PlayerPrefs::SetFrameCoalescing(false);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(m_dir->path()));
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerDataMgr::PLAYER_COIN_KEY), 6000);

    // A new streak is told again.
    PlayerPrefs::SetFrameCoalescing(true);
    testvfs::DiskFull() = true;
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetString("MORE_" + std::to_string(i), std::string(20000, 'y'));
        Frames(1);
    }
    EXPECT_TRUE(Notice()->IsShowing());
}

}  // namespace
