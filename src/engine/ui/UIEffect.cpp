/*
 * Advances a shine band's position with frame time while playing; a looping band rests at 1
 * between sweeps, and a single sweep ends there.
 */
#include "engine/ui/UIEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

void UIEffect::Play(bool fromStart) {
    m_playing = true;
    if (fromStart) {
        m_time = 0;
        effectFactor = 0;
    }
}

void UIEffect::Stop() { m_playing = false; }

// With duration 1 and interval 1.5 the period is 2.5: at time 3 the remainder 0.5 gives factor
// 0.5, and at 1.8 the factor is held at 1.
void UIEffect::Update() {
    if (!m_playing || mode != UIEffectMode::Shine) return;
    m_time += Time::deltaTime();
    float sweep = std::max(0.0001f, duration);
    float period = sweep + std::max(0.0f, interval);
    if (!loop && m_time >= sweep) {
        effectFactor = 1;
        m_playing = false;
        return;
    }
    float t = loop ? std::fmod(m_time, period) : m_time;
    effectFactor = std::min(1.0f, t / sweep);
}

}  // namespace engine
