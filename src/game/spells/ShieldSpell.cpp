/*
 * Hands a block share and a duration to SpellMgr, then plays the bubble on the mage's root. Both
 * values must be non-zero; otherwise Action warns and neither the shield nor the bubble starts.
 */
#include "game/spells/ShieldSpell.h"

#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void ShieldSpell::Init(const SpellDataPtr& data) {
    if (!data) return;
    m_shieldValue = ParseFloatArg(data->arg1);
    m_time = ParseIntArg(data->arg2);
}

void ShieldSpell::Action() {
    if (m_shieldValue == 0.0f) {
        engine::Log::Warn("no shield value can get");
        return;
    }
    if (m_time == 0) {
        engine::Log::Warn("shield active time is zero");
        return;
    }
    ZAL::Singleton<SpellMgr>::Instance()->UpdateShieldData(m_shieldValue, static_cast<float>(m_time));
    PlayCommonEffect(SHIELD_EFFECT, true);
}

// Reads the share stored by Init, so Init must run first; 0.5 is shown as "50%".
std::string ShieldSpell::GetFunctionStr(const SpellDataPtr& data) {
    if (!data) return "";
    return FormatFuncText(*data, fmt::format("{0}%", static_cast<int>(m_shieldValue * 100.0f)));
}
