// Android: the tables and the skeleton are packed into the app's assets, which plain file
// streams cannot read. On first start of each version they are copied out into internal
// storage (listed in brimwick/files.txt by the Gradle build), and the search looks there.
#include <SDL.h>
#include <SDL_system.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildInfo.h"
#include "engine/Log.h"
#include "engine/platform/AssetSearch.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool ReadPackaged(const std::string& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    out.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = out.empty() ? 0 : SDL_RWread(rw, out.data(), 1, out.size());
    SDL_RWclose(rw);
    return got == out.size();
}

// Copies every listed file; written to a fresh folder and renamed, so a start killed half-way
// copies again next time instead of reading half a table.
std::string Unpack() {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) return {};
    const fs::path target = fs::path(internal) / (std::string("assets-") + kBrimVersion + "-" + kBrimCommit);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return target.string();
    std::string list;
    if (!ReadPackaged("brimwick/files.txt", list)) {
        Log::Error("[Assets] the app holds no brimwick/files.txt");
        return {};
    }
    const fs::path partial = target.string() + ".partial";
    fs::remove_all(partial, ec);
    std::istringstream lines(list);
    for (std::string rel; std::getline(lines, rel);) {
        if (rel.empty()) continue;
        std::string bytes;
        if (!ReadPackaged("brimwick/" + rel, bytes)) {
            Log::Error("[Assets] could not read brimwick/{0} from the app", rel);
            return {};
        }
        fs::create_directories((partial / rel).parent_path(), ec);
        std::ofstream(partial / rel, std::ios::binary) << bytes;
    }
    fs::rename(partial, target, ec);
    if (ec) {
        Log::Error("[Assets] could not finish {0}: {1}", target.string(), ec.message());
        return {};
    }
    return target.string();
}

}  // namespace

AssetSearchInputs AssetSearchFromProcess(const std::string& commandLineDir) {
    AssetSearchInputs in;
    in.commandLine = commandLineDir.empty() ? Unpack() : commandLineDir;
    return in;
}

}  // namespace engine
