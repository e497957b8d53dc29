// Brimwick's entry point: command line, the window or the headless surface, and the frame loop.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    long long seed = -1;
    double runSeconds = 0;
    bool autoplay = false;
    std::string screenshot;
    std::string report;
};

constexpr float kFixedStep = 1.0f / 60.0f;

void WriteReport(const Options& opt) {
    if (opt.report.empty()) return;
    nlohmann::ordered_json r;
    r["frames"] = engine::Time::frameCount();
    r["game_seconds"] = engine::Time::timeAsDouble();
    r["log_errors"] = engine::Log::ErrorCount();
    r["log_warnings"] = engine::Log::WarningCount();
    std::ofstream out(opt.report);
    out << r.dump(2) << "\n";
}

int RunHeadless(const Options& opt) {
    const long long frames = static_cast<long long>(opt.runSeconds / kFixedStep + 0.5);
    for (long long i = 0; i < frames; ++i) engine::World::Get().Step(kFixedStep);
    return 0;
}

int RunWindow(const Options& opt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error("SDL could not start: {}", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Brimwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error("The window could not open: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                engine::World::Get().NotifyApplicationPause(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
                engine::World::Get().NotifyApplicationPause(false);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        engine::World::Get().Step(std::min(dt, 0.1f));
        SDL_SetRenderDrawColor(renderer, 24, 20, 36, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (opt.runSeconds > 0 && engine::Time::timeAsDouble() >= opt.runSeconds) running = false;
    }
    engine::World::Get().NotifyApplicationQuit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Brimwick: a merge board under an idle auto-battler"};
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window on an off-screen surface");
    app.add_option("--data-dir", opt.dataDir, "Folder of the player's saved data");
    app.add_option("--seed", opt.seed, "Seed of the random source");
    app.add_option("--run-seconds", opt.runSeconds, "Game seconds to run, then exit");
    app.add_flag("--autoplay", opt.autoplay, "Let the bot play through the real input path");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame as PNG");
    app.add_option("--report", opt.report, "Write a JSON summary at exit");
    CLI11_PARSE(app, argc, argv);

    if (opt.seed >= 0) engine::Random::Seed(static_cast<uint64_t>(opt.seed));
    if (opt.headless) engine::Log::SetConsole(std::getenv("BRIM_LOG") != nullptr);

    int rc = opt.headless ? RunHeadless(opt) : RunWindow(opt);
    if (opt.headless) engine::World::Get().NotifyApplicationQuit();
    WriteReport(opt);
    return rc;
}
