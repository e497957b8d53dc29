/*
 * Runs the disk cache against real files in a temporary folder: entries are damaged, replaced,
 * asked for under another version or kind, or sent to a folder that cannot be made. The fixture
 * gives each test an empty folder and afterwards resets the folder and the enabled switch, which
 * DiskCache holds for the whole process. Reading an entry whole and opening it for piecewise reads
 * must accept and reject the same files.
 */
#include "engine/store/DiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Log.h"
#include "PokeByte.h"

using namespace engine;

namespace {

class DiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brim-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can come up again in a later run, so leftovers go before the test
        // starts.
        std::filesystem::remove_all(folder);
        DiskCache::SetFolder(folder);
        // A warning already spent by an earlier test would leave the warns-once test counting
        // none.
        DiskCache::ResetWarnings();
    }
    void TearDown() override {
        DiskCache::SetFolder({});
        // One test switches the cache off and relies on this to switch it on again for the next.
        DiskCache::SetEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    // The zero in the middle would cut short a payload handled as a C string.
    const std::vector<uint8_t> bytes{1, 2, 3, 250, 0, 7};
};

// Rewrites one byte of a file at `at` (from its end when negative).
}  // namespace

TEST_F(DiskCacheTest, AnEntryReadsBackOnlyWholeAndOfItsVersion) {
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
        bool reads;
    };
    const Case cases[] = {
        {"untouched", [](const std::filesystem::path&) {}, true},
        {"a payload byte changed", [](const std::filesystem::path& p) { PokeByte(p, -2, 99); }, false},
        {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1); }, false},
        {"grown", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }, false},
        {"not ours", [](const std::filesystem::path& p) { PokeByte(p, 0, 'X'); }, false},
        {"empty", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::trunc); }, false},
        {"gone", [](const std::filesystem::path& p) { std::filesystem::remove(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the case before may have spoiled or removed the same
        // entry.
        ASSERT_TRUE(DiskCache::Write("art", "Part-1", 42, bytes));
        c.spoil(DiskCache::EntryPath("art", "Part-1"));
        auto read = DiskCache::Read("art", "Part-1", 42);
        EXPECT_EQ(read.has_value(), c.reads);
        if (read) EXPECT_EQ(*read, bytes);
        // Read piece by piece, the same entries open, with the same bytes.
        auto reader = DiskCache::Open("art", "Part-1", 42);
        EXPECT_EQ(reader != nullptr, c.reads);
        if (reader) {
            ASSERT_EQ(reader->size(), bytes.size());
            std::vector<uint8_t> tail(4);
            // Offset 2 plus 4 bytes is 6, exactly the payload's size, so this is the last read of
            // that length that fits; from offset 3 it would need 7.
            ASSERT_TRUE(reader->ReadAt(2, tail.data(), tail.size()));
            EXPECT_EQ(tail, std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
            EXPECT_FALSE(reader->ReadAt(3, tail.data(), tail.size()));  // past the end
            // The largest offset plus 1 wraps round to 0, so a bounds check that simply added the
            // two would let this through.
            EXPECT_FALSE(reader->ReadAt(~0ull, tail.data(), 1));
        }
    }
    // Another version of the code made it: stale, whatever its bytes.
    ASSERT_TRUE(DiskCache::Write("art", "Part-1", 42, bytes));
    EXPECT_FALSE(DiskCache::Read("art", "Part-1", 43));
    // Same key and version under another kind: the kind is part of an entry's identity.
    EXPECT_FALSE(DiskCache::Read("sound", "Part-1", 42));
    EXPECT_FALSE(DiskCache::Open("art", "Part-1", 43));
}

TEST_F(DiskCacheTest, AnOpenEntryReadsWhatItOpenedWhenANewerOneReplacesIt) {
    std::vector<uint8_t> big(200 * 1024);
    // With i * 7 alone the bytes would repeat every 256; the slow i / 251 term shifts them. Index
    // 0 gives 0, while index 256 gives 1792 + 1, which is 1 as a byte, so a read from the wrong
    // block shows.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(DiskCache::Write("sound", "Track", 1, big));
    auto reader = DiskCache::Open("sound", "Track", 1);
    ASSERT_TRUE(reader);
    // Another run of other code writes its own entry under the same name.
    ASSERT_TRUE(DiskCache::Write("sound", "Track", 2, bytes));
    std::vector<uint8_t> piece(1000);
    // The replacement holds just 6 bytes, so a read this far in can succeed only from the entry
    // that was opened first.
    ASSERT_TRUE(reader->ReadAt(150 * 1024, piece.data(), piece.size()));
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), big.begin() + 150 * 1024));
    // Version 2 is on disk by now, so the refusal below comes from the switch and not from a
    // missing entry.
    DiskCache::SetEnabled(false);
    EXPECT_FALSE(DiskCache::Open("sound", "Track", 2));
}

TEST_F(DiskCacheTest, KeysStayInsideTheirFolder) {
    for (const char* key : {"../escape", "/abs", "a/b", ".hidden", ""}) {
        SCOPED_TRACE(key);
        auto path = DiskCache::EntryPath("art", key);
        // Joining paths naively would fail here: an absolute key replaces everything before it,
        // and "a/b" would have art/a as its parent.
        EXPECT_EQ(path.parent_path(), folder / "art");
        ASSERT_TRUE(DiskCache::Write("art", key, 1, bytes));
        EXPECT_EQ(DiskCache::Read("art", key, 1), bytes);
    }
}

TEST_F(DiskCacheTest, AFolderThatCannotBeWrittenWarnsOnceAndReadsNothing) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "in the way";
    // A path that runs through a plain file cannot be created even by root, whom permission bits
    // would not stop.
    DiskCache::SetFolder(folder / "file" / "cache");
    LogCapture log;
    EXPECT_FALSE(DiskCache::Write("art", "a", 1, bytes));
    EXPECT_FALSE(DiskCache::Write("sound", "b", 1, bytes));
    EXPECT_FALSE(DiskCache::Read("art", "a", 1));
    // Two failed writes of different kinds and a failed read share a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "cannot be written"));
}

TEST_F(DiskCacheTest, TheFolderComesFromTheOverrideThenXdgThenHome) {
    EXPECT_EQ(DiskCache::Folder(), folder);
    DiskCache::SetFolder({});
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Copied at once, since the setenv calls below may invalidate the pointer getenv returned;
    // after that the pointer serves only to tell unset from set.
    std::string saved = xdg ? xdg : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(DiskCache::Folder(), std::filesystem::path("/somewhere/cache/brimwick"));
    setenv("XDG_CACHE_HOME", "relative/is/ignored", 1);
    if (const char* home = std::getenv("HOME"))
        EXPECT_EQ(DiskCache::Folder(), std::filesystem::path(home) / ".cache" / "brimwick");
    if (xdg) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}
