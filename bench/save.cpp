// The cost of one board save: SetString of a ~2 KB JSON text + Save(), beside the same bytes
// written by a bare SQLite upsert + commit on an identically configured file. Every iteration
// writes different bytes: SQLite skips a write that changes nothing, which would time an empty
// commit. BM_SaveAgainstRawUpsert reports the ratio (target: at most 1.5).
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

// Shaped like the stored board: cells per gear category with key, type and chest flag.
std::string BoardJson() {
    std::string s = "{\"All\":[";
    for (int i = 0; i < 35; ++i) {
        if (i) s += ',';
        s += "{\"Type\":0,\"IsChestVisible\":" + std::string(i % 4 ? "false" : "true") + ",\"Id\":\"staff_" +
             std::to_string(i % 9 + 1) + "\",\"PlayMergeAnim\":false,\"PlayNewItemEffect\":false}";
    }
    s += "]}";
    return s;
}

// The text of iteration n: a cell's key changes, as after a merge.
void Vary(std::string& json, std::uint64_t n) {
    const size_t at = json.find("staff_") + 6;
    json[at] = static_cast<char>('1' + n % 9);
    json[at + 30] = static_cast<char>('a' + n % 26);
}

// A bare connection set up as the store sets up its own.
struct RawStore {
    explicit RawStore(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32;"
                     "PRAGMA journal_size_limit=262144;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &st, nullptr);
    }
    ~RawStore() {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    void Upsert(const char* key, const std::string& value) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
};

constexpr const char* kKey = "LAYOYT_MERGE_ITEMS_KEY_ver5";

void BM_PlayerPrefsSetStringSave(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::TempDataDir dir;
    std::string json = BoardJson();
    std::uint64_t n = 0;
    for (auto _ : state) {
        Vary(json, ++n);
        engine::PlayerPrefs::SetString(kKey, json);
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
    state.counters["json_bytes"] = static_cast<double>(json.size());
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_PlayerPrefsSetStringSave);

void BM_RawSqliteUpsertCommit(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::TempDataDir dir;
    RawStore raw((dir.path() / "raw.db").string());
    std::string json = BoardJson();
    std::uint64_t n = 0;
    for (auto _ : state) {
        Vary(json, ++n);
        raw.Upsert(kKey, json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_RawSqliteUpsertCommit);

// Both paths in turn, so that a busy machine slows both alike; the time shown is the store's.
void BM_SaveAgainstRawUpsert(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetConsole(false);
    engine::TempDataDir dir;
    engine::PlayerPrefs::Open(dir.path());
    RawStore raw((dir.path() / "raw.db").string());
    std::string json = BoardJson();
    std::uint64_t n = 0;
    Clock::duration store{}, bare{};
    for (auto _ : state) {
        Vary(json, ++n);
        auto t0 = Clock::now();
        engine::PlayerPrefs::SetString(kKey, json);
        engine::PlayerPrefs::Save();
        auto t1 = Clock::now();
        raw.Upsert(kKey, json);
        auto t2 = Clock::now();
        store += t1 - t0;
        bare += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(bare).count() /
                               static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["ratio_vs_raw"] = static_cast<double>(store.count()) / static_cast<double>(std::max<Clock::rep>(1, bare.count()));
    state.counters["target_ratio"] = 1.5;
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SaveAgainstRawUpsert)->UseManualTime();

}  // namespace
