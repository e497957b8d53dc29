/*
 * Drives the current state once per frame with the engine's frame time, and skips the frame while
 * paused or without a state.
 */
#include "framework/statemanagement/BaseEngine.h"

#include "engine/Time.h"
#include "framework/statemanagement/State.h"

namespace ZAL::StateManagement {

void BaseEngine::Awake() {
    // Must exist before Initialize, which sets the first state on it.
    m_stateManager = std::make_unique<StateManager>();
    Initialize();
}

void BaseEngine::Update() {
    if (!m_stateManager || m_stateManager->IsPause) return;
    if (m_stateManager->CurrentState()) m_stateManager->Update(engine::Time::deltaTime());
}

}  // namespace ZAL::StateManagement
