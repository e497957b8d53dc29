#pragma once
// What a run did, for the --report summary: counted from the game's own events.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ZAL::Event {
class EventListener;
}

struct RunStats {
    RunStats();
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    int mapsWon = 0;
    int mapsLost = 0;
    int merges = 0;
    int kills = 0;
    int spellsUnlocked = 0;
    int spellsFired = 0;

    // Reads the player's progress at the end of the run.
    void Collect();
    // The game was closed and opened again in this process: counts on from its new event bus.
    void Reconnect();
    nlohmann::ordered_json ToJson() const;

private:
    int m_level = 0, m_exp = 0, m_coins = 0, m_scrolls = 0;
    std::string m_currentMap;
    int m_tutorialStepsDone = 0;
    std::vector<std::string> m_tutorialGroupsDone;
    void Listen();
    std::unique_ptr<ZAL::Event::EventListener> m_listener;
};
