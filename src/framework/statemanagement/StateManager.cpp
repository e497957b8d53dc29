#include "framework/statemanagement/StateManager.h"

#include "framework/statemanagement/State.h"

namespace ZAL::StateManagement {

void StateManager::ChangeState(std::shared_ptr<State> newState) {
    // Kept alive until the change is done: the old state may be the one asking for it.
    std::shared_ptr<State> old = m_currentState;
    if (old) old->Destroy();
    m_currentState = std::move(newState);
}

void StateManager::Update(float deltaTime) {
    if (IsPause) return;
    std::shared_ptr<State> state = m_currentState;
    if (state) state->Update(deltaTime);
}

}  // namespace ZAL::StateManagement
