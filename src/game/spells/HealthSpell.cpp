/*
 * Heals at once by a share of the maximum health, not of what is missing: 0.25 with a maximum of
 * 200 gives 50. Nothing is stored in SpellMgr.
 */
#include "game/spells/HealthSpell.h"

#include "framework/core/Singleton.h"
#include "game/player/PlayerDataMgr.h"

void HealthSpell::Init(const SpellDataPtr& data) {
    m_staticData = data;
    if (data && !data->arg1.empty()) m_addPercent = ParseFloatArg(data->arg1);
}

void HealthSpell::Action() {
    if (m_addPercent == 0.0f) {
        engine::Log::Warn("no add health percent can get!!");
        return;
    }
    auto* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    player->ChangeHp(m_addPercent * player->GetMaxHP());
    // The effect hangs under the stage root, not the spell effect root, and a record without an
    // effect name heals without one.
    if (m_staticData && !m_staticData->effectName.empty())
        CreateSpellEffect(m_staticData->effectName, BattlefieldRoot());
}

std::string HealthSpell::GetFunctionStr(const SpellDataPtr& data) { return data ? data->func_text : ""; }
