#pragma once
// A hit effect that returns itself to its pool once it has played.
#include "engine/Component.h"

class WeaponHitObj : public engine::Component {
public:
    void Init();
    void Update() override;

    float NextRecoverTime() const { return m_nextRecoverTime; }

    // Seconds the effect stays; the template may set another value.
    float m_recoverTime = 2.0f;

private:
    float m_nextRecoverTime = -1.0f;
};
