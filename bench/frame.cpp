// One frame of the main scene in the middle of a fight: a full board of 30 items, 20 monsters at
// the mage (walking in, then hitting it), the mage's staff and orb shooting, projectiles and hit
// bursts in the air. Headless; the frame alone, and the frame with its drawing to the software
// surface (540 × 960). Every frame the mouse moves over the board through SDL's event queue, so
// the real input path (window events, canvas mapping, hit-testing, enter/exit) is in the figure.
// Each reports its share of the 60 Hz frame budget; the target is update + draw <= 0.25 of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/ContentRegistry.h"
#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "data/MonsterMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/pool/PoolManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/ItemMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/spells/SpellMgr.h"

namespace {

using ZAL::Singleton;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMonsters = 20;
// A map of 21 monsters: 20 in play, the boss still to come.
const std::string kMap = "map_48";

struct Fight {
    std::unique_ptr<engine::TempDataDir> dir;
    engine::Display display;
    std::string error;
};

void InitManagers() { InitMgr::InitializeManagers(); }

// Built once: the fight goes on from one benchmark to the next.
Fight& TheFight() {
    static Fight* fight = [] {
        auto* f = new Fight();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine::Log::SetConsole(false);
        engine::Random::Seed(7);
        f->dir = std::make_unique<engine::TempDataDir>();
        if (!engine::PlayerPrefs::Open(f->dir->path())) {
            f->error = "the preference store did not open";
            return f;
        }
        engine::DisplayOptions opt;
        opt.headless = true;
        if (!f->display.Open(opt)) {
            f->error = "the headless display did not open";
            return f;
        }
        f->display.SetDrawEnabled(false);
        content::RegisterAll();
        InitManagers();
        auto* player = Singleton<PlayerDataMgr>::Instance();
        // A later map (no first-map reset), the largest board, good gear on the mage.
        player->MapCtrl().SetCurentMap(kMap);
        player->SetMergeBaseCount(30);
        for (const char* key : {"staff_6", "orb_6", "hat_6", "robe_6"}) player->GearCtrl().DebugEquipGear(key);
        engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
        engine::World::Get().Step(kStep);
        auto* ui = ZAL::UI::UIWindowManager::Instance();
        MergeLayoutUI* layout = ui ? ui->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI) : nullptr;
        if (!layout || !MainGameMgr::Instance()) {
            f->error = "the main scene has no board screen";
            return f;
        }
        // Every cell holds an open item.
        const char* keys[] = {"staff_1", "orb_2", "hat_1", "robe_3", "staff_4", "orb_1"};
        const auto& cells = Singleton<MergeItemMgr>::Instance()->GetMergeItemsByGearCategory(GearCategory::All);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->Id = keys[i % 6];
            cells[i]->IsChestVisible = false;
        }
        layout->UpdateUI();
        // Monsters that stay for the whole run, and a mage that takes no damage from them.
        auto* monsters = Singleton<MonsterMgr>::Instance();
        auto map = Singleton<MapDataMgr>::Instance()->GetData(kMap);
        for (const auto& key : map->SpawnMonsters)
            if (auto data = monsters->GetData(key)) data->hp = 1e9f;
        Singleton<SpellMgr>::Instance()->UpdateShieldData(1.0f, 1e9f);
        auto* spawner = Singleton<MonsterCreateMgr>::Instance();
        for (int i = 0; i < kMonsters; ++i) {
            spawner->SpawnMonsterImmdiately(1e9f);
            for (int k = 0; k < 12; ++k) engine::World::Get().Step(kStep);
        }
        // Until every monster stands at the mage.
        for (int k = 0; k < 60 * 12; ++k) engine::World::Get().Step(kStep);
        if (spawner->GetMonsterCount() < kMonsters || MainGameMgr::Instance()->State() != GameState::Play)
            f->error = "the fight did not reach 20 monsters in play";
        return f;
    }();
    return *fight;
}

constexpr double kBudgetMs = 1000.0 / 60.0;

// The mouse glides in a loop over the lower half of the window (the board), a motion event a frame.
void MoveMouse(Fight& f, long long frame) {
    const double t = static_cast<double>(frame) * 0.05;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(270 + 200 * std::cos(t));
    e.motion.y = static_cast<Sint32>(700 + 150 * std::sin(t * 1.3));
    SDL_PushEvent(&e);
    f.display.PollEvents();
}

void RunFrames(benchmark::State& state, Fight& f) {
    using Clock = std::chrono::steady_clock;
    double totalMs = 0;
    long long frame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        MoveMouse(f, ++frame);
        engine::World::Get().Step(kStep);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    const double perFrame = state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["budget_share"] = perFrame / kBudgetMs;
    state.counters["monsters"] = Singleton<MonsterCreateMgr>::Instance()->GetMonsterCount();
}

void BM_MainSceneFrameUpdate(benchmark::State& state) {
    Fight& f = TheFight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    f.display.SetDrawEnabled(false);
    RunFrames(state, f);
    state.counters["objects"] = static_cast<double>(engine::World::Get().ObjectCount());
}
BENCHMARK(BM_MainSceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameUpdateAndDraw(benchmark::State& state) {
    Fight& f = TheFight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    f.display.SetDrawEnabled(true);
    RunFrames(state, f);
    f.display.SetDrawEnabled(false);
    state.counters["target_budget_share"] = 0.25;
}
BENCHMARK(BM_MainSceneFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
