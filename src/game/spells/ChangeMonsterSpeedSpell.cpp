/*
 * Passes a speed scale from the record to SpellMgr, which keeps it after this object is gone. The
 * scale goes over as written, with no 1 added: "1.5" is passed as 1.5.
 */
#include "game/spells/ChangeMonsterSpeedSpell.h"

#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void ChangeMonsterSpeedSpell::Init(const SpellDataPtr& data) {
    if (data) m_changeScale = ParseFloatArg(data->arg1);
}

void ChangeMonsterSpeedSpell::Action() {
    // Zero covers a null record, an unreadable argument and a literal 0; none of them reaches
    // SpellMgr.
    if (m_changeScale == 0.0f) {
        engine::Log::Warn("[ Chnage Monster Speed spell ] no speed scale can get!!");
        return;
    }
    ZAL::Singleton<SpellMgr>::Instance()->ChangeMonsterSpeedScale(m_changeScale);
}

std::string ChangeMonsterSpeedSpell::GetFunctionStr(const SpellDataPtr& data) { return data ? data->func_text : ""; }
