#include "engine/platform/Vibration.h"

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

}  // namespace engine
