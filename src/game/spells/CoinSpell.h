#pragma once
// Sets the multiplier of the coins each killed monster pays.
#include "game/spells/BaseSpell.h"

class CoinSpell : public BaseSpell {
public:
    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    float CoinScale() const { return m_coinScale; }

private:
    float m_coinScale = 0.0f;
};
