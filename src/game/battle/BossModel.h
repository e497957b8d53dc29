#pragma once
// A boss: states "Idle", "Attack01", "Walk", "Die".
#include "game/battle/BaseMonsterModel.h"

class BossModel : public BaseMonsterModel {
public:
    void Idle() override;
    void Attack() override;
    void Run() override;
    void Died() override;
};
