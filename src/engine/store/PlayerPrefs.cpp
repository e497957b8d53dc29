#include "engine/store/PlayerPrefs.h"

#include "engine/FrameTrace.h"
#include "engine/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/LogCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The log is folded back by our own checkpoints (below), not SQLite's automatic ones, which
// would sync on the committing thread.
constexpr const char* kSetupSql =
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA journal_size_limit=262144;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);";

// A log past a quarter of its limit is folded back at once by the checkpointing thread; past
// three quarters, by the committing thread itself, so that it stays under the limit whatever
// the other thread does (one commit after the mark at most: a few pages).
constexpr std::int64_t kHurryLogBytes = PlayerPrefs::kWalLimitBytes / 4;
constexpr std::int64_t kFoldHereLogBytes = PlayerPrefs::kWalLimitBytes * 3 / 4;

// A lock held by someone else is waited for this long, then the commit is left to a later frame.
constexpr int kBusyTimeoutMs = 3;
// What a power cut may cost at most.
constexpr auto kCheckpointAfter = std::chrono::seconds(1);
// After a few failed commits in a row, retry less often than every frame.
constexpr auto kRetryPause = std::chrono::milliseconds(100);

struct Value {
    enum class Kind { Int, Text, Other };
    Kind kind = Kind::Other;
    std::int64_t i = 0;
    std::string s;
};

using Mirror = std::map<std::string, Value, std::less<>>;

enum class Mode { Closed, File, ReadOnly, Memory };

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    std::filesystem::path file;  // empty unless a file is in use
    Mode mode = Mode::Closed;

    Mirror values;
    std::map<std::string, std::optional<Value>, std::less<>> pending;  // nullopt: deleted
    bool pendingDeleteAll = false;
    int depth = 0;
    std::uint64_t generation = 0;  // see Generation()
    bool coalesce = false;
    std::string vfs;

    int failedCommits = 0;
    int lastRc = SQLITE_OK;
    std::string lastError;
    Clock::time_point lastAttempt{};
    bool uncheckpointed = false;
    Clock::time_point firstUncheckpointed{};  // the oldest commit the log alone holds
    std::int64_t walPeak = 0;
    int logFrames = 0;  // pages in the log after the last commit
    std::int64_t pageSize = 4096;
    // Checkpoints off the main thread; when it could not start, EndFrame checkpoints instead.
    LogCheckpointer checkpointer;

    void Finalize() {
        for (sqlite3_stmt** s : {&set, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
    void CloseDb() {
        checkpointer.Stop();
        Finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    void Forget() {
        CloseDb();
        file.clear();
        mode = Mode::Closed;
        values.clear();
        pending.clear();
        pendingDeleteAll = false;
        failedCommits = 0;
        lastRc = SQLITE_OK;
        lastError.clear();
        uncheckpointed = false;
        walPeak = 0;
        logFrames = 0;
    }
    bool HasPending() const { return pendingDeleteAll || !pending.empty(); }
};

Store& S() {
    static Store s;
    return s;
}

bool CommitPending(Store& s, bool mayWait);

// Reached at process exit without Close(): commit quietly (the log may already be gone).
struct ExitCommit {
    ~ExitCommit() {
        Store& s = S();
        if (s.mode == Mode::File && s.HasPending()) {
            s.failedCommits = std::max(1, s.failedCommits);  // no logging this late
            CommitPending(s, true);
        }
        s.CloseDb();
    }
};

enum class OpenResult { Ok, Broken, Unavailable };

struct Attempt {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

std::string ErrText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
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

// Reads every row into the mirror. The table must exist.
int ReadAll(sqlite3* db, Mirror& out) {
    out.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Value v;
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER:
                v.kind = Value::Kind::Int;
                v.i = sqlite3_column_int64(st, 1);
                break;
            case SQLITE_TEXT:
                v.kind = Value::Kind::Text;
                v.s = ColumnText(st, 1);
                break;
            default:
                v.kind = Value::Kind::Other;
        }
        out[ColumnText(st, 0)] = std::move(v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One pragma that answers a single text.
int PragmaText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    out = rc == SQLITE_ROW ? ColumnText(st, 0) : "";
    sqlite3_finalize(st);
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

const char* VfsName(const Store& s) { return s.vfs.empty() ? nullptr : s.vfs.c_str(); }

Attempt TryOpen(Store& s, const std::filesystem::path& file) {
    Attempt a;
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsName(s));
    auto fail = [&](int code) {
        a.result = Classify(code);
        a.reason = ErrText(s.db, code);
        s.CloseDb();
        return a;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
    // A file we may not write (its mode) opens quietly read-only; treat it as unwritable.
    if (sqlite3_db_readonly(s.db, "main") == 1) return fail(SQLITE_READONLY);

    // The first statement reads the header: a foreign file fails here with "not a database".
    std::string mode;
    rc = PragmaText(s.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        Log::Warn("[PlayerPrefs] - {0} cannot use a write-ahead log; using journal mode {1}.", file.string(), mode);

    rc = sqlite3_exec(s.db, kSetupSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Told the log's length after each commit; this also ends SQLite's automatic checkpoints.
    sqlite3_wal_hook(
        s.db,
        [](void* store, sqlite3*, const char*, int frames) {
            static_cast<Store*>(store)->logFrames = frames;
            return SQLITE_OK;
        },
        &s);
    std::string pageSize;
    if (PragmaText(s.db, "PRAGMA page_size", pageSize) == SQLITE_OK && !pageSize.empty())
        s.pageSize = std::max<std::int64_t>(512, std::stoll(pageSize));

    // A header can be intact over damaged pages; the file is small, so check it whole.
    std::string check;
    rc = PragmaText(s.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc);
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
    rc = ReadAll(s.db, s.values);
    if (rc != SQLITE_OK) return fail(rc);
    s.file = file;
    s.mode = Mode::File;
    return a;
}

// The file exists but cannot be written (a read-only folder, file or device): read it as it is.
bool TryReadOnly(Store& s, const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // Characters with a meaning in a URI are escaped.
        if (c == '?' || c == '#' || c == '%') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    // First with its log (a read-only folder may still hold the log's index); then as a frozen
    // file, without the log.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2((uri + query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, VfsName(s));
        if (rc == SQLITE_OK) rc = ReadAll(db, s.values);
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) {
            s.file = file;
            s.mode = Mode::ReadOnly;
            return true;
        }
    }
    s.values.clear();
    return false;
}

void OpenInMemory(Store& s) {
    s.values.clear();
    s.file.clear();
    s.mode = Mode::Memory;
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

bool EnsureOpen() {
    Store& s = S();
    if (s.mode != Mode::Closed) return true;
    PlayerPrefs::Open(DataDir::Get());
    return s.mode != Mode::Closed;
}

std::int64_t WalSize(const Store& s) {
    struct stat st {};
    if (s.file.empty() || ::stat((s.file.string() + "-wal").c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

// Syncs the log and folds it into the file on this thread: what it held now survives a power
// cut. PASSIVE keeps the log's space for the next commits (a full disk then still takes them);
// TRUNCATE, at close, leaves an empty log.
void Checkpoint(Store& s, int mode = SQLITE_CHECKPOINT_PASSIVE) {
    FrameTrace::Scope trace("store checkpoint");
    if (s.checkpointer.CheckpointHere(s.db, mode)) s.uncheckpointed = false;
}

// The log's length: a header, and each page with a header of its own.
std::int64_t LogBytes(const Store& s) { return s.logFrames > 0 ? 32 + s.logFrames * (s.pageSize + 24) : 0; }

bool Step(sqlite3_stmt* st, int& rc) {
    rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

void NoteFailure(Store& s, int rc) {
    s.lastRc = rc;
    s.lastError = ErrText(s.db, rc);
    if (s.failedCommits++ == 0)
        Log::Error("[PlayerPrefs] - Saving failed; the changes are kept and saved again shortly: {0}", s.lastError);
}

// Writes every pending change in one transaction. On failure nothing of it is in the file and
// everything stays pending. While the checkpointing thread starts the log afresh (a few
// milliseconds), a commit that may not wait (a frame's) is put off to the next frame: false,
// though nothing failed.
bool CommitPending(Store& s, bool mayWait) {
    if (!s.HasPending()) return true;
    if (s.checkpointer.writing()) {
        if (!mayWait) return false;
        s.checkpointer.AwaitWrite();
    }
    s.lastAttempt = Clock::now();
    const std::uint64_t writes = s.checkpointer.writes();
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY && (s.checkpointer.writing() || s.checkpointer.writes() != writes)) {
        if (!mayWait) return false;
        s.checkpointer.AwaitWrite();
        rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        NoteFailure(s, rc);
        return false;
    }
    bool ok = true;
    if (s.pendingDeleteAll) ok = Step(s.delAll, rc);
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            BindText(s.del, 1, key);
            ok = Step(s.del, rc);
            continue;
        }
        BindText(s.set, 1, key);
        if (value->kind == Value::Kind::Int) sqlite3_bind_int64(s.set, 2, value->i);
        else BindText(s.set, 2, value->s);
        ok = Step(s.set, rc);
    }
    if (ok) {
        rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
        ok = rc == SQLITE_OK;
    }
    if (!ok) {
        NoteFailure(s, rc);
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (s.failedCommits > 0)
        Log::Info("[PlayerPrefs] Saving works again after {0} failed attempt(s)", s.failedCommits);
    s.failedCommits = 0;
    s.lastRc = SQLITE_OK;
    s.lastError.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    if (!s.uncheckpointed) s.firstUncheckpointed = Clock::now();
    s.uncheckpointed = true;
    s.walPeak = std::max(s.walPeak, WalSize(s));
    const std::int64_t log = LogBytes(s);
    if (log >= kFoldHereLogBytes) Checkpoint(s);
    else if (s.checkpointer.running()) s.checkpointer.Committed(log, kHurryLogBytes);
    return true;
}

// Commits now unless a scope or the frame will.
bool Flush(Store& s, bool mayWait = true) {
    switch (s.mode) {
        case Mode::Closed:
            return false;
        case Mode::Memory:
            s.pending.clear();
            s.pendingDeleteAll = false;
            return true;
        case Mode::ReadOnly:
            s.pending.clear();
            s.pendingDeleteAll = false;
            return false;
        case Mode::File:
            return CommitPending(s, mayWait);
    }
    return false;
}

void MarkWrite(std::string_view key, std::optional<Value> v) {
    if (!EnsureOpen()) return;
    Store& s = S();
    if (v) s.values.insert_or_assign(std::string(key), *v);
    else if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    s.pending.insert_or_assign(std::string(key), std::move(v));
}

const Value* Find(std::string_view key) {
    if (!EnsureOpen()) return nullptr;
    auto it = S().values.find(key);
    return it == S().values.end() ? nullptr : &it->second;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    if (!v || v->kind != Value::Kind::Int) return defaultValue;
    if (v->i < std::numeric_limits<int>::min() || v->i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v->i);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetInt64(key, value); }

std::int64_t PlayerPrefs::GetInt64(std::string_view key, std::int64_t defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Value::Kind::Int ? v->i : defaultValue;
}

void PlayerPrefs::SetInt64(std::string_view key, std::int64_t value) {
    MarkWrite(key, Value{Value::Kind::Int, value, {}});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Value::Kind::Text ? v->s : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    MarkWrite(key, Value{Value::Kind::Text, 0, std::string(value)});
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (Find(key) || S().pending.count(key)) MarkWrite(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    if (!EnsureOpen()) return;
    Store& s = S();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = true;
    ++s.generation;
}

bool PlayerPrefs::Save() {
    if (!EnsureOpen()) return false;
    Store& s = S();
    if (s.depth > 0 || s.coalesce) return s.failedCommits == 0 && s.mode != Mode::ReadOnly;
    return Flush(s);
}

PlayerPrefs::Transaction::Transaction() { ++S().depth; }

PlayerPrefs::Transaction::~Transaction() {
    Store& s = S();
    if (--s.depth > 0 || s.coalesce) return;
    Flush(s);
}

void PlayerPrefs::SetFrameCoalescing(bool on) {
    Store& s = S();
    s.coalesce = on;
    if (!on && s.depth == 0) Flush(s);
}

void PlayerPrefs::EndFrame() {
    Store& s = S();
    if (s.depth > 0 || s.mode == Mode::Closed) return;
    if (s.HasPending()) {
        const bool wait = s.failedCommits >= 3 && Clock::now() - s.lastAttempt < kRetryPause;
        if (!wait) Flush(s, false);
    }
    if (s.mode == Mode::File && !s.checkpointer.running() && s.uncheckpointed &&
        Clock::now() - s.firstUncheckpointed >= kCheckpointAfter)
        Checkpoint(s);
}

PlayerPrefs::Status PlayerPrefs::GetStatus() {
    const Store& s = S();
    Status st;
    st.readOnly = s.mode == Mode::ReadOnly;
    st.inMemory = s.mode == Mode::Memory;
    st.pending = s.HasPending();
    st.failedCommits = s.failedCommits;
    st.diskFull = (s.lastRc & 0xff) == SQLITE_FULL;
    st.lastError = s.lastError;
    st.walPeakBytes = s.walPeak;
    st.checkpointsOffThread = s.checkpointer.threadCheckpoints();
    st.checkpointsHere = s.checkpointer.hereCheckpoints();
    st.allFolded = s.checkpointer.running() ? s.checkpointer.AllFolded() : !s.uncheckpointed;
    return st;
}

bool PlayerPrefs::ProgressAtRisk() {
    const Store& s = S();
    return s.mode == Mode::ReadOnly || s.mode == Mode::Memory || s.failedCommits > 0;
}

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
    Store& s = S();
    static ExitCommit exitCommit;  // after the store, so that it runs before the store goes
    Close();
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
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && TryReadOnly(s, file)) {
            Log::Warn("[PlayerPrefs] - {0} can be read but not written ({1}); the saved progress is loaded, "
                      "but progress made in this run will not be kept.",
                      file.string(), a.reason);
            return true;
        }
        Log::Error("[PlayerPrefs] - Cannot open {0} ({1}); progress is kept in memory for this run only.",
                   file.string(), a.reason);
        OpenInMemory(s);
        return false;
    }
    if (!s.checkpointer.Start(file, VfsName(s), kCheckpointAfter))
        Log::Info("[PlayerPrefs] The log is folded back on the main thread: no second connection to {0}", file.string());
    Log::Info("[PlayerPrefs] Opened {0}", file.string());
    return true;
}

bool PlayerPrefs::Close() {
    Store& s = S();
    // Open closes first, so a store opened anew is a new generation too.
    ++s.generation;
    if (s.mode == Mode::Closed) return true;
    bool kept = s.mode == Mode::File;
    if (s.mode == Mode::File) {
        s.checkpointer.Stop();
        if (s.HasPending() && !CommitPending(s, true)) {
            Log::Error("[PlayerPrefs] - The last changes could not be saved before closing: {0}", s.lastError);
            kept = false;
        }
        Checkpoint(s, SQLITE_CHECKPOINT_TRUNCATE);
    }
    s.Forget();
    return kept;
}

bool PlayerPrefs::IsOpen() { return S().mode != Mode::Closed; }

std::uint64_t PlayerPrefs::Generation() { return S().generation; }

std::filesystem::path PlayerPrefs::FilePath() {
    const Store& s = S();
    return s.mode == Mode::File || s.mode == Mode::ReadOnly ? s.file : std::filesystem::path();
}

void PlayerPrefs::SetVfs(std::string name) { S().vfs = std::move(name); }

}  // namespace engine
