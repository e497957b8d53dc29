/*
 * Starts a monster at full hit points and keeps later changes within its record's limits.
 */
#include "game/battle/Monster.h"

#include <algorithm>

void Monster::Init(int uuid, DataPtr data) {
    m_uuid = uuid;
    m_data = std::move(data);
    m_currentHP = MaxHP();
}

void Monster::ChangeHP(float changeHP) { SetHp(m_currentHP + changeHP); }

// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow.
void Monster::SetHp(float hp) { m_currentHP = std::clamp(hp, 0.0f, std::max(0.0f, MaxHP())); }
