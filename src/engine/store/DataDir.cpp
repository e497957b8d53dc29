/*
 * Holds one process-wide override for the data folder and creates folders on request. Get only
 * picks a path, the override before the default, and touches nothing on disk; a caller that needs
 * the folder to exist passes the path to Ensure.
 */
#include "engine/store/DataDir.h"

#include "engine/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path p;
    return p;
}

}  // namespace

void DataDir::Set(std::filesystem::path dir) { Override() = std::move(dir); }

std::filesystem::path DataDir::GetOverride() { return Override(); }

std::filesystem::path DataDir::Get() {
    if (!Override().empty()) return Override();
    return Default();
}

bool DataDir::Ensure(const std::filesystem::path& dir) {
    if (dir.empty()) {
        Log::Error("[DataDir] - No data folder: neither XDG_DATA_HOME nor a home folder is set.");
        return false;
    }
    std::filesystem::path abs = dir.lexically_normal();
    std::filesystem::path partial;
    for (const auto& part : abs) {
        partial /= part;
        // The root needs no creating, and a trailing slash yields an empty last part.
        if (part == partial.root_path() || part.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error("[DataDir] - Cannot create the data folder {0}: {1}", partial.string(),
                       std::strerror(errno));
            return false;
        }
    }
    // EEXIST is also reported for a plain file, so the finished path is checked to be a folder.
    struct stat st {};
    if (::stat(abs.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log::Error("[DataDir] - The data folder {0} is not a folder.", abs.string());
        return false;
    }
    return true;
}

}  // namespace engine
