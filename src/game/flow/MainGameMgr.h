#pragma once
// Runs one map from its start to its win or loss: the game state, and the pauses that popups
// hold under their window ids. Lives in the "MainGame" scene; reached through Instance().
//
// The map flow (map start, win, loss, boss entrance and the popups it raises, in
// MainGameMgrFlow.cpp): the state changes call Init/Finish/Failed, and the creation hook
// registers the event callbacks.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/event/EventListener.h"
#include "game/core/GameSession.h"
#include "game/core/GameState.h"
#include "game/flow/FlowPopups.h"

class MainGameMgr : public GameSession {
public:
    using EventResult = ZAL::Event::EventResult;

    MainGameMgr();
    ~MainGameMgr() override;

    // The session of the loaded main scene, through the same cache as GameSession::Instance().
    static MainGameMgr* Instance() { return dynamic_cast<MainGameMgr*>(GameSession::Instance()); }

    GameState State() const override { return m_state; }
    // Sets the state, runs its entry action, then announces ON_GAME_STATE_CHANGE with the state.
    void ChangeState(GameState state);
    void ChangeToPauseState(const std::string& systemId) override;
    void RecoverPauseState(const std::string& systemId) override;
    bool IsPausedBy(const std::string& systemId) const;
    bool IsInBossState() const override { return m_isBossState; }
    void Play();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- map flow: state actions and timer callbacks ---
    virtual void Init();
    virtual void Finish();
    virtual void Failed();
    virtual void ShowFailedUI(const std::any& arg);
    virtual void CreateBoss(const std::any& arg);
    // True when the offline reward screen was opened (the game then waits paused under it); a
    // screen that has to wait its turn opens (and pauses) later.
    virtual bool CheckShowOfflineReward();

    // The popups that wait their turn.
    FlowPopups& Popups() { return m_popups; }

    // --- map flow: event callbacks; none of them answers ---
    virtual std::optional<EventResult> OnPlayetGetExp(const std::any& data);
    virtual std::optional<EventResult> OnPlayerUnlockNewMergeItem(const std::any& data);
    virtual std::optional<EventResult> OnPlayerHpChange(const std::any& data);
    virtual std::optional<EventResult> OnMonsterGetDied(const std::any& data);
    virtual std::optional<EventResult> OnClickBossBtn(const std::any& data);
    virtual std::optional<EventResult> OnBossDebutUIFinish(const std::any& data);
    virtual std::optional<EventResult> OnLoadScene(const std::any& data);
    virtual std::optional<EventResult> OnClickRanomChest(const std::any& data);
    virtual std::optional<EventResult> OnTimeSpellFire(const std::any& data);

private:
    GameState m_state = GameState::Init;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
    std::map<std::string, bool> m_pauseSystemIds;
    bool m_isBossState = false;
    FlowPopups m_popups{*this};
};
