#pragma once
// A gear image that flies to the mage and shrinks on the way; announces its landing with
// ON_EQUIP_GEAR_ANIM_FINISH and removes itself.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class EquipGearAnim : public engine::Component {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr float kMoveTime = 0.4f;
    static constexpr float kScaleTime = 0.5f;
    static constexpr float kEndScale = 0.4f;

    // Set on the template.
    engine::Image* m_gearImg = nullptr;

    // Positions are world positions.
    void Play(const std::string& gearKey, engine::Vec3 startPos, engine::Vec3 targetPos);
    void OnDestroy() override;
};
