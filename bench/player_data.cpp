// The cost of the player's getters (coins, scrolls, board size, tab, switches) as the screens
// call them every frame: held values against the store lookups the getters used to make, in a
// store of the size a played game has (the tutorial writes a key per step).
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/core/Singleton.h"
#include "game/player/PlayerDataMgr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct PlayedStore {
    PlayedStore() {
        engine::Log::SetConsole(false);
        engine::PlayerPrefs::Open(dir.path());
        for (int i = 0; i < 60; ++i) engine::PlayerPrefs::SetInt("TUTORIAL_STEP_" + std::to_string(i), 1);
        engine::PlayerPrefs::SetInt64(PlayerDataMgr::PLAYER_COIN_KEY, 12345);
        engine::PlayerPrefs::SetInt64(PlayerSpellCtrl::PLAYER_SCROLL, 12);
        engine::PlayerPrefs::SetInt(PlayerDataMgr::MERGE_BASE_COUNT_KEY, 15);
        engine::PlayerPrefs::Save();
    }
    ~PlayedStore() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
    }
    engine::TempDataDir dir;
};

void BM_HeldPlayerValues(benchmark::State& state) {
    PlayedStore store;
    PlayerDataMgr* p = ZAL::Singleton<PlayerDataMgr>::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p->Coin());
        benchmark::DoNotOptimize(p->SpellCtrl().Scroll());
        benchmark::DoNotOptimize(p->MergeBaseCount());
        benchmark::DoNotOptimize(p->LastMergeTabIdx());
        benchmark::DoNotOptimize(p->IsMusicOn());
        benchmark::DoNotOptimize(p->IsSoundOn());
    }
}
BENCHMARK(BM_HeldPlayerValues);

// The same six values looked up in the store, as every get did before they were held.
void BM_StoreLookups(benchmark::State& state) {
    PlayedStore store;
    using engine::PlayerPrefs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt64(PlayerDataMgr::PLAYER_COIN_KEY, 0));
        benchmark::DoNotOptimize(PlayerPrefs::GetInt64(PlayerSpellCtrl::PLAYER_SCROLL, 0));
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(PlayerDataMgr::MERGE_BASE_COUNT_KEY, 9));
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(PlayerDataMgr::LAST_MERGE_GRID_TAB_KEY, 0));
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(PlayerDataMgr::MUSIC_IS_ON, 1));
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(PlayerDataMgr::SOUND_IS_ON, 1));
    }
}
BENCHMARK(BM_StoreLookups);

}  // namespace
