#pragma once
// A component that runs a game as a sequence of states: its creation hook makes the state manager
// and calls Initialize, where the subclass sets up its first state.
#include <memory>

#include "engine/Component.h"
#include "framework/core/IInitialize.h"
#include "framework/statemanagement/StateManager.h"

namespace ZAL::StateManagement {

class BaseEngine : public engine::Component, public ZAL::IInitialize {
public:
    void Awake() override;
    void Update() override;

    StateManager* GetStateManager() const { return m_stateManager.get(); }

protected:
    std::unique_ptr<StateManager> m_stateManager;
};

}  // namespace ZAL::StateManagement
