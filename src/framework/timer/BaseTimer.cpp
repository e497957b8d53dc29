#include "framework/timer/BaseTimer.h"

namespace ZAL::Timer {

void BaseTimer::Update(float deltaTime) {
    m_duration -= deltaTime;
    if (m_duration <= 0 && !m_isDone) {
        // Set before the call, so a callback that reaches this timer again cannot fire it twice.
        m_isDone = true;
        if (m_onTimerFinished) {
            Callback callback = m_onTimerFinished;
            callback(m_timerData);
        }
    }
}

void BaseTimer::DoKill() {
    m_isDone = true;
    m_onTimerFinished = nullptr;
}

}  // namespace ZAL::Timer
