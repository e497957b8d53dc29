// Android: painted art and synthesized sound are kept in the app's internal storage, removed with it.
#include <SDL.h>
#include <SDL_system.h>

#include "engine/store/DiskCache.h"

namespace engine::DiskCache {

std::filesystem::path DefaultFolder() {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) return {};
    return std::filesystem::path(internal) / "cache";
}

}  // namespace engine::DiskCache
