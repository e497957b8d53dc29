/*
 * Drives the PlayerPrefs store against real files in a temporary folder and checks what survives a
 * close and reopen, and what happens when prefs.db is odd, damaged or unusable. The helpers read,
 * write and stat files, while RawExec and RawTypeOf use SQLite connections of their own, so those
 * results do not rest on the store's own reading and writing. The store is shared static state: a
 * test that alters prefs.db from outside closes the store first, changes the file, then opens it
 * again. LogCapture is created before the Open whose messages it has to count.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // The mask drops the file type bits, so a regular file and a folder can both be compared with
    // plain modes such as 0600 or 0700.
    return st.st_mode & 0777;
}

// Finds the files that the store set aside, recognised by their name prefix; rfind with position 0
// matches at the start of the name only.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.broken-", 0) == 0) out.push_back(e.path());
    return out;
}

// Runs SQL on a file directly, bypassing the store.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT returns from this helper only, so the calling test runs on after a failed open,
    // though it is marked as failed.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Gives SQLite's storage class of one value, such as "integer" or "text", or an empty string when
// the key has no row. It uses EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::string RawTypeOf(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text belongs to the statement, so it is copied into a string before sqlite3_finalize
    // frees it.
    std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    fs::path File() const { return m_dir.path() / "prefs.db"; }
    // Closing first forces the values to be read back from disk, so later checks cannot be met by
    // what the store held in memory.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    }
    // gtest builds a new fixture object for each test, so no test sees files left by another.
    TempDataDir m_dir;
};

TEST_F(PlayerPrefsTest, TypesAndDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("MISSING", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("MISSING", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("MISSING"));

    using namespace std::string_literals;
    // The quote and the SQL tail would break a statement built by pasting text together. The s
    // suffix keeps the NUL and the "tail" after it; a plain literal would end at the NUL.
    const std::string tricky = "it's \"quoted\"'); DROP TABLE prefs; --\0tail"s;
    PlayerPrefs::SetInt("MIN", INT_MIN);
    PlayerPrefs::SetInt("MAX", INT_MAX);
    PlayerPrefs::SetString("TRICKY", tricky);
    PlayerPrefs::SetString("EMPTY", "");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetInt("NOW_TEXT", 5);
    // The second write replaces the integer and its type too, so after the reopen GetInt must fall
    // back to its default even though the text looks like a number.
    PlayerPrefs::SetString("NOW_TEXT", "5");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("MIN"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("MAX"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetString("TRICKY"), tricky);
    EXPECT_EQ(PlayerPrefs::GetString("EMPTY", "default"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("EMPTY"));
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    // The other type reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("NOW_TEXT", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("MAX", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("NOW_TEXT"), "5");

    EXPECT_EQ(RawTypeOf(File(), "MAX"), "integer");
    EXPECT_EQ(RawTypeOf(File(), "TRICKY"), "text");
}

TEST_F(PlayerPrefsTest, ValuesWrittenByOthersReadAsDefaultsWhenNotIntOrText) {
    PlayerPrefs::Close();
    // The INSERT names no columns, so it relies on prefs already existing with exactly two, the
    // key first. BIG is an integer to SQLite but exceeds INT_MAX (2147483647), so it must read as
    // the default instead of being cut to 32 bits.
    RawExec(File(), "INSERT INTO prefs VALUES ('REAL', 1.5), ('BLOB', x'0102'), ('NULL', NULL), "
                    "('BIG', 9000000000), ('OLD_INT', 42), ('OLD_TEXT', 'kept');");
    ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    for (const char* key : {"REAL", "BLOB", "NULL", "BIG"}) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d") << key;
        // A value that neither getter can return still counts as present, even a NULL one.
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("OLD_INT"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("OLD_TEXT"), "kept");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("K" + std::to_string(i), i);
    PlayerPrefs::SetString("S", "x");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("K3");
    // Deleting an unknown key must do no harm: the Save below still has to succeed.
    PlayerPrefs::DeleteKey("NEVER_THERE");
    EXPECT_FALSE(PlayerPrefs::HasKey("K3"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("K3"));
    EXPECT_EQ(PlayerPrefs::GetInt("K4"), 4);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("S"));
    PlayerPrefs::SetInt("AFTER", 1);  // a reset writes its first key in the same save
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("S"));
    EXPECT_FALSE(PlayerPrefs::HasKey("K4"));
    EXPECT_EQ(PlayerPrefs::GetInt("AFTER"), 1);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreVisibleAtOnceAndCommittedByClose) {
    PlayerPrefs::SetInt("COIN", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 10);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing pending is not a failure
    // No Save follows this write, so only the Close inside Reopen can have put 11 in the file; a
    // lost commit would show 10.
    PlayerPrefs::SetInt("COIN", 11);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 11);
}

TEST_F(PlayerPrefsTest, OpensTheDataFolderLazily) {
    // The store must be closed before the folder changes, so that the next access has to open it
    // again, now in the new place. No Open is called here; the write and save do it.
    PlayerPrefs::Close();
    fs::path sub = m_dir.path() / "lazy";
    DataDir::Set(sub);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("A", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), sub / "prefs.db");
    EXPECT_TRUE(fs::exists(sub / "prefs.db"));
    PlayerPrefs::Close();
    // Points the data folder back at the fixture's own once the store in the subfolder is closed.
    DataDir::Set(m_dir.path());
}

TEST_F(PlayerPrefsTest, FilesAreOwnerOnly) {
    PlayerPrefs::Close();
    // With this umask, files and folders created with the usual 0666 and 0777 would end up 0644
    // and 0755. The exact modes below therefore show that the store narrows them itself.
    mode_t old = ::umask(022);
    fs::path nested = m_dir.path() / "a" / "b";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    PlayerPrefs::SetString("K", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ModeOf(m_dir.path() / "a"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested / "prefs.db"), 0600u);
    // The log has to be checked while the store is open, because closing folds it into the main
    // file.
    ASSERT_TRUE(fs::exists(nested / "prefs.db-wal"));
    EXPECT_EQ(ModeOf(nested / "prefs.db-wal"), 0600u);
    PlayerPrefs::Close();
    ::umask(old);
}

// A valid store file with some values, for damaging.
std::string ValidStoreBytes(const fs::path& dir) {
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("KEY_" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Save();
    PlayerPrefs::Close();  // checkpoints the log into the file
    std::string bytes = ReadFile(dir / "prefs.db");
    // Leaves the folder without a prefs.db and the store closed, so the caller can write its own
    // version of the file.
    fs::remove(dir / "prefs.db");
    return bytes;
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    std::string valid = ValidStoreBytes(m_dir.path());
    // Keeps the overwriting loop below inside the string: it writes up to index 16383. The 300
    // values of 200 bytes make 60000 bytes, well above that.
    ASSERT_GT(valid.size(), 4 * 4096u);
    std::string headerThenGarbage = valid.substr(0, 100) + garbage + garbage;
    std::string damagedPages = valid;
    for (size_t i = 4096; i < 4 * 4096; ++i) damagedPages[i] = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> reason;  // the exact reason when it is stable
    };
    // The first two cases lack SQLite's file header, which gives one fixed message. The other two
    // keep the 100-byte header, so the trouble only shows further in and the wording is left open.
    const std::vector<Case> cases = {
        {"garbage", garbage, "file is not a database"},
        {"text", "{\"PLAYER_COIN_KEY\": 10}\n", "file is not a database"},
        {"header over garbage", headerThenGarbage, std::nullopt},
        {"damaged pages", damagedPages, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Clears what the previous case set aside, so that the count of one below belongs to this
        // case alone.
        for (const fs::path& p : BrokenFiles(m_dir.path())) fs::remove(p);
        WriteFile(File(), c.bytes);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
        auto broken = BrokenFiles(m_dir.path());
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadFile(broken[0]), c.bytes);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        std::string msg;
        for (const auto& e : log.Entries())
            if (e.level == LogLevel::Warning) msg = e.text;
        // Without a fixed reason, takes the text between the first brackets of the message itself:
        // with '(' at 10 and ')' at 14 it is substr(11, 3). The rest of the message is still
        // compared word for word.
        std::string reason = c.reason ? *c.reason : msg.substr(msg.find('(') + 1, msg.find(')') - msg.find('(') - 1);
        EXPECT_TRUE(log.Has(LogLevel::Warning,
                            fmt::format("[PlayerPrefs] - {0} cannot be read as a database ({1}); it was moved to {2} "
                                        "and a fresh store was started.",
                                        File().string(), reason, broken[0].string())))
            << msg;
        EXPECT_EQ(log.Count(LogLevel::Error), 0);

        EXPECT_FALSE(PlayerPrefs::HasKey("KEY_1"));
        PlayerPrefs::SetInt("FRESH", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("FRESH"), 1);
        EXPECT_EQ(ModeOf(File()), 0600u);
    }
}

TEST_F(PlayerPrefsTest, ForeignDatabaseIsSetAside) {
    PlayerPrefs::Close();
    fs::remove(File());
    // This is a healthy database whose prefs table has the wrong columns, so the store must judge
    // the table's shape and not just whether the file can be read.
    RawExec(File(), "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    EXPECT_EQ(BrokenFiles(m_dir.path()).size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    PlayerPrefs::SetInt("X", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("X"), 3);
}

TEST_F(PlayerPrefsTest, LogOfADamagedFileIsNotReplayedIntoTheFreshStore) {
    std::string valid = ValidStoreBytes(m_dir.path());
    WriteFile(File(), valid);
    ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    PlayerPrefs::SetString("KEY_1", "newer");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The log as a crash leaves it: copied while the store is open, before any checkpoint.
    std::string wal = ReadFile(m_dir.path() / "prefs.db-wal");
    ASSERT_FALSE(wal.empty());
    PlayerPrefs::Close();
    std::string damaged = valid;
    // Overwrites the three 4096-byte blocks after the first with a repeating pattern: 4096 * 7 has
    // a low byte of 0, then come 7, 14 and so on.
    for (size_t i = 4096; i < 4 * 4096; ++i) damaged[i] = static_cast<char>(i * 7);
    WriteFile(File(), damaged);
    WriteFile(m_dir.path() / "prefs.db-wal", wal);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A store that had fallen back to memory would have an empty path, so this shows that the
    // fresh store is on disk.
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    EXPECT_FALSE(PlayerPrefs::HasKey("KEY_1"));
    EXPECT_FALSE(BrokenFiles(m_dir.path()).empty());
    PlayerPrefs::SetInt("NEW", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // Checked again after a reopen, since a leftover log could also bring the old key back at a
    // later open.
    EXPECT_FALSE(PlayerPrefs::HasKey("KEY_1"));
    EXPECT_EQ(PlayerPrefs::GetInt("NEW"), 1);
}

TEST_F(PlayerPrefsTest, UnusableFileIsLeftAloneAndTheRunUsesMemory) {
    PlayerPrefs::Close();
    fs::remove(File());
    fs::create_directory(File());  // cannot be opened, but is not damage either
    LogCapture log;
    // False here means that the file is not in use, not that the store is closed: it is open in
    // memory, which the empty FilePath shows, and Save still succeeds.
    EXPECT_FALSE(PlayerPrefs::Open(m_dir.path()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "progress is kept in memory for this run only."));
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(BrokenFiles(m_dir.path()).empty());
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    PlayerPrefs::SetInt("RUN", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("RUN"), 2);
}

}  // namespace
}  // namespace engine
