#pragma once
// Strikes monsters with a share of a worn weapon's attack: all living monsters (count 0) with a
// storm over the field, or the first few with a splash on each.
#include <vector>

#include "data/DataEnums.h"
#include "game/spells/BaseSpell.h"

class AttackSpell : public BaseSpell {
public:
    static constexpr const char* STORM_EFFECT = "LightingStormEffect";
    static constexpr const char* SPRAY_EFFECT = "AcidSprayEffect";

    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;
    void PlayEffect();

    GearType AttackType() const { return m_attackType; }
    float AttackMultipler() const { return m_attackMultipler; }
    int AttackMonsterCount() const { return m_attackMonsterCount; }
    // The monsters the last action hit, in the order hit.
    const std::vector<int>& AtkMonsterIds() const { return m_atkMonsterIds; }

private:
    SpellDataPtr m_staticData;
    GearType m_attackType = GearType::Staff;
    float m_attackMultipler = 0.0f;
    // 0 = every living monster.
    int m_attackMonsterCount = 0;
    std::vector<int> m_atkMonsterIds;
};
