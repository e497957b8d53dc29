// What one merge costs the store. BM_BoardSaveAfterMerge is the board's whole save path
// (serialise the board + write + commit) on the largest board; BM_RawUpsertOfTheSameBytes writes
// the same texts with a bare SQLite upsert + commit on a file set up like the store;
// BM_WholeMerge is a complete merge with every key it writes (the level record and the board),
// one commit. Every iteration changes a cell, so every commit writes new bytes (SQLite skips a
// write that changes nothing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DatabaseManager.h"
#include "data/GameSettingDatabase.h"
#include "data/GameSettingMgr.h"
#include "data/GearDatabase.h"
#include "data/MapDataMgr.h"
#include "data/MapDatabase.h"
#include "data/MonsterDatabase.h"
#include "data/MonsterMgr.h"
#include "data/PlayerLevelDatabase.h"
#include "data/SpellDatabase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellMgr.h"

namespace {

constexpr int kBoardCells = 30;
const char* kKinds[] = {"Staff", "Hat", "Robe", "Orb"};
const char* kPrefixes[] = {"staff", "hat", "robe", "orb"};

std::string GearTable() {
    std::string out = "{";
    for (int k = 0; k < 4; ++k) {
        for (int tier = 1; tier <= 12; ++tier) {
            const std::string key = std::string(kPrefixes[k]) + "_" + std::to_string(tier);
            out += (out.size() > 1 ? "," : "") + ("\"" + key + "\":{\"key\":\"" + key + "\",\"tier\":" +
                                                  std::to_string(tier) + ",\"type\":\"" + kKinds[k] +
                                                  "\",\"name\":\"" + key + "\",\"image\":\"" + key +
                                                  "\",\"get_exp\":5,\"health\":10,\"attak\":5}");
        }
    }
    return out + "}";
}

// A player who levels no further during the run, so every merge writes the same keys.
class Game {
public:
    Game() {
        engine::Log::SetConsole(false);
        engine::World::Get().Reset();
        engine::PlayerPrefs::Open(m_dir.path());
        using namespace ZAL::Database;
        auto* db = ZAL::Singleton<DatabaseManager>::Instance();
        auto add = [&](std::shared_ptr<IDatabase> table, const std::string& text) {
            table->LoadText(text, "bench");
            db->RegisterDataType(std::move(table));
        };
        add(std::make_shared<GameSettingDatabase>(),
            R"({"gameSetting":{"key":"gameSetting","StaffDropRate":1,"StartDropDefGearPlayerLevel":1,"MinRandomItemPlayerLevel":99}})");
        add(std::make_shared<GearDatabase>(), GearTable());
        add(std::make_shared<MapDatabase>(), R"({"m":{"key":"m","monsters":""}})");
        add(std::make_shared<MonsterDatabase>(), "{}");
        add(std::make_shared<PlayerLevelDatabase>(),
            R"({"1":{"key":"1","exp":2000000000,"minItemLevel":1},"2":{"key":"2","exp":1,"minItemLevel":1}})");
        add(std::make_shared<SpellDatabase>(), "{}");
        ZAL::Singleton<SpellMgr>::Instance();
        Board()->Init();
        ZAL::Singleton<MonsterMgr>::Instance()->Init();
        ZAL::Singleton<MapDataMgr>::Instance()->Init();
        ZAL::Singleton<PlayerDataMgr>::Instance()->Init();
        ZAL::Singleton<GameSettingMgr>::Instance()->Init();
        Board()->OnMergeBaseCountChange(kBoardCells);
        Board()->OnChangeGearTab(GearCategory::All);
        // A full board of open items of every kind and many tiers, as late in a game.
        const auto& cells = Board()->GetMergeItemsByGearCategory(GearCategory::All);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->Id = std::string(kPrefixes[i % 4]) + "_" + std::to_string(i % 12 + 1);
            cells[i]->IsChestVisible = false;
        }
        // Wear the merge result once, so that later merges write only the level and the board.
        ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().EquipGear("orb_9");
        PrepareMerge();
        Board()->OnMergeItemDrop(Cell(0), Cell(1));
    }
    ~Game() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
    }

    static MergeItemMgr* Board() { return ZAL::Singleton<MergeItemMgr>::Instance(); }
    static const MergeItemPtr& Cell(size_t i) { return Board()->GetMergeItemsByGearCategory(GearCategory::All)[i]; }
    // Two equal items under the first two cells; memory only.
    static void PrepareMerge() {
        for (size_t i : {size_t(0), size_t(1)}) {
            Cell(i)->Id = "orb_8";
            Cell(i)->IsChestVisible = false;
        }
    }
    const std::filesystem::path& dir() const { return m_dir.path(); }

private:
    engine::TempDataDir m_dir;
};

// Cell 2 takes the next of a few items: the board's text changes at every save.
void ChangeACell(std::uint64_t n) {
    Game::Cell(2)->Id = std::string(kPrefixes[n % 4]) + "_" + std::to_string(n % 12 + 1);
}

void BM_BoardSaveAfterMerge(benchmark::State& state) {
    Game game;
    const size_t bytes = Game::Board()->ToJson().size();
    std::uint64_t n = 0;
    for (auto _ : state) {
        ChangeACell(++n);
        Game::Board()->Save();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardSaveAfterMerge);

void BM_BoardSerialiseOnly(benchmark::State& state) {
    Game game;
    for (auto _ : state) benchmark::DoNotOptimize(Game::Board()->ToJson());
}
BENCHMARK(BM_BoardSerialiseOnly);

void BM_RawUpsertOfTheSameBytes(benchmark::State& state) {
    Game game;
    // The texts the board save writes, made beforehand: this is the store's work alone.
    std::vector<std::string> texts;
    for (std::uint64_t n = 1; n <= 48; ++n) {
        ChangeACell(n);
        texts.push_back(Game::Board()->ToJson());
    }
    const std::string& json = texts[0];
    const std::string file = (game.dir() / "raw.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // As the store sets up its connection.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32;"
                     "PRAGMA journal_size_limit=262144;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    size_t n = 0;
    for (auto _ : state) {
        const std::string& text = texts[n++ % texts.size()];
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, MergeItemMgr::LAYOYT_MERGE_ITEMS_KEY, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_RawUpsertOfTheSameBytes);

// The board's save and a bare upsert of the same text in turn; reports their ratio (target: at
// most 1.5). The time shown is the board's.
void BM_BoardSaveAgainstRawUpsert(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Game game;
    sqlite3* db = nullptr;
    sqlite3_open((game.dir() / "raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32;"
                     "PRAGMA journal_size_limit=262144;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    Clock::duration board{}, bare{};
    std::uint64_t n = 0;
    for (auto _ : state) {
        ChangeACell(++n);
        auto t0 = Clock::now();
        Game::Board()->Save();
        auto t1 = Clock::now();
        const std::string text = Game::Board()->ToJson();
        auto t2 = Clock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, MergeItemMgr::LAYOYT_MERGE_ITEMS_KEY, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        auto t3 = Clock::now();
        board += t1 - t0;
        bare += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(bare).count() /
                               static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["ratio_vs_raw"] =
        static_cast<double>(board.count()) / static_cast<double>(std::max<Clock::rep>(1, bare.count()));
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_BoardSaveAgainstRawUpsert)->UseManualTime();

// One commit for the level record and the board together.
void BM_WholeMerge(benchmark::State& state) {
    Game game;
    std::uint64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game::PrepareMerge();
        ChangeACell(++n);
        state.ResumeTiming();
        Game::Board()->OnMergeItemDrop(Game::Cell(0), Game::Cell(1));
    }
    state.counters["commits"] = 1;
}
BENCHMARK(BM_WholeMerge);

}  // namespace
