/*
 * Checks two platform singletons by what they report: the SDK's init callback, held back until an
 * Update, and the vibration requests, kept in a queue and logged. Both objects outlive a test, so
 * each test resets its own before and after.
 */
#include "engine/platform/SocialSdk.h"
#include "engine/platform/Vibration.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SocialSdkTest, InitCompletesOnTheNextUpdate) {
    Log::SetConsole(false);
    SocialSdk& sdk = SocialSdk::Get();
    sdk.Reset();
    int done = 0, again = 0;
    sdk.Init([&] {
        ++done;
        sdk.Init([&] { ++again; });  // asked from inside the callback: waits for the next Update
    });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(done, 0);
    sdk.Update();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(again, 0);
    sdk.Update();
    sdk.Update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(again, 1);
    sdk.Reset();
    Log::SetConsole(true);
}

TEST(VibrationTest, RecordsRequestsAndRefusesNonsense) {
    Log::SetConsole(false);
    Vibration& v = Vibration::Get();
    v.Clear();
    LogCapture log;
    v.Vibrate();
    v.Vibrate(40);
    v.Vibrate(0);
    v.Vibrate(-3);
    // Of the four calls two are kept, in order: the bare one as kStandardMilliseconds, then 40; 0
    // and -3 leave no entry.
    EXPECT_EQ(v.Requests(), (std::deque<int>{Vibration::kStandardMilliseconds, 40}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "[Vibration] Vibrate 40 ms"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Vibration] - A vibration of -3 ms was refused."));
    v.Clear();
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
