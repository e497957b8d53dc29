/*
 * Applies the desktop-only check to the real source tree, which must give no finding, and to
 * made-up files that mix forbidden uses with similar harmless lines. The second test compares path
 * and line and leaves the message wording free.
 */
#include "Portability.h"

#include <gtest/gtest.h>

namespace house {
namespace {

TEST(Portability, NoSourceOutsideThePlatformBackEndsCallsAnythingDesktopOnly) {
    auto findings = DesktopOnlyCalls(ReadSources(std::string(BRIM_TEST_DIR) + "/../src"));
    EXPECT_TRUE(findings.empty()) << "move these into a back end under src/engine/platform/ or src/engine/store/:\n"
                                  << Describe(findings);
}

TEST(Portability, TheCheckFindsEachKindOfCallAndSparesBackEndsAndComments) {
    // fork_count, setenv, unistd.h and getenv of BRIM_ASSETS are near misses that must pass. The
    // two files under engine/platform/ and engine/store/ use forbidden headers and calls but are
    // skipped by their folder.
    const std::vector<SourceFile> files = {
        {"engine/render/Fonts.cpp", {"#include <fontconfig/fontconfig.h>", "#include <SDL.h>"}},
        {"game/flow/Boot.cpp", {"  pid_t p = fork();", "  int x = fork_count(1);", "  std::system(\"ls\");"}},
        {"app/main.cpp", {"#include <unistd.h>", "  setenv(\"A\", \"b\", 0);", "  ::close(fd);", "#include <sys/wait.h>"}},
        {"data/Paths.cpp", {"  auto h = std::getenv( \"HOME\");", "  auto b = std::getenv(\"BRIM_ASSETS\");",
                            "  open(\"/proc/self/exe\");"}},
        {"engine/platform/UrlOpener.cpp", {"#include <spawn.h>", "  posix_spawnp(&pid, \"xdg-open\");"}},
        {"engine/store/DataDir.cpp", {"#include <pwd.h>"}},
        {"content/Note.cpp", {"  int a = 1;  "}},  // comments were stripped by the reader
    };
    auto findings = DesktopOnlyCalls(files);
    std::vector<std::pair<std::string, int>> where;
    for (const auto& f : findings) where.emplace_back(f.path, f.line);
    // The order is that of the input files, not sorted by path: app/main.cpp comes after
    // game/flow/Boot.cpp.
    const std::vector<std::pair<std::string, int>> expected = {
        {"engine/render/Fonts.cpp", 1}, {"game/flow/Boot.cpp", 1}, {"game/flow/Boot.cpp", 3},
        {"app/main.cpp", 4},           {"data/Paths.cpp", 1},     {"data/Paths.cpp", 3}};
    EXPECT_EQ(where, expected) << Describe(findings);
}

}  // namespace
}  // namespace house
