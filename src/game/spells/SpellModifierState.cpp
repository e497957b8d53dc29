/*
 * Stores the modifiers that spell effects write and answers the game's reads with a neutral value
 * where nothing is set. Setting a modifier replaces the old value and does not multiply it, so
 * firing the same spell twice does not stack. Gear changes are announced by an event, while the
 * other values are simply read when needed.
 */
#include "game/spells/SpellModifierState.h"

#include "engine/Time.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

void SpellModifierState::ChangeCoinScale(float changeScale) {
    if (changeScale != 0.0f) m_coinScale = changeScale;
}

void SpellModifierState::ChangeRandomChestScale(float changeScale) {
    if (changeScale != 0.0f) m_randomChestDropScale = changeScale;
}

void SpellModifierState::ChangeMonsterSpeedScale(float changeScale) {
    if (changeScale != 0.0f) m_monsterSpeedScale = changeScale;
}

// Unlike the three scales above, a 0 is stored here as given.
void SpellModifierState::ChangePlayerPropertyScale(PlayerProperty property, float scale) {
    for (auto& [p, s] : m_playerPropertyScale) {
        if (p == property) {
            s = scale;
            return;
        }
    }
    m_playerPropertyScale.emplace_back(property, scale);
}

float SpellModifierState::GetPlayerPropertyScale(PlayerProperty property) const {
    for (const auto& [p, s] : m_playerPropertyScale)
        if (p == property) return s;
    return 1.0f;
}

void SpellModifierState::ChangeGearProperty(GearType gearType, GearSpellProperty property, float scale) {
    // The indexing creates missing entries at both levels; the scale is written before the event,
    // so listeners read the new one.
    m_gearPeopertyScale[gearType][property].Scale = scale;
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_SPELL_CHANGE_GEAR_PROPERTY);
}

std::optional<GearSpellPropertyData> SpellModifierState::GetGearProperty(GearType gearType, GearSpellProperty property) const {
    auto outer = m_gearPeopertyScale.find(gearType);
    if (outer == m_gearPeopertyScale.end()) return std::nullopt;
    auto inner = outer->second.find(property);
    if (inner == outer->second.end()) return std::nullopt;
    return inner->second;
}

void SpellModifierState::UpdateShieldData(float shieldValue, float time) {
    m_shieldData.ShieldValue = shieldValue;
    // Set at game time 100 for 5 seconds, the shield ends at 105; the strict comparison in
    // GetShiledValue already gives 0 at exactly 105.
    m_shieldData.ActiveTime = engine::Time::time() + time;
}

float SpellModifierState::GetShiledValue() const {
    return engine::Time::time() < m_shieldData.ActiveTime ? m_shieldData.ShieldValue : 0.0f;
}

void SpellModifierState::ResetScales() {
    m_coinScale = 1.0f;
    m_randomChestDropScale = 1.0f;
    m_monsterSpeedScale = 1.0f;
    m_playerPropertyScale.clear();
    m_gearPeopertyScale.clear();
    // An end time of 0 is never ahead of the game time, so the shield counts as ended.
    m_shieldData = ShieldData{};
}
