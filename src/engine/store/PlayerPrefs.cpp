#include "engine/store/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/store/DataDir.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Settings every connection gets. synchronous=FULL makes a commit durable against power loss
// too, not only against the process dying; the game commits a handful of times per second at
// most, so the fsync is affordable.
constexpr const char* kSetupSql =
    "PRAGMA synchronous=FULL;"
    "PRAGMA journal_size_limit=1048576;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);";

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    std::filesystem::path file;  // empty when the store is in memory

    void Finalize() {
        for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
    void CloseDb() {
        Finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        file.clear();
    }
    // Reached at process exit without Close(): commit quietly (the log may already be gone).
    ~Store() {
        if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        CloseDb();
    }
};

Store& S() {
    static Store s;
    return s;
}

enum class OpenResult { Ok, Broken, Unavailable };

struct Attempt {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

std::string ErrText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// A view with no data binds SQL NULL; keys and values are never NULL, so bind "" instead.
void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

const char* ColumnText(sqlite3_stmt* st) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    return t ? t : "";
}

// Damage and a foreign file are reasons to set the file aside; a lock, a permission or an I/O
// error are not: the file may be fine and must be left alone.
OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenResult::Broken;
        default:
            return OpenResult::Unavailable;
    }
}

bool Prepare(Store& s, int& rc) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const list[] = {
        {&s.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&s.set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&s.del, "DELETE FROM prefs WHERE key = ?1"},
        {&s.delAll, "DELETE FROM prefs"},
    };
    for (const auto& item : list) {
        rc = sqlite3_prepare_v3(s.db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

Attempt TryOpen(Store& s, const std::filesystem::path& file) {
    Attempt a;
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        a.result = Classify(code);
        a.reason = ErrText(s.db, code);
        s.CloseDb();
        return a;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 2000);

    // The first statement reads the header: a foreign file fails here with "not a database".
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string mode = (rc == SQLITE_ROW) ? ColumnText(st) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (mode != "wal")
        Log::Warn("[PlayerPrefs] - {0} cannot use a write-ahead log; using journal mode {1}.", file.string(), mode);

    rc = sqlite3_exec(s.db, kSetupSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // A header can be intact over damaged pages; the file is small, so check it whole.
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    std::string check = (rc == SQLITE_ROW) ? ColumnText(st) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (check != "ok") {
        s.CloseDb();
        a.result = OpenResult::Broken;
        a.reason = "the integrity check found damage";
        return a;
    }

    if (!Prepare(s, rc)) {
        // The table exists but is not ours (other columns): the file is not a store we can read.
        if ((rc & 0xff) == SQLITE_ERROR) {
            a.reason = sqlite3_errmsg(s.db);
            s.CloseDb();
            a.result = OpenResult::Broken;
            return a;
        }
        return fail(rc);
    }
    s.file = file;
    return a;
}

bool OpenInMemory(Store& s) {
    int rc = sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(s.db, kSetupSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && Prepare(s, rc)) return true;
    Log::Error("[PlayerPrefs] - Cannot start an in-memory store: {0}", ErrText(s.db, rc));
    s.CloseDb();
    return false;
}

std::filesystem::path FreeName(const std::filesystem::path& file) {
    std::string base = file.string() + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::path candidate = base;
    std::error_code ec;
    auto taken = [&] {
        return std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-wal", ec);
    };
    for (int n = 2; taken(); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and its journals aside. A log left beside it must go too: it would be
// replayed into the fresh file.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo) {
    movedTo = FreeName(file);
    if (::rename(file.c_str(), movedTo.c_str()) != 0) return false;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string from = file.string() + suffix;
        if (::access(from.c_str(), F_OK) == 0) ::rename(from.c_str(), (movedTo.string() + suffix).c_str());
    }
    ::unlink((file.string() + "-shm").c_str());  // only an index of the log; rebuilt on open
    return true;
}

// SQLite creates files world-readable; create it ourselves so it is owner-only from the start.
// Its logs copy the file's mode.
void CreateOwnerOnly(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

void LogStepError(const char* what, std::string_view key, int rc) {
    Log::Error("[PlayerPrefs] - {0} {1} failed: {2}", what, key, ErrText(S().db, rc));
}

bool EnsureOpen() {
    Store& s = S();
    if (s.db) return true;
    PlayerPrefs::Open(DataDir::Get());
    return s.db != nullptr;
}

// Writes join the open transaction; the first write after a save opens it.
void Begin() {
    Store& s = S();
    if (!sqlite3_get_autocommit(s.db)) return;
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error("[PlayerPrefs] - Cannot start a transaction: {0}", ErrText(s.db, rc));
}

// Runs a prepared lookup of key; calls onRow with the statement when a row is found.
template <class F>
void Lookup(std::string_view key, F&& onRow) {
    if (!EnsureOpen()) return;
    sqlite3_stmt* st = S().get;
    BindText(st, 1, key);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) onRow(st);
    else if (rc != SQLITE_DONE) LogStepError("Reading", key, rc);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

template <class Bind>
void Write(std::string_view key, Bind&& bindValue) {
    if (!EnsureOpen()) return;
    Begin();
    sqlite3_stmt* st = S().set;
    BindText(st, 1, key);
    bindValue(st);
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) LogStepError("Writing", key, rc);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int out = defaultValue;
    Lookup(key, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_INTEGER) return;
        sqlite3_int64 v = sqlite3_column_int64(st, 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
    });
    return out;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string out(defaultValue);
    Lookup(key, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return;
        const char* text = ColumnText(st);
        out.assign(text, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    });
    return out;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, [&](sqlite3_stmt* st) {
        BindText(st, 2, value);
    });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    bool found = false;
    Lookup(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (!EnsureOpen()) return;
    Begin();
    sqlite3_stmt* st = S().del;
    BindText(st, 1, key);
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) LogStepError("Deleting", key, rc);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void PlayerPrefs::DeleteAll() {
    if (!EnsureOpen()) return;
    Begin();
    int rc = sqlite3_step(S().delAll);
    if (rc != SQLITE_DONE) Log::Error("[PlayerPrefs] - Deleting every key failed: {0}", ErrText(S().db, rc));
    sqlite3_reset(S().delAll);
}

bool PlayerPrefs::Save() {
    if (!EnsureOpen()) return false;
    Store& s = S();
    if (sqlite3_get_autocommit(s.db)) return true;  // nothing pending
    int rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (sqlite3_get_autocommit(s.db)) {
        Log::Error("[PlayerPrefs] - Saving failed and the changes since the last save were lost: {0}",
                   ErrText(s.db, rc));
    } else {
        // Still pending (a busy lock, say): the next save tries again.
        Log::Error("[PlayerPrefs] - Saving failed; the changes stay pending: {0}", ErrText(s.db, rc));
    }
    return false;
}

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
    Close();
    Store& s = S();
    if (!DataDir::Ensure(dir)) {
        Log::Error("[PlayerPrefs] - No data folder; progress is kept in memory for this run only.");
        OpenInMemory(s);
        return false;
    }
    std::filesystem::path file = dir / kFileName;
    CreateOwnerOnly(file);
    Attempt a = TryOpen(s, file);
    if (a.result == OpenResult::Broken) {
        std::filesystem::path movedTo;
        if (!SetAside(file, movedTo)) {
            Log::Error("[PlayerPrefs] - {0} cannot be read as a database ({1}) nor moved aside ({2}); "
                       "progress is kept in memory for this run only.",
                       file.string(), a.reason, std::strerror(errno));
            OpenInMemory(s);
            return false;
        }
        Log::Warn("[PlayerPrefs] - {0} cannot be read as a database ({1}); it was moved to {2} "
                  "and a fresh store was started.",
                  file.string(), a.reason, movedTo.string());
        CreateOwnerOnly(file);
        a = TryOpen(s, file);
    }
    if (a.result != OpenResult::Ok) {
        Log::Error("[PlayerPrefs] - Cannot open {0} ({1}); progress is kept in memory for this run only.",
                   file.string(), a.reason);
        OpenInMemory(s);
        return false;
    }
    Log::Info("[PlayerPrefs] Opened {0}", file.string());
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (!s.db) return;
    if (!sqlite3_get_autocommit(s.db) && !Save())
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.CloseDb();
}

bool PlayerPrefs::IsOpen() { return S().db != nullptr; }

std::filesystem::path PlayerPrefs::FilePath() { return S().file; }

}  // namespace engine
