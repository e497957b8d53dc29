#include "game/flow/MainGameMgr.h"

#include "engine/Time.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/player/IdleMgr.h"

using ZAL::Event::EGameEventTypes;

MainGameMgr::MainGameMgr() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

MainGameMgr::~MainGameMgr() = default;

void MainGameMgr::ChangeState(GameState state) {
    m_state = state;
    switch (state) {
        case GameState::Init: Init(); break;
        case GameState::Play: engine::Time::SetTimeScale(1); break;
        case GameState::Finish: Finish(); break;
        case GameState::Failed: Failed(); break;
        case GameState::Pause: break;
    }
    // After the entry action: a change made inside it (the map start moves on to Play) is
    // announced first, this one last.
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_GAME_STATE_CHANGE, state);
}

void MainGameMgr::ChangeToPauseState(const std::string& systemId) {
    bool& held = m_pauseSystemIds[systemId];
    if (held) return;
    held = true;
    ChangeState(GameState::Pause);
}

void MainGameMgr::RecoverPauseState(const std::string& systemId) {
    auto it = m_pauseSystemIds.find(systemId);
    if (it == m_pauseSystemIds.end()) return;
    it->second = false;
    for (const auto& [id, held] : m_pauseSystemIds)
        if (held) return;
    ChangeState(GameState::Play);
}

bool MainGameMgr::IsPausedBy(const std::string& systemId) const {
    auto it = m_pauseSystemIds.find(systemId);
    return it != m_pauseSystemIds.end() && it->second;
}

void MainGameMgr::Play() { engine::Time::SetTimeScale(1); }

void MainGameMgr::Awake() {
    // The whole map start runs before the callbacks are registered.
    ChangeState(GameState::Init);
    auto bind = [this](auto method) {
        return [this, method](const std::any& data) { return (this->*method)(data); };
    };
    ZAL::Event::EventListener& l = *m_eventListener;
    l.ListenForEvent(EGameEventTypes::ON_PLAYER_GET_EXP, bind(&MainGameMgr::OnPlayetGetExp));
    l.ListenForEvent(EGameEventTypes::ON_PLAYER_UNLOCK_NEW_MERGE_ITEM, bind(&MainGameMgr::OnPlayerUnlockNewMergeItem));
    l.ListenForEvent(EGameEventTypes::ON_PLAYER_HP_CHANGE, bind(&MainGameMgr::OnPlayerHpChange));
    l.ListenForEvent(EGameEventTypes::ON_MONSTER_DIED, bind(&MainGameMgr::OnMonsterGetDied));
    l.ListenForEvent(EGameEventTypes::ON_CLICK_BOSS_BTN, bind(&MainGameMgr::OnClickBossBtn));
    l.ListenForEvent(EGameEventTypes::ON_BOSS_DEBUT_UI_FINISH, bind(&MainGameMgr::OnBossDebutUIFinish));
    l.ListenForEvent(EGameEventTypes::ON_LOAD_SCENE, bind(&MainGameMgr::OnLoadScene));
    l.ListenForEvent(EGameEventTypes::ON_CLICK_RANDOM_ITEM_CHEST, bind(&MainGameMgr::OnClickRanomChest));
    l.ListenForEvent(EGameEventTypes::ON_TIME_SPELL_FIRE, bind(&MainGameMgr::OnTimeSpellFire));
}

void MainGameMgr::Update() { m_popups.Update(); }

void MainGameMgr::OnDestroy() { m_eventListener->Destroy(); }

void MainGameMgr::OnApplicationPause(bool paused) {
    // The world stood still while away: the time away is paid as at a new start.
    if (paused) return;
    ZAL::Singleton<IdleMgr>::Instance()->ReopenCheck();
    // A map that has ended offers it at the next map's start.
    if (m_state != GameState::Finish && m_state != GameState::Failed) CheckShowOfflineReward();
}
