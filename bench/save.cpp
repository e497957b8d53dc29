// The cost of one board save: SetString of a ~2 KB JSON text + Save(), beside the same bytes
// written by a bare SQLite upsert + commit on an identically configured file.
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// Shaped like the stored board: cells per gear category with key, type and chest flag.
std::string BoardJson() {
    std::string s = "{\"All\":[";
    for (int i = 0; i < 35; ++i) {
        if (i) s += ',';
        s += "{\"Key\":\"staff_" + std::to_string(i % 9 + 1) + "\",\"Type\":\"Normal\",\"IsBox\":" +
             (i % 4 ? "false" : "true") + ",\"Index\":" + std::to_string(i) + "}";
    }
    s += "]}";
    return s;
}

void BM_PlayerPrefsSetStringSave(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::TempDataDir dir;
    const std::string json = BoardJson();
    for (auto _ : state) {
        engine::PlayerPrefs::SetString("LAYOYT_MERGE_ITEMS_KEY_ver5", json);
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_PlayerPrefsSetStringSave);

// synchronous: "FULL" as the store uses, "NORMAL" to show what the per-commit fsync costs.
void RawUpsertCommit(benchmark::State& state, const char* synchronous) {
    engine::Log::SetConsole(false);
    engine::TempDataDir dir;
    engine::PlayerPrefs::Close();
    const std::string json = BoardJson();
    const std::string file = (dir.path() / "raw.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, "LAYOYT_MERGE_ITEMS_KEY_ver5", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

void BM_RawSqliteUpsertCommit(benchmark::State& state) { RawUpsertCommit(state, "FULL"); }
BENCHMARK(BM_RawSqliteUpsertCommit);

void BM_RawSqliteUpsertCommitSyncNormal(benchmark::State& state) { RawUpsertCommit(state, "NORMAL"); }
BENCHMARK(BM_RawSqliteUpsertCommitSyncNormal);

}  // namespace
