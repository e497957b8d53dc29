/*
 * Counts game events through listeners and turns the totals into JSON. The counters for maps,
 * merges, kills and unlocked spells grow as events arrive, while Collect reads the fired spells,
 * tutorial and player progress from their owners. Call it before ToJson, which only prints what is
 * stored.
 */
#include "app/RunStats.h"

#include "engine/platform/Analytics.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"
#include "game/core/GameState.h"
#include "game/player/PlayerDataMgr.h"
#include "tutorial/TutorialMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

RunStats::RunStats() : m_listener(std::make_unique<ZAL::Event::EventListener>()) { Listen(); }

void RunStats::Reconnect() {
    // The old registrations go before new ones are made; the counters keep their values.
    m_listener->Destroy();
    Listen();
}

void RunStats::Listen() {
    // The handler holds a reference to a member of this object, so the object must stay in place
    // while the listener lives.
    auto count = [](int& counter) {
        return [&counter](const std::any&) -> std::optional<EventResult> {
            ++counter;
            return std::nullopt;
        };
    };
    // Only a merge grants experience.
    m_listener->ListenForEvent(EGameEventTypes::ON_PLAYER_GET_EXP, count(merges));
    m_listener->ListenForEvent(EGameEventTypes::ON_MONSTER_DIED, count(kills));
    m_listener->ListenForEvent(EGameEventTypes::ON_SPELL_UNLOCK_FINISH, count(spellsUnlocked));
    m_listener->ListenForEvent(EGameEventTypes::ON_GAME_STATE_CHANGE,
                               [this](const std::any& data) -> std::optional<EventResult> {
                                   // The pointer form gives null for a payload of another type,
                                   // which is then ignored instead of throwing.
                                   if (const auto* s = std::any_cast<GameState>(&data)) {
                                       if (*s == GameState::Finish) ++mapsWon;
                                       if (*s == GameState::Failed) ++mapsLost;
                                   }
                                   return std::nullopt;
                               });
}

RunStats::~RunStats() { m_listener->Destroy(); }

void RunStats::Collect() {
    // Every fire, from a button or a timer, is reported to analytics.
    spellsFired = engine::Analytics::Get().Count("PlayerUseSpell");
    if (TutorialMgr* tutorial = ZAL::Singleton<TutorialMgr>::Existing()) {
        m_tutorialStepsDone = tutorial->FinishedStepCount();
        m_tutorialGroupsDone = tutorial->FinishedGroupNames();
    }
    // Without player data, level, coins and the other progress fields keep their earlier values.
    // The values below are assigned, not added, so collecting twice does no double counting.
    if (!ZAL::Singleton<PlayerDataMgr>::Has()) return;
    auto* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    m_level = player->LevelCtrl().Level();
    m_exp = player->LevelCtrl().Exp();
    m_coins = player->Coin();
    m_scrolls = player->SpellCtrl().Scroll();
    m_currentMap = player->MapCtrl().CurentMap();
}

nlohmann::ordered_json RunStats::ToJson() const {
    return {{"level", m_level},
            {"exp", m_exp},
            {"coins", m_coins},
            {"scrolls", m_scrolls},
            {"current_map", m_currentMap},
            {"maps_won", mapsWon},
            {"maps_lost", mapsLost},
            {"merges", merges},
            {"kills", kills},
            {"spells_unlocked", spellsUnlocked},
            {"spells_fired", spellsFired},
            {"tutorial_steps_done", m_tutorialStepsDone},
            {"tutorial_groups_done", m_tutorialGroupsDone}};
}
