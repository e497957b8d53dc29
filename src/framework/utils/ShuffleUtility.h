#pragma once
// In-place Fisher-Yates from the end: for i from the count down to 2, swap element i-1 with a
// uniformly chosen k in [0, i-1]. The draw order is part of seeded replays; keep it.
#include <utility>

#include "engine/Random.h"
#include "framework/utils/ThreadSafeRandom.h"

namespace ZAL::Utils {

class ShuffleUtility {
public:
    // Main thread only: draws from the engine's one random source.
    template <class List>
    static void Shuffle(List& list) {
        for (int i = static_cast<int>(list.size()); i > 1; --i) {
            int k = engine::Random::Range(0, i);
            using std::swap;
            swap(list[k], list[i - 1]);
        }
    }

    // Any thread: draws from the calling thread's generator.
    template <class List>
    static void ThreadSafeShuffle(List& list) {
        for (int i = static_cast<int>(list.size()); i > 1; --i) {
            int k = ThreadSafeRandom::Next(i);
            using std::swap;
            swap(list[k], list[i - 1]);
        }
    }
};

}  // namespace ZAL::Utils
