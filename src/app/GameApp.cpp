#include "app/GameApp.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/DevTools.h"
#include "app/RunStats.h"
#include "content/ContentRegistry.h"
#include "content/art/ui/AppIcon.h"
#include "data/DataCommands.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/gfx/Bitmap.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Display.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/utils/TimeUtility.h"
#include "game/spells/SpellMgr.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

void WriteReport(const std::string& path, const RunStats& stats) {
    if (path.empty()) return;
    nlohmann::ordered_json r = stats.ToJson();
    r["scene"] = engine::World::Get().activeSceneName();
    r["frames"] = engine::Time::frameCount();
    r["game_seconds"] = engine::Time::timeAsDouble();
    r["log_errors"] = engine::Log::ErrorCount();
    r["log_warnings"] = engine::Log::WarningCount();
    std::ofstream out(path);
    out << r.dump(2) << "\n";
    if (!out) engine::Log::Error("The report could not be written to {}", path);
}

}  // namespace

int RunGame(const GameOptions& opt) {
    if (opt.seed >= 0) engine::Random::Seed(static_cast<uint64_t>(opt.seed));
    if (!opt.dataDir.empty()) engine::DataDir::Set(opt.dataDir);

    // Broken tables would only crash later: refuse to start and say why.
    auto problems = CheckTables("");
    if (!problems.empty()) {
        for (const auto& p : problems) engine::Log::Error("{}", p);
        engine::Log::Error("The game's tables have {} problem(s); run `brimwick data check` for the list",
                           problems.size());
        return 1;
    }

    engine::Display display;
    engine::DisplayOptions window{.headless = opt.headless};
    if (!opt.headless) window.icon = content::art::AppIcon(128);
    if (!display.Open(window)) return 1;
    // Headless runs draw only the frame a screenshot needs.
    display.SetDrawEnabled(!opt.headless);

    // A run that never draws lays its art out without painting it.
    const bool paintless = opt.headless && opt.screenshot.empty() && !opt.dev;
    engine::Bitmap::SetSizeOnly(paintless);
    content::RegisterAll();
    engine::Bitmap::SetSizeOnly(false);
    InstallDevTools(display, opt.dev);
    RunStats stats;
    std::unique_ptr<AutoPlayer> bot;
    if (opt.autoplay) bot = std::make_unique<AutoPlayer>();

    engine::World& world = engine::World::Get();
    if (opt.headless) {
        // Headless runs go faster than the wall clock: spell cooldowns follow game time instead.
        const int start = ZAL::Utils::TimeUtility::GetUnixTime();
        ZAL::Singleton<SpellMgr>::Instance()->SetClock(
            [start] { return start + static_cast<int>(engine::Time::timeAsDouble()); });
    }
    world.LoadSceneImmediate(Consts::Scene::Init);

    bool running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
        running = display.PollEvents();
        float dt = kFixedStep;
        if (!opt.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(0.1f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
            last = now;
        }
        RunFrame(display, dt, [&](float step) {
            if (bot) bot->Tick(step);
            engine::PlatformServices::Update(step);
            world.Step(step);
        });
        if (opt.runSeconds > 0 && engine::Time::timeAsDouble() >= opt.runSeconds) running = false;
    }

    if (!opt.screenshot.empty()) display.Screenshot(opt.screenshot);
    world.NotifyApplicationQuit();
    stats.Collect();
    WriteReport(opt.report, stats);
    engine::PlayerPrefs::Close();
    return 0;
}
