#pragma once
// One generator per thread, for shuffles that may run off the main thread. Game logic on the main
// thread uses engine::Random instead, so seeded runs replay.
#include <random>

namespace ZAL::Utils {

class ThreadSafeRandom {
public:
    // Created on first use in each thread, seeded from the time since system start and the thread.
    static std::mt19937& ThisThreadsRandom();
    // Uniform in [0, maxExclusive); 0 for an empty range.
    static int Next(int maxExclusive);
};

}  // namespace ZAL::Utils
