// Every test runs headless: no window system, no sound card.
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
const int kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Nothing of a test run lands in the user's cache folder (nor reads from it).
    static char cache[] = "/tmp/brim-test-cache-XXXXXX";
    if (mkdtemp(cache)) {
        setenv("XDG_CACHE_HOME", cache, 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cache, ec);
        });
    }
    return 0;
}();
}  // namespace

// Under the sanitizer build: fontconfig keeps its caches until exit on purpose; not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
