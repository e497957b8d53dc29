/*
 * Pins down the exact results of small helpers: coin text, string splitting, a two-key map,
 * shuffling and the Unix clock. Most checks compare a call with a literal. The shuffle tests
 * instead compare runs with one another, because engine::Random is shared state and Seed decides
 * what the following draws return. The clock test brackets its reading between two others, since
 * no fixed value can be expected.
 */
#include "framework/utils/GameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "engine/Random.h"
#include "framework/utils/MultiKeyDictionary.h"
#include "framework/utils/ShuffleUtility.h"
#include "framework/utils/TimeUtility.h"

using namespace ZAL::Utils;

// Below 10000 the number is printed whole, and -25000 shows that a negative amount is not
// shortened. Above that the remainder is cut, not rounded: 1234567 gives 1M, then 234567 / 1000 =
// 234, so "1M234K". The thousands part stays even when it is zero, as in "1M0K".
TEST(GameUtility, CoinFormat) {
    struct Case {
        int coin;
        const char* text;
    } cases[] = {{0, "0"},          {9999, "9999"},        {-25000, "-25000"},   {10000, "10K"},
                 {10999, "10K"},    {999999, "999K"},      {1000000, "1M0K"},    {1000500, "1M0K"},
                 {1234567, "1M234K"}, {2500000, "2M500K"}, {2147483647, "2147M483K"}};
    for (const Case& c : cases) EXPECT_EQ(GameUtility::GetCoinFormatStr(c.coin), c.text) << c.coin;
}

TEST(GameUtility, SplitStringDropsEmptyPiecesAndTrims) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GameUtility::SplitString("a; b;;c "), (V{"a", "b", "c"}));
    EXPECT_EQ(GameUtility::SplitString(""), V{});
    EXPECT_EQ(GameUtility::SplitString(";;"), V{});
    // A piece of blanks survives as an empty string while a truly empty one is dropped, so
    // emptiness is judged before trimming.
    EXPECT_EQ(GameUtility::SplitString("a;  ;b"), (V{"a", "", "b"}));
    EXPECT_EQ(GameUtility::SplitString("single"), V{"single"});
    EXPECT_EQ(GameUtility::SplitString("\tx y\t;"), V{"x y"});
}

TEST(MultiKeyDictionary, IndexerAddsAnEmptyInnerMapButContainsKeyAddsNothing) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(d["a"].empty());
    EXPECT_EQ(d.size(), 1u);
    d["a"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("a", 1));
    EXPECT_FALSE(d.ContainsKey("a", 2));
    EXPECT_FLOAT_EQ(d["a"][1], 2.5f);
}

TEST(ShuffleUtility, SeededShuffleReplaysAndKeepsTheFisherYatesDrawOrder) {
    std::vector<int> base(10);
    std::iota(base.begin(), base.end(), 0);

    // Seeding again before each run restarts the draws, so equal results prove that the shuffle
    // uses no other source.
    engine::Random::Seed(1234);
    auto a = base;
    ShuffleUtility::Shuffle(a);
    engine::Random::Seed(1234);
    auto b = base;
    ShuffleUtility::Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));

    // Draws from the end: k in [0, i) swapped with i-1, for i = n down to 2.
    engine::Random::Seed(1234);
    auto expected = base;
    // Range(0, i) excludes i, so an element may be swapped with itself at i - 1. Ten elements take
    // nine draws.
    for (int i = 10; i > 1; --i) std::swap(expected[engine::Random::Range(0, i)], expected[i - 1]);
    EXPECT_EQ(a, expected);

    std::vector<int> empty, one{7};
    ShuffleUtility::Shuffle(empty);
    ShuffleUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ShuffleUtility, ThreadSafeShuffleGivesPermutationsOnEveryThread) {
    // Sized before the threads start, because each thread holds a reference to its own element and
    // growth would move them.
    std::vector<std::vector<int>> results(4);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&r] {
            r.resize(50);
            std::iota(r.begin(), r.end(), 0);
            for (int i = 0; i < 20; ++i) ShuffleUtility::ThreadSafeShuffle(r);
        });
    for (auto& t : threads) t.join();
    for (auto& r : results) {
        auto sorted = r;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.front(), 0);
        EXPECT_EQ(sorted.back(), 49);
        // Fifty integers from 0 to 49 without a repeat can only be a permutation.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
}

TEST(TimeUtility, UnixTimeIsWholeUtcSeconds) {
    // time() reads the kernel's coarse clock, which may still show the last second while the
    // precise one has moved on: bracket with the clock the game reads.
    auto wholeSeconds = [] {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    };
    long long before = wholeSeconds();
    int now = TimeUtility::GetUnixTime();
    long long after = wholeSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    double ms = TimeUtility::GetUnixMilliSec();
    // The second reading comes later and keeps its fraction, hence the tolerance of two seconds.
    EXPECT_NEAR(ms / 1000.0, static_cast<double>(now), 2.0);
}
