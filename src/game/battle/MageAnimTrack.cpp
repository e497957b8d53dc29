/*
 * Plays the mage's looping clips and manages the listeners on its skeleton. Play is static and
 * keeps nothing, while Bind remembers the body and the listener ids so that a later call can
 * remove them.
 */
#include "game/battle/MageAnimTrack.h"

#include <string>
#include <utility>

#include "engine/Random.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {
const char* const kIdleAnimation = "IdleMageStaff";
const char* const kAttackAnimations[] = {"MageAttack1", "MageAttack2", "MageAttack"};
constexpr float kAttackTimeScale = 1.1f;
}  // namespace

void MageAnimTrack::Bind(engine::SkeletonAnimation* body, EventFn onEvent, CompleteFn onComplete) {
    if (!body || !body->valid()) return;
    engine::AnimationState* state = body->state();
    // The ids belong to the state that issued them, so they are removed only when the same body is
    // bound again.
    if (body == m_body)
        for (int id : m_listeners) state->RemoveListener(id);
    m_listeners.clear();
    m_body = body;
    m_listeners.push_back(state->AddEventListener(std::move(onEvent)));
    m_listeners.push_back(state->AddCompleteListener(std::move(onComplete)));
}

void MageAnimTrack::Play(engine::SkeletonAnimation* body, MageSkeletonAnim anim) {
    // Idle is the default, so a Died request loops the idle clip too.
    const char* name = kIdleAnimation;
    float timeScale = 1.0f;
    if (anim == MageSkeletonAnim::Attack) {
        name = kAttackAnimations[engine::Random::Range(0, 3)];
        timeScale = kAttackTimeScale;
    }
    if (!body || !body->valid()) return;
    body->timeScale = timeScale;
    body->state()->SetAnimation(0, name, true);
}

bool MageAnimTrack::IsAttack(const engine::TrackEntry& entry) {
    // The common part of the three attack names, which the idle clip's name lacks.
    return entry.animationName().find("MageAttack") != std::string::npos;
}
