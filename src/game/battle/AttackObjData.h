#pragma once
// What one projectile carries from the weapon to the monster it was shot at.
#include "data/DataEnums.h"
#include "engine/Math.h"

struct AttackObjData {
    GearType WeaponType = GearType::None;
    engine::Vec3 StartPos;
    engine::Vec3 EndPos;
    int AttackMonsterUUid = 0;
    float AttackValue = 0.0f;
};
