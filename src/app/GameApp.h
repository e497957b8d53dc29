#pragma once
// The running program: boot (store, tables, art, sound, templates, scenes), the frame loop in a
// window or headless, and the run report.
#include <string>

struct GameOptions {
    bool headless = false;
    std::string dataDir;
    long long seed = -1;
    double runSeconds = 0;
    bool autoplay = false;
    std::string screenshot;
    std::string report;
    bool dev = false;
    // The bot's pace (see BotPace), a game-time timeline file, another set of tables.
    std::string pace = "bot";
    std::string timeline;
    std::string tables;
};

// Runs the game until the window closes or the run time is over; answers the exit code.
int RunGame(const GameOptions& options);
