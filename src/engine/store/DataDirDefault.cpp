#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/store/DataDir.h"

// The desktop's default data folder (the XDG base directory rules); phones have their own.
namespace engine {
namespace {
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // No usable $HOME (started from a service manager, say): ask the user database.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && pw.pw_dir &&
        pw.pw_dir[0] == '/')
        return pw.pw_dir;
    return {};
}
}  // namespace

std::filesystem::path DataDir::Default() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "brimwick";
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "brimwick";
}

}  // namespace engine
