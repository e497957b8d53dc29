/*
 * Pins down how the data folder is chosen and when creating it fails. The first test runs a table
 * of environment and override values through DataDir::Set and DataDir::Get; the second puts a
 * plain file where DataDir::Ensure needs a folder. The override outlives a single call, so the
 * first test clears it before it ends.
 */
#include "engine/store/DataDir.h"

#include "engine/Log.h"
#include "../ScopedEnv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(DataDirTest, FolderFollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string overrideDir;
        std::string expected;
    };
    const Case cases[] = {
        {"xdg", "/x/data", "", "/x/data/brimwick"},
        {"relative xdg is ignored", "rel/data", "", "/home/p/.local/share/brimwick"},
        {"empty xdg is ignored", "", "", "/home/p/.local/share/brimwick"},
        {"no xdg", std::nullopt, "", "/home/p/.local/share/brimwick"},
        {"override wins", "/x/data", "/chosen", "/chosen"},
    };
    // HOME is fixed for the whole loop, so the fallback rows expect the same path on any machine.
    ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        DataDir::Set(c.overrideDir);
        EXPECT_EQ(DataDir::Get().string(), c.expected);
    }
    DataDir::Set({});
    EXPECT_TRUE(DataDir::GetOverride().empty());
}

TEST(DataDirTest, EnsureRefusesAFileInTheWay) {
    Log::SetConsole(false);
    std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("brimwick-ddt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    { std::FILE* f = std::fopen((base / "file").c_str(), "w"); std::fclose(f); }
    LogCapture log;
    EXPECT_FALSE(DataDir::Ensure(base / "file" / "sub"));
    // Counted before the empty path is tried, so the one error belongs to the blocked folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(DataDir::Ensure({}));
    EXPECT_TRUE(DataDir::Ensure(base / "new"));
    std::filesystem::remove_all(base);
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
