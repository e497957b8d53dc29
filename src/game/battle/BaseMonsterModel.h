#pragma once
// The look of one monster kind, on the root of its template: an animation state machine, where
// the HP display goes, and the four states idle, attack, run and died mapped to named states.
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class BaseMonsterModel : public engine::Component {
public:
    // Starts walking as soon as the model is in play.
    void Start() override;
    virtual void Idle() {}
    virtual void Attack() {}
    virtual void Run() {}
    virtual void Died() {}

    // The anchor of the HP display, or null when the template sets none.
    engine::Transform* GetHpPos() const { return m_hpPos; }
    // The first time only: raises every active canvas under the model by initLayer, so that later
    // monsters draw in front of earlier ones.
    void ChangeCanvasSortingLayer(int initLayer);

    // Set by the template.
    engine::Animator* m_anim = nullptr;
    engine::Transform* m_hpPos = nullptr;

protected:
    // Plays a state of the animator; a model without one stays as it is.
    void PlayState(const std::string& state);

private:
    bool m_hasChangeLayer = false;
};
