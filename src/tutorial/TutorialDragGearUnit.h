#pragma once
// The drag hint: an item's picture gliding from one place to another, over and over.
#include <string>

#include "data/DataEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class TutorialDragGearUnit : public engine::Component {
public:
    static constexpr float kMoveTime = 1.5f;

    // Set on the template.
    engine::Image* m_gearImg = nullptr;

    // The tier-1 item of the kind.
    void Init(GearType gear);
    void Init(const std::string& gearId);
    void Play(engine::Vec3 startPos, engine::Vec3 endPos);
    void Stop();
    void OnDestroy() override;

    // Where the hint runs, in world space.
    engine::Vec3 StartPos() const { return m_startPos; }
    engine::Vec3 EndPos() const { return m_endPos; }

private:
    engine::Vec3 m_startPos;
    engine::Vec3 m_endPos;
};
