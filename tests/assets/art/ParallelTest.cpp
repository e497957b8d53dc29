/*
 * Checks that a parallel loop runs each index once, also when loops are nested, that it does
 * nothing for a zero or negative count, and that an exception in one task reaches the caller.
 */
#include "assets/art/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using assets::art::ParallelFor;

TEST(ParallelForTest, RunsEveryTaskOnceEvenWhenNested) {
    std::vector<std::atomic<int>> runs(64);
    // Each pair gets its own slot: outer 2 and inner 3 count in runs[19].
    ParallelFor(8, [&](int outer) { ParallelFor(8, [&](int inner) { runs[outer * 8 + inner]++; }); });
    for (auto& r : runs) EXPECT_EQ(r.load(), 1);
    int calls = 0;
    ParallelFor(0, [&](int) { ++calls; });
    ParallelFor(-3, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ParallelForTest, ATaskFailureReachesTheCallerAfterAllFinish) {
    std::atomic<int> done{0};
    EXPECT_THROW(ParallelFor(20,
                             [&](int i) {
                                 if (i == 3) throw std::runtime_error("bad sprite");
                                 ++done;
                             }),
                 std::runtime_error);
    // Of 20 tasks only number 3 throws, so the other 19 must still have run.
    EXPECT_EQ(done.load(), 19);
    // The worker budget is given back: later calls still run everything.
    std::atomic<int> again{0};
    ParallelFor(10, [&](int) { ++again; });
    EXPECT_EQ(again.load(), 10);
}
