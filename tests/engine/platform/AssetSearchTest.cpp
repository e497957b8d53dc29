/*
 * Checks where SearchAssets looks for the game's data and where it stops. Each test builds a small
 * folder tree in a temporary directory, passes made-up inputs instead of the real environment, and
 * compares the folder found and the list of folders tried. A folder counts only if it holds the
 * probe file. The order that emerges is command line, then environment variable, each of them
 * exclusive, then the folder beside the program, the data folders and finally the source tree.
 */
#include "engine/platform/AssetSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/TempDataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr const char* kProbe = "data/T.json";

struct Tree {
    TempDataDir tmp;
    // Only builds the path text and creates nothing, so it also serves to name folders that must
    // be missing. The normal form matters because results are compared as strings.
    std::string Dir(const std::string& rel) const { return (tmp.path() / rel).lexically_normal().string(); }
    // A folder that holds the probe file.
    std::string Assets(const std::string& rel) const {
        // The probe path includes the data folder, which has to exist first, as opening a file for
        // writing does not create folders.
        fs::create_directories(tmp.path() / rel / "data");
        std::ofstream(tmp.path() / rel / kProbe) << "{}";
        return Dir(rel);
    }
};

TEST(AssetSearchTest, OrderOfTheFoldersTriedAndTheFirstThatHoldsTheProbe) {
    Tree t;
    const std::string installed = t.Assets("prefix/share/brimwick");
    const std::string xdgA = t.Assets("xdgA/brimwick");
    const std::string source = t.Assets("src/assets");
    const std::string empty = t.Dir("empty");
    fs::create_directories(empty);
    // Neither bin folder is created, so the share/brimwick next to it has to be worked out from
    // the path itself; walking through a missing bin/.. would fail.
    const std::string bin = t.Dir("prefix/bin");
    const std::string bare = t.Dir("bare/bin");
    // Only xdgA holds the assets; xdgB is never created and the middle entry is relative.
    const std::string xdgs = t.Dir("xdgA") + ":relative/share:" + t.Dir("xdgB");

    // An empty found means no folder qualified. The list tried must match exactly and in order,
    // and ends with the found folder when there is one, which shows the search stops there.
    struct Case {
        const char* name;
        AssetSearchInputs in;
        std::string found;
        std::vector<std::string> tried;
    };
    // Inputs left out keep their defaults. In the second case the program's share folder and xdgB
    // lack the probe and the relative entry is not even listed, so xdgA is the third folder tried
    // and the one found. The source tree joins the list only when programDir equals buildDir.
    const std::vector<Case> cases = {
        {"next to the program wins over the data folders",
         {.programDir = bin, .xdgDataDirs = xdgs}, installed, {installed}},
        {"then the data folders in order, relative entries skipped",
         {.programDir = bare, .xdgDataDirs = t.Dir("xdgB") + ":relative:" + t.Dir("xdgA")}, xdgA,
         {t.Dir("bare/share/brimwick"), t.Dir("xdgB/brimwick"), xdgA}},
        {"the source tree only for the build folder's own program",
         {.programDir = bare, .xdgDataDirs = t.Dir("xdgB"), .sourceTree = source, .buildDir = bare}, source,
         {t.Dir("bare/share/brimwick"), t.Dir("xdgB/brimwick"), source}},
        {"a program elsewhere never falls back on the source tree",
         {.programDir = bare, .xdgDataDirs = t.Dir("xdgB"), .sourceTree = source, .buildDir = t.Dir("build")}, "",
         {t.Dir("bare/share/brimwick"), t.Dir("xdgB/brimwick")}},
        {"no data folders set means the standard two",
         {.programDir = bare}, "",
         {t.Dir("bare/share/brimwick"), "/usr/local/share/brimwick", "/usr/share/brimwick"}},
        {"the variable is the only folder tried",
         {.environment = empty, .programDir = bin, .xdgDataDirs = xdgs}, "", {empty}},
        {"the option beats the variable and is the only folder tried",
         {.commandLine = xdgA, .environment = empty, .programDir = bin}, xdgA, {xdgA}},
        {"an option naming a missing folder finds nothing",
         {.commandLine = t.Dir("nowhere"), .programDir = bin}, "", {t.Dir("nowhere")}},
    };
    for (const auto& c : cases) {
        auto r = SearchAssets(c.in, kProbe);
        EXPECT_EQ(r.found, c.found) << c.name;
        EXPECT_EQ(r.tried, c.tried) << c.name;
    }
}

TEST(AssetSearchTest, AFolderWithoutTheProbeFileDoesNotCount) {
    Tree t;
    fs::create_directories(t.tmp.path() / "p/share/brimwick/data");  // folder there, tables not
    // The data folders are set to a missing path because leaving them unset would bring in the two
    // standard system folders, where an installed copy could be found.
    auto r = SearchAssets({.programDir = t.Dir("p/bin"), .xdgDataDirs = "/nonexistent-xdg"}, kProbe);
    EXPECT_EQ(r.found, "");
    EXPECT_EQ(r.tried.front(), t.Dir("p/share/brimwick"));
}

}  // namespace
}  // namespace engine
