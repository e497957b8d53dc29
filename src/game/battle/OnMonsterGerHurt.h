#pragma once

// Payload of ON_MONSTER_GET_HURT.
struct OnMonsterGerHurt {
    int UUid = 0;
    // Damage dealt after the monster's defence.
    float AtkValue = 0;
};
