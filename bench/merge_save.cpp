// What one merge costs the store. BM_BoardSaveAfterMerge is the board's whole save path
// (serialise the board + write + commit) on the largest board; BM_RawUpsertOfTheSameBytes writes
// the identical text with a bare SQLite upsert + commit on a file set up like the store;
// BM_WholeMerge is a complete merge with every key it writes (the level record and the board).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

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

void BM_BoardSaveAfterMerge(benchmark::State& state) {
    Game game;
    const size_t bytes = Game::Board()->ToJson().size();
    for (auto _ : state) Game::Board()->Save();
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
    const std::string json = Game::Board()->ToJson();
    const std::string file = (game.dir() / "raw.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // As the store sets up its connection.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA journal_size_limit=1048576;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, MergeItemMgr::LAYOYT_MERGE_ITEMS_KEY, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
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

// Two commits: the level record after the experience, then the board.
void BM_WholeMerge(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        Game::PrepareMerge();
        state.ResumeTiming();
        Game::Board()->OnMergeItemDrop(Game::Cell(0), Game::Cell(1));
    }
    state.counters["commits"] = 2;
}
BENCHMARK(BM_WholeMerge);

}  // namespace
