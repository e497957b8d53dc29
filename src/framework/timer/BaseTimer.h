#pragma once
// A one-shot delay: calls its callback with its data once the summed frame times reach the
// duration. Hand it to TimerManager::Add; the manager drops it after it fired.
#include <any>
#include <functional>

namespace ZAL::Timer {

class BaseTimer {
public:
    using Callback = std::function<void(const std::any& timerData)>;

    BaseTimer(float duration, Callback onTimerFinished = {}, std::any timerData = {})
        : m_duration(duration), m_onTimerFinished(std::move(onTimerFinished)), m_timerData(std::move(timerData)) {}

    void Update(float deltaTime);
    // Cancels: the timer never fires and leaves the manager in its next pass.
    void DoKill();

    bool IsDone() const { return m_isDone; }
    float Duration() const { return m_duration; }

private:
    float m_duration;
    Callback m_onTimerFinished;
    std::any m_timerData;
    bool m_isDone = false;
};

}  // namespace ZAL::Timer
