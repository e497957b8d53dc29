#pragma once
// One walk down a monster's lane: the move tween to the lane's end and what the walker does on
// arrival, also when it is made to arrive at once.
#include <functional>
#include <memory>
#include <utility>

#include "engine/Math.h"

namespace engine {
class Transform;
class Tween;
}  // namespace engine

class LaneWalk {
public:
    // What runs on every arrival, walked or jumped.
    void OnArrive(std::function<void()> onArrive) { m_state->onArrive = std::move(onArrive); }

    // Walks the body from where it is to the target in the given seconds, replacing any walk.
    void Start(engine::Transform& body, engine::Vec3 target, float seconds);
    // Stops where it is; no arrival.
    void Stop();
    // Puts the body at the target at once and arrives, whether or not a walk was under way.
    void Finish(engine::Transform& body, engine::Vec3 target);

private:
    // Held apart so that a tween outliving the walker finds it gone.
    struct State {
        std::function<void()> onArrive;
        std::weak_ptr<engine::Tween> tween;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
