#pragma once
// Switches the tasks of a state on and off by sub-state: each sub-state is one bit, and a task is
// active in the sub-states of its mask.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/IDestroyable.h"
#include "framework/core/IUpdate.h"

namespace ZAL::StateManagement {

class StateManager;
class Task;

class TaskManager : public ZAL::IUpdate, public ZAL::IDestroyable {
public:
    struct TaskData {
        std::shared_ptr<ZAL::StateManagement::Task> Task;
        int64_t ActiveStates = 0;
    };

    explicit TaskManager(StateManager* stateManager) : m_stateManager(stateManager) {}

    // The next sub-state bit. Ids are made with a 32-bit shift, so only 31 distinct ones exist:
    // the 32nd is sign-extended to the high bits and the 33rd wraps around to 1.
    int64_t CreateState();
    // Bits 0 through the number of created sub-states, both included.
    int64_t AllStates() const;
    static bool ContainState(int64_t stateFlags, int64_t stateId) { return (stateFlags & stateId) == stateId; }

    // The task's active flag is left as it is.
    void AddTask(std::shared_ptr<Task> task, int64_t activeStates);
    // Deactivates the tasks outside the sub-state first, then activates the ones inside it.
    void ChangeState(int64_t stateId);
    void Update(float deltaTime) override;
    void Destroy() override;

    StateManager* GetStateManager() const { return m_stateManager; }
    int64_t CurrentState() const { return m_currentState; }
    const std::vector<TaskData>& Tasks() const { return m_tasks; }

private:
    StateManager* m_stateManager;
    int64_t m_currentState = 0;
    std::vector<TaskData> m_tasks;
    int m_lastStateId = 0;
};

}  // namespace ZAL::StateManagement
