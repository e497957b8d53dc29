// A player action writes several keys (a merge: the board, the experience, a level-up's coins,
// scrolls and board size, the worn gear and the owned list). A process killed at any instant,
// also in the middle of an action, must leave the whole store as it was before or after it.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "../player/GameTestBed.h"
#include "KillTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using testbed::GameTest;
using StoreDump = std::map<std::string, std::string>;

// Every row of the file, read beside the store the way a new launch would.
StoreDump ReadStore(const fs::path& dir) {
    StoreDump out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class ActionKillTest : public GameTest {
protected:
    void Launch(const fs::path& dir) {
        engine::World::Get().Reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        LoadTables();
        InitManagers();
        StartMap();
        if (Player()->Coin() < 1000) Player()->SetCoin(1'000'000);
    }

    // One player action, mostly merges (they write the most keys), chosen by the random source.
    static void Act() {
        const auto& cells = Cells();
        const int n = static_cast<int>(cells.size());
        auto open = [&](int i) { return !cells[size_t(i)]->IsEmpty() && cells[size_t(i)]->IsChestOpen(); };
        const int op = engine::Random::Range(0, 10);
        if (op < 6) {
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b)
                    if (a != b && open(a) && open(b) && cells[size_t(a)]->Id == cells[size_t(b)]->Id) {
                        Board()->OnMergeItemDrop(cells[size_t(a)], cells[size_t(b)]);
                        return;
                    }
        }
        if (op < 8) {
            for (int i = 0; i < n; ++i)
                if (!cells[size_t(i)]->IsEmpty() && cells[size_t(i)]->IsChestVisible) {
                    Board()->OnClickMergeItemChest(cells[size_t(i)]);
                    return;
                }
            if (!Board()->IsItemFull()) {
                Board()->BuyItem(engine::Random::Range(0, 2) ? "staff_1" : "orb_1");
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            if (open(i) && !Player()->GearCtrl().IsEquip(cells[size_t(i)]->Id)) {
                Board()->SellItem(cells[size_t(i)]);
                return;
            }
        Board()->SpawnItem();
    }

    static void QuietBeforeFork() { kill_test::QuietBeforeFork(); }
    static void CopyStore(const fs::path& from, const fs::path& to) { kill_test::CopyStore(from, to); }
};

TEST_F(ActionKillTest, AKillDuringAnyActionLeavesTheStoreBeforeOrAfterIt) {
    const fs::path dir = m_dir->path() / "game";
    const fs::path start = m_dir->path() / "start";
    const fs::path replay = m_dir->path() / "replay";
    fs::create_directories(dir);
    std::mt19937 delays(20261224);
    int totalActions = 0, midAction = 0;
    constexpr int kKills = 300;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const uint64_t seed = 7000 + static_cast<uint64_t>(round);
        QuietBeforeFork();
        CopyStore(dir, start);

        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            Launch(dir);
            engine::AudioDevice::Open();  // its start-up is not what the kills are for
            engine::Random::Seed(seed);
            int32_t ready = -1;  // the kill clock starts once the game runs
            if (::write(acks[1], &ready, sizeof ready) != sizeof ready) ::_exit(2);
            // 2i: action i starts; 2i+1: it has returned (and committed).
            for (int32_t i = 0;; ++i) {
                int32_t mark = 2 * i;
                if (::write(acks[1], &mark, sizeof mark) != sizeof mark) ::_exit(2);
                Act();
                mark = 2 * i + 1;
                if (::write(acks[1], &mark, sizeof mark) != sizeof mark) ::_exit(2);
            }
        }
        ::close(acks[1]);
        int32_t first = 0;
        ASSERT_EQ(::read(acks[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(delays)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        int last = -1;
        for (int32_t v = 0; ::read(acks[0], &v, sizeof v) == sizeof v;) last = v;
        ::close(acks[0]);
        const size_t acked = static_cast<size_t>((last + 1) / 2);  // actions that returned
        if (last >= 0 && last % 2 == 0) ++midAction;
        totalActions += static_cast<int>(acked);

        const StoreDump stored = ReadStore(dir);

        // The same actions again from the same start, the store read after each one.
        CopyStore(start, replay);
        Launch(replay);
        engine::Random::Seed(seed);
        std::vector<StoreDump> states{ReadStore(replay)};
        for (size_t i = 0; i <= acked; ++i) {
            Act();
            states.push_back(ReadStore(replay));
        }
        PlayerPrefs::Close();
        EXPECT_TRUE(stored == states[acked] || stored == states[acked + 1])
            << "after " << acked << " actions the store holds a state no action left";
    }
    // The kills hit running games, most of them with an action under way.
    EXPECT_GT(totalActions, kKills);
    EXPECT_GT(midAction, kKills / 2);
}

}  // namespace
