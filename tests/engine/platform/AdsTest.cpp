#include "engine/platform/Ads.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class RecordingListener : public IAdsListener {
public:
    void OnAdReady(const std::string& id) override { seen.push_back("ready " + id); }
    void OnAdError(const std::string& message) override { seen.push_back("error"); lastError = message; }
    void OnAdStarted(const std::string& id) override { seen.push_back("started " + id); }
    void OnAdFinished(const std::string& id, AdShowResult r) override {
        seen.push_back("finished " + id + " " + std::string(AdShowResultName(r)));
    }
    std::vector<std::string> Take() {
        auto out = seen;
        seen.clear();
        return out;
    }
    std::vector<std::string> seen;
    std::string lastError;
};

using Seen = std::vector<std::string>;

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ads.Reset();
        ads.AddListener(&listener);
    }
    void TearDown() override {
        ads.Reset();
        Log::SetConsole(true);
    }
    Ads& ads = Ads::Get();
    RecordingListener listener;
};

TEST_F(AdsTest, LoadsThenPlaysASimulatedViewThatPaysTheReward) {
    ads.SetLoadSeconds(1.0f);
    EXPECT_FALSE(ads.IsReady());
    ads.Initialize("1234567", true);
    ads.Update(0.6f);
    EXPECT_FALSE(ads.IsReady());
    EXPECT_TRUE(listener.Take().empty());
    ads.Update(0.4f);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(listener.Take(), Seen{"ready rewardedVideo"});

    ads.Show();
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsReady());
    EXPECT_EQ(listener.Take(), Seen{"started rewardedVideo"});
    ads.Update(1.5f);
    EXPECT_TRUE(listener.Take().empty());
    ads.Update(0.5f);  // the default view is 2 s of game time
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(listener.Take(), Seen{"finished rewardedVideo Finished"});

    // The placement loads the next ad.
    EXPECT_FALSE(ads.IsReady());
    ads.Update(1.0f);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(AdsTest, ConfiguredResultsAndRefusals) {
    ads.SetLoadSeconds(0.0f);
    ads.SetViewSeconds(3.0f);
    {
        LogCapture log;
        ads.Show();  // before Initialize
        EXPECT_EQ(listener.Take(), (Seen{"error", "finished rewardedVideo Failed"}));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "[Ads] - Cannot show rewardedVideo: the service is not initialised."));
    }
    ads.Initialize("1234567", true);
    ads.Update(0.01f);
    listener.Take();

    for (AdShowResult r : {AdShowResult::Skipped, AdShowResult::Failed, AdShowResult::Finished}) {
        SCOPED_TRACE(std::string(AdShowResultName(r)));
        ads.SetViewResult(r);
        ads.Show();
        ads.Update(2.9f);
        ads.Show();  // during the view: only an error
        ads.Update(0.1f);
        EXPECT_EQ(listener.Take(),
                  (Seen{"started rewardedVideo", "error", "finished rewardedVideo " + std::string(AdShowResultName(r)),
                        "ready rewardedVideo"}));
    }

    ads.Show("interstitial");
    EXPECT_EQ(listener.Take(), (Seen{"error", "finished interstitial Failed"}));
}

TEST_F(AdsTest, ReadinessCanBeWithheldAndForced) {
    ads.SetFill(false);
    ads.SetLoadSeconds(0.0f);
    ads.Initialize("1234567", true);
    ads.Update(10.0f);
    EXPECT_FALSE(ads.IsReady());
    ads.SetReady("bonusVideo", true);
    EXPECT_TRUE(ads.IsReady("bonusVideo"));
    EXPECT_FALSE(ads.IsReady());
    EXPECT_EQ(listener.Take(), Seen{"ready bonusVideo"});
    ads.SetReady("bonusVideo", false);
    EXPECT_FALSE(ads.IsReady("bonusVideo"));
    ads.SetFill(true);
    ads.Update(0.01f);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_TRUE(ads.IsReady("bonusVideo"));
}

// A listener that removes another one while being notified.
class RemovingListener : public IAdsListener {
public:
    explicit RemovingListener(IAdsListener* other) : m_other(other) {}
    void OnAdReady(const std::string&) override { Ads::Get().RemoveListener(m_other); }
    void OnAdError(const std::string&) override {}
    void OnAdStarted(const std::string&) override {}
    void OnAdFinished(const std::string&, AdShowResult) override {}

private:
    IAdsListener* m_other;
};

TEST_F(AdsTest, ListenerRemovedDuringANotificationIsNotCalled) {
    RemovingListener remover(&listener);
    ads.RemoveListener(&listener);
    ads.AddListener(&remover);
    ads.AddListener(&listener);
    ads.AddListener(&listener);  // once only
    ads.SetLoadSeconds(0.0f);
    ads.Initialize("1234567", true);
    ads.Update(0.01f);
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_TRUE(ads.IsReady());
}

}  // namespace
}  // namespace engine
