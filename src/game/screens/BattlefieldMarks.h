#pragma once
// The places on the battlefield the board screen lays its battle parts out by, set on the
// template: the ceiling monsters stay under, the mage's place, and the hosts of the map start
// banner and the boss countdown.
#include "engine/Math.h"

namespace engine {
class Transform;
}
class MonsterUnit;

struct BattlefieldMarks {
    // The bottom of the heads-up display over the lanes: monsters enter below it, their damage
    // numbers stay below it. None: no limit.
    engine::Transform* monsterCeiling = nullptr;
    engine::Transform* magePlace = nullptr;
    engine::Transform* mapStartRoot = nullptr;
    engine::Transform* bossDebutRoot = nullptr;

    // Sends the unit down its lane from start to end; a tall one (the boss) enters further down,
    // so that it is in view at once.
    void StartOnLane(MonsterUnit& unit, engine::Vec3 start, engine::Vec3 end) const;
    // The middle of the mage's place, where its body stands and gear flies to when the mage puts
    // it on.
    engine::Vec3 MagePosition() const;
    // Shows or hides the boss countdown's host.
    void ShowBossDebutRoot(bool visible) const;
};
