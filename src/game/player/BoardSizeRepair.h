#pragma once
// At load, the stored board size is checked against the levels passed: below what they granted,
// or above every size there is, it is a damaged number and becomes what the levels granted
// (written without an announcement: nothing has shown the board yet). The stored board then
// gets that many cells.
#include "game/player/HeldNumber.h"

class PlayerLevelCtrl;

void RepairBoardSize(HeldNumber<int>& mergeBaseCount, const PlayerLevelCtrl& level);
