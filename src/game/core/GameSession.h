#pragma once
// The running map as the rules and screens below the flow see it: whether it plays, the boss
// fight, and the pauses that screens hold under their window ids. MainGameMgr is the one
// session, in the "MainGame" scene; Instance() is null outside it.
#include <string>

#include "engine/Component.h"
#include "framework/core/SceneInstance.h"
#include "game/core/GameState.h"

class GameSession : public engine::Component, public ZAL::SceneInstance<GameSession> {
public:
    virtual GameState State() const = 0;
    // A screen holds the game paused until it releases it; the game plays again when the last
    // holder has released.
    virtual void ChangeToPauseState(const std::string& systemId) = 0;
    virtual void RecoverPauseState(const std::string& systemId) = 0;
    virtual bool IsInBossState() const = 0;
};
