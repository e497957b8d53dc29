/*
 * Listens to the neighbouring animator from Awake to OnDestroy and passes on the event name alone.
 */
#include "game/battle/MonsterAnimation.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void MonsterAnimation::Awake() {
    if (auto* anim = GetComponent<engine::Animator>())
        m_listenerId = anim->AddEventListener([this](const std::string&, const std::string& ev) { Event(ev); });
}

void MonsterAnimation::OnDestroy() {
    // An id of 0 means that Awake registered nothing.
    if (auto* anim = GetComponent<engine::Animator>(); anim && m_listenerId) anim->RemoveListener(m_listenerId);
}
