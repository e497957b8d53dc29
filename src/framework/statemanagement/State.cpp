/*
 * Passes a state's update and destruction on to its task manager.
 */
#include "framework/statemanagement/State.h"

#include "framework/statemanagement/TaskManager.h"

namespace ZAL::StateManagement {

State::State(StateManager* stateManager)
    : m_stateManager(stateManager), m_taskManager(std::make_unique<TaskManager>(stateManager)) {}

// Defined here because the header only forward-declares TaskManager, which unique_ptr must see
// complete.
State::~State() = default;

void State::Destroy() {
    EventListener::Destroy();
    m_taskManager->Destroy();
}

void State::Update(float deltaTime) { m_taskManager->Update(deltaTime); }

}  // namespace ZAL::StateManagement
