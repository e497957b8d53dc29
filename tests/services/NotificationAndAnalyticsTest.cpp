// The day-one notification and the analytics events through the real start-up order and the real
// main scene: scheduled once per installation, shown when the clock passes its fire time (by the
// desktop, or as a banner), and the five analytics events read back from the analytics file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "../game/MainSceneTestBed.h"
#include "content/ContentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/TestInput.h"
#include "engine/platform/Ads.h"
#include "services/AdViewOverlay.h"
#include "services/AdvertiseMgr.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellMgr.h"
#include "services/LocalNotificationMgr.h"
#include "services/NotificationBanner.h"

using engine::LocalNotifications;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::World;
using ZAL::Singleton;

namespace {

// A fixed start in seconds, so that fire times can be compared exactly.
constexpr std::int64_t kNow = 1'800'000'000;

// Stands in for the desktop's notification service.
class FakePresenter : public engine::INotificationPresenter {
public:
    struct Shown {
        int id;
        std::string text, icon;
    };
    // The vector belongs to the test, which reads it after the presenter has been moved into
    // LocalNotifications. With answers false nothing is recorded and done gets false, as if no
    // desktop service had taken the notification.
    explicit FakePresenter(std::vector<Shown>* shown, bool answers) : m_shown(shown), m_answers(answers) {}
    void Present(const engine::ScheduledNotification& n, const std::string& iconFile,
                 std::function<void(bool)> done) override {
        if (m_answers) m_shown->push_back({n.id, n.notification.text, iconFile});
        // Answers at once, inside Present, so a test needs no extra wait for the reply.
        done(m_answers);
    }

private:
    std::vector<Shown>* m_shown;
    bool m_answers;
};

class ServicesSceneTest : public scenetest::MainSceneTest {
protected:
    void SetUp() override {
        // Cleared before the base set-up, because that already goes through a first launch: the
        // first test below finds a scheduled notification without calling Launch.
        engine::Analytics::Get().Clear();
        MainSceneTest::SetUp();
    }
    // The clock reads m_clock anew on each call, so a test moves time by assigning to it; Seconds
    // runs the scene but leaves this clock alone. It has to be set before the notification is
    // scheduled, or the fire time would not be kNow plus a day.
    void BeforeManagers() override { LocalNotifications::Get().SetClock([this] { return m_clock; }); }
    // -1 stands for no stored id.
    static int StoredId() { return PlayerPrefs::GetInt(LocalNotificationMgr::DAY_1_NOTIFICATION_KEY, -1); }

    std::int64_t m_clock = kNow;
};

TEST_F(ServicesSceneTest, TheDayOneNotificationIsScheduledOncePerInstallation) {
    auto list = LocalNotifications::Get().Scheduled();
    ASSERT_EQ(list.size(), 1u);
    const auto& n = list[0];
    EXPECT_EQ(n.channel, "BrimwickNotification");
    EXPECT_EQ(n.notification.title, "");
    EXPECT_EQ(n.notification.text, "There's new monsters! Let's go!");
    EXPECT_EQ(n.notification.largeIcon, "appicon_large");
    // 1440 minutes of 60 seconds: one day, 86400 seconds after the launch.
    EXPECT_EQ(n.notification.fireTime, kNow + 1440 * 60);
    EXPECT_EQ(StoredId(), n.id);

    // The stored id is what marks the installation as done, so both the count and the id must stay
    // as they were.
    Launch();  // a second launch
    EXPECT_EQ(LocalNotifications::Get().Scheduled().size(), 1u);
    EXPECT_EQ(StoredId(), n.id);

    // The first-map reset wipes the store: the next launch schedules it again.
    StartMap("map_1");
    EXPECT_EQ(StoredId(), -1);
    Launch();
    // Exactly one again: the notification from before the reset is not left beside the new one.
    ASSERT_EQ(LocalNotifications::Get().Scheduled().size(), 1u);
    EXPECT_NE(StoredId(), -1);
}

TEST_F(ServicesSceneTest, ADamagedIdIsTakenAsAbsent) {
    // Text under a key that is read as a number stands for a damaged store.
    PlayerPrefs::SetString(LocalNotificationMgr::DAY_1_NOTIFICATION_KEY, "soon");
    PlayerPrefs::Save();
    // Capturing starts before the launch, since the warning comes while the id is read there.
    LogCapture log;
    Launch();
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "DAY_1_NOTIFICATION_KEY holds \"soon\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The first notification stays in the list, as its id could not be read; the new one is added
    // behind it and its id replaces the damaged text.
    EXPECT_EQ(LocalNotifications::Get().Scheduled().size(), 2u);
    EXPECT_EQ(StoredId(), LocalNotifications::Get().Scheduled().back().id);
}

TEST_F(ServicesSceneTest, TheNotificationShowsOnceWhenTheClockPassesItsFireTime) {
    std::vector<FakePresenter::Shown> shown;
    LocalNotifications::Get().SetPresenter(std::make_unique<FakePresenter>(&shown, true));
    // Not map_1, whose start wipes the store and with it the id that the checks below compare.
    StartMap("map_2");
    // One second early nothing may show; the step to the exact fire time must be enough, so the
    // comparison includes equality.
    m_clock = kNow + 1440 * 60 - 1;
    Seconds(0.5f);
    EXPECT_TRUE(shown.empty());
    m_clock += 1;
    Seconds(0.5f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "There's new monsters! Let's go!");
    EXPECT_EQ(shown[0].id, StoredId());
    // The icon is the art's own picture, written into the data folder.
    const engine::Sprite* icon = nullptr;
    // Stops at the first atlas that has the picture. If none has it, icon ends as null and the
    // other branch below applies, so the test also runs without the art.
    for (const auto& atlas : engine::Atlases::Names())
        if ((icon = engine::Atlases::Find(atlas, "appicon_large"))) break;
    if (icon) {
        EXPECT_EQ(std::filesystem::path(shown[0].icon).filename(), "appicon_large.png");
        auto written = engine::Bitmap::LoadPng(shown[0].icon);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->width(), icon->w);
        // The alpha in the middle is compared as well as the width, so a blank picture of the
        // right size would not do for an opaque icon. The tolerance allows for rounding in the
        // PNG.
        EXPECT_NEAR(written->ColorAt(icon->w / 2, icon->h / 2).a, icon->ColorAt(icon->w / 2, icon->h / 2).a, 0.01f);
    } else {
        EXPECT_EQ(shown[0].icon, "") << "no picture of that name: no icon file";
    }
    // An hour past the fire time and through a new launch the notification is still due by the
    // clock, so only its remembered delivery keeps it from showing twice.
    m_clock += 3600;
    Seconds(0.5f);
    Launch();
    StartMap("map_2");
    Seconds(0.5f);
    EXPECT_EQ(shown.size(), 1u) << "shown once, also across launches";
    EXPECT_EQ(LocalNotifications::Get().Status(StoredId()), engine::NotificationStatus::Delivered);
}

TEST_F(ServicesSceneTest, WithoutADesktopServiceTheNotificationBecomesABanner) {
    std::vector<FakePresenter::Shown> shown;
    // This presenter refuses, which is what sends the notification to the banner.
    LocalNotifications::Get().SetPresenter(std::make_unique<FakePresenter>(&shown, false));
    StartMap("map_2");
    auto* banner = World::Get().FindObjectOfType<NotificationBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsShowing());
    // Five seconds past the fire time: a late check must still show it.
    m_clock = kNow + 1440 * 60 + 5;
    Seconds(0.5f);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->Text(), "There's new monsters! Let's go!");
    EXPECT_TRUE(banner->m_root->activeInHierarchy());
    // The stay, one slide in and one slide out, with half a second to spare.
    Seconds(NotificationBanner::kStay + 2 * NotificationBanner::kSlide + 0.5f);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_FALSE(banner->m_root->activeInHierarchy());
}

TEST_F(ServicesSceneTest, NoSessionBusMeansOneWarningAndABanner) {
    // The real desktop presenter on a machine without a bus.
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into strings, because changing the environment may invalidate the pointers getenv
    // returned.
    std::string savedValue = saved ? saved : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string runtimeValue = runtime ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Without the address variable, D-Bus looks for a socket named bus in the runtime folder, so
    // that is pointed at the test's own folder, where there is none.
    setenv("XDG_RUNTIME_DIR", m_dir->path().c_str(), 1);
    StartMap("map_2");
    // Two notifications due, one warning.
    engine::LocalNotification extra{"", "Second", "", "", kNow};
    // Already due at kNow, so after the clock moves on a day both notifications are handled in the
    // same half second.
    LocalNotifications::Get().Schedule(extra, "BrimwickNotification");
    m_clock = kNow + 1440 * 60;
    // Created after the map start, so warnings from loading don't enter the count.
    LogCapture log;
    Seconds(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "no session bus"));
    EXPECT_TRUE(World::Get().FindObjectOfType<NotificationBanner>()->IsShowing());
    // Puts the environment back for later tests in the same process. The bus address needs no
    // else, as it was left unset; the runtime folder was set here, so it must be removed if it was
    // absent before.
    if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", savedValue.c_str(), 1);
    if (runtime) setenv("XDG_RUNTIME_DIR", runtimeValue.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ServicesSceneTest, APlayerSkipsTheAdvertisementOnItsCover) {
    StartMap("map_2");
    // The advertisement manager is initialised here by hand, before an advert is made ready and
    // shown.
    Singleton<AdvertiseMgr>::Instance()->Init();
    auto* overlay = World::Get().FindObjectOfType<AdViewOverlay>();
    ASSERT_NE(overlay, nullptr);
    engine::Ads::Get().SetReady("rewardedVideo", true);
    std::vector<engine::AdShowResult> ends;
    // Keeps just the results of finished adverts; the other callbacks are there because the
    // interface asks for them.
    struct Listener : engine::IAdsListener {
        std::vector<engine::AdShowResult>* ends;
        void OnAdReady(const std::string&) override {}
        void OnAdError(const std::string&) override {}
        void OnAdStarted(const std::string&) override {}
        void OnAdFinished(const std::string&, engine::AdShowResult r) override { ends->push_back(r); }
    } listener;
    listener.ends = &ends;
    engine::Ads::Get().AddListener(&listener);
    engine::Ads::Get().Show();
    Seconds(0.5f);
    ASSERT_TRUE(overlay->IsShowing());
    engine::TestInput::TapOn(*overlay->m_root->transform().Find("SkipBtn")->gameObject());
    // Compares the whole list, so a second finish or a different result would fail too.
    EXPECT_EQ(ends, std::vector<engine::AdShowResult>{engine::AdShowResult::Skipped});
    EXPECT_FALSE(overlay->IsShowing());
    // The listener lives on this test's stack, so Ads must let go of its pointer before the test
    // returns.
    engine::Ads::Get().RemoveListener(&listener);
}

// Expects one JSON object on each line. A malformed line throws and so fails the test; a file that
// does not exist gives an empty list.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dir) {
    std::ifstream in(dir / engine::Analytics::kFileName);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(ServicesSceneTest, TheFiveAnalyticsEventsAreWrittenWithTheirParametersAndGameTime) {
    auto* player = Singleton<PlayerDataMgr>::Instance();
    StartMap("map_2");
    // These two seconds lie between LevelStarted and LevelCompleted and are measured again at the
    // end.
    Seconds(2.0f);
    MainGameMgr::Instance()->ChangeState(GameState::Finish);  // the map won
    Seconds(1.0f);
    // Exactly the experience the current level needs, which brings the one level-up event
    // expected.
    player->LevelCtrl().GetExp(player->LevelCtrl().GetLevelMaxExp(player->LevelCtrl().Level()));
    auto* spells = Singleton<SpellMgr>::Instance();
    std::string spell;
    // Picks the first spell with a cooldown that may be unlocked now, rather than naming one, so
    // the test doesn't depend on a certain spell in the data.
    for (const auto& data : spells->GetAllData())
        if (data->cooldown > 0 && spells->IsSpellCanGet(data->key)) {
            spell = data->key;
            break;
        }
    ASSERT_FALSE(spell.empty());
    // Plenty of coins and scrolls, so the price can't stop the unlocking.
    player->SetCoin(1'000'000);
    player->SpellCtrl().SetScroll(1'000);
    ASSERT_TRUE(spells->UnlockSpell(spell));
    Seconds(0.5f);
    spells->FireSpell(spell);
    MainGameMgr::Instance()->ChangeState(GameState::Failed);

    auto lines = AnalyticsLines(m_dir->path());
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(l["event"]);
    const std::vector<std::string> expected{"LevelStarted",      "LevelCompleted", "PlayerLevelCompleted",
                                            "PlayerUnlockSpell", "PlayerUseSpell", "LevelField"};
    ASSERT_EQ(names, expected);
    // The gear is logged as JSON text inside a string, not as a nested object. It is read after
    // the run, which works because the test doesn't change the gear.
    const std::string gear = player->GearCtrl().ToJson();
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"Level", "map_2"}, {"EquipGear", gear}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"Level", "map_2"}, {"EquipGear", gear}}));
    // Level() is read after the level-up, so the event must carry the level reached, not the one
    // left.
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"Level", player->LevelCtrl().Level()}}));
    EXPECT_EQ(lines[3]["params"], (nlohmann::json{{"SpellId", spell}}));
    // Winning map_2 moved the game on, so the spell and the later defeat belong to map_3, while
    // LevelCompleted still names map_2.
    EXPECT_EQ(lines[4]["params"], (nlohmann::json{{"SpellId", spell}, {"MapId", "map_3"}}));
    EXPECT_EQ(lines[5]["params"], (nlohmann::json{{"Level", "map_3"}, {"EquipGear", gear}}));
    // Starts below zero so that the first event may have game time 0; after that equal times are
    // allowed, but none may go back.
    double last = -1;
    for (const auto& l : lines) {
        EXPECT_EQ(l["session"], engine::Analytics::Get().SessionId());
        EXPECT_GE(l["game_time"].get<double>(), last);
        last = l["game_time"];
    }
    // The gap must match the two seconds played, give or take a few frames.
    EXPECT_NEAR(lines[1]["game_time"].get<double>() - lines[0]["game_time"].get<double>(), 2.0, 0.05);
}

}  // namespace
