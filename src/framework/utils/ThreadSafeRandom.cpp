/*
 * Gives each thread its own generator, so draws need no lock.
 */
#include "framework/utils/ThreadSafeRandom.h"

#include <chrono>
#include <functional>
#include <thread>

namespace ZAL::Utils {

std::mt19937& ThreadSafeRandom::ThisThreadsRandom() {
    // The initialiser runs once per thread. Mixing in the thread's hash helps separate the seeds
    // of threads that start in the same millisecond.
    thread_local std::mt19937 local = [] {
        auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
        return std::mt19937(static_cast<std::mt19937::result_type>(sinceStart * 31 + static_cast<long long>(thread)));
    }();
    return local;
}

int ThreadSafeRandom::Next(int maxExclusive) {
    // Also covers negative arguments, which would give the distribution an upper bound below its
    // lower one. Nothing is drawn here, so the generator does not advance.
    if (maxExclusive <= 1) return 0;
    return std::uniform_int_distribution<int>(0, maxExclusive - 1)(ThisThreadsRandom());
}

}  // namespace ZAL::Utils
