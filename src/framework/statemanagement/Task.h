#pragma once
// A piece of a state's behaviour that is active in some of its sub-states. An inactive task is
// not updated and receives only the events it registered with callWhenInactive.
#include "framework/core/IUpdate.h"
#include "framework/event/EventListener.h"

namespace ZAL::StateManagement {

class StateManager;
class TaskManager;

class Task : public ZAL::Event::EventListener, public ZAL::IUpdate {
public:
    TaskManager* GetTaskManager() const { return m_taskManager; }
    void SetTaskManager(TaskManager* taskManager) { m_taskManager = taskManager; }
    StateManager* GetStateManager() const;

    virtual void Show(bool show) = 0;
    void Update(float deltaTime) override = 0;

protected:
    // Every assignment of Active shows or hides the task. (Not during construction: a derived
    // class's Show cannot run before that class is built.)
    void OnActiveChanged() override { Show(Active()); }

private:
    TaskManager* m_taskManager = nullptr;
};

}  // namespace ZAL::StateManagement
