/*
 * Advances the timers in list order, collects the finished ones and removes them after the loop,
 * so that the removal does not shift the indexes being walked.
 */
#include "framework/timer/TimerManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace ZAL::Timer {

void TimerManager::Add(std::shared_ptr<BaseTimer> timer) {
    if (timer) m_timers.push_back(std::move(timer));
}

std::shared_ptr<BaseTimer> TimerManager::Add(float duration, BaseTimer::Callback onTimerFinished, std::any timerData) {
    auto timer = std::make_shared<BaseTimer>(duration, std::move(onTimerFinished), std::move(timerData));
    Add(timer);
    return timer;
}

void TimerManager::Remove(const std::shared_ptr<BaseTimer>& timer) {
    auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end()) m_timers.erase(it);
}

void TimerManager::Update() { Tick(engine::Time::deltaTime()); }

void TimerManager::Tick(float deltaTime) {
    if (m_timers.empty()) return;
    // The length is read again each step: timers added by callbacks are advanced in this pass.
    for (size_t i = 0; i < m_timers.size(); ++i) {
        // Holds a reference, so the timer outlives its own callback even if that removes it from
        // the list.
        m_cacheTimer = m_timers[i];
        m_cacheTimer->Update(deltaTime);
        // A 1.0 s timer with 0.4 s frames is done in the third pass, at -0.2; a killed one is
        // collected here without firing.
        if (m_cacheTimer->IsDone()) m_removingTimers.push_back(m_cacheTimer);
    }
    m_cacheTimer.reset();
    while (!m_removingTimers.empty()) {
        std::shared_ptr<BaseTimer> timer = std::move(m_removingTimers.front());
        m_removingTimers.pop_front();
        Remove(timer);
    }
}

}  // namespace ZAL::Timer
