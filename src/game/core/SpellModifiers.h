#pragma once
// The bonuses that owned and fired spells put on the mage, its weapons, the monsters and the
// coins, as the player's data and the battle read them. The spell manager holds them and
// answers; the readers never see the spells themselves.
#include <optional>

#include "data/DataEnums.h"

struct GearSpellPropertyData {
    float Interval = 0.0f;  // not used by any rule
    float Scale = 0.0f;
};

class SpellModifiers {
public:
    // The spell manager, created on first use like every manager.
    static SpellModifiers* Instance();

    virtual float CoinScale() const = 0;
    virtual float MonsterSpeedScale() const = 0;
    // 1 while no spell has set it.
    virtual float GetPlayerPropertyScale(PlayerProperty property) const = 0;
    virtual std::optional<GearSpellPropertyData> GetGearProperty(GearType gearType,
                                                                 GearSpellProperty property) const = 0;
    // The active shield's share, 0 once it has ended.
    virtual float GetShiledValue() const = 0;
    // Back to the values of a new run: the player's data was read anew.
    virtual void ResetModifiers() = 0;

protected:
    ~SpellModifiers() = default;
};
