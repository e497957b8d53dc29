#include "app/GameApp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/DevTools.h"
#include "app/RunStats.h"
#include "app/Timeline.h"
#include "content/ContentRegistry.h"
#include "content/art/ui/AppIcon.h"
#include "data/DataCommands.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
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

void WriteReport(const std::string& path, const RunStats& stats, const Timeline& timeline, const AutoPlayer* bot) {
    if (path.empty()) return;
    nlohmann::ordered_json r = stats.ToJson();
    const nlohmann::ordered_json balance = timeline.ReportFields();
    for (const auto& [k, v] : balance.items()) r[k] = v;
    if (bot)
        r["bot"] = {{"taps", bot->Pace().Taps()},
                    {"drags", bot->Pace().Drags()},
                    {"chest_taps", bot->Pace().ChestTaps()},
                    {"visits", bot->Pace().Visits()},
                    {"away_seconds", std::round(bot->Pace().AwaySeconds() * 100.0) / 100.0}};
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
    if (!opt.tables.empty()) engine::Resources::SetTextOverrideDir(opt.tables);

    // Broken tables would only crash later: refuse to start and say why.
    auto problems = CheckTables(opt.tables);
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
    Timeline timeline(opt.timeline, opt.autoplay ? opt.pace : "", opt.seed);
    std::unique_ptr<AutoPlayer> bot;
    if (opt.autoplay)
        bot = std::make_unique<AutoPlayer>(BotPace::ByName(opt.pace).value_or(*BotPace::ByName("bot")),
                                           static_cast<uint64_t>(std::max(0LL, opt.seed)));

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
            timeline.Tick();
        });
        if (opt.runSeconds > 0 && engine::Time::timeAsDouble() >= opt.runSeconds) running = false;
    }

    if (!opt.screenshot.empty()) display.Screenshot(opt.screenshot);
    world.NotifyApplicationQuit();
    stats.Collect();
    timeline.Finish();
    WriteReport(opt.report, stats, timeline, bot.get());
    engine::PlayerPrefs::Close();
    return 0;
}
