/*
 * Starts monsters on their lanes below an optional height limit, and lets callers use the other
 * marks without checking whether they are set.
 */
#include "game/screens/BattlefieldMarks.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/battle/MonsterUnit.h"

void BattlefieldMarks::StartOnLane(MonsterUnit& unit, engine::Vec3 start, engine::Vec3 end) const {
    if (monsterCeiling) {
        const float limit = monsterCeiling->position().y;
        const float over = start.y + unit.HeadRoom() - limit;
        // Slides the start along the lane until the head meets the limit. From y 10 to 0 with head
        // room 3 and limit 11, over is 2, the share 0.2 and the new start y 8. The start.y > end.y
        // test keeps the divisor positive, and the cap stops at the lane's end.
        if (over > 0 && start.y > end.y) start = engine::Lerp(start, end, std::min(1.0f, over / (start.y - end.y)));
        unit.SetNumberCeiling(limit);
    }
    unit.StartAttack(start, end);
}

void BattlefieldMarks::ShowBossDebutRoot(bool visible) const {
    if (bossDebutRoot) bossDebutRoot->gameObject()->SetActive(visible);
}

engine::Vec3 BattlefieldMarks::MagePosition() const { return magePlace ? magePlace->position() : engine::Vec3{}; }
