// SendEvent against a plain loop over the same callables: the price of priorities, snapshots and
// the per-listener active checks.
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventManager.h"

using ZAL::Event::EventListener;
using ZAL::Event::EventManager;
using ZAL::Event::EventResult;

namespace {

constexpr int kEvent = 7;

EventListener::EventCallback MakeCallback(long long* sink) {
    return [sink](const std::any& data) -> std::optional<EventResult> {
        *sink += *std::any_cast<int>(&data);
        return std::nullopt;
    };
}

void BM_SendEvent(benchmark::State& state) {
    engine::Log::SetConsole(false);
    long long sink = 0;
    std::vector<std::unique_ptr<EventListener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<EventListener>());
        listeners.back()->ListenForEvent(kEvent, MakeCallback(&sink));
    }
    EventManager* bus = ZAL::Singleton<EventManager>::Instance();
    std::any payload = 1;
    for (auto _ : state) {
        auto result = bus->SendEvent(kEvent, payload);
        benchmark::DoNotOptimize(result);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendEvent)->Arg(1)->Arg(10)->Arg(100);

void BM_PlainLoop(benchmark::State& state) {
    long long sink = 0;
    std::vector<EventListener::EventCallback> callbacks;
    for (int i = 0; i < state.range(0); ++i) callbacks.push_back(MakeCallback(&sink));
    std::any payload = 1;
    for (auto _ : state) {
        std::optional<EventResult> result;
        for (auto& cb : callbacks) {
            result = cb(payload);
            if (result) break;
        }
        benchmark::DoNotOptimize(result);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(10)->Arg(100);

// The target in one figure: SendEvent to ten listeners against the plain loop over the same ten
// callables, timed in alternating batches; ratio <= 1.5 meets it.
void BM_TargetSendEventVsPlainLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetConsole(false);
    constexpr int kListeners = 10, kBatch = 20000;
    long long sink = 0;
    std::vector<std::unique_ptr<EventListener>> listeners;
    std::vector<EventListener::EventCallback> callbacks;
    const int id = kEvent + 1;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<EventListener>());
        listeners.back()->ListenForEvent(id, MakeCallback(&sink));
        callbacks.push_back(MakeCallback(&sink));
    }
    EventManager* bus = ZAL::Singleton<EventManager>::Instance();
    std::any payload = 1;
    double sendNs = 0, plainNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            auto result = bus->SendEvent(id, payload);
            benchmark::DoNotOptimize(result);
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            std::optional<EventResult> result;
            for (auto& cb : callbacks) {
                result = cb(payload);
                if (result) break;
            }
            benchmark::DoNotOptimize(result);
        }
        auto t2 = Clock::now();
        sendNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(sink);
    const double sends = static_cast<double>(state.iterations()) * kBatch;
    state.counters["send_ns"] = sendNs / sends;
    state.counters["plain_ns"] = plainNs / sends;
    state.counters["ratio"] = plainNs > 0 ? sendNs / plainNs : 0;
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_TargetSendEventVsPlainLoop);

}  // namespace
