#include "framework/utils/HalfTypeUtils.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using ZAL::Network::Utils::HalfTypeUtils;

namespace {

uint16_t ToHalf(float f) { return HalfTypeUtils::Convert(f); }
float ToFloat(uint16_t h) { return HalfTypeUtils::Convert(h); }

TEST(HalfTypeUtils, KnownValuesRoundToNearestEven) {
    struct Case {
        float in;
        uint16_t out;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},                      // largest half
        {65519.0f, 0x7BFF},                      // just below the halfway point to infinity
        {65520.0f, 0x7C00},                      // halfway, rounds to even: infinity
        {1.0f + std::ldexp(1.0f, -11), 0x3C00},  // tie, stays even
        {1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02},  // tie, rounds up to even
        {std::ldexp(1.0f, -14), 0x0400},         // smallest normal
        {std::ldexp(1.0f, -24), 0x0001},         // smallest denormal
        {std::ldexp(1.0f, -25), 0x0000},         // tie between zero and the smallest denormal
        {std::ldexp(1.5f, -25), 0x0001},
        {std::ldexp(1.0f, -26), 0x0000},
        {-std::ldexp(1.0f, -30), 0x8000},        // signed zero
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {1e10f, 0x7C00},
    };
    for (const Case& c : cases) EXPECT_EQ(ToHalf(c.in), c.out) << c.in;
}

TEST(HalfTypeUtils, NaNStaysNaN) {
    EXPECT_TRUE(std::isnan(ToFloat(ToHalf(std::numeric_limits<float>::quiet_NaN()))));
    // A NaN whose set mantissa bits are all below the half's precision.
    int lowNaN = std::bit_cast<int>(0x7F800001u);
    uint16_t h = HalfTypeUtils::Convert(lowNaN);
    EXPECT_EQ(h & 0x7C00, 0x7C00);
    EXPECT_NE(h & 0x03FF, 0);
}

TEST(HalfTypeUtils, EveryHalfWidensExactlyAndComesBack) {
    EXPECT_EQ(ToFloat(0x3C00), 1.0f);
    EXPECT_EQ(ToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(ToFloat(0x7C00), std::numeric_limits<float>::infinity());
    for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        uint16_t h = static_cast<uint16_t>(bits);
        float f = ToFloat(h);
        if (std::isnan(f)) {
            EXPECT_EQ(h & 0x7C00, 0x7C00);
            continue;
        }
        ASSERT_EQ(ToHalf(f), h) << std::hex << bits;
    }
}

}  // namespace
