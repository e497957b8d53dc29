// The advertisement manager and the rewarded-advertisement button against the local service.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "framework/core/Singleton.h"
#include "services/AdvertiseMgr.h"
#include "services/RewardedAdsButton.h"

using engine::Ads;
using engine::AdShowResult;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;

namespace {

// Runs the advertisement service and the rewarded button frame by frame in simulated time. Each
// test starts from an empty world and reset platform services, with short load and view times.
// Step moves the service first and the world second, so a change in the service is there when the
// world takes its frame. MakeButton hooks the button's callback to the results list, which a test
// compares with the way the view ended.
class RewardedAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        engine::PlatformServices::Reset();
        // A load takes one simulated second and a view half a second, so Step(1.1f) outlasts a
        // load and Step(0.6f) outlasts a view.
        Ads::Get().SetLoadSeconds(1.0f);
        Ads::Get().SetViewSeconds(0.5f);
    }
    void TearDown() override {
        World::Get().Reset();
        engine::PlatformServices::Reset();
    }
    static void Step(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a product just under a
        // whole number does not lose one: 1.1 s gives 66 frames and 0.6 s gives 36.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            engine::PlatformServices::Update(1.0f / 60);
            World::Get().Step(1.0f / 60);
        }
    }
    // The Button goes on before the RewardedAdsButton, and the placement and callback are set
    // before the frame that runs Start. A test can therefore read the button's state as soon as
    // this returns.
    RewardedAdsButton* MakeButton(const std::string& placement) {
        engine::GameObject* go = engine::GameObject::CreateUI("AdBtn");
        go->AddComponent<engine::Button>();
        auto* ad = go->AddComponent<RewardedAdsButton>();
        ad->mySurfacingId = placement;
        ad->OnAdFinishCb = [this](bool watched) { results.push_back(watched); };
        World::Get().Step(1.0f / 60);  // Start
        return ad;
    }
    std::vector<bool> results;
};

TEST_F(RewardedAdsTest, AdvertiseMgrStartsTheServiceAndTellsWhenAnAdIsReady) {
    auto* mgr = ZAL::Singleton<AdvertiseMgr>::Instance();
    EXPECT_EQ(AdvertiseMgr::gameId.size(), 7u);
    EXPECT_FALSE(mgr->IsReady());
    // The capture must exist before Init, or the start message would be missed.
    LogCapture log;
    mgr->Init();
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "for game " + AdvertiseMgr::gameId + " (test mode on)"));
    // Init begins the load but does not finish it; readiness comes after the one-second load time,
    // which the 66 frames below pass.
    EXPECT_FALSE(mgr->IsReady());
    Step(1.1f);
    EXPECT_TRUE(mgr->IsReady());
}

TEST_F(RewardedAdsTest, AButtonStaysUnclickableUntilItsOwnPlacementIsReady) {
    Ads::Get().Initialize("test", true);
    Ads::Get().AddPlacement("bonus");
    RewardedAdsButton* ad = MakeButton("bonus");
    ASSERT_NE(ad->myButton, nullptr);
    EXPECT_FALSE(ad->myButton->interactable);
    Ads::Get().SetReady("rewardedVideo", true);  // another placement
    EXPECT_FALSE(ad->myButton->interactable);
    Ads::Get().SetReady("bonus", true);
    EXPECT_TRUE(ad->myButton->interactable);

    // Ready at creation: clickable at once.
    RewardedAdsButton* second = MakeButton("rewardedVideo");
    EXPECT_TRUE(second->myButton->interactable);
}

TEST_F(RewardedAdsTest, EveryEndOfAViewReachesTheCallbackAndOnlyAFailureLogs) {
    Ads::Get().Initialize("test", true);
    Ads::Get().SetReady("rewardedVideo", true);
    RewardedAdsButton* ad = MakeButton("rewardedVideo");
    struct Case {
        AdShowResult result;
        bool watched;
        int warnings;
    };
    for (const Case& c : {Case{AdShowResult::Finished, true, 0}, Case{AdShowResult::Skipped, false, 0},
                          Case{AdShowResult::Failed, false, 1}}) {
        SCOPED_TRACE(std::string(engine::AdShowResultName(c.result)));
        results.clear();
        // Made ready again on each pass, so that a case does not depend on what the view before it
        // left behind.
        Ads::Get().SetReady("rewardedVideo", true);
        LogCapture log;
        std::vector<int> warnedBefore;
        // This replaces the callback from MakeButton. It refers to log and warnedBefore, which die
        // at the end of the pass, so it has to be replaced again before another view: the next
        // pass does that, and the code after the loop sets it to null.
        ad->OnAdFinishCb = [&](bool watched) {
            // The warning comes first, then the callback.
            warnedBefore.push_back(log.Count(LogLevel::Warning, RewardedAdsButton::kNotFinishedWarning));
            results.push_back(watched);
        };
        ad->ShowRewardedVideo();
        ASSERT_TRUE(Ads::Get().IsShowing());
        // Skip and FailView end the view by a direct call, while a finished view needs its half
        // second to run out.
        if (c.result == AdShowResult::Skipped) Ads::Get().Skip();
        else if (c.result == AdShowResult::Failed) Ads::Get().FailView();
        else Step(0.6f);
        // Comparing the whole list also proves that the callback ran exactly once.
        ASSERT_EQ(results, std::vector<bool>{c.watched});
        EXPECT_EQ(log.Count(LogLevel::Warning, RewardedAdsButton::kNotFinishedWarning), c.warnings);
        // For Failed this is {1}: the warning was already counted when the callback ran. For the
        // other two it is {0}.
        EXPECT_EQ(warnedBefore, std::vector<int>{c.warnings});
    }
    // Without a callback nothing is invoked (and nothing breaks).
    ad->OnAdFinishCb = nullptr;
    Ads::Get().SetReady("rewardedVideo", true);
    ad->ShowRewardedVideo();
    Ads::Get().Skip();
    EXPECT_FALSE(Ads::Get().IsShowing());
}

}  // namespace
