#pragma once
// Offline earnings: when the game goes to the background or quits it records when and on which
// map; at the next start, and when the game comes back from the background, it pays the time
// away at that map's rate, at most one day, once per absence. The tutorial's launch pays nothing.
#include <functional>
#include <string>

#include "engine/Component.h"

struct PlayerIdleData {
    // Unix time of the last save; 0 = never saved.
    int LastIdleTime = 0;
    std::string LastMap;
};

class IdleMgr : public engine::Component {
public:
    using Clock = std::function<int()>;
    static constexpr const char* PLAYER_IDLE_DATA_KEY = "PLAYER_IDLE_DATA_KEY";
    static constexpr int MAX_IDLE_SECONDS = 86400;

    IdleMgr();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init();
    void Load();
    void Save();
    // Seconds since the last save; 0 when never saved or when the clock went back.
    int GetIdleTime() const;
    // Counts as this launch's check, whatever it answers.
    int GetOfflineReward();
    void GiveOfflineReward(int offlineReward);
    // No offline reward for the rest of this launch.
    void SetIsInTutorial() {
        m_checkOfflineReward = true;
        m_inTutorial = true;
    }
    bool HasCheckOfflinReward() const { return m_checkOfflineReward; }
    // Back from the background: the time away is checked again, as at a start (not in the
    // tutorial's launch).
    void ReopenCheck() {
        if (!m_inTutorial) m_checkOfflineReward = false;
    }

    const PlayerIdleData& IdleData() const { return m_idleData; }
    // Wall clock in Unix seconds; tests move time with their own. An empty clock restores the real one.
    void SetClock(Clock clock);
    int Now() const { return m_clock(); }

private:
    PlayerIdleData m_idleData;
    bool m_checkOfflineReward = false;
    bool m_inTutorial = false;
    Clock m_clock;
};
