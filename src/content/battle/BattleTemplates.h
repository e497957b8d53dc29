#pragma once
// The battle's templates and the pieces of the board window that the battle owns.
//
// RegisterBattleContent() registers, after the atlases are built:
//   "Monster/{image}" and "Boss/{image}" for every monster and boss look,
//   "WeaponEffect/FireEffect", "WeaponEffect/OrbEffect", "HitEffect/StaffHitEffect",
//   "HitEffect/OrbHitEffect", "Battle/MonsterUnit" (the unit every monster walks in),
//   "UI/GameResultUI" and "UI/GameFailedUI". (The coin that pops over a killed monster,
//   "UI/CoinAnimUnit", is the board's.)
// The board window's template calls the Build… functions for the battlefield's hosts.
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BossDebutPopup;
class MapStartUI;
class MergeBossFrame;
class MonsterUnit;
class PlayerMageUnit;

namespace content::battle {

void RegisterBattleContent();

// One monster model (the root carries MonsterModel or BossModel and its Animator).
engine::GameObject* BuildMonsterModel(const char* image, bool boss);
engine::GameObject* BuildFireEffect();
engine::GameObject* BuildOrbEffect();
engine::GameObject* BuildStaffHitEffect();
engine::GameObject* BuildOrbHitEffect();

// The unit template of the battlefield: HP bar, HP text and the hidden damage-number template.
MonsterUnit* BuildMonsterUnit(engine::Transform* parent);
// The mage with its staff and orb; projectiles fly under effectRoot (the mage's own layer when
// null). Its feet stand at the object's position.
PlayerMageUnit* BuildPlayerMage(engine::Transform* parent, engine::Transform* effectRoot);
// The map name banner across the battlefield, inactive until a map starts.
MapStartUI* BuildMapStartBanner(engine::Transform* parent);
// The boss countdown over the battlefield, inactive until the boss comes.
BossDebutPopup* BuildBossDebutPopup(engine::Transform* parent);
// The boss frame of one board cell, covering a cell of the given size, hidden.
MergeBossFrame* BuildBossFrame(engine::Transform* cell, engine::Vec2 cellSize);

engine::GameObject* BuildGameResultUI();
engine::GameObject* BuildGameFailedUI();

}  // namespace content::battle
