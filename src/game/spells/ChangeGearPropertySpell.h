#pragma once
// A bonus tied to one kind of worn gear: faster attacks of that weapon (Speed), or a heal of a
// share of that gear's health (Health) at every firing.
#include "data/DataEnums.h"
#include "game/spells/BaseSpell.h"

class ChangeGearPropertySpell : public BaseSpell {
public:
    void Init(const SpellDataPtr& data) override;
    void Action() override;
    std::string GetFunctionStr(const SpellDataPtr& data) override;

    GearType Type() const { return m_gearType; }
    GearSpellProperty Property() const { return m_property; }
    float Scale() const { return m_scale; }

private:
    // The share as a whole percent, at least 1.
    int ScalePercent() const;

    SpellDataPtr m_data;
    std::string m_spellId;
    GearType m_gearType = GearType::None;
    GearSpellProperty m_property = GearSpellProperty::None;
    float m_scale = 0.0f;
};
