/*
 * Tests timers that count down by frame time, call back once and then leave the manager's list.
 * Most tests add timers to the TimerManager singleton and step the world, which makes the manager
 * run one pass over its list per frame. They pin down what happens when the list changes during a
 * pass, because callbacks may add or remove timers themselves.
 */
#include "framework/timer/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "framework/core/Singleton.h"

using engine::World;
using ZAL::Singleton;
using ZAL::Timer::BaseTimer;
using ZAL::Timer::TimerManager;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    TimerManager* Timers() { return Singleton<TimerManager>::Instance(); }
};

TEST_F(TimerTest, FiresOnceOnTheFrameTheSummedFrameTimesReachItAndIsThenGone) {
    int fired = 0;
    std::string seen;
    auto timer = std::make_shared<BaseTimer>(1.0f, [&](const std::any& data) {
        ++fired;
        // The cast must name the exact stored type. The payload is passed as a std::string; a bare
        // literal would be stored as const char* and make this throw.
        seen = std::any_cast<std::string>(data);
    }, std::string("payload"));
    Timers()->Add(timer);
    // Three steps reach 0.75 and the fourth exactly 1.0. Quarters are exact in binary, so rounding
    // cannot shift the firing frame.
    for (int frame = 1; frame <= 3; ++frame) {
        World::Get().Step(0.25f);
        EXPECT_EQ(fired, 0) << "frame " << frame;
    }
    World::Get().Step(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seen, "payload");
    EXPECT_TRUE(timer->IsDone());
    EXPECT_TRUE(Timers()->Timers().empty());
    World::Get().Step(0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ZeroOrNegativeDurationFiresInTheFirstPass) {
    int fired = 0;
    Timers()->Add(0.0f, [&](const std::any&) { ++fired; });
    Timers()->Add(-1.0f, [&](const std::any&) { ++fired; });
    World::Get().Step(0.01f);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, TimerAddedByACallbackIsAdvancedInTheSamePass) {
    std::vector<std::string> order;
    Timers()->Add(0.5f, [&](const std::any&) {
        order.push_back("outer");
        // The inner timer receives the same 0.5 as the outer one, so both fire in one step
        // although their durations add up to 1.0.
        Timers()->Add(0.5f, [&](const std::any&) { order.push_back("inner"); });
    });
    World::Get().Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_TRUE(Timers()->Timers().empty());
}

TEST_F(TimerTest, TimerAddedBeforeTheFramesPassIsAdvancedThatFrame) {
    World::Get().Step(0.1f);  // the manager has started
    int fired = 0;
    Timers()->Add(0.1f, [&](const std::any&) { ++fired; });
    World::Get().Step(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, KilledTimerNeverFiresAndLeavesInTheNextPass) {
    int fired = 0;
    auto timer = Timers()->Add(0.5f, [&](const std::any&) { ++fired; });
    World::Get().Step(0.25f);
    timer->DoKill();
    EXPECT_TRUE(timer->IsDone());
    // DoKill only marks the timer as done; the entry stays listed until the next pass clears it.
    EXPECT_EQ(Timers()->Timers().size(), 1u);
    World::Get().Step(0.25f);
    World::Get().Step(0.25f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Timers()->Timers().empty());
}

TEST_F(TimerTest, TimerWithoutCallbackStillFinishesAndLeaves) {
    auto timer = std::make_shared<BaseTimer>(0.2f);
    Timers()->Add(timer);
    World::Get().Step(0.2f);
    EXPECT_TRUE(timer->IsDone());
    EXPECT_TRUE(Timers()->Timers().empty());
    Timers()->Add(nullptr);  // ignored
    World::Get().Step(0.2f);
}

TEST_F(TimerTest, RemovingDuringAPassSkipsTheTimerRightBehind) {
    std::shared_ptr<BaseTimer> first;
    // The lambda captures first by reference because Add has not returned yet. The variable is
    // filled by the time the pass runs the callback.
    first = Timers()->Add(0.1f, [&](const std::any&) { Timers()->Remove(first); });
    auto second = Timers()->Add(10.0f, nullptr);
    auto third = Timers()->Add(10.0f, nullptr);
    Timers()->Tick(0.1f);
    // Removing index 0 moves second into it while the pass goes on to index 1, now third. Duration
    // is the time left, so third drops from 10 to 9.9 and second waits for the next pass.
    EXPECT_FLOAT_EQ(second->Duration(), 10.0f);  // shifted into the visited slot, not advanced
    EXPECT_FLOAT_EQ(third->Duration(), 9.9f);
    EXPECT_EQ(Timers()->Timers().size(), 2u);
}

TEST_F(TimerTest, FramesFollowTheScaledFrameTime) {
    int fired = 0;
    Timers()->Add(1.0f, [&](const std::any&) { ++fired; });
    World::Get().SetTimeScale(0);
    // At scale 0 even a five second step passes no time to the timer, so the whole second is still
    // due afterwards.
    World::Get().Step(5.0f);
    EXPECT_EQ(fired, 0);
    World::Get().SetTimeScale(1);
    World::Get().Step(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST(BaseTimer, FiresAtMostOnceEvenWhenAdvancedFurther) {
    int fired = 0;
    BaseTimer timer(0.3f, [&](const std::any&) { ++fired; });
    timer.Update(0.2f);
    EXPECT_FALSE(timer.IsDone());
    timer.Update(0.2f);
    timer.Update(0.2f);
    EXPECT_EQ(fired, 1);
    // The time left keeps falling after firing, from 0.3 to 0.1, -0.1 and -0.3, so a value below
    // zero must not trigger the callback again.
    EXPECT_LT(timer.Duration(), 0.0f);
}

}  // namespace
