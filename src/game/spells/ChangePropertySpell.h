#pragma once
// Raises the mage's attack or defence by a share, for the rest of the run (passive spells set it
// again at every map start).
#include "data/DataEnums.h"
#include "game/spells/BaseSpell.h"

class ChangePropertySpell : public BaseSpell {
public:
    // The spell whose look is the staff's glow rather than an effect template.
    static constexpr const char* STAFF_GLOW_SPELL = "Munite Caster";

    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;
    void PlayerEffect();

    PlayerProperty PropertyName() const { return m_propertyName; }
    float AddProperyPercent() const { return m_addProperyPercent; }

private:
    SpellDataPtr m_data;
    PlayerProperty m_propertyName = PlayerProperty::Atk;
    float m_addProperyPercent = 0.0f;
    // False when arg1 names no property: such a spell changes nothing.
    bool m_hasProperty = false;
};
