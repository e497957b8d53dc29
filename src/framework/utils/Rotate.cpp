/*
 * Accumulates the spin in its own copy of the angles, taken once in Start, so local rotation set
 * elsewhere later is overwritten.
 */
#include "framework/utils/Rotate.h"

#include "engine/Time.h"

namespace ZAL::Utils {

void Rotate::Start() { m_euler = transform().localEulerAngles(); }

void Rotate::Update() {
    m_euler.y += engine::Time::deltaTime() * 100.0f;
    transform().SetLocalEulerAngles(m_euler);
}

}  // namespace ZAL::Utils
