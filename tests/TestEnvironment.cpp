// Every test runs headless: no window system, no sound card.
#include <cstdlib>

namespace {
const int kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return 0;
}();
}  // namespace
