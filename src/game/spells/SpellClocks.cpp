/*
 * Keeps the wall clock behind a replaceable function and polls a list of interval timers once per
 * update. A poll asks SpellRules::TickTimer whether a timer is due and moves it on. A firing is
 * only an event that carries the spell id, so no effect is run here.
 */
#include "game/spells/SpellClocks.h"

#include "engine/Time.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/TimeUtility.h"
#include "game/spells/SpellRules.h"

SpellClocks::SpellClocks() { SetClock(nullptr); }

void SpellClocks::SetClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock([] { return ZAL::Utils::TimeUtility::GetUnixTime(); });
}

TimerSpellData* SpellClocks::FindTimer(const std::string& spellId) {
    for (auto& t : m_timerSpells)
        if (t.Id == spellId) return &t;
    return nullptr;
}

void SpellClocks::RegisterTimer(const std::string& spellId, float time) {
    TimerSpellData* timer = FindTimer(spellId);
    // An id registered again reuses its entry: there is one timer per id, and it becomes due at
    // once with the new interval.
    if (!timer) {
        m_timerSpells.push_back(TimerSpellData{});
        timer = &m_timerSpells.back();
    }
    timer->Id = spellId;
    timer->Interval = time;
    timer->FireTime = engine::Time::time();
}

void SpellClocks::UnRegisterTimer(const std::string& spellId) {
    std::erase_if(m_timerSpells, [&](const TimerSpellData& t) { return t.Id == spellId; });
}

void SpellClocks::UpdateTimerSpell() {
    if (m_timerSpells.empty()) return;
    // By key: a firing may register or remove timers.
    std::vector<std::string> ids;
    for (const auto& t : m_timerSpells) ids.push_back(t.Id);
    for (const auto& id : ids) {
        TimerSpellData* timer = FindTimer(id);
        // A timer removed by an earlier firing of this pass is not found and is skipped; a new id
        // registered meanwhile waits for the next update.
        if (timer && SpellRules::TickTimer(*timer, engine::Time::time()))
            ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
                ZAL::Event::EGameEventTypes::ON_TIME_SPELL_FIRE, id);
    }
}
