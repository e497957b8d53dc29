// Start-up cost of the art: every atlas drawn and registered, and the heaviest families alone.
#include <benchmark/benchmark.h>

#include "assets/art/AtlasFamilies.h"
#include "assets/art/BuildAtlases.h"
#include "assets/art/Palette.h"

// Times whole atlas builds by the wall clock, in milliseconds. The full build's result is not
// used, while each narrower benchmark passes what its builder returns to DoNotOptimize, so the
// compiler cannot drop the work.
static void BM_BuildAllAtlases(benchmark::State& state) {
    for (auto _ : state) assets::BuildAllAtlases();
}
// Wall time also counts work on other threads, which the default main-thread CPU time would miss.
BENCHMARK(BM_BuildAllAtlases)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

static void BM_MonsterAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assets::art::BuildMonsterAtlas());
}
BENCHMARK(BM_MonsterAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MapBackgroundAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assets::art::BuildMapBackgroundAtlas());
}
BENCHMARK(BM_MapBackgroundAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_GearAtlases(benchmark::State& state) {
    // One iteration builds the whole inclusive range of kinds, so the reported time is their sum,
    // not the cost of one atlas.
    for (auto _ : state)
        for (int kind = assets::art::kStaffKind; kind <= assets::art::kOrbKind; ++kind)
            benchmark::DoNotOptimize(assets::art::BuildGearAtlas(kind));
}
BENCHMARK(BM_GearAtlases)->Unit(benchmark::kMillisecond)->UseRealTime();
