#pragma once
// Whether the fight and the chest countdown run: everything that moves the game forward checks
// for Play itself (Pause leaves the time scale at 1).
#include <cstdint>

#include "framework/utils/EnumHelper.h"

enum class GameState : int32_t {
    Init = 0,
    Play = 1,
    Finish = 2,
    Failed = 3,
    Pause = 4,
};

ZAL_ENUM_NAMES(GameState, {GameState::Init, "Init"}, {GameState::Play, "Play"}, {GameState::Finish, "Finish"},
               {GameState::Failed, "Failed"}, {GameState::Pause, "Pause"});
