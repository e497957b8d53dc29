#pragma once
// The running program: boot (store, tables, art, sound, templates, scenes), the frame loop in a
// window or headless, and the run report.
#include <functional>
#include <string>

struct GameOptions {
    bool headless = false;
    std::string dataDir;
    std::string cacheDir;  // empty: the user's cache folder
    long long seed = -1;
    double runSeconds = 0;
    bool autoplay = false;
    std::string screenshot;
    std::string report;
    std::string frameStats;  // wall-clock frame lengths and start-up, as JSON
    std::string memoryStats;  // resident memory, heap and caches every game minute, JSON lines
    bool dev = false;
    // The bot's pace (see BotPace), a game-time timeline file, another set of tables.
    std::string pace = "bot";
    std::string timeline;
    std::string tables;
    // Suspend the game while its window is not focused (it always is while minimised or hidden).
    bool pauseOnFocusLoss = true;
    // The window's renderer: "auto", "gpu", "software"; empty: $BRIM_RENDERER, else auto.
    std::string renderer;
};

// Runs the game until the window closes or the run time is over; answers the exit code.
int RunGame(const GameOptions& options);

namespace engine {
class Display;
}

// One pass of the loop: the window's events, then the frame (`step` with dt seconds) unless the
// game is suspended (minimised, hidden, unfocused or in the background), when nothing moves on.
// Answers whether a frame ran; `running` turns false once the window was closed.
bool LoopPass(engine::Display& display, float dt, const std::function<void(float)>& step, bool& running);
