#pragma once
// A decoration that spins about the vertical axis at 100 degrees per second of game time.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ZAL::Utils {

class Rotate : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 m_euler;
};

}  // namespace ZAL::Utils
