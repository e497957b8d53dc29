/*
 * Switches components on and off, pairing OnEnable with OnDisable, and hands their coroutines to
 * the world.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    Transform::NoteHierarchyChange(m_renderNode != nullptr);
    if (m_renderNode && m_renderNode->isModifier()) Transform::NoteAncestryChange();
    if (on) World::Get().NoteStartCandidate(this);
    // Before Awake or under an inactive object only the flag changes; no hook runs from here.
    if (!m_awoken || !m_gameObject->activeInHierarchy()) return;
    if (on && !m_enabledCalled) {
        // Set before the hook, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        m_enabledCalled = true;
        OnEnable();
    } else if (!on && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(const CoroutineHandle& routine) { World::Get().StopRoutine(routine); }
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

}  // namespace engine
