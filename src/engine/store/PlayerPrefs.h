#pragma once
// The preference store: ints and strings by key, kept in one SQLite file ("prefs.db") in the
// player's data folder. Main thread only (its log is folded back on a thread of its own).
//
// The whole store (a few dozen keys) is held in memory; reads never touch the file. Writes
// collect as pending changes and are committed together in one SQLite transaction:
// - Save() outside a Transaction commits at once (tools and tests), unless frame coalescing is on;
//   then EndFrame() commits everything of the frame in one transaction (the game's loop).
// - Inside a Transaction, saves join it; the outermost scope's end commits (or leaves the commit
//   to EndFrame when coalescing). A player action is one scope, so a kill at any instant leaves
//   the store as it was before or after the action, never between.
// A commit that fails (full disk, another process holding the lock) keeps the changes pending
// and in memory; the next frame or save tries again, so nothing is lost once it succeeds.
//
// Durability: write-ahead log with synchronous=NORMAL. A commit reaches the log without an fsync.
// A thread of the store's own checkpoints the log (fsyncs it and folds it into the file) once its
// oldest commit is a second old, or at once when the log grows past a quarter of its limit; the
// committing thread checkpoints itself only past three quarters (a disk that stalls the other
// for seconds), and Close does at exit. Without a second connection the frame's end checkpoints
// after the second instead. A killed process loses nothing committed; a power cut loses at most
// about the last second of play (plus the length of a checkpoint on a slow disk), and SQLite's
// log never leaves a damaged file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // A stored value of the other type (or a missing key) reads as the default; an int outside
    // the range of int reads as the default too (use GetInt64).
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
    static void SetInt64(std::string_view key, std::int64_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits every pending change (see above). False (and logged once per failure streak) when
    // the commit failed or the store cannot keep changes; the changes then stay pending.
    static bool Save();

    // Groups the saves of one action into one commit. Scopes nest; never keep one open across
    // frames (a routine's suspension).
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // With coalescing on, saves outside a scope wait for EndFrame.
    static void SetFrameCoalescing(bool on);
    // Once per frame, after the frame's updates: commits what is pending (retrying a failed
    // commit).
    static void EndFrame();

    struct Status {
        bool readOnly = false;      // the file could be read but not written: nothing is kept
        bool inMemory = false;      // no file at all: nothing is kept
        bool pending = false;       // changes not yet committed
        int failedCommits = 0;      // consecutive failed commits (0 after a success)
        bool diskFull = false;      // the last failure was a full disk
        std::string lastError;      // text of the last failure
        std::int64_t walPeakBytes = 0;  // largest write-ahead log seen since open
        // Checkpoints since open that folded the whole log: by the store's thread, and by the
        // committing thread when the log neared its limit (or at close).
        std::uint64_t checkpointsOffThread = 0;
        std::uint64_t checkpointsHere = 0;
        bool allFolded = true;  // the file alone holds every commit (a power cut keeps them)
    };
    static Status GetStatus();
    // Changes of this run will not be kept (read-only or in-memory store, or a commit failing).
    static bool ProgressAtRisk();

    // Uses "prefs.db" in this folder (created owner-only if missing); closes any open store
    // first. A file that is not a readable store is set aside and a fresh one started. A
    // readable file that cannot be written is opened read-only: its progress loads, and this
    // run's changes stay in memory. False when no file could be read: the store then lives in
    // memory for this run. Without Open, the first access opens the store in DataDir::Get().
    static bool Open(const std::filesystem::path& dir);
    // Commits what is pending, checkpoints and closes the file; the next access opens the
    // default again. False when this run's changes were not all kept (a read-only or in-memory
    // store, or a last commit that failed).
    static bool Close();
    static bool IsOpen();
    // Changes whenever every value may have changed at once (Open, Close, DeleteAll): a holder of
    // values read from the store reads them again when it differs from the one it read them in.
    static std::uint64_t Generation();
    // The file in use; empty while closed or kept in memory.
    static std::filesystem::path FilePath();
    // The write-ahead log is kept below this size, whatever the checkpointing thread does.
    static constexpr std::int64_t kWalLimitBytes = 256 * 1024;
    // SQLite VFS to open files with (tests inject faults); empty for the default.
    static void SetVfs(std::string name);

    static constexpr const char* kFileName = "prefs.db";
};

}  // namespace engine
