#pragma once
// A flying projectile: it flies to where its monster stood at launch and lands the hit by id, so
// a monster that walked on or died meanwhile changes nothing about the flight.
#include "engine/Component.h"
#include "game/battle/AttackObjData.h"

class AttackObj : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.6f;

    void Play(const AttackObjData& data);

    void OnDisable() override;
    void OnDestroy() override;

    const AttackObjData& Data() const { return m_data; }

private:
    void OnArrive();

    AttackObjData m_data;
};
