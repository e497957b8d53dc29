#pragma once
// The global modifiers the spell effects set and the rest of the game reads: coin reward, random
// chest drop and monster walk-time scales, the attack and defence scales, per-gear modifiers and
// the shield. They are not stored: they last for the run and the passive spells set them again at
// every map start.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "game/core/SpellModifiers.h"

struct ShieldData {
    // Share of each monster attack that is blocked.
    float ShieldValue = 0.0f;
    // Game time at which the shield ends.
    float ActiveTime = 0.0f;
};

// What the player's data and the battle read (SpellModifiers) is answered here; resetting is the
// spell manager's, which also stops the interval timers.
class SpellModifierState : public SpellModifiers {
public:
    float CoinScale() const override { return m_coinScale; }
    float RandomChestDropScale() const { return m_randomChestDropScale; }
    float MonsterSpeedScale() const override { return m_monsterSpeedScale; }

    // Each keeps the old scale when asked for 0.
    void ChangeCoinScale(float changeScale);
    void ChangeRandomChestScale(float changeScale);
    void ChangeMonsterSpeedScale(float changeScale);

    void ChangePlayerPropertyScale(PlayerProperty property, float scale);
    // 1 while no spell has set it.
    float GetPlayerPropertyScale(PlayerProperty property) const override;

    // Sets the entry's scale (creating it) and announces ON_SPELL_CHANGE_GEAR_PROPERTY.
    void ChangeGearProperty(GearType gearType, GearSpellProperty property, float scale);
    std::optional<GearSpellPropertyData> GetGearProperty(GearType gearType, GearSpellProperty property) const override;

    // A new shield replaces the old one, value and end time together; `time` is in seconds of game time.
    void UpdateShieldData(float shieldValue, float time);
    // The active shield's share, 0 once it has ended.
    float GetShiledValue() const override;
    const ShieldData& Shield() const { return m_shieldData; }

protected:
    ~SpellModifierState() = default;
    // All scales 1, no entries, no shield.
    void ResetScales();

private:
    float m_coinScale = 1.0f;
    float m_randomChestDropScale = 1.0f;
    float m_monsterSpeedScale = 1.0f;
    // Insertion order kept, like the other per-key tables of the game.
    std::vector<std::pair<PlayerProperty, float>> m_playerPropertyScale;
    std::map<GearType, std::map<GearSpellProperty, GearSpellPropertyData>> m_gearPeopertyScale;
    ShieldData m_shieldData;
};
