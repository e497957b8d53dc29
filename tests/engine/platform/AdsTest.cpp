/*
 * Drives the Ads service by hand: a test sets load and view times, advances them with
 * Update(seconds) and compares the events a listener recorded with the expected sequence. All
 * tests share the one service behind Ads::Get(), so the fixture resets it before and after each
 * test. A derived fixture replays several launches over one folder with a clock the test controls,
 * to see when an ad loaded in one launch is still ready in the next. Simulated time moves only
 * through Update, so nothing here waits in real time.
 */
#include "engine/platform/Ads.h"

#include "engine/Log.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Flattens callbacks into short strings, so that one comparison checks which events came, for
// which placement and in what order. An error is recorded as plain "error", with its message kept
// apart in lastError.
class RecordingListener : public IAdsListener {
public:
    void OnAdReady(const std::string& id) override { seen.push_back("ready " + id); }
    void OnAdError(const std::string& message) override { seen.push_back("error"); lastError = message; }
    void OnAdStarted(const std::string& id) override { seen.push_back("started " + id); }
    void OnAdFinished(const std::string& id, AdShowResult r) override {
        seen.push_back("finished " + id + " " + std::string(AdShowResultName(r)));
    }
    // Returns the events since the previous call and clears them, so each expectation covers only
    // the steps just before it.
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
        // The service outlives the fixture while listener dies with it, so the reset happens here,
        // when the listener still exists.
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
    // 0.6 s falls short of the 1 s load time; the further 0.4 s below completes it.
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
    // The reload starts without another call and takes the same 1 s load time again.
    ads.Update(1.0f);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(AdsTest, ConfiguredResultsAndRefusals) {
    ads.SetLoadSeconds(0.0f);
    ads.SetViewSeconds(3.0f);
    {
        LogCapture log;
        ads.Show();  // before Initialize
        // A refused Show still reports a finish, with Failed, after the error, so code waiting for
        // the end of the view gets an answer. The extra parentheses keep the preprocessor from
        // splitting the braced list at its comma.
        EXPECT_EQ(listener.Take(), (Seen{"error", "finished rewardedVideo Failed"}));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "[Ads] - Cannot show rewardedVideo: the service is not initialised."));
    }
    ads.Initialize("1234567", true);
    ads.Update(0.01f);
    // Drops the event of the first load, so that the first round below starts from an empty
    // record.
    listener.Take();

    // Each round ends with the next ad ready, which the following round shows. The view lasts 3 s:
    // at 2.9 s it is still running, so the second Show adds an error but no finish, and the last
    // 0.1 s ends it. With a load time of 0 the next "ready" arrives in that same Update.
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

    // Only the default placement has been loaded, so this one is refused, and both the refusal and
    // the finish concern the placement that was asked for.
    ads.Show("interstitial");
    EXPECT_EQ(listener.Take(), (Seen{"error", "finished interstitial Failed"}));
}

TEST_F(AdsTest, ReadinessCanBeWithheldAndForced) {
    ads.SetFill(false);
    ads.SetLoadSeconds(0.0f);
    ads.Initialize("1234567", true);
    // Without fill, even 10 s against a load time of 0 brings no ad.
    ads.Update(10.0f);
    EXPECT_FALSE(ads.IsReady());
    // Forcing a placement affects that one alone and notifies listeners as a real load would.
    ads.SetReady("bonusVideo", true);
    EXPECT_TRUE(ads.IsReady("bonusVideo"));
    EXPECT_FALSE(ads.IsReady());
    EXPECT_EQ(listener.Take(), Seen{"ready bonusVideo"});
    ads.SetReady("bonusVideo", false);
    EXPECT_FALSE(ads.IsReady("bonusVideo"));
    ads.SetFill(true);
    // With fill back, one update readies the default placement and also the one withdrawn by hand,
    // so SetReady(false) does not block later loads.
    ads.Update(0.01f);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_TRUE(ads.IsReady("bonusVideo"));
}

// A listener that removes another one while being notified.
class RemovingListener : public IAdsListener {
public:
    explicit RemovingListener(IAdsListener* other) : m_other(other) {}
    // Runs while the service is still notifying its listeners, so the list changes in the middle
    // of the round.
    void OnAdReady(const std::string&) override { Ads::Get().RemoveListener(m_other); }
    void OnAdError(const std::string&) override {}
    void OnAdStarted(const std::string&) override {}
    void OnAdFinished(const std::string&, AdShowResult) override {}

private:
    IAdsListener* m_other;
};

TEST_F(AdsTest, ListenerRemovedDuringANotificationIsNotCalled) {
    RemovingListener remover(&listener);
    // SetUp registered listener first. Taking it out and adding it after remover puts remover
    // ahead, so the removal happens before listener's turn.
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

// Launches of the service over one folder, on a clock the test moves.
class KeptAdsTest : public AdsTest {
public:
    // Start of the test clock; the same number is expected as the load time in the kept file.
    static constexpr long long kLoadedAt = 1'800'000'000;

    // Stands for a restart of the game: the reset drops the running state while the folder and
    // m_now carry over. Load time, folder and clock are set before Initialize, so the service
    // starts with them. Events raised by the start itself are discarded.
    void Launch(float loadSeconds, const std::string& gameId = "1234567") {
        ads.Reset();
        ads.AddListener(&listener);
        ads.SetLoadSeconds(loadSeconds);
        ads.KeepLoadedAdsIn(m_dir.path());
        // The lambda reads m_now at each call, so a test moves time by assigning to it. TearDown
        // resets the service before m_now is destroyed.
        ads.SetClock([this] { return m_now; });
        ads.Initialize(gameId, true);
        listener.Take();
    }
    std::filesystem::path KeptFile() const { return m_dir.path() / Ads::kKeptFileName; }
    // Gives an empty string if the file is missing, since nothing is read into the stream.
    std::string KeptText() const {
        std::ifstream in(KeptFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Seconds of updates until the default placement is ready (at most 2 s).
    float SecondsToReady() {
        float t = 0;
        // Advances in frames of 1/60 s, so the result can overshoot the load time by about a
        // frame. It is 0, with no update made, if the ad is ready already.
        while (!ads.IsReady() && t < 2.0f) {
            ads.Update(1.0f / 60);
            t += 1.0f / 60;
        }
        return t;
    }

    // Public because the case lambdas reach m_now and KeptFile() through a KeptAdsTest reference,
    // which protected access from the derived test class would not allow.
    TempDataDir m_dir;
    long long m_now = kLoadedAt;
};

TEST_F(KeptAdsTest, AnAdLoadedInOneLaunchIsReadyAtTheNextWhileItIsFresh) {
    struct Case {
        const char* what;
        std::function<void(KeptAdsTest&)> between;  // what happens between the two launches
        bool keptReady;                             // ready on the first update of the next launch
        const char* nextGameId = "1234567";
    };
    // The limit is exclusive: an age of kKeptLifetimeSeconds - 1 still counts as fresh, the full
    // lifetime does not. It holds backwards too: a load time 60 s in the future is accepted, one a
    // whole lifetime ahead is not.
    const Case cases[] = {
        {"opened again at once", [](KeptAdsTest&) {}, true},
        {"away just under the lifetime", [](KeptAdsTest& t) { t.m_now += Ads::kKeptLifetimeSeconds - 1; }, true},
        {"away for the lifetime", [](KeptAdsTest& t) { t.m_now += Ads::kKeptLifetimeSeconds; }, false},
        {"the clock set back a minute", [](KeptAdsTest& t) { t.m_now -= 60; }, true},
        {"the clock set back by the lifetime", [](KeptAdsTest& t) { t.m_now -= Ads::kKeptLifetimeSeconds; }, false},
        {"another build of the game", [](KeptAdsTest&) {}, false, "7654321"},
        {"the ad shown before closing",
         [](KeptAdsTest&) {
             Ads::Get().Show();
             Ads::Get().Update(1.0f);  // closed during the view
         },
         false},
        {"the list damaged",
         [](KeptAdsTest& t) { std::ofstream(t.KeptFile()) << "brimwick ads 1\ngame 1234567\nrewardedVideo soon\n"; },
         false},
        {"the list emptied", [](KeptAdsTest& t) { std::ofstream(t.KeptFile()).close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this and the clock reset, an ad kept by the previous case would make the first
        // launch ready too early.
        std::filesystem::remove(KeptFile());
        m_now = kLoadedAt;
        Launch(0.5f);
        // 0.5 s is 30 frames; the tolerance of one and a half frames absorbs float rounding in the
        // summed steps.
        EXPECT_NEAR(SecondsToReady(), 0.5f, 1.5f / 60) << "the first launch loads";
        EXPECT_EQ(KeptText(), "brimwick ads 1\ngame 1234567\nrewardedVideo 1800000000\n");
        c.between(*this);
        Launch(0.5f, c.nextGameId);
        EXPECT_FALSE(ads.IsReady()) << "ready only once the service answers";
        ads.Update(1.0f / 60);
        EXPECT_EQ(ads.IsReady(), c.keptReady);
        EXPECT_EQ(listener.Take(), c.keptReady ? Seen{"ready rewardedVideo"} : Seen{});
        // The update above already used one frame of the load time, so it is added back before
        // comparing with 0.5 s.
        if (!c.keptReady) EXPECT_NEAR(SecondsToReady() + 1.0f / 60, 0.5f, 1.5f / 60) << "it loads as usual";
    }
}

TEST_F(KeptAdsTest, AKeptAdIsSpentOnceAndWithoutFillNothingBecomesReady) {
    Launch(0.0f);
    ads.Update(0.01f);
    ASSERT_TRUE(ads.IsReady());
    // Loading now takes 5 s, so being ready after 0.01 s can only come from the ad kept by the
    // launch before.
    Launch(5.0f);
    ads.Update(0.01f);
    ASSERT_TRUE(ads.IsReady()) << "kept";
    ads.Show();
    EXPECT_FALSE(std::filesystem::exists(KeptFile())) << "nothing is ready to keep during the view";
    ads.Update(2.0f);  // the view ends; the next ad loads for 5 s
    Launch(5.0f);
    ads.Update(1.0f);
    EXPECT_FALSE(ads.IsReady()) << "the shown ad is not kept again";

    Launch(0.0f);
    ads.Update(0.01f);
    ASSERT_TRUE(ads.IsReady());
    Launch(0.0f);
    // Comes after Launch, which resets the service, and before the update on which the kept ad
    // would otherwise become ready.
    ads.SetFill(false);
    ads.Update(1.0f);
    EXPECT_FALSE(ads.IsReady()) << "no fill, no ad";
}

TEST_F(KeptAdsTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysSoOnce) {
    // A folder below a plain file cannot be made, not even by root.
    std::ofstream(m_dir.path() / "plain").close();
    LogCapture log;
    ads.SetLoadSeconds(0.0f);
    ads.KeepLoadedAdsIn(m_dir.path() / "plain" / "ads");
    ads.Initialize("1234567", true);
    ads.Update(0.01f);
    EXPECT_TRUE(ads.IsReady()) << "the game plays on";
    ads.Show();
    // 3 s covers the default 2 s view and the instant reload, so a second ad is loaded that cannot
    // be kept either, yet the message must appear only once.
    ads.Update(3.0f);
    EXPECT_TRUE(ads.IsReady());
    int said = 0;
    // Adds 1 for each log entry containing the text, as the comparison yields a bool.
    for (const auto& e : log.Entries()) said += e.text.find("cannot be kept") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace engine
