#pragma once
// The two clocks a spell runs on: the wall clock of the cooldowns (Unix seconds, so they run on
// while the game is closed) and the interval timers, in game time, that fire ON_TIME_SPELL_FIRE.
#include <functional>
#include <string>
#include <vector>

#include "game/spells/SpellRules.h"

class SpellClocks {
public:
    // Wall clock in Unix seconds.
    using Clock = std::function<int()>;

    SpellClocks();

    // Tests and headless runs move the wall clock with their own; an empty clock restores the real one.
    void SetClock(Clock clock);
    int Now() const { return m_clock(); }

    // Fires on the next frame, then every `time` seconds.
    void RegisterTimer(const std::string& spellId, float time);
    void UnRegisterTimer(const std::string& spellId);
    void UpdateTimerSpell();
    const std::vector<TimerSpellData>& TimerSpells() const { return m_timerSpells; }

protected:
    void ClearTimers() { m_timerSpells.clear(); }

private:
    TimerSpellData* FindTimer(const std::string& spellId);

    // In registration order.
    std::vector<TimerSpellData> m_timerSpells;
    Clock m_clock;
};
