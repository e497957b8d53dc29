/*
 * Holds a stopped countdown's restart and the tick that leads to a drop.
 */
#include "game/merge/ChestDrops.h"

#include "engine/Time.h"
#include "framework/Consts.h"

void ChestDrops::UnlockDropItemChest() {
    // A clock already running keeps its due time.
    if (m_nextSpawnItemTime < 0.0f) m_nextSpawnItemTime = engine::Time::time();
}

bool ChestDrops::TickDown() {
    if (--m_currentSpawnTime > 0) return false;
    m_currentSpawnTime = Consts::Common::SPAWN_ITEM_TIME;
    return true;
}
