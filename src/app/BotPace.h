#pragma once
// How fast the bot plays: a think time between actions, the shortest gap between two drags and
// between two taps on the chest countdown, and for the idle player, spells away from the screen.
// Each pace jitters its times from a random stream of its own, so the game's own stream stays as
// it is and the same seed gives the same rhythm.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BotPace {
    std::string name;
    float thinkSeconds = 0.3f;
    // Share of the think time (and of the gaps) that is random: 0.4 gives 0.6…1.4 times.
    float jitter = 0.0f;
    float minDragGap = 0.0f;
    float chestTapGap = 0.0f;
    // A person who checks in now and then: plays for a while, then leaves the game running.
    float activeMinSeconds = 0.0f, activeMaxSeconds = 0.0f;
    float awayMinSeconds = 0.0f, awayMaxSeconds = 0.0f;
    // Away means the game is closed (and opened again on return), not left running.
    bool closesGame = false;
    // Habits of a player who checks in now and then: it watches the advertisement that doubles the
    // coins of its time away, shops for what lifts a worn piece at once (ShopPlan.h, through every
    // tab), and merges its best pair first, the one closest to a stronger mage.
    bool doublesOfflineReward = false;
    bool shopsForUpgrades = false;
    bool mergesBestFirst = false;

    bool HasAway() const { return awayMaxSeconds > 0.0f; }

    static const std::vector<BotPace>& All();
    static std::optional<BotPace> ByName(const std::string& name);
    // "bot, brisk, casual, idle"
    static std::string NameList();
};

// One run's rhythm: when the bot may act, and what it did.
class PaceClock {
public:
    PaceClock(BotPace pace, uint64_t seed);

    const BotPace& Pace() const { return m_pace; }
    void Advance(float dt);
    // Away with the game left running (a pace that closes the game is never away while it runs).
    bool Away() const { return m_away; }
    // A pace that closes the game: its session is over, it leaves when it is ready to.
    bool LeaveDue() const { return m_leaveDue; }
    // Seconds the session has run past its end.
    float Overdue() const { return m_leaveDue ? -m_phaseLeft : 0.0f; }
    // Leaves now: answers the time away (counted as away) and starts the next session.
    double Leave();
    // The run ends `seconds` into the time away just answered: only that much of it counts, and
    // the session it would have come back to never starts.
    void EndAwayAt(double seconds);
    // The next think time, jittered.
    float NextThink();
    bool CanDrag() const { return m_sinceDrag >= m_dragGap; }
    bool CanTapChest() const { return m_sinceChestTap >= m_chestGap; }

    void OnTap() { ++m_taps; }
    void OnDrag();
    void OnChestTap();

    int Taps() const { return m_taps; }
    int Drags() const { return m_drags; }
    int ChestTaps() const { return m_chestTaps; }
    double AwaySeconds() const { return m_awaySeconds; }
    int Visits() const { return m_visits; }

private:
    // Uniform in [0, 1), the same on every platform.
    double Unit();
    float Jittered(float base);
    float Between(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }

    BotPace m_pace;
    uint64_t m_state;
    float m_sinceDrag = 1e9f, m_dragGap = 0.0f;
    float m_sinceChestTap = 1e9f, m_chestGap = 0.0f;
    bool m_away = false, m_leaveDue = false;
    float m_phaseLeft = 0.0f;
    int m_taps = 0, m_drags = 0, m_chestTaps = 0, m_visits = 1;
    double m_awaySeconds = 0.0;
    double m_lastAway = 0.0;
};
