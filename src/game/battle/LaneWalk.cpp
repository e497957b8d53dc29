/*
 * Moves a body to a target by tween and reports the arrival. The tween's callback holds the shared
 * state weakly, so it does nothing once the walker is gone.
 */
#include "game/battle/LaneWalk.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/Tween.h"

void LaneWalk::Start(engine::Transform& body, engine::Vec3 target, float seconds) {
    Stop();
    engine::Tween& tween = engine::Tweens::Move(body, target, std::max(0.0f, seconds));
    std::weak_ptr<State> state = m_state;
    tween.OnComplete([state] {
        auto s = state.lock();
        if (!s) return;
        // Cleared before the callback, so that onArrive can start a new walk without losing its
        // tween.
        s->tween.reset();
        if (s->onArrive) s->onArrive();
    });
    m_state->tween = tween.shared_from_this();
}

void LaneWalk::Stop() {
    if (auto tween = m_state->tween.lock(); tween && tween->IsActive()) tween->Kill(false);
    m_state->tween.reset();
}

void LaneWalk::Finish(engine::Transform& body, engine::Vec3 target) {
    if (auto tween = m_state->tween.lock(); tween && tween->IsActive()) {
        // Completing the tween arrives through its own callback; returning keeps onArrive from
        // running twice.
        tween->Complete();
        return;
    }
    body.SetPosition(target);
    m_state->tween.reset();
    if (m_state->onArrive) m_state->onArrive();
}
