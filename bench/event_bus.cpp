// SendEvent against a plain loop over the same callables: the price of priorities, snapshots and
// the per-listener active checks.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The loop the bus is held against: the same callables in a vector, called in order until one
// answers, out of line like SendEvent.
[[gnu::noinline]] std::optional<EventResult> PlainSend(const std::vector<EventListener::EventCallback>& callbacks,
                                                       const std::any& payload) {
    for (const auto& cb : callbacks)
        if (auto result = cb(payload)) return result;
    return std::nullopt;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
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
        auto result = PlainSend(callbacks, payload);
        benchmark::DoNotOptimize(result);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(10)->Arg(100);

// The target in one figure: SendEvent to ten listeners against the plain loop over the same ten
// callables, timed in batches that take turns (which goes first alternates); the ratio is the
// median of the batch pairs' ratios, so a pause of the shared machine in one batch does not move
// it. ratio <= 1.5 meets the target.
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
    auto timeSends = [&] {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            auto result = bus->SendEvent(id, payload);
            benchmark::DoNotOptimize(result);
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kBatch;
    };
    auto timePlain = [&] {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            auto result = PlainSend(callbacks, payload);
            benchmark::DoNotOptimize(result);
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kBatch;
    };
    std::vector<double> sendNs, plainNs, ratios;
    bool sendFirst = true;
    for (auto _ : state) {
        double send, plain;
        if (sendFirst) {
            send = timeSends();
            plain = timePlain();
        } else {
            plain = timePlain();
            send = timeSends();
        }
        sendFirst = !sendFirst;
        sendNs.push_back(send);
        plainNs.push_back(plain);
        ratios.push_back(plain > 0 ? send / plain : 0);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["send_ns"] = Median(sendNs);
    state.counters["plain_ns"] = Median(plainNs);
    state.counters["ratio"] = Median(ratios);
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_TargetSendEventVsPlainLoop);

}  // namespace
