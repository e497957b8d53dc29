/*
 * Finds the state manager through the task manager; null before adding and after destruction.
 */
#include "framework/statemanagement/Task.h"

#include "framework/statemanagement/TaskManager.h"

namespace ZAL::StateManagement {

StateManager* Task::GetStateManager() const { return m_taskManager ? m_taskManager->GetStateManager() : nullptr; }

}  // namespace ZAL::StateManagement
