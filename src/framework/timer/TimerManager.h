#pragma once
// Advances every added timer once per frame with the engine's scaled frame time and drops the
// ones that have fired. Reached through ZAL::Singleton<TimerManager>.
//   ZAL::Singleton<TimerManager>::Instance()->Add(std::make_shared<BaseTimer>(2.0f, cb, data));
#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "framework/timer/BaseTimer.h"

namespace ZAL::Timer {

class TimerManager : public engine::Component {
public:
    // Appends the timer; it is first advanced by the next pass (this frame's, if that is still to
    // come or running). The same timer must not be added twice.
    void Add(std::shared_ptr<BaseTimer> timer);
    // Shorthand that makes the timer and returns it.
    std::shared_ptr<BaseTimer> Add(float duration, BaseTimer::Callback onTimerFinished, std::any timerData = {});
    // Takes the timer out of the list at once.
    void Remove(const std::shared_ptr<BaseTimer>& timer);

    void Update() override;
    // One pass with the given frame time (what the per-frame hook does with the engine's).
    void Tick(float deltaTime);

    const std::vector<std::shared_ptr<BaseTimer>>& Timers() const { return m_timers; }

private:
    std::vector<std::shared_ptr<BaseTimer>> m_timers;
    std::deque<std::shared_ptr<BaseTimer>> m_removingTimers;
    std::shared_ptr<BaseTimer> m_cacheTimer;
};

}  // namespace ZAL::Timer
