// The vibration service and its back ends' tables.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/Vibration.h"
#include "framework/vibration/VibrationAndroidNative.h"
#include "framework/vibration/VibrationDesktopRumble.h"
#include "framework/vibration/VibrationIOSNative.h"
#include "framework/vibration/VibrationService.h"

using engine::LogCapture;
using engine::LogLevel;
using ZAL::VibrationService;
using FeedbackType = ZAL::VibrationService::FeedbackType;

namespace {

// Gives each test an empty world, an empty vibration record and, afterwards, the default choice of
// back end. engine::Vibration records the requests and rumbles, so the tests can read what a back
// end asked for without any hardware.
class VibrationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Vibration::Get().Clear();
    }
    void TearDown() override {
        // An empty factory brings back the platform's own back end. Without this a factory set by
        // one test would decide the back end of the next, and the desktop test relies on the
        // default.
        VibrationService::SetBackEndFactory({});
        engine::World::Get().Reset();
        engine::Vibration::Get().Clear();
    }
    static VibrationService* MakeService() {
        // The back end is already settled when AddComponent returns, so a test that wants its own
        // factory must set it before calling this.
        return engine::GameObject::Create("Vibration")->AddComponent<VibrationService>();
    }
};

// The numbers double as the generator ids that the iOS table is asked about, 0 to 6, so inserting
// a kind in the middle would shift the later ones. None comes right after the last real id.
TEST_F(VibrationServiceTest, FeedbackTypesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(FeedbackType::SelectionChange), 0);
    EXPECT_EQ(static_cast<int>(FeedbackType::ImpactHeavy), 3);
    EXPECT_EQ(static_cast<int>(FeedbackType::Failure), 6);
    EXPECT_EQ(static_cast<int>(FeedbackType::None), 7);
}

TEST_F(VibrationServiceTest, TheIosTableAnswersPerGeneratorId) {
    ZAL::VibrationIOSNative ios;
    // Every real id is switched on by default, while the numbers just outside the range answer
    // false.
    for (int id = 0; id <= 6; ++id) EXPECT_TRUE(ios.FeedbackIdSet(id)) << id;
    EXPECT_FALSE(ios.FeedbackIdSet(7));
    EXPECT_FALSE(ios.FeedbackIdSet(-1));

    // Each switch decides its own ids; the three notification ids share one derived switch.
    ios.usedFeedbackTypes.ImpactMedium = false;
    ios.usedFeedbackTypes.NotificationSuccess = false;
    ios.usedFeedbackTypes.NotificationWarning = false;
    EXPECT_FALSE(ios.FeedbackIdSet(2));
    EXPECT_TRUE(ios.FeedbackIdSet(1));
    // Success and Warning are off but Failure is still on, which is enough to keep the shared
    // switch true. So ids 4 and 5 stay set although their own switches are off, until Failure goes
    // too.
    EXPECT_TRUE(ios.usedFeedbackTypes.Notifications());
    for (int id : {4, 5, 6}) EXPECT_TRUE(ios.FeedbackIdSet(id)) << id;
    ios.usedFeedbackTypes.NotificationFailure = false;
    EXPECT_FALSE(ios.usedFeedbackTypes.Notifications());
    for (int id : {4, 5, 6}) EXPECT_FALSE(ios.FeedbackIdSet(id)) << id;

    LogCapture log;
    ios.Trigger(FeedbackType::ImpactMedium);
    ios.Trigger(FeedbackType::ImpactLight);
    ios.Trigger(FeedbackType::None);
    // Init was not called on this back end, so no generator exists. Of the three triggers exactly
    // two report the error, and none of them may crash.
    EXPECT_EQ(log.Count(LogLevel::Error, "You cannot trigger a feedback generator without instantiating it first"), 2);
}

TEST_F(VibrationServiceTest, ABackEndThatThrowsLeavesTheServiceWithoutOne) {
    struct Throwing : ZAL::IVibrationBase {
        void Init() override { throw std::runtime_error("no vibrator"); }
        // Reaching this fails the test, because a back end whose Init threw must not be used
        // again.
        void PlayVibration(FeedbackType) override { ADD_FAILURE() << "never played"; }
    };
    VibrationService::SetBackEndFactory([] { return std::make_unique<Throwing>(); });
    LogCapture log;
    VibrationService* service = MakeService();
    // The service catches the exception, puts its message in the log and goes on without a back
    // end, so AddComponent still returns a usable component.
    EXPECT_FALSE(service->HasBackEnd());
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "no vibrator"));
    // Playing without a back end does nothing: neither list of the recorder may gain an entry.
    service->PlayVibration(FeedbackType::ImpactHeavy);
    EXPECT_TRUE(engine::Vibration::Get().Requests().empty());
    EXPECT_TRUE(engine::Vibration::Get().Rumbles().empty());
}

TEST_F(VibrationServiceTest, AndroidVibratesTheStandardWayForEveryKind) {
    VibrationService::SetBackEndFactory([] { return std::make_unique<ZAL::VibrationAndroidNative>(); });
    VibrationService* service = MakeService();
    ASSERT_TRUE(service->HasBackEnd());
    service->PlayVibration(FeedbackType::SelectionChange);
    service->PlayVibration(FeedbackType::Failure);
    // A light and a heavy kind give the same request, one each, since this back end ignores the
    // kind.
    EXPECT_EQ(engine::Vibration::Get().Requests(),
              (std::deque<int>{engine::Vibration::kStandardMilliseconds, engine::Vibration::kStandardMilliseconds}));
}

TEST_F(VibrationServiceTest, TheDesktopRumblesLightKindsSoftlyAndHeavyKindsLongAndStrong) {
    using R = ZAL::VibrationDesktopRumble;
    auto light = R::RumbleFor(FeedbackType::ImpactLight);
    auto selection = R::RumbleFor(FeedbackType::SelectionChange);
    auto heavy = R::RumbleFor(FeedbackType::ImpactHeavy);
    auto failure = R::RumbleFor(FeedbackType::Failure);
    // Compares each light kind with each heavy one, four pairs in all. The order must be strict in
    // length and in both motors, but the exact strengths are free to change.
    for (auto soft : {light, selection})
        for (auto hard : {heavy, failure}) {
            EXPECT_LT(soft.milliseconds, hard.milliseconds);
            EXPECT_LT(soft.lowMotor, hard.lowMotor);
            EXPECT_LT(soft.highMotor, hard.highMotor);
        }
    // A length of zero stands for no rumble, which is why the None played below leaves no record.
    EXPECT_EQ(R::RumbleFor(FeedbackType::None).milliseconds, 0);

    // The platform's own back end here is the desktop one; no controller is attached in a test.
    VibrationService* service = MakeService();
    ASSERT_TRUE(service->HasBackEnd());
    service->PlayVibration(FeedbackType::ImpactHeavy);
    service->PlayVibration(FeedbackType::None);
    const auto& rumbles = engine::Vibration::Get().Rumbles();
    // Two plays but one entry: the heavy impact was recorded and None was skipped. The entry must
    // carry the values that RumbleFor gave.
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0].milliseconds, heavy.milliseconds);
    EXPECT_FLOAT_EQ(rumbles[0].lowMotor, heavy.lowMotor);
}

}  // namespace
