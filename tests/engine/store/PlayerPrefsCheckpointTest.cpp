// The store's log folded back into its file on a thread of its own: a frame never waits for the
// disk's sync, a stalled disk holds no commit, and the log stays bounded anyway.
#include "engine/store/PlayerPrefs.h"

#include "FullDiskVfs.h"
#include "StoreFiles.h"
#include "engine/Log.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using storefiles::FileSize;
using storefiles::InTheFileAlone;

// Counts the syncs of each thread and can hold them, as a disk that stalls.
class Disk {
public:
    Disk() {
        testvfs::OnSync() = [this] {
            std::unique_lock lock(m_mutex);
            if (std::this_thread::get_id() == m_main) ++m_mainSyncs;
            else ++m_otherSyncs;
            if (!m_stalled) return;
            ++m_held;
            m_changed.notify_all();
            // Never a test that hangs: a stall gives way after a while, and says so.
            if (!m_changed.wait_for(lock, 20s, [this] { return !m_stalled; })) m_gaveWay = true;
            --m_held;
        };
    }
    ~Disk() {
        Release();
        testvfs::OnSync() = nullptr;
    }
    void Stall() {
        std::lock_guard lock(m_mutex);
        m_stalled = true;
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_stalled = false;
        m_changed.notify_all();
    }
    // Until a sync is held; false after a few seconds without one.
    bool AwaitHeldSync() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [this] { return m_held > 0; });
    }
    int held() {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    int mainSyncs() {
        std::lock_guard lock(m_mutex);
        return m_mainSyncs;
    }
    int otherSyncs() {
        std::lock_guard lock(m_mutex);
        return m_otherSyncs;
    }
    bool gaveWay() {
        std::lock_guard lock(m_mutex);
        return m_gaveWay;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::thread::id m_main = std::this_thread::get_id();
    bool m_stalled = false;
    int m_held = 0;
    int m_mainSyncs = 0;
    int m_otherSyncs = 0;
    bool m_gaveWay = false;
};

// Frames go on until everything is committed and the file alone holds it (a frame's commit
// waits for the next frame while the other thread starts the log afresh); false after a few
// seconds.
bool AwaitAllFolded() {
    for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < 5s;) {
        PlayerPrefs::EndFrame();
        const auto status = PlayerPrefs::GetStatus();
        if (!status.pending && status.allFolded) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

class PlayerPrefsCheckpointTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::SetVfs(testvfs::Register());
        ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
        PlayerPrefs::SetFrameCoalescing(true);
    }
    void TearDown() override {
        PlayerPrefs::SetFrameCoalescing(false);
        PlayerPrefs::Close();
        PlayerPrefs::SetVfs("");
        Log::SetConsole(true);
    }
    TempDataDir m_dir;
};

TEST_F(PlayerPrefsCheckpointTest, TheFramesCommitAndAnotherThreadSyncs) {
    // A player's pace (a few coin changes a second, all before the second is up) and a burst of
    // big saves (the board written over and over): either way the other thread checkpoints, and
    // the file alone soon holds the last value. At a player's pace the committing thread never
    // syncs. In a burst it may, once after a checkpoint of the other's at most: when it begins a
    // commit in the instant between that checkpoint's end and the other's fresh start of the log.
    struct Case {
        const char* name;
        int commits;
        size_t bytes;
        std::chrono::milliseconds pause;
        bool burst;
    };
    const Case cases[] = {
        {"a player's pace", 6, 40, 50ms, false},
        {"a burst past a quarter of the log's limit", 12, 9000, 0ms, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disk disk;
        const auto before = PlayerPrefs::GetStatus();
        std::string last;
        for (int i = 0; i < c.commits; ++i) {
            last = std::to_string(i) + std::string(c.bytes, static_cast<char>('a' + i % 26));
            PlayerPrefs::SetString(std::string("V_") + c.name, last);
            PlayerPrefs::EndFrame();
            std::this_thread::sleep_for(c.pause);
        }
        ASSERT_TRUE(AwaitAllFolded());
        const auto after = PlayerPrefs::GetStatus();
        EXPECT_GT(disk.otherSyncs(), 0);
        EXPECT_GT(after.checkpointsOffThread, before.checkpointsOffThread);
        EXPECT_EQ(after.checkpointsHere, before.checkpointsHere);
        const auto offThread = static_cast<int>(after.checkpointsOffThread - before.checkpointsOffThread);
        EXPECT_LE(disk.mainSyncs(), c.burst ? offThread : 0);
        EXPECT_EQ(InTheFileAlone(m_dir.path(), std::string("V_") + c.name), last);
    }
}

TEST_F(PlayerPrefsCheckpointTest, AStalledDiskHoldsNoCommitAndTheLogStaysUnderItsLimit) {
    Disk disk;
    disk.Stall();
    // A long log has the other thread checkpoint at once; its sync stalls.
    PlayerPrefs::SetString("BIG", std::string(70000, 'b'));
    PlayerPrefs::EndFrame();
    ASSERT_TRUE(disk.AwaitHeldSync());
    // Frames go on committing meanwhile, none of them waiting for the disk.
    for (int i = 0; i < 15; ++i) {
        PlayerPrefs::SetInt("COIN", i);
        PlayerPrefs::EndFrame();
        ASSERT_FALSE(PlayerPrefs::GetStatus().pending) << i;
    }
    EXPECT_EQ(disk.held(), 1);
    EXPECT_EQ(disk.mainSyncs(), 0);
    EXPECT_FALSE(PlayerPrefs::GetStatus().allFolded);

    // Still stalled, the log nears its limit: the committing thread checkpoints itself, after
    // the stalled one (the disk comes back a little later).
    std::thread comesBack([&] {
        std::this_thread::sleep_for(500ms);
        disk.Release();
    });
    std::int64_t peak = 0;
    for (int i = 0; i < 60; ++i) {
        PlayerPrefs::SetString("BOARD", std::string(3000, static_cast<char>('a' + i % 26)) + std::to_string(i));
        PlayerPrefs::EndFrame();
        peak = std::max(peak, FileSize(m_dir.path() / "prefs.db-wal"));
    }
    comesBack.join();
    EXPECT_FALSE(disk.gaveWay());
    EXPECT_LE(peak, PlayerPrefs::kWalLimitBytes);
    EXPECT_GE(PlayerPrefs::GetStatus().checkpointsHere, 1u);

    // Closing folds everything in and leaves no log.
    ASSERT_TRUE(PlayerPrefs::Close());
    EXPECT_EQ(FileSize(m_dir.path() / "prefs.db-wal"), 0);
    EXPECT_EQ(InTheFileAlone(m_dir.path(), "COIN"), "14");
    EXPECT_EQ(InTheFileAlone(m_dir.path(), "BOARD"), std::string(3000, 'a' + 59 % 26) + "59");
}

TEST_F(PlayerPrefsCheckpointTest, ClosingWhileTheOtherThreadIsStalledWaitsForItAndKeepsEverything) {
    Disk disk;
    disk.Stall();
    PlayerPrefs::SetString("BIG", std::string(70000, 'c'));
    PlayerPrefs::EndFrame();
    ASSERT_TRUE(disk.AwaitHeldSync());
    PlayerPrefs::SetInt("COIN", 7);
    std::thread comesBack([&] {
        std::this_thread::sleep_for(200ms);
        disk.Release();
    });
    EXPECT_TRUE(PlayerPrefs::Close());
    comesBack.join();
    EXPECT_FALSE(disk.gaveWay());
    EXPECT_EQ(FileSize(m_dir.path() / "prefs.db-wal"), 0);
    EXPECT_EQ(InTheFileAlone(m_dir.path(), "COIN"), "7");
    EXPECT_EQ(InTheFileAlone(m_dir.path(), "BIG"), std::string(70000, 'c'));
}

}  // namespace
}  // namespace engine
