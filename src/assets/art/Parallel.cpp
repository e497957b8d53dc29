#include "assets/art/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace assets::art {

namespace {
// Threads started by all ParallelFor calls together; nested calls only add threads while the
// machine has cores to spare, and otherwise run their tasks on the calling thread.
std::atomic<int> g_extraThreads{0};
}  // namespace

void ParallelFor(int n, const std::function<void(int)>& fn) {
    if (n <= 0) return;
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    int want = std::min(cores - 1, n - 1), got = 0;
    while (got < want) {
        int busy = g_extraThreads.load();
        if (busy >= cores - 1) break;
        if (g_extraThreads.compare_exchange_weak(busy, busy + 1)) ++got;
    }
    const int workers = got + 1;
    if (workers == 1) {
        for (int i = 0; i < n; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&] {
        for (int i = next++; i < n; i = next++) {
            try {
                fn(i);
            } catch (...) {
                std::lock_guard<std::mutex> g(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (int w = 1; w < workers; ++w) threads.emplace_back(run);
    run();
    for (auto& t : threads) t.join();
    g_extraThreads -= got;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace assets::art
