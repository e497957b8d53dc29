#pragma once
// The worn orb beside the mage: a front and a back image (the back one turns), bobbing up and
// down, sized by tier, spinning up during the last second before each orb attack, with a spell
// ring while a speed spell is on the orb.
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}  // namespace engine

class AtkWeapon;

class MageOrbImg : public engine::Component {
public:
    static constexpr float NORMAL_SPEED = 30.0f;
    static constexpr float SHOOT_SPEED = 180.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(const std::string& gearKey);
    void UpateSpellEffect();
    void SetSpeedUp(bool isSpeedUp) { m_targetSpeed = isSpeedUp ? SHOOT_SPEED : NORMAL_SPEED; }
    // 1 + 0.005 × t, t rising from tier 0 to 20, falling back by 40, and so on.
    static float ScaleForTier(int tier);

    float Speed() const { return m_speed; }
    float TargetSpeed() const { return m_targetSpeed; }

    // Set by the template.
    engine::Image* m_orbFrontImg = nullptr;
    engine::Image* m_orbBackImg = nullptr;
    engine::Image* m_spellEffectImg = nullptr;
    AtkWeapon* m_atkWeapon = nullptr;

private:
    float m_speed = NORMAL_SPEED;
    float m_targetSpeed = NORMAL_SPEED;
};
