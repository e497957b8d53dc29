#include <SDL.h>

#include <cstdlib>

#include "engine/platform/AssetSearch.h"

// The desktop's inputs to the search: the environment and the program's own folder.
namespace engine {

AssetSearchInputs AssetSearchFromProcess(const std::string& commandLineDir) {
    AssetSearchInputs in;
    in.commandLine = commandLineDir;
    if (const char* env = std::getenv("BRIM_ASSETS")) in.environment = env;
    if (const char* xdg = std::getenv("XDG_DATA_DIRS")) in.xdgDataDirs = xdg;
    // SDL knows the program's folder on every platform it runs on.
    if (char* base = SDL_GetBasePath()) {
        in.programDir = base;
        SDL_free(base);
    }
#if defined(BRIM_ASSETS_DIR) && defined(BRIM_BUILD_DIR)
    in.sourceTree = BRIM_ASSETS_DIR;
    in.buildDir = BRIM_BUILD_DIR;
#endif
    return in;
}

}  // namespace engine
