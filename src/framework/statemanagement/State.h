#pragma once
// One state of a game built on StateManager; owns the tasks that run in its sub-states.
#include <memory>

#include "framework/core/IUpdate.h"
#include "framework/event/EventListener.h"

namespace ZAL::StateManagement {

class StateManager;
class TaskManager;

class State : public ZAL::Event::EventListener, public ZAL::IUpdate {
public:
    explicit State(StateManager* stateManager);
    ~State() override;

    // Drops its event registrations, then destroys its tasks.
    void Destroy() override;
    void Update(float deltaTime) override;

    StateManager* GetStateManager() const { return m_stateManager; }
    TaskManager* GetTaskManager() const { return m_taskManager.get(); }

private:
    StateManager* m_stateManager;
    std::unique_ptr<TaskManager> m_taskManager;
};

}  // namespace ZAL::StateManagement
