/*
 * Raises one player property through a multiplier kept in SpellMgr, then shows the spell's look.
 * Init must come first, since both Action and the function text read the members it fills.
 */
#include "game/spells/ChangePropertySpell.h"

#include "engine/GameObject.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/spells/SpellMgr.h"

using ZAL::Utils::EnumHelper;

void ChangePropertySpell::Init(const SpellDataPtr& data) {
    m_data = data;
    if (!data) return;
    auto property = ZAL::Database::ParseEnumName<PlayerProperty>(data->arg1);
    // Remembered separately because the fallback Atk is itself a valid property and could not
    // signal a bad name.
    m_hasProperty = property.has_value();
    m_propertyName = property.value_or(PlayerProperty::Atk);
    m_addProperyPercent = ParseFloatArg(data->arg2);
}

void ChangePropertySpell::Action() {
    if (!m_hasProperty) {
        engine::Log::Warn("[ChangePropertySpell] no property can get , name = {0}", m_data ? m_data->arg1 : "");
        return;
    }
    // The table's share becomes a full factor: 0.25 is sent as 1.25.
    ZAL::Singleton<SpellMgr>::Instance()->ChangePlayerPropertyScale(m_propertyName, 1.0f + m_addProperyPercent);
    PlayerEffect();
}

void ChangePropertySpell::PlayerEffect() {
    if (!m_data) return;
    // This spell has no effect object made here; it sends an event and returns, even if the record
    // names an effect.
    if (m_data->key == STAFF_GLOW_SPELL) {
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
            ZAL::Event::EGameEventTypes::ON_SPELL_CHANGE_STAFF_GLOW_EFFECT);
        return;
    }
    if (!m_data->effectName.empty()) CreateSpellEffect(m_data->effectName, SpellEffectRoot());
}

// Offers the text two values in order, the property name and the whole percent without a sign:
// 0.25 gives 25.
std::string ChangePropertySpell::GetFunctionStr(const SpellDataPtr& data) {
    if (!data) return "";
    return FormatFuncText(*data, EnumHelper<PlayerProperty>::ToString(m_propertyName),
                          static_cast<int>(m_addProperyPercent * 100.0f));
}
