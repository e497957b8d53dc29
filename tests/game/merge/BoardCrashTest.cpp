// The board is written at every change; a process killed at any moment must leave a store that
// opens, holds only readable JSON and a board that was one of the saved boards.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "../player/GameTestBed.h"
#include "KillTestSupport.h"
#include "game/player/StoredJson.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using testbed::GameTest;

const char* const kJsonKeys[] = {"LAYOYT_MERGE_ITEMS_KEY_ver5", "OWN_MERGE_ITEMS_KEY", "PLAYER_GEAR_KEY",
                                 "PLAYER_LEVEL_META_KEY", "PLAYER_OWN_SPELL_KEY", "PLAYER_EQUIP_SPELL_KEY"};

class BoardCrashTest : public GameTest {
protected:
    // What a launch does: open the store in dir, start the managers, start a map.
    // A rich player buys whenever the board has room.
    void Launch(const fs::path& dir, bool rich = false) {
        engine::World::Get().Reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        LoadTables();
        InitManagers();
        StartMap();
        if (rich) Player()->SetCoin(1'000'000);
    }

    // One change a player could make, chosen by the engine's random source. Opening the last
    // chest saves twice (the opened chest, then the item the help turned it into): the first of
    // the two boards is returned, as it is a saved board too.
    static std::string ChangeBoard() {
        std::string between;
        const auto& cells = Cells();
        const int n = static_cast<int>(cells.size());
        auto pick = [&](auto&& want) -> MergeItemPtr {
            const int start = engine::Random::Range(0, n);
            for (int k = 0; k < n; ++k)
                if (want(*cells[static_cast<size_t>((start + k) % n)])) return cells[static_cast<size_t>((start + k) % n)];
            return nullptr;
        };
        auto open = [](const MergeItem& c) { return !c.IsEmpty() && c.IsChestOpen(); };
        // Weighted so that the board keeps changing: about as many cells are freed as filled.
        const int op = engine::Random::Range(0, 10);
        if (op < 3) {
            Board()->SpawnItem();
        } else if (op < 5) {
            if (auto c = pick([](const MergeItem& c) { return !c.IsEmpty() && c.IsChestVisible; })) {
                c->IsChestVisible = false;
                between = Board()->ToJson();
                c->IsChestVisible = true;
                Board()->OnClickMergeItemChest(c);
            }
        } else if (op < 7) {
            if (auto drag = pick(open)) Board()->OnMergeItemDrop(drag, cells[static_cast<size_t>(engine::Random::Range(0, n))]);
        } else if (op < 9) {
            if (auto c = pick(open)) Board()->SellItem(c);
        } else {
            Board()->BuyItem(engine::Random::Range(0, 2) ? "staff_1" : "orb_1");
        }
        return between;
    }

    static void QuietBeforeFork() { kill_test::QuietBeforeFork(); }
    static void CopyStore(const fs::path& from, const fs::path& to) { kill_test::CopyStore(from, to); }
};

TEST_F(BoardCrashTest, AKilledGameKeepsASavedBoard) {
    const fs::path dir = m_dir->path() / "game";
    const fs::path start = m_dir->path() / "start";
    const fs::path replay = m_dir->path() / "replay";
    fs::create_directories(dir);
    std::mt19937 delays(20240611);
    int totalAcks = 0;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint64_t seed = 1000 + static_cast<uint64_t>(round);
        QuietBeforeFork();
        CopyStore(dir, start);
        std::string startBoard;
        ASSERT_TRUE(PlayerPrefs::Open(start));
        startBoard = PlayerPrefs::GetString(kJsonKeys[0]);
        PlayerPrefs::Close();

        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            Launch(dir, true);
            engine::Random::Seed(seed);
            for (int32_t i = 0;; ++i) {
                ChangeBoard();
                if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
        }
        ::close(acks[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 120)(delays)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        int last = -1;
        for (int32_t v = 0; ::read(acks[0], &v, sizeof v) == sizeof v;) last = v;
        ::close(acks[0]);
        totalAcks += last + 1;

        // The store opens and every JSON text in it reads.
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        for (const char* key : kJsonKeys) {
            const std::string text = PlayerPrefs::GetString(key);
            if (text.empty()) continue;
            EXPECT_FALSE(StoredJson::Json::parse(text, nullptr, false).is_discarded()) << key;
        }
        const std::string stored = PlayerPrefs::GetString(kJsonKeys[0]);

        // The same changes again from the same start: the stored board is the last acknowledged
        // one, or the next one when the kill came between its commit and its acknowledgement.
        CopyStore(start, replay);
        Launch(replay, true);
        engine::Random::Seed(seed);
        std::vector<std::string> states{startBoard};
        std::string between;
        for (int i = 0; i <= last + 1; ++i) {
            between = ChangeBoard();
            // What the store holds: a change that changed nothing keeps the stored text.
            states.push_back(PlayerPrefs::GetString(kJsonKeys[0]));
        }
        const size_t acked = static_cast<size_t>(last + 1);
        EXPECT_TRUE(stored == states[acked] || stored == states[acked + 1] || (!between.empty() && stored == between))
            << "after " << acked << " changes the store holds a board that was never saved";

        // The next launch shows exactly that board.
        Launch(dir);
        EXPECT_EQ(PlayerPrefs::GetString(kJsonKeys[0]), stored);
        if (!stored.empty()) {
            // Cell for cell; only the animation flags are not read back.
            const auto saved = StoredJson::Json::parse(stored)["All"];
            ASSERT_EQ(saved.size(), Cells().size());
            for (size_t i = 0; i < saved.size(); ++i) {
                EXPECT_EQ(saved[i]["Id"], Cell(i)->Id) << i;
                EXPECT_EQ(saved[i]["Type"], static_cast<int>(Cell(i)->Type)) << i;
                EXPECT_EQ(saved[i]["IsChestVisible"], Cell(i)->IsChestVisible) << i;
            }
        }
        PlayerPrefs::Close();
    }
    EXPECT_GT(totalAcks, 12);
}

TEST_F(BoardCrashTest, ADamagedStoreIsSetAsideAndTheGameStartsFresh) {
    const fs::path dir = m_dir->path() / "damaged";
    Launch(dir);
    Player()->SetCoin(500);
    Put(0, "staff_3");
    Board()->Save();
    PlayerPrefs::Close();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    {
        std::FILE* f = std::fopen((dir / "prefs.db").c_str(), "wb");
        ASSERT_TRUE(f);
        std::mt19937 bytes(99);
        for (int i = 0; i < 8192; ++i) std::fputc(static_cast<int>(bytes() & 0xFF), f);
        std::fclose(f);
    }

    engine::LogCapture log;
    Launch(dir);
    EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Warning, "cannot be read as a database"));
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir))
        setAside |= e.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
    EXPECT_TRUE(setAside);
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_EQ(Player()->LevelCtrl().Level(), 1);
    EXPECT_EQ(Player()->GearCtrl().ToJson(), R"({"Robe":"robe_1","Staff":"staff_1"})");
    ASSERT_EQ(Cells().size(), 9u);
    for (const auto& c : Cells()) EXPECT_TRUE(c->IsEmpty());
    // The fresh store takes the next change.
    Put(0, "orb_1");
    Board()->Save();
    EXPECT_NE(PlayerPrefs::GetString("LAYOYT_MERGE_ITEMS_KEY_ver5").find("orb_1"), std::string::npos);
}

}  // namespace
