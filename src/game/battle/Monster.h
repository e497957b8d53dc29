#pragma once
// One enemy of the current map. The spawner owns it; the on-screen unit and the weapons share it.
#include <memory>

#include "data/DataEnums.h"
#include "data/MonsterData.h"

class Monster {
public:
    using DataPtr = std::shared_ptr<ZAL::Database::MonsterData>;

    // A monster without a record starts (and stays) at 0 hit points.
    void Init(int uuid, DataPtr data);

    int UUid() const { return m_uuid; }
    MonsterType Type() const { return m_type; }
    void SetType(MonsterType type) { m_type = type; }
    const DataPtr& Data() const { return m_data; }
    float HP() const { return m_currentHP; }
    bool IsAlive() const { return m_currentHP > 0; }

    float GetAtk() const { return m_data ? m_data->atk : 0.0f; }
    float GetDef() const { return m_data ? m_data->defense : 0.0f; }
    float MaxHP() const { return m_data ? m_data->hp : 0.0f; }

    // Both keep the hit points within 0 … the record's hp.
    void ChangeHP(float changeHP);
    void SetHp(float hp);

private:
    int m_uuid = 0;
    MonsterType m_type = MonsterType::Normal;
    DataPtr m_data;
    float m_currentHP = 0.0f;
};

using MonsterPtr = std::shared_ptr<Monster>;
