/*
 * Adds the developer's keys and frame timing by wrapping callbacks already set on the display and
 * the world. InstallDevTools must therefore run after those are set, and once, as each call adds
 * another layer. The wrapped onRender adds its time to g_drawSeconds, which RunFrame clears before
 * stepping and subtracts from the whole afterwards to get the update time.
 */
#include "app/DevTools.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/window/Display.h"
#include "engine/store/DataDir.h"
#include "game/debug/DebugTool.h"
#include "game/debug/DevMode.h"

namespace {

using Clock = std::chrono::steady_clock;
double g_drawSeconds = 0;
// The default value means that no frame was measured yet.
Clock::time_point g_lastFrame{};

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

bool SaveScreenshot(engine::Display& display, std::string* writtenPath) {
    const std::filesystem::path dir = engine::DataDir::Get() / "screenshots";
    if (!engine::DataDir::Ensure(dir)) return false;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path file = dir / (std::string("brimwick-") + stamp + ".png");
    // Two in the same second get a number.
    for (int i = 2; std::filesystem::exists(file); ++i)
        file = dir / (std::string("brimwick-") + stamp + "-" + std::to_string(i) + ".png");
    if (!display.Screenshot(file.string())) return false;
    engine::Log::Info("Screenshot written to {0}", file.string());
    if (writtenPath) *writtenPath = file.string();
    return true;
}

void InstallDevTools(engine::Display& display, bool dev) {
    DevMode::SetEnabled(dev);
    auto taps = std::make_shared<ThreeFingerTap>();
    engine::Display* d = &display;
    auto previous = display.onEvent;
    // The callback outlives this function and may be copied, so the finger state is shared through
    // a pointer. The earlier handler still sees each event first.
    display.onEvent = [d, dev, taps, previous](const SDL_Event& e) {
        if (previous) previous(e);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) SaveScreenshot(*d);
        if (!dev) return;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) DebugTool::Toggle();
        if (e.type == SDL_FINGERDOWN && taps->FingerDown(static_cast<std::int64_t>(e.tfinger.fingerId)))
            DebugTool::Toggle();
        if (e.type == SDL_FINGERUP) taps->FingerUp(static_cast<std::int64_t>(e.tfinger.fingerId));
    };
    if (!dev) return;
    // The draw happens inside the world's step: time it there, the rest of the step is the update.
    engine::World& world = engine::World::Get();
    // Copied before onRender is replaced, or the wrapper would call itself.
    auto draw = world.onRender;
    if (draw)
        world.onRender = [draw] {
            const auto t = Clock::now();
            draw();
            g_drawSeconds += Since(t);
        };
}

void RunFrame(engine::Display& display, float dt, const std::function<void(float)>& step) {
    // Read once, so a speed changed during a step holds from the next frame.
    const int steps = DevMode::GameSpeed();
    if (!DevMode::Enabled()) {
        step(dt);
        return;
    }
    const auto start = Clock::now();
    g_drawSeconds = 0;
    const bool drawing = display.drawEnabled();
    for (int i = 0; i < steps; ++i) {
        // At speed 3, steps 0 and 1 go undrawn and step 2 draws, unless drawing was off already.
        display.SetDrawEnabled(drawing && i == steps - 1);
        step(dt);
    }
    display.SetDrawEnabled(drawing);
    const double total = Since(start);
    // Counted from the end of the previous measurement, so time spent between two calls is
    // included.
    const double frame = g_lastFrame == Clock::time_point{} ? dt : Since(g_lastFrame);
    g_lastFrame = Clock::now();
    DevMode::RecordFrame(static_cast<float>(frame), static_cast<float>(total - g_drawSeconds),
                         static_cast<float>(g_drawSeconds));
}
