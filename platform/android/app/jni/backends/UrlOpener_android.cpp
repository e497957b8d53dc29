// Android: pages open through the system's browser intent (SDL_OpenURL); nothing to collect.
#include <SDL.h>

#include "engine/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// True means SDL accepted the request, not that a page was seen to load. Refused addresses never
// reach SDL.
bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warn("[OpenUrl] - Refused to open {0}: only http:// and https:// addresses are opened.", Printable(url));
        return false;
    }
    // A string_view need not end in a zero byte, which SDL_OpenURL requires, so the address is
    // copied.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("[OpenUrl] - Could not open {0}: {1}", Printable(url), SDL_GetError());
        return false;
    }
    Log::Info("[OpenUrl] Opening {0}", Printable(url));
    return true;
}

void UrlOpener::Update() {}

// An empty name restores the default launcher.
void UrlOpener::SetLauncher(std::string program) { m_launcher = program.empty() ? kLauncher : std::move(program); }

}  // namespace engine
