/*
 * Hands the record's coin multiplier to SpellMgr as written, so "2" is passed as 2, not as an
 * increase on top of 1.
 */
#include "game/spells/CoinSpell.h"

#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void CoinSpell::Init(const SpellDataPtr& data) {
    if (data) m_coinScale = ParseFloatArg(data->arg1);
}

void CoinSpell::Action() {
    // A missing or unreadable value is 0 and is refused, leaving the present coin scale alone.
    if (m_coinScale == 0.0f) {
        engine::Log::Warn("[ coin spell ] no coin scale can get!!");
        return;
    }
    ZAL::Singleton<SpellMgr>::Instance()->ChangeCoinScale(m_coinScale);
}

std::string CoinSpell::GetFunctionStr(const SpellDataPtr& data) { return data ? data->func_text : ""; }
