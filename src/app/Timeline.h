#pragma once
// A run in game time, for the designers: listens to the game's events and writes one JSON line
// per event (map started, won, lost, boss, level up, tiers owned and worn, chests, merges, buys,
// sells, spells, offline rewards and what advertisements paid, tutorial steps, full and dead boards, and a sample every 10 s),
// and sums up what the run report tells about the balance.
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ZAL::Event {
class EventListener;
}

class Timeline {
public:
    using Json = nlohmann::ordered_json;
    static constexpr double kSampleSeconds = 10.0;
    // A full board with nothing to merge, open or sell for this long is a dead board.
    static constexpr double kDeadBoardSeconds = 60.0;
    static constexpr int kFirstWinMaps = 10;

    // An empty path writes no file; the report's numbers are kept all the same.
    Timeline(const std::string& path, const std::string& pace, long long seed);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    bool IsOpen() const { return m_out.is_open(); }
    // A line that did not reach the file (a full disk): the run's timeline cannot be trusted.
    bool WriteFailed() const { return m_writeFailed; }
    // After every frame of the world: polls what has no event (worn gear, spells fired, the
    // board's fill, the offline reward screen) and writes the samples.
    void Tick();
    // One line at the current game time; other parts of the program (the tutorial's step hook) add theirs.
    void Record(const std::string& event, Json fields = Json::object());
    // Closes what is still running (a full board, the wait for a reward) at the end of the run.
    void Finish();
    // The report's balance fields.
    Json ReportFields() const;
    // The game was closed and opened again in this process: listens to its new event bus.
    void Reconnect();

private:
    struct Cell {
        std::string id;
        bool chest = false;
        int type = 0;
    };
    void Listen();
    void CheckWritten();
    void OnMapStarted();
    void OnMapEnded(bool won);
    void Rewarded();
    void PollBoard(double now);
    void PollWorn();
    void PollSpells();
    void PollOfflineReward();
    std::vector<Cell> BoardCells() const;
    // The same into cells, reusing what it holds (the board is looked at every frame).
    void BoardCellsInto(std::vector<Cell>& cells) const;
    std::vector<Cell> NewCells(const std::vector<Cell>& now) const;
    int MapIndex(const std::string& map);
    Json Worn() const;
    double Now() const;

    std::ofstream m_out;
    std::string m_path;
    bool m_writeFailed = false;
    std::string m_pace;
    long long m_seed;
    std::unique_ptr<ZAL::Event::EventListener> m_listener;

    // the maps in play order, filled once the tables are there
    std::vector<std::string> m_maps;

    // the map being played
    std::string m_map;
    int m_mapIndex = 0;
    double m_mapStart = 0;
    int m_mapKills = 0;
    float m_minHp = 0, m_maxHp = 0;
    bool m_inMap = false;
    // coins before the last change, to tell what a loss took
    int m_coins = 0, m_coinsBefore = 0;
    long long m_coinFrame = -1;
    bool m_mergePending = false;

    std::set<std::string> m_mapsWon;
    int m_mapWins = 0, m_mapLosses = 0, m_highestMap = 0;
    int m_lossStreak = 0, m_longestLossStreak = 0;
    std::map<int, int> m_lossesByMap, m_attempts;
    std::map<int, double> m_firstWin;
    std::optional<double> m_contentFinished;
    double m_lastReward = 0, m_longestWithoutReward = 0;

    std::vector<Cell> m_board;
    std::vector<Cell> m_boardBefore;  // the board of the frame before, refilled by the next poll
    std::optional<double> m_fullSince, m_stuckSince, m_deadSince;
    double m_boardFullSeconds = 0, m_stuckBoardSeconds = 0, m_deadBoardSeconds = 0;
    int m_deadBoards = 0;

    std::map<std::string, std::string> m_worn;
    int m_spellsFired = 0;
    bool m_offlineShown = false;
    bool m_adRewardShown = false;
    double m_nextSample = kSampleSeconds;
    bool m_finished = false;
};
