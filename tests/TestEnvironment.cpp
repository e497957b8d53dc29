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

// Under the sanitizer build: fontconfig keeps its caches until exit on purpose; not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
