/*
 * Records vibration requests and plays rumbles on the attached game controllers through SDL.
 * Rumble cleans its strengths, has RumbleControllers bring the set of open controllers up to date
 * and play the effect, then stores the request with the number that accepted it. Controllers stay
 * open between calls, keyed by joystick instance id. Both histories drop their oldest entry once
 * they exceed kKeptRequests.
 */
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

Vibration& Vibration::Get() {
    static Vibration vibration;
    return vibration;
}

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) {
        Log::Warn("[Vibration] - A vibration of {0} ms was refused.", milliseconds);
        return;
    }
    Log::Info("[Vibration] Vibrate {0} ms", milliseconds);
    m_requests.push_back(milliseconds);
    while (m_requests.size() > kKeptRequests) m_requests.pop_front();
}

int Vibration::Rumble(float lowMotor, float highMotor, int milliseconds) {
    if (milliseconds <= 0) {
        Log::Warn("[Vibration] - A rumble of {0} ms was refused.", milliseconds);
        return 0;
    }
    // clamp would let NaN through, so non-finite input becomes 0; that includes infinity, which
    // does not count as full strength.
    auto strength = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    RumbleRequest r{strength(lowMotor), strength(highMotor), milliseconds, 0};
    // Played before it is stored, so that the record holds the real controller count.
    r.controllers = RumbleControllers(r.lowMotor, r.highMotor, milliseconds);
    m_rumbles.push_back(r);
    while (m_rumbles.size() > kKeptRequests) m_rumbles.pop_front();
    return r.controllers;
}

int Vibration::RumbleControllers(float lowMotor, float highMotor, int milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        m_controllers.clear();  // SDL was shut down meanwhile: those handles are gone
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            if (!m_warned) Log::Warn("[Vibration] - No game controller support: {0}", SDL_GetError());
            // Support is tried again on each rumble, but its absence is logged once only.
            m_warned = true;
            return 0;
        }
    }
    // Refreshes SDL's view of the devices, so that the attached checks below do not rely on an old
    // state.
    SDL_GameControllerUpdate();
    // Forget controllers that went away, open the ones that came.
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        auto* c = static_cast<SDL_GameController*>(it->second);
        if (SDL_GameControllerGetAttached(c)) {
            ++it;
            continue;
        }
        SDL_GameControllerClose(c);
        it = m_controllers.erase(it);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The loop index is a device position that shifts as controllers come and go; the instance
        // id stays with one connection and so serves as the key. A controller already in the map
        // is not opened twice.
        int id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || m_controllers.count(id)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) m_controllers[id] = c;
    }
    int played = 0;
    // Scales 0..1 to SDL's 16-bit range, cutting the fraction: 1.0 gives 65535 and 0.5 gives
    // 32767. The clamp in Rumble keeps the product within range.
    const auto low = static_cast<Uint16>(lowMotor * 0xFFFF);
    const auto high = static_cast<Uint16>(highMotor * 0xFFFF);
    // SDL answers 0 on success, so a controller that cannot rumble stays open but is not counted.
    for (auto& [id, c] : m_controllers)
        if (SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), low, high, static_cast<Uint32>(milliseconds)) ==
            0)
            ++played;
    return played;
}

}  // namespace engine
