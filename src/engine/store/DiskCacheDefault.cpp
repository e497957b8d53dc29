#include <cstdlib>

#include "engine/store/DiskCache.h"

// The desktop's cache folder (the XDG base directory rules); phones have their own.
namespace engine::DiskCache {

std::filesystem::path DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "brimwick";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "brimwick";
    return {};
}

}  // namespace engine::DiskCache
