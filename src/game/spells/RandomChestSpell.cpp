/*
 * Passes the chest chance multiplier to SpellMgr unchanged; a value that reads as 0 is refused, so
 * the present scale stays.
 */
#include "game/spells/RandomChestSpell.h"

#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void RandomChestSpell::Init(const SpellDataPtr& data) {
    if (data) m_dropScale = ParseFloatArg(data->arg1);
}

void RandomChestSpell::Action() {
    if (m_dropScale == 0.0f) {
        engine::Log::Warn("[ Random chest spell ] no drop scale can get!!");
        return;
    }
    ZAL::Singleton<SpellMgr>::Instance()->ChangeRandomChestScale(m_dropScale);
}

// Fills in arg1 as the table writes it, so "1.50" keeps its zero and no Init is needed.
std::string RandomChestSpell::GetFunctionStr(const SpellDataPtr& data) {
    if (!data) return "";
    return FormatFuncText(*data, data->arg1);
}
