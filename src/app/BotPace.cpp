#include "app/BotPace.h"

#include <algorithm>

const std::vector<BotPace>& BotPace::All() {
    // bot: the machine (a tap every 0.3 s, for hours). The others are people: brisk plays with
    // both hands, casual is the reference player the tables are tuned for, idle plays a few
    // relaxed minutes at a time, closes the game and comes back a few minutes later; with so few
    // merges a visit, it makes each count (see BotPace.h).
    static const std::vector<BotPace> paces = {
        {.name = "bot", .thinkSeconds = 0.3f},
        {.name = "brisk", .thinkSeconds = 0.6f, .jitter = 0.35f, .minDragGap = 3.0f, .chestTapGap = 1.5f},
        {.name = "casual", .thinkSeconds = 1.0f, .jitter = 0.4f, .minDragGap = 5.0f, .chestTapGap = 3.0f},
        {.name = "idle",
         .thinkSeconds = 1.5f,
         .jitter = 0.4f,
         .minDragGap = 6.0f,
         .chestTapGap = 8.0f,
         .activeMinSeconds = 120.0f,
         .activeMaxSeconds = 300.0f,
         .awayMinSeconds = 180.0f,
         .awayMaxSeconds = 600.0f,
         .closesGame = true,
         .doublesOfflineReward = true,
         .shopsForUpgrades = true,
         .mergesBestFirst = true},
    };
    return paces;
}

std::optional<BotPace> BotPace::ByName(const std::string& name) {
    for (const BotPace& p : All())
        if (p.name == name) return p;
    return std::nullopt;
}

std::string BotPace::NameList() {
    std::string out;
    for (const BotPace& p : All()) out += (out.empty() ? "" : ", ") + p.name;
    return out;
}

PaceClock::PaceClock(BotPace pace, uint64_t seed) : m_pace(std::move(pace)) {
    // splitmix64 over the seed and the pace's name: one stream per pace and seed.
    m_state = seed * 0x9E3779B97F4A7C15ull;
    for (char c : m_pace.name) m_state = (m_state ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    if (m_pace.HasAway()) m_phaseLeft = Between(m_pace.activeMinSeconds, m_pace.activeMaxSeconds);
}

double PaceClock::Unit() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

float PaceClock::Jittered(float base) {
    if (m_pace.jitter <= 0.0f) return base;
    return base * (1.0f + m_pace.jitter * static_cast<float>(2.0 * Unit() - 1.0));
}

void PaceClock::Advance(float dt) {
    m_sinceDrag += dt;
    m_sinceChestTap += dt;
    if (m_away) m_awaySeconds += dt;
    if (!m_pace.HasAway()) return;
    m_phaseLeft -= dt;
    if (m_phaseLeft > 0.0f) return;
    if (m_pace.closesGame) {
        m_leaveDue = true;
        return;
    }
    m_away = !m_away;
    if (m_away) {
        m_phaseLeft = Between(m_pace.awayMinSeconds, m_pace.awayMaxSeconds);
    } else {
        m_phaseLeft = Between(m_pace.activeMinSeconds, m_pace.activeMaxSeconds);
        ++m_visits;
    }
}

double PaceClock::Leave() {
    if (!m_leaveDue) return 0.0;
    m_leaveDue = false;
    const double away = Between(m_pace.awayMinSeconds, m_pace.awayMaxSeconds);
    m_awaySeconds += away;
    m_lastAway = away;
    m_phaseLeft = Between(m_pace.activeMinSeconds, m_pace.activeMaxSeconds);
    ++m_visits;
    return away;
}

void PaceClock::EndAwayAt(double seconds) {
    if (!(m_lastAway > 0.0)) return;
    m_awaySeconds -= m_lastAway - std::clamp(seconds, 0.0, m_lastAway);
    m_lastAway = 0.0;
    --m_visits;
}

float PaceClock::NextThink() { return std::max(0.05f, Jittered(m_pace.thinkSeconds)); }

void PaceClock::OnDrag() {
    ++m_drags;
    m_sinceDrag = 0.0f;
    // The gap is a floor: the jitter only lengthens it.
    m_dragGap = m_pace.minDragGap * (1.0f + m_pace.jitter * static_cast<float>(Unit()));
}

void PaceClock::OnChestTap() {
    ++m_chestTaps;
    m_sinceChestTap = 0.0f;
    m_chestGap = Jittered(m_pace.chestTapGap);
}
