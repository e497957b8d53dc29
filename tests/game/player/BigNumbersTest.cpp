// Coins and scrolls of a long game: 64-bit totals that saturate instead of wrapping, events that
// carry a value their listeners can read, and rewards from large numbers that do not overflow.
#include <limits>

#include "GameTestBed.h"
#include "framework/utils/SafeMath.h"

namespace {

using engine::PlayerPrefs;
using testbed::EventProbe;
using testbed::GameTest;
using ZAL::Event::EGameEventTypes;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(SafeMathTest, SumsSaturateAndConversionsStayInRange) {
    using namespace ZAL::Utils;
    EXPECT_EQ(SaturatingAdd(kMax - 1, 5), kMax);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int64_t>::min() + 1, -5), std::numeric_limits<std::int64_t>::min());
    // This sum is past the 32-bit range but far from the 64-bit one, so it must come out exact.
    EXPECT_EQ(SaturatingAdd(3'000'000'000LL, 3'000'000'000LL), 6'000'000'000LL);
    EXPECT_EQ(TruncToInt(7 * 0.15f), 1);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(1e30), std::numeric_limits<int>::max());
    // Converting NaN or an out-of-range floating value to an integer with a plain cast is
    // undefined in C++, so the helper has to settle these cases itself.
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
    EXPECT_EQ(TruncToInt64(1e30), kMax);
    EXPECT_EQ(ClampToInt(5'000'000'000LL), std::numeric_limits<int>::max());
}

class BigNumbersTest : public GameTest {};

TEST_F(BigNumbersTest, CoinsPastTheIntLimitAreKeptAndSaturateAtTheTop) {
    EventProbe coins(EGameEventTypes::ON_PLAYER_COIN_CHANGE);
    // Each amount fits an int, whose limit is 2,147,483,647, but their sum does not.
    Player()->SetCoin(2'000'000'000);
    Player()->AddCoin(2'000'000'000);
    EXPECT_EQ(Player()->Coin(), 4'000'000'000LL);
    EXPECT_EQ(coins.last<int>(), std::numeric_limits<int>::max()) << "the payload stays an int";
    // The restart shows that the stored total is 64 bits wide too, not just the one in memory.
    Relaunch();
    EXPECT_EQ(Player()->Coin(), 4'000'000'000LL);
    Player()->AddCoin(kMax);
    EXPECT_EQ(Player()->Coin(), kMax);
    Player()->AddCoin(-kMax);
    EXPECT_EQ(Player()->Coin(), 0);
    // The balance is already 0, so the loss must not make it negative.
    Player()->AddCoin(-5);
    EXPECT_EQ(Player()->Coin(), 0);
}

TEST_F(BigNumbersTest, ScrollsPastTheIntLimitAreKeptAndNeverGoBelowZero) {
    auto& spells = Player()->SpellCtrl();
    spells.SetScroll(std::numeric_limits<int>::max());
    spells.AddScroll(10);
    EXPECT_EQ(spells.Scroll(), static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 10);
    Relaunch();
    // Relaunch replaces the managers, so the controller is fetched again instead of using the
    // reference taken before.
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 10);
    // The first call leaves 147,483,657 and the second would go below zero, so it stops at 0.
    Spells()->ChangeScroll(-2'000'000'000);
    Spells()->ChangeScroll(-2'000'000'000);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 0);
}

TEST_F(BigNumbersTest, ALossOnAHugePurseTakesItsShareWithoutOverflow) {
    MainGameMgr* game = StartMap();
    Player()->SetCoin(1'000'000'000'000LL);
    // Failing the map takes the LoseCoin share, 0.15 in the test settings. That is about
    // 150,000,000,000 coins, far past an int, and the expected loss repeats the float arithmetic
    // because an exact integer share could differ by rounding.
    game->ChangeState(GameState::Failed);
    // 0.15 of it, computed in float as the rule says, without wrapping.
    const auto lost = static_cast<std::int64_t>(static_cast<float>(1'000'000'000'000LL) * 0.15f);
    EXPECT_EQ(Player()->Coin(), 1'000'000'000'000LL - lost);
}

}  // namespace
