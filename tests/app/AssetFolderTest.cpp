// Where the program looks for its tables, as a player who copied or installed it meets it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetFolder.h"
#include "engine/store/TempDataDir.h"

#ifdef BRIM_BINARY
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string output;
};

Outcome RunShell(const std::string& command) {
    Outcome o{-1, ""};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return o;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) o.output += buf.data();
    int rc = pclose(p);
    o.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return o;
}

// The program alone in <tmp>/bin, as if copied there without its data.
fs::path LoneProgram(const engine::TempDataDir& dir) {
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(BRIM_BINARY, dir.path() / "bin" / "brimwick");
    fs::permissions(dir.path() / "bin" / "brimwick", fs::perms::owner_exec, fs::perm_options::add);
    return dir.path() / "bin" / "brimwick";
}

TEST(AssetFolder, NoDataAnywhereNamesEveryFolderTriedAndFails) {
    engine::TempDataDir dir;
    const fs::path game = LoneProgram(dir);
    const std::string xdg = (dir.path() / "xdg").string();
    auto o = RunShell("env -u BRIM_ASSETS XDG_DATA_DIRS=" + xdg + " " + game.string() + " --headless --run-seconds 1");
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find("the game's data files were not found"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find((dir.path() / "share" / "brimwick").string()), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(xdg + "/brimwick"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("--assets"), std::string::npos) << "the message says how to name the folder";

    // The variable alone is tried when set, and named when it does not hold the tables.
    o = RunShell("BRIM_ASSETS=" + xdg + " " + game.string() + " --headless --run-seconds 1");
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find("  " + xdg + "\n"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("share/brimwick"), std::string::npos) << o.output;
}

TEST(AssetFolder, DataNextToACopiedProgramIsFoundAndBrokenTablesStillFailTheCheck) {
    engine::TempDataDir dir;
    const fs::path game = LoneProgram(dir);
    const fs::path share = dir.path() / "share" / "brimwick";
    fs::create_directories(share);
    fs::copy(std::string(BRIM_TEST_DIR) + "/../assets", share, fs::copy_options::recursive);
    const std::string env = "env -u BRIM_ASSETS XDG_DATA_DIRS=/nonexistent ";
    auto o = RunShell(env + game.string() + " data check");
    EXPECT_EQ(o.code, 0) << o.output;

    // A named folder whose tables fail the check: the check's messages, a non-zero exit (before any
    // window opens; headless runs would keep the console quiet).
    const fs::path broken = dir.path() / "broken";
    fs::copy(share, broken, fs::copy_options::recursive);
    std::ofstream(broken / "data" / "MapDatabase.json") << "{ not json";
    o = RunShell(env + game.string() + " --assets " + broken.string() + " --run-seconds 1 --data-dir " +
            (dir.path() / "save").string());
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.output.find("problem(s)"), std::string::npos) << o.output;
}

}  // namespace
#endif
