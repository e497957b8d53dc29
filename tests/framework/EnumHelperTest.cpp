/*
 * Turns registered enum names into values and back, accepting any letter case and plain numbers,
 * with unknown names reported by exception or by an empty optional.
 */
#include "framework/utils/EnumHelper.h"

#include <gtest/gtest.h>

namespace {
// Plum is declared last but numbered 0, so ToList can only pass by sorting on the numbers.
enum class Fruit { Apple = 1, Pear = 2, Plum = 0 };
}
ZAL_ENUM_NAMES(Fruit, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"});

using ZAL::Utils::EnumHelper;

TEST(EnumHelper, ParsesNamesIgnoringCaseAndNumbers) {
    EXPECT_EQ(EnumHelper<Fruit>::ToEnum("apple"), Fruit::Apple);
    EXPECT_EQ(EnumHelper<Fruit>::ToEnum("PEAR"), Fruit::Pear);
    EXPECT_EQ(EnumHelper<Fruit>::ToEnum("0"), Fruit::Plum);
    EXPECT_EQ(EnumHelper<Fruit>::ToString(Fruit::Pear), "Pear");
}

TEST(EnumHelper, UnknownNameThrowsACatchableError) {
    EXPECT_THROW(EnumHelper<Fruit>::ToEnum("banana"), ZAL::Utils::EnumParseError);
    EXPECT_FALSE(EnumHelper<Fruit>::TryParse("").has_value());
}

TEST(EnumHelper, ListsValuesInNumericOrder) {
    EXPECT_EQ(EnumHelper<Fruit>::ToList(), (std::vector<Fruit>{Fruit::Plum, Fruit::Apple, Fruit::Pear}));
}
