#pragma once
#include <memory>

#include "framework/core/IUpdate.h"

namespace ZAL::StateManagement {

class State;

class StateManager : public ZAL::IUpdate {
public:
    // Destroys the current state, then makes newState current. There is no enter step: a state is
    // ready when constructed. Safe to call from inside the current state's update.
    void ChangeState(std::shared_ptr<State> newState);
    void Update(float deltaTime) override;

    State* CurrentState() const { return m_currentState.get(); }
    bool IsPause = false;

private:
    std::shared_ptr<State> m_currentState;
};

}  // namespace ZAL::StateManagement
