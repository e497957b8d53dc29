#pragma once
// Where the game's read-only files (tables, skeleton) are found at run time, so that an
// installed or copied program starts wherever it lives.
#include <string>
#include <vector>

namespace engine {

struct AssetSearchResult {
    std::string found{};               // empty when no folder held the probe file
    std::vector<std::string> tried{};  // every folder looked at, in order
};

struct AssetSearchInputs {
    std::string commandLine{};  // --assets DIR: the only folder tried when set
    std::string environment{};  // BRIM_ASSETS: the only folder tried when set and no --assets
    std::string programDir{};   // the running program's folder (for <bin>/../share/brimwick)
    std::string xdgDataDirs{};  // $XDG_DATA_DIRS; empty means the standard /usr/local/share:/usr/share
    std::string sourceTree{};   // a developer build's own assets; tried only when programDir is buildDir
    std::string buildDir{};
};

// A folder holds the assets when `probe` (a path relative to it) is a file there.
AssetSearchResult SearchAssets(const AssetSearchInputs& in, const std::string& probe);

// The inputs of this process: its environment, its program folder and, in a developer build,
// the source tree it was built from.
AssetSearchInputs AssetSearchFromProcess(const std::string& commandLineDir);

}  // namespace engine
