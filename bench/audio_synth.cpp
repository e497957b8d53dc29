// Start-up cost of the synthesized audio: every sound effect (made at start-up) and each music
// track (made when a scene first asks for it; the boss theme is asked for at start-up).
#include <benchmark/benchmark.h>

#include "assets/audio/AudioContent.h"
#include "assets/audio/SoundEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

static void BM_RegisterAllClips(benchmark::State& state) {
    for (auto _ : state) {
        content::RegisterAllClips();
        benchmark::ClobberMemory();
    }
    engine::AudioClips::Clear();
}
BENCHMARK(BM_RegisterAllClips)->Unit(benchmark::kMillisecond);

static void BM_SoundEffect(benchmark::State& state) {
    const auto& fx = content::SoundEffects()[static_cast<size_t>(state.range(0))];
    state.SetLabel(fx.name);
    for (auto _ : state) benchmark::DoNotOptimize(fx.make());
}
BENCHMARK(BM_SoundEffect)->DenseRange(0, static_cast<int>(content::SoundEffects().size()) - 1)->Unit(benchmark::kMicrosecond);

static void BM_MusicTrack(benchmark::State& state) {
    const std::string name = content::MusicNames()[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    double seconds = 0;
    for (auto _ : state) {
        auto clip = content::MakeMusicClip(name);
        seconds = clip ? clip->length() : 0;
        benchmark::DoNotOptimize(clip);
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, static_cast<int>(content::MusicNames().size()) - 1)->Unit(benchmark::kMillisecond);
