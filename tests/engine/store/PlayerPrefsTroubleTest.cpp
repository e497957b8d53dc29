// The store when things go wrong around it: actions grouped into one commit, frames coalesced,
// another process holding the lock, a full disk, a read-only folder.
#include "engine/store/PlayerPrefs.h"

#include "FullDiskVfs.h"
#include "StoreFiles.h"
#include "engine/Log.h"
#include "engine/store/InstanceLock.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

using storefiles::Committed;
using storefiles::FileSize;

class PlayerPrefsTroubleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    }
    void TearDown() override {
        PlayerPrefs::SetFrameCoalescing(false);
        PlayerPrefs::Close();
        PlayerPrefs::SetVfs("");
        testvfs::DiskFull() = false;
        Log::SetConsole(true);
    }
    TempDataDir m_dir;
};

TEST_F(PlayerPrefsTroubleTest, AScopeCommitsItsSavesTogetherAndNestedScopesJoinIt) {
    {
        PlayerPrefs::Transaction action;
        PlayerPrefs::SetInt("BOARD", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("EXP", 2);
            PlayerPrefs::Save();
        }
        // Neither save reached the file: the action is not over.
        EXPECT_FALSE(Committed(m_dir.path(), "BOARD"));
        EXPECT_FALSE(Committed(m_dir.path(), "EXP"));
        EXPECT_EQ(PlayerPrefs::GetInt("EXP"), 2);  // but the game sees its own writes
    }
    EXPECT_EQ(Committed(m_dir.path(), "BOARD"), "1");
    EXPECT_EQ(Committed(m_dir.path(), "EXP"), "2");
}

TEST_F(PlayerPrefsTroubleTest, WithCoalescingAFrameIsOneCommitAtItsEnd) {
    PlayerPrefs::SetFrameCoalescing(true);
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt("COIN", i);
        PlayerPrefs::Save();
    }
    {
        PlayerPrefs::Transaction action;
        PlayerPrefs::SetString("BOARD", "b");
    }
    EXPECT_FALSE(Committed(m_dir.path(), "COIN"));
    EXPECT_FALSE(Committed(m_dir.path(), "BOARD"));
    PlayerPrefs::EndFrame();
    EXPECT_EQ(Committed(m_dir.path(), "COIN"), "4");
    EXPECT_EQ(Committed(m_dir.path(), "BOARD"), "b");
    EXPECT_FALSE(PlayerPrefs::GetStatus().pending);
}

TEST_F(PlayerPrefsTroubleTest, ABusyStoreIsRetriedOnALaterFrameWithoutHoldingTheFrame) {
    PlayerPrefs::SetFrameCoalescing(true);
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::EndFrame();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((m_dir.path() / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60; ++frame) {
        PlayerPrefs::SetInt("COIN", frame);
        PlayerPrefs::Save();
        PlayerPrefs::EndFrame();
    }
    // Two seconds of waiting per write would be two minutes; a second of game is generous.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_GT(PlayerPrefs::GetStatus().failedCommits, 0);
    EXPECT_TRUE(PlayerPrefs::GetStatus().pending);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one failure streak, one message";
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 59);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));  // past the retry pause
    PlayerPrefs::EndFrame();
    EXPECT_EQ(PlayerPrefs::GetStatus().failedCommits, 0);
    EXPECT_EQ(Committed(m_dir.path(), "COIN"), "59");
}

// Declares the disk full through the fault-injecting file system, or fills a real small one.
class FullDiskTest : public PlayerPrefsTroubleTest {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::SetVfs(testvfs::Register());
        ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    }
};

TEST_F(FullDiskTest, FailedSavesKeepEveryChangeAndLandOnceSpaceReturns) {
    PlayerPrefs::SetFrameCoalescing(true);
    PlayerPrefs::SetString("BOARD", "start");
    PlayerPrefs::EndFrame();

    testvfs::DiskFull() = true;
    LogCapture log;
    // Each frame an action grows the store (a new key and a larger board).
    for (int frame = 0; frame < 200; ++frame) {
        {
            PlayerPrefs::Transaction action;
            PlayerPrefs::SetString("BOARD", std::string(static_cast<size_t>(5000 + frame * 40), 'x'));
            PlayerPrefs::SetInt("ACTION_" + std::to_string(frame), frame);
            PlayerPrefs::Save();
        }
        PlayerPrefs::EndFrame();
    }
    auto status = PlayerPrefs::GetStatus();
    EXPECT_GT(status.failedCommits, 2);
    EXPECT_TRUE(status.diskFull);
    EXPECT_TRUE(PlayerPrefs::ProgressAtRisk());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Committed(m_dir.path(), "BOARD"), "start");

    testvfs::DiskFull() = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    PlayerPrefs::EndFrame();
    status = PlayerPrefs::GetStatus();
    EXPECT_EQ(status.failedCommits, 0);
    EXPECT_FALSE(status.pending);
    EXPECT_FALSE(PlayerPrefs::ProgressAtRisk());
    EXPECT_EQ(Committed(m_dir.path(), "BOARD")->size(), 5000u + 199 * 40);
    for (int frame = 0; frame < 200; ++frame)
        EXPECT_EQ(Committed(m_dir.path(), "ACTION_" + std::to_string(frame)), std::to_string(frame)) << frame;
    EXPECT_TRUE(PlayerPrefs::Close());
}

TEST_F(FullDiskTest, AStoreThatCannotSaveAtCloseSaysSo) {
    PlayerPrefs::SetInt("A", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    testvfs::DiskFull() = true;
    PlayerPrefs::SetString("B", std::string(100000, 'b'));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Close());
    testvfs::DiskFull() = false;
    EXPECT_EQ(Committed(m_dir.path(), "A"), "1");
}

TEST_F(PlayerPrefsTroubleTest, ASecondAfterACommitTheFileAloneHoldsIt) {
    PlayerPrefs::SetFrameCoalescing(true);
    PlayerPrefs::SetInt("COIN", 41);
    PlayerPrefs::EndFrame();
    // Commits keep coming every frame; the oldest one still gets folded in within the second.
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1200); ++frame) {
        PlayerPrefs::SetInt("COIN", 42 + frame % 2);
        PlayerPrefs::EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The file without its log, as a power cut could leave it when the log was never synced.
    const auto value = storefiles::InTheFileAlone(m_dir.path(), "COIN");
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(*value == "42" || *value == "43") << *value;
}

TEST_F(PlayerPrefsTroubleTest, TheLogStaysSmallOverManyCommits) {
    // An hour of play commits a few thousand times: as many commits of a board-sized text.
    PlayerPrefs::SetFrameCoalescing(true);
    std::int64_t peak = 0;
    for (int i = 0; i < 5000; ++i) {
        PlayerPrefs::SetString("BOARD", std::string(2000, static_cast<char>('a' + i % 26)) + std::to_string(i));
        PlayerPrefs::SetInt("COIN", i);
        PlayerPrefs::EndFrame();
        peak = std::max(peak, FileSize(m_dir.path() / "prefs.db-wal"));
    }
    EXPECT_LE(peak, PlayerPrefs::kWalLimitBytes);
    EXPECT_LE(PlayerPrefs::GetStatus().walPeakBytes, PlayerPrefs::kWalLimitBytes);
    PlayerPrefs::Close();
    EXPECT_EQ(FileSize(m_dir.path() / "prefs.db-wal"), 0);
}

// A folder this process cannot write: a read-only mount when running as root (who passes every
// permission check), else the folder's mode. Empty when neither can be had here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : m_dir(dir) {
        if (::geteuid() != 0) {
            m_ok = ::chmod(dir.c_str(), 0500) == 0;
            return;
        }
        m_mounted = ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        m_ok = m_mounted;
        if (!m_ok) ::umount(dir.c_str());
    }
    ~ReadOnlyFolder() {
        if (m_mounted) ::umount2(m_dir.c_str(), MNT_DETACH);
        else ::chmod(m_dir.c_str(), 0700);
    }
    bool ok() const { return m_ok; }

private:
    fs::path m_dir;
    bool m_ok = false;
    bool m_mounted = false;
};

TEST_F(PlayerPrefsTroubleTest, AReadableStoreInAReadOnlyFolderLoadsAndSaysNothingIsKept) {
    PlayerPrefs::SetInt("LEVEL", 7);
    PlayerPrefs::SetString("MAP", "m3");
    ASSERT_TRUE(PlayerPrefs::Close());

    {
        ReadOnlyFolder ro(m_dir.path());
        if (!ro.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
        LogCapture log;
        EXPECT_TRUE(PlayerPrefs::Open(m_dir.path()));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "progress made in this run will not be kept"));
        EXPECT_TRUE(PlayerPrefs::GetStatus().readOnly);
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 7);
        EXPECT_EQ(PlayerPrefs::GetString("MAP"), "m3");
        // The run plays on in memory.
        PlayerPrefs::SetInt("LEVEL", 8);
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 8);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::ProgressAtRisk());
        EXPECT_FALSE(PlayerPrefs::Close());
    }
    EXPECT_EQ(Committed(m_dir.path(), "LEVEL"), "7");
}

TEST(InstanceLockTest, OneHolderPerFolderAndTheLockGoesWithItsProcess) {
    TempDataDir dir;
    ASSERT_EQ(InstanceLock::Acquire(dir.path()), InstanceLock::Result::Acquired);
    // Another process on the same folder is refused.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(InstanceLock::Acquire(dir.path()) == InstanceLock::Result::HeldByOther ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    InstanceLock::Release();
    child = ::fork();
    if (child == 0) ::_exit(InstanceLock::Acquire(dir.path()) == InstanceLock::Result::Acquired ? 0 : 1);
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace engine
