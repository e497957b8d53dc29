#pragma once
// Heals the mage by a share of the maximum health.
#include "game/spells/BaseSpell.h"

class HealthSpell : public BaseSpell {
public:
    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    float AddPercent() const { return m_addPercent; }

private:
    SpellDataPtr m_staticData;
    float m_addPercent = 0.0f;
};
