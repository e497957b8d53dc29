#pragma once
// The player's data folder: the preference store, the analytics log and anything else that
// must survive a restart lives here.
#include <filesystem>

namespace engine {

class DataDir {
public:
    // The program's --data-dir override; an empty path returns to the default folder.
    static void Set(std::filesystem::path dir);
    // The override alone (empty when none is set).
    static std::filesystem::path GetOverride();
    // The override if set, else Default().
    static std::filesystem::path Get();
    // $XDG_DATA_HOME/brimwick when that is an absolute path, else ~/.local/share/brimwick;
    // empty when no home folder can be found.
    static std::filesystem::path Default();
    // Creates the folder and any missing parents, each owner-only (0700). Logs and returns
    // false when that is not possible or the path is not a folder.
    static bool Ensure(const std::filesystem::path& dir);
};

}  // namespace engine
