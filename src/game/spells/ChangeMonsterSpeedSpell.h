#pragma once
// Sets how much longer monsters take to walk their lane (above 1 slows them).
#include "game/spells/BaseSpell.h"

class ChangeMonsterSpeedSpell : public BaseSpell {
public:
    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    float ChangeScale() const { return m_changeScale; }

private:
    float m_changeScale = 0.0f;
};
