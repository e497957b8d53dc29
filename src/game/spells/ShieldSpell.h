#pragma once
// Blocks a share of every monster attack for a few seconds; drawn as a bubble over the mage.
#include "game/spells/BaseSpell.h"

class ShieldSpell : public BaseSpell {
public:
    static constexpr const char* SHIELD_EFFECT = "ShieldEffect";

    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    float ShieldValue() const { return m_shieldValue; }
    int Time() const { return m_time; }

private:
    float m_shieldValue = 0.0f;
    // Seconds of game time.
    int m_time = 0;
};
