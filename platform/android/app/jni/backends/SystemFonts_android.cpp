// Android: the DejaVu fonts are packed into the app's assets; SDL_ttf opens them straight from
// there (SDL's file reader looks inside the package for relative paths).
#include <SDL.h>

#include "engine/platform/SystemFonts.h"

namespace engine {

namespace {
bool InPackage(const char* path) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}
}  // namespace

SystemFonts FindSystemFonts() {
    SystemFonts out;
    if (InPackage("fonts/DejaVuSans.ttf")) out.regular = "fonts/DejaVuSans.ttf";
    if (InPackage("fonts/DejaVuSans-Bold.ttf")) out.bold = "fonts/DejaVuSans-Bold.ttf";
    if (out.regular.empty()) out.error = "the app holds no fonts/DejaVuSans.ttf; rebuild it with brimwick.fontDir set";
    return out;
}

}  // namespace engine
