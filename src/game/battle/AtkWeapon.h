#pragma once
// One of the mage's two weapons (staff or orb): attacks on the rhythm of its gear, picks the
// oldest living monster and launches a projectile at it. The staff's shot leaves on the mage's
// "Shoot" animation event; the orb fires at once.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "data/DataEnums.h"
#include "data/GearData.h"
#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "game/battle/Monster.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AtkWeapon : public engine::Component {
public:
    using GearDataPtr = std::shared_ptr<ZAL::Database::GearData>;

    AtkWeapon();
    ~AtkWeapon() override;

    void Update() override;
    void OnDestroy() override;

    // A new gear key re-initialises the weapon, which then attacks on the next frame.
    void Init(const std::string& weaponId);
    // The interval from the gear's atk_time and the speed spell on this weapon's gear type.
    void ChangeGearProperty();
    void Attak();
    // Launches the projectile object; when nothing can be fired it goes back to its pool.
    void FireAtkObj(engine::GameObject* effectObj);
    // The earliest-spawned living monster (the boss only when no normal one is alive), or null.
    MonsterPtr FindTargetMonster() const;

    float NextAtkTime() const { return m_nextAtkTime; }
    float AtkTime() const { return m_atkTime; }
    GearType WeponType() const { return m_weponType; }
    const GearDataPtr& GearData() const { return m_gearData; }
    const MonsterPtr& TargetMonster() const { return m_targetMonster; }

    std::optional<ZAL::Event::EventResult> OnSpellChangeGearProperty(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnTriggerShootAnimation(const std::any& arg);

    // Set by the template.
    engine::Transform* m_launchPos = nullptr;
    engine::Transform* m_effectRoot = nullptr;

private:
    float AttackValue() const;

    GearDataPtr m_gearData;
    float m_atkTime = 0.0f;
    float m_nextAtkTime = -1.0f;
    GearType m_weponType = GearType::None;
    MonsterPtr m_targetMonster;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
};
