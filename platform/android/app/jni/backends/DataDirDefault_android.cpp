// Android: the player's data lives in the app's internal storage, private to the app and
// removed with it; the system's backup copies it when allowBackup is on.
#include <SDL.h>
#include <SDL_system.h>

#include "engine/store/DataDir.h"

namespace engine {

std::filesystem::path DataDir::Default() {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) return {};
    return std::filesystem::path(internal) / "brimwick";
}

}  // namespace engine
