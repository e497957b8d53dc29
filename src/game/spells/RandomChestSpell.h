#pragma once
// Sets the multiplier of the chance that a dropped chest is a random chest.
#include "game/spells/BaseSpell.h"

class RandomChestSpell : public BaseSpell {
public:
    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    float DropScale() const { return m_dropScale; }

private:
    float m_dropScale = 0.0f;
};
