#pragma once
// Folds the store's write-ahead log back into its file on a thread of its own. A checkpoint
// syncs the log and the file to the disk, which on a busy disk takes tens of milliseconds: on
// the main thread that is a dropped frame, here it is not. The thread has its own connection
// and runs PASSIVE checkpoints, which never take the writer's lock, so the main connection's
// commits go on meanwhile; whatever a checkpoint missed the next one takes.
//
// When is a checkpoint asked for: a second after the oldest commit that only the log holds
// (what a power cut may cost), or at once when the log passes a quarter of its limit. The
// log's bound does not rest on the thread keeping up: past three quarters of the limit the
// committing thread checkpoints itself (see CheckpointHere).
//
// A log folded whole starts again from its beginning at the next write, and that write syncs
// the log's new header (SQLite's guard against writes reordered by the disk). So that it is not
// a frame's commit that pays for it, the thread makes that write itself, one that changes
// nothing (the file's user version set to what it is), while the main thread holds back its
// commit for those few milliseconds (see writing()).
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class LogCheckpointer {
public:
    using Clock = std::chrono::steady_clock;

    LogCheckpointer() = default;
    ~LogCheckpointer() { Stop(); }
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    // Opens a connection of its own to `file` (through `vfs`, null for the default) and starts
    // the thread. False when the connection cannot be had: the caller checkpoints itself then.
    bool Start(const std::filesystem::path& file, const char* vfs, Clock::duration after);
    // After each commit, with the log's length in bytes.
    void Committed(std::int64_t logBytes, std::int64_t softLimitBytes);
    // Checkpoints through `db` on the calling thread, after the thread's checkpoint if one is
    // running; every commit so far is then in the file if it answers true.
    bool CheckpointHere(sqlite3* db, int mode);
    // Ends the thread (after the checkpoint it may be running) and closes its connection.
    void Stop();
    bool running() const { return m_thread.joinable(); }
    // The thread holds the writer's lock for the log's fresh start: a commit now would wait for
    // it. A frame keeps its changes for the next frame instead.
    bool writing() const { return m_writing.load(std::memory_order_acquire); }
    // Counts the thread's writes begun: a lock found busy since the count was read was its.
    std::uint64_t writes() const { return m_writes.load(std::memory_order_acquire); }
    // Until the thread's write is over (for a commit that cannot wait for the next frame).
    void AwaitWrite();

    // Every commit made so far is in the file (a power cut would keep it).
    bool AllFolded() const;
    // Checkpoints that folded the whole log, by the thread and by CheckpointHere.
    std::uint64_t threadCheckpoints() const;
    std::uint64_t hereCheckpoints() const;

private:
    void Run();
    // The write that starts a folded log afresh; false when the main connection held the lock.
    bool StartLogAfresh();

    sqlite3* m_db = nullptr;
    std::thread m_thread;
    Clock::duration m_after{};
    // One checkpoint at a time: the thread's or the caller's.
    std::mutex m_checkpointing;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::uint64_t m_commits = 0;  // commits seen
    std::uint64_t m_folded = 0;   // of which the file holds all
    bool m_due = false;           // a checkpoint is wanted at m_dueAt
    bool m_urgent = false;        // the log grew long: at once
    Clock::time_point m_dueAt{};
    std::uint64_t m_threadCheckpoints = 0;
    std::uint64_t m_hereCheckpoints = 0;
    std::atomic<bool> m_writing{false};
    std::atomic<std::uint64_t> m_writes{0};
    std::condition_variable m_wrote;
};

}  // namespace engine
