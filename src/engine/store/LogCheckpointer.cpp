#include "engine/store/LogCheckpointer.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
// A checkpoint that failed (the disk, the file gone) is tried again after a pause that grows.
constexpr auto kFirstRetry = std::chrono::milliseconds(50);
constexpr auto kLongestRetry = std::chrono::seconds(2);

// The first column of a statement's first row.
bool FirstValue(sqlite3* db, const char* sql, std::string& out) {
    auto first = [](void* to, int, char** values, char**) {
        *static_cast<std::string*>(to) = values[0] ? values[0] : "";
        return 0;
    };
    return sqlite3_exec(db, sql, first, &out, nullptr) == SQLITE_OK;
}
}  // namespace

bool LogCheckpointer::Start(const std::filesystem::path& file, const char* vfs, Clock::duration after) {
    Stop();
    // Reading the journal mode opens the log, which a checkpoint needs.
    std::string mode;
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, vfs) != SQLITE_OK ||
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        !FirstValue(m_db, "PRAGMA journal_mode", mode) || mode != "wal") {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    m_after = after;
    m_stop = false;
    m_commits = m_folded = 0;
    m_due = m_urgent = false;
    m_threadCheckpoints = m_hereCheckpoints = 0;
    // A log left empty by the last close starts afresh here, at the launch, rather than in the
    // first frame that saves.
    StartLogAfresh();
    m_thread = std::thread([this] { Run(); });
    return true;
}

void LogCheckpointer::Stop() {
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void LogCheckpointer::Committed(std::int64_t logBytes, std::int64_t softLimitBytes) {
    bool sooner = false;
    {
        std::lock_guard lock(m_mutex);
        ++m_commits;
        if (logBytes >= softLimitBytes) m_urgent = true;
        const Clock::time_point now = Clock::now();
        const Clock::time_point at = m_urgent ? now : now + m_after;
        // The oldest commit not in the file sets the time; a long log brings it forward.
        if (!m_due || at < m_dueAt) {
            m_dueAt = at;
            m_due = true;
            sooner = true;
        }
    }
    if (sooner) m_wake.notify_one();
}

bool LogCheckpointer::CheckpointHere(sqlite3* db, int mode) {
    std::uint64_t covered;
    {
        std::lock_guard lock(m_mutex);
        covered = m_commits;
    }
    int log = -1, folded = -1;
    int rc;
    {
        std::lock_guard one(m_checkpointing);
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, &log, &folded);
    }
    if (rc != SQLITE_OK || log != folded) return false;
    std::lock_guard lock(m_mutex);
    m_folded = std::max(m_folded, covered);
    if (m_folded == m_commits) m_due = m_urgent = false;
    ++m_hereCheckpoints;
    return true;
}

bool LogCheckpointer::StartLogAfresh() {
    m_writing.store(true, std::memory_order_release);
    m_writes.fetch_add(1, std::memory_order_acq_rel);
    bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The version read under the writer's lock, so what is written back is what the file holds.
    std::string version;
    if (ok) ok = FirstValue(m_db, "PRAGMA user_version", version) && !version.empty();
    if (ok) {
        const std::string set = "PRAGMA user_version=" + version;
        ok = sqlite3_exec(m_db, set.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_writing.store(false, std::memory_order_release);
    }
    m_wrote.notify_all();
    return ok;
}

void LogCheckpointer::AwaitWrite() {
    std::unique_lock lock(m_mutex);
    m_wrote.wait(lock, [this] { return !m_writing.load(std::memory_order_acquire); });
}

void LogCheckpointer::Run() {
    Clock::duration retry = kFirstRetry;
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_due) {
            m_wake.wait(lock);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now < m_dueAt) {
            m_wake.wait_until(lock, m_dueAt);
            continue;
        }
        const std::uint64_t covered = m_commits;
        m_urgent = false;
        lock.unlock();
        int log = -1, folded = -1;
        int rc;
        {
            std::lock_guard one(m_checkpointing);
            rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &folded);
        }
        lock.lock();
        if (rc == SQLITE_OK && log == folded) {
            retry = kFirstRetry;
            m_folded = std::max(m_folded, covered);
            ++m_threadCheckpoints;
            if (m_folded == m_commits) {
                m_due = false;
                m_urgent = false;
                // Nothing came since: the log starts afresh from here, not from a frame's commit.
                lock.unlock();
                StartLogAfresh();
                lock.lock();
            } else {
                // Those committed while it ran are younger than its start.
                m_dueAt = m_urgent ? Clock::now() : now + m_after;
            }
        } else if (rc == SQLITE_OK) {
            // Someone still reads what it could not fold: again shortly (nothing new, nothing synced).
            m_dueAt = Clock::now() + kFirstRetry;
        } else {
            m_dueAt = Clock::now() + retry;
            retry = std::min<Clock::duration>(retry * 2, kLongestRetry);
        }
    }
}

bool LogCheckpointer::AllFolded() const {
    std::lock_guard lock(m_mutex);
    return m_folded == m_commits;
}

std::uint64_t LogCheckpointer::threadCheckpoints() const {
    std::lock_guard lock(m_mutex);
    return m_threadCheckpoints;
}

std::uint64_t LogCheckpointer::hereCheckpoints() const {
    std::lock_guard lock(m_mutex);
    return m_hereCheckpoints;
}

}  // namespace engine
