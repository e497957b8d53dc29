#include "app/GameApp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/DevTools.h"
#include "app/FrameStats.h"
#include "app/MemoryStats.h"
#include "app/RunClock.h"
#include "app/RunStats.h"
#include "app/Timeline.h"
#include "content/ContentRegistry.h"
#include "assets/art/ui/AppIcon.h"
#include "assets/audio/AudioContent.h"
#include "data/DataCommands.h"
#include "engine/FrameTrace.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/PixelSource.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SocialSdk.h"
#include "engine/window/Display.h"
#include "engine/store/DataDir.h"
#include "engine/store/DiskCache.h"
#include "engine/store/InstanceLock.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/utils/TimeUtility.h"
#include "game/player/IdleMgr.h"
#include "game/spells/SpellMgr.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

bool WriteReport(const std::string& path, const RunStats& stats, const Timeline& timeline, const AutoPlayer* bot) {
    if (path.empty()) return true;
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
    r["frames"] = RunClock::Frames();
    r["game_seconds"] = RunClock::GameSeconds();
    r["away_seconds"] = std::round(RunClock::AwaySeconds() * 100.0) / 100.0;
    r["log_errors"] = engine::Log::ErrorCount();
    r["log_warnings"] = engine::Log::WarningCount();
    const auto store = engine::PlayerPrefs::GetStatus();
    r["store"] = {{"read_only", store.readOnly},
                  {"in_memory", store.inMemory},
                  {"unsaved_changes", store.pending},
                  {"failed_commits", store.failedCommits},
                  {"wal_peak_bytes", store.walPeakBytes}};
    std::string why;
    if (WriteWholeFile(path, r.dump(2) + "\n", why)) return true;
    engine::Log::Error("The report could not be written to {0}: {1}", path, why);
    return false;
}

// One game per data folder; false (and said) when another holds it.
bool LockDataFolder() {
    const auto dir = engine::DataDir::Get();
    if (dir.empty() || !engine::DataDir::Ensure(dir)) return true;
    std::string why;
    switch (engine::InstanceLock::Acquire(dir, &why)) {
        case engine::InstanceLock::Result::HeldByOther:
            engine::Log::Error("Brimwick is already running with this data folder");
            engine::Log::Info("The data folder is {0}", dir.string());
            return false;
        case engine::InstanceLock::Result::Unavailable:
            engine::Log::Warn("The data folder {0} cannot be locked ({1})", dir.string(), why);
            return true;
        case engine::InstanceLock::Result::Acquired:
            return true;
    }
    return true;
}

// Headless runs go faster than the wall clock: spell cooldowns and the time away follow the
// run's own clock instead.
void UseRunClock() {
    ZAL::Singleton<SpellMgr>::Instance()->SetClock(RunClock::Unix);
    ZAL::Singleton<IdleMgr>::Instance()->SetClock(RunClock::Unix);
    engine::Ads::Get().SetClock([] { return static_cast<long long>(RunClock::Unix()); });
}

// An ad loaded in one launch is ready at the next, as on a phone.
void KeepLoadedAds() { engine::Ads::Get().KeepLoadedAdsIn(engine::DataDir::Get()); }

// The player closes the game: it quits as a closed game does and the clock jumps over the time
// away.
void CloseGame(double away, Timeline& timeline) {
    timeline.Record("game_closed", {{"away_seconds", std::round(away)}});
    engine::World::Get().NotifyApplicationQuit();
    engine::PlayerPrefs::EndFrame();
    RunClock::AddAway(away);
}

// The player closes the game and opens it again after a while: the start-up runs again from the
// stored progress. Nothing of the closed game outlives it but the store, as when the program
// ends: its managers, pools, timers, listeners and services start anew, as in a fresh launch.
void CloseAndReopen(double away, Timeline& timeline, RunStats& stats) {
    engine::World& world = engine::World::Get();
    CloseGame(away, timeline);
    RunClock::EndSession();
    world.Reset();
    engine::PlayerPrefs::EndFrame();
    engine::Ads::Get().Reset();
    engine::SocialSdk::Get().Reset();
    engine::LocalNotifications::Get().Reset();
    KeepLoadedAds();
    stats.Reconnect();
    timeline.Reconnect();
    UseRunClock();
    world.LoadSceneImmediate(Consts::Scene::Init);
    timeline.Record("game_opened");
}

FrameStats::Phases FramePhases(engine::Display& display) {
    if (!display.isOpen()) return {};
    const engine::Renderer::Stats& r = display.renderer().stats();
    constexpr float kMb = 1024.0f * 1024.0f;
    return {static_cast<float>(r.buildMs),
            static_cast<float>(r.textureMs),
            static_cast<float>(r.submitMs),
            static_cast<float>(display.presentMs()),
            static_cast<float>(display.renderer().artTextureBytes()) / kMb,
            static_cast<float>(display.renderer().textTextureBytes()) / kMb,
            r.artRead,
            r.artAhead};
}

}  // namespace

bool LoopPass(engine::Display& display, float dt, const std::function<void(float)>& step, bool& running) {
    running = display.PollEvents();
    if (engine::World::Get().applicationPaused()) {
        // What the pause handlers saved reaches the file while away: a phone may end the game
        // there without another frame.
        engine::PlayerPrefs::EndFrame();
        return false;
    }
    RunFrame(display, dt, step);
    return true;
}

int RunGame(const GameOptions& opt) {
    const Uint64 launched = SDL_GetPerformanceCounter();
    // Without --seed a run still has one, and the report names it so the run can be replayed.
    const long long seed =
        opt.seed >= 0 ? opt.seed : static_cast<long long>(SDL_GetPerformanceCounter() & 0xFFFFFFFFu);
    engine::Random::Seed(static_cast<uint64_t>(seed));
    if (!opt.dataDir.empty()) engine::DataDir::Set(opt.dataDir);
    if (!opt.cacheDir.empty()) engine::DiskCache::SetFolder(opt.cacheDir);
    if (!LockDataFolder()) return ExitCode::kAlreadyRunning;
    KeepLoadedAds();
    if (!opt.tables.empty()) engine::Resources::SetTextOverrideDir(opt.tables);

    // Broken tables would only crash later: refuse to start and say why.
    auto problems = CheckTablesToPlay(opt.tables);
    if (!problems.empty()) {
        for (const auto& p : problems) engine::Log::Error("{}", p);
        engine::Log::Error("The game's tables have {} problem(s); run `brimwick data check` for the list",
                           problems.size());
        return ExitCode::kFailure;
    }

    engine::PlayerPrefs::Open(engine::DataDir::Get());
    // Saves of one frame go out in one commit, at the frame's end.
    engine::PlayerPrefs::SetFrameCoalescing(true);

    engine::Display display;
    engine::DisplayOptions window{.headless = opt.headless,
                                  .pauseOnFocusLoss = opt.pauseOnFocusLoss,
                                  .renderer = engine::RendererChoiceFrom(opt.renderer)};
    if (!opt.headless) window.icon = assets::art::AppIcon(128);
    if (!display.Open(window)) return ExitCode::kFailure;
    // Headless runs draw only the frame a screenshot needs.
    display.SetDrawEnabled(!opt.headless);

    // A run that never draws lays its art out without painting it.
    const bool paintless = opt.headless && opt.screenshot.empty() && !opt.dev;
    engine::Bitmap::SetSizeOnly(paintless);
    // Art is painted at the scale the display shows it; developers' tools want it whole.
    engine::PixelSource::SetScale(engine::PixelSource::ScaleFor(display.pixelWidth(), display.pixelHeight()));
    // Nobody hears a headless run: no sound device, no mixer thread, no copies of the music in it.
    if (opt.headless) engine::AudioDevice::StaySilent();
    // Nor is its music made, unless the run also keeps a picture (the benches warm the cache so).
    content::SetMusicMadeUnheard(!(opt.headless && opt.screenshot.empty()));
    content::RegisterAll(paintless || opt.dev ? content::ArtMode::PaintNow : content::ArtMode::Repaintable);
    engine::Bitmap::SetSizeOnly(false);
    InstallDevTools(display, opt.dev);
    RunStats stats;
    Timeline timeline(opt.timeline, opt.autoplay ? opt.pace : "", seed);
    std::unique_ptr<AutoPlayer> bot;
    if (opt.autoplay)
        bot = std::make_unique<AutoPlayer>(BotPace::ByName(opt.pace).value_or(*BotPace::ByName("bot")),
                                           static_cast<uint64_t>(seed));

    engine::World& world = engine::World::Get();
    if (opt.headless) {
        // Headless runs go faster than the wall clock: spell cooldowns and the time away follow
        // the run's own clock instead.
        RunClock::Start(ZAL::Utils::TimeUtility::GetUnixTime());
        UseRunClock();
    }
    world.LoadSceneImmediate(Consts::Scene::Init);

    bool running = true;
    bool closed = false;
    bool firstFrame = false;
    int mainFrames = 0;
    FrameStats frames(Consts::Scene::MainGame);
    engine::FrameTrace::Enable(!opt.frameStats.empty());
    std::unique_ptr<MemoryStats> memory;
    if (!opt.memoryStats.empty()) memory = std::make_unique<MemoryStats>(opt.memoryStats);
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
        float dt = kFixedStep;
        if (!opt.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(0.1f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
            last = now;
        }
        // Suspended, the window waits for its next event instead of spinning.
        const bool stepped = LoopPass(display, dt, [&](float step) {
            if (bot) {
                {
                    engine::FrameTrace::Scope trace("bot");
                    bot->Tick(step);
                }
                // A window's bot plays on: its wall clock cannot jump.
                if (const double away = bot->TakeTimeAway(); away > 0 && opt.headless) {
                    // Still away when the run ends: the run ends with the game closed.
                    if (const double left = opt.runSeconds - RunClock::Seconds(); opt.runSeconds > 0 && away >= left) {
                        bot->EndAwayAt(left);
                        CloseGame(left, timeline);
                        closed = true;
                        running = false;
                        return;
                    }
                    CloseAndReopen(away, timeline, stats);
                }
            }
            {
                engine::FrameTrace::Scope trace("services");
                engine::PlatformServices::Update(step);
            }
            world.Step(step);
            {
                engine::FrameTrace::Scope trace("store");
                engine::PlayerPrefs::EndFrame();
            }
            timeline.Tick();
        }, running);
        if (!opt.frameStats.empty()) {
            if (stepped)
                frames.FrameDone(world.activeSceneName(), engine::Time::timeAsDouble(), FramePhases(display));
            else
                frames.Skipped();
        }
        if (memory && stepped) memory->FrameDone(engine::Time::timeAsDouble(), display);
        if (!stepped && !opt.headless) SDL_WaitEventTimeout(nullptr, 100);
        if (stepped && !firstFrame) {
            firstFrame = true;
            engine::Log::Info("[Start] the first frame is up after {0} ms",
                              (SDL_GetPerformanceCounter() - launched) * 1000 / SDL_GetPerformanceFrequency());
        }
        // Drawn once after it was built, the main scene takes a player's touch.
        if (stepped && mainFrames < 2 && world.activeSceneName() == Consts::Scene::MainGame && ++mainFrames == 2)
            engine::Log::Info("[Start] the main scene is up after {0} ms",
                              (SDL_GetPerformanceCounter() - launched) * 1000 / SDL_GetPerformanceFrequency());
        const double ran = opt.headless ? RunClock::Seconds() : engine::Time::timeAsDouble();
        if (opt.runSeconds > 0 && ran >= opt.runSeconds) running = false;
    }

    int code = ExitCode::kOk;
    if (!opt.screenshot.empty() && !display.Screenshot(opt.screenshot)) {
        engine::Log::Error("The screenshot could not be written to {0}", opt.screenshot);
        code = ExitCode::kFailure;
    }
    if (!closed) world.NotifyApplicationQuit();
    stats.Collect();
    timeline.Finish();
    if (timeline.WriteFailed()) code = ExitCode::kFailure;
    engine::PlayerPrefs::SetFrameCoalescing(false);
    if (!WriteReport(opt.report, stats, timeline, bot.get())) code = ExitCode::kFailure;
    if (!opt.frameStats.empty() && !frames.Write(opt.frameStats)) code = ExitCode::kFailure;
    if (memory && !memory->Finish(engine::Time::timeAsDouble(), display)) code = ExitCode::kFailure;
    // The scenes' objects go before the program's statics (a sanitizer run sees no leak).
    world.Reset();
    const bool kept = engine::PlayerPrefs::Close();
    if (!kept) engine::Log::Error("The progress of this run could not be saved");
    if (code == ExitCode::kOk && !kept) code = ExitCode::kProgressNotSaved;
    engine::InstanceLock::Release();
    return code;
}
