// The start-up scene through the real scenes: privacy on first launch only, then the main scene.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "../data/SheetCsv.h"
#include "../data/SheetServer.h"

#include "content/ContentRegistry.h"
#include "data/GoogleSpreadsheetDownloadHelper.h"
#include "data/MapDataMgr.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformServices.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/LoadingTransitionMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/flow/PrivacyPopup.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeLayoutUI.h"
#include "services/AdvertiseMgr.h"

using engine::World;

namespace {

// Takes the game from the start-up scene to the main scene in frames of 1/60 s without a window,
// and checks what holds the main scene back, when it is requested, who gets touches during the
// fade and which tables the game ends up with. A test writes its preferences before it loads the
// start-up scene, then steps frames and watches the active scene and the loading veil. Each test
// has its own store folder, but the world and the platform services are shared by the process, so
// tests that loop over cases reset what they changed themselves.
class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }
    void SetUp() override {
        // Clears what an earlier test left in the shared world before this test's store opens.
        World::Get().Reset();
        engine::PlayerPrefs::Open(m_dir.path().string());
        ASSERT_TRUE(m_display.Open({.headless = true}));
        m_display.SetDrawEnabled(false);
    }
    void TearDown() override {
        World::Get().Reset();
        m_display.Close();
        engine::PlayerPrefs::Close();
    }
    // The frame count is cut to a whole number: 1.0f / 60 gives exactly one frame and 0.3 gives
    // 18. Game time moves only here, so waits don't depend on the machine's speed.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engine::PlatformServices::Update(1.0f / 60);
            World::Get().Step(1.0f / 60);
        }
    }
    static PrivacyPopup* Privacy() { return World::Get().FindObjectOfType<PrivacyPopup>(); }

    engine::TempDataDir m_dir;
    engine::Display m_display;
};

}  // namespace

TEST_F(StartUpTest, FirstLaunchWaitsForPrivacyThenPlaysTheFirstMap) {
    World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Seconds(1);
    ASSERT_NE(Privacy(), nullptr) << "the popup opens once the social SDK is ready";
    auto* init = World::Get().FindObjectOfType<InitMgr>();
    ASSERT_NE(init, nullptr);
    Seconds(3);
    // Four seconds have passed, twice the longest advertisement wait, so only the missing accept
    // can still be holding the scene.
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::Init) << "nothing starts before accept";
    EXPECT_FALSE(init->ReadyToLoad());

    engine::TestInput::TapOn(*Privacy()->transform().Find("Panel/AcceptBtn")->gameObject());
    // After the tap the popup may be gone already or still be there marked as clicked; both count
    // as accepted.
    EXPECT_TRUE(Privacy() == nullptr || Privacy()->IsClicked());
    Seconds(4);  // data phase, the advertisement wait (2 s at most) and the fades
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
    auto* game = MainGameMgr::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Consts::Common::PRIVACY_POPUP_KEY, 0), 1)
        << "accepted once the first map has started";
}

TEST_F(StartUpTest, LaterLaunchesSkipThePrivacyPopup) {
    // The same value that the first launch leaves behind once its map has started.
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    engine::PlayerPrefs::Save();
    World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Seconds(1);
    auto* privacy = Privacy();
    // The popup may be missing or merely inactive; a returning player sees nothing either way.
    EXPECT_TRUE(privacy == nullptr || !privacy->gameObject()->activeInHierarchy());
    // No tap is made in these 4.5 seconds, so the main scene can only be reached without the
    // popup.
    Seconds(3.5f);
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
}

TEST_F(StartUpTest, TheMainSceneIsRequestedOnceWithAFullBarWhenAnAdIsReadyOrAfterTwoSeconds) {
    using engine::Ads;
    struct Case {
        const char* what;
        std::function<void()> services;  // before the launch
        float requestedAfter;            // game seconds after the data phase began
    };
    const Case cases[] = {
        {"an ad loads in half a second", [] {}, 0.5f},
        {"no ad to be had", [] { Ads::Get().SetFill(false); }, 2.0f},
        {"an ad kept from the last launch",
         [this] {
             // The last launch loaded one.
             Ads::Get().KeepLoadedAdsIn(m_dir.path());
             // Plays the earlier launch: one second is more than the half second an advertisement
             // takes to load. After the reset the same folder is named again, so the launch under
             // test finds the kept advertisement and should request the scene in the first counted
             // frame.
             Ads::Get().Initialize(AdvertiseMgr::gameId, true);
             Ads::Get().Update(1.0f);
             Ads::Get().Reset();
             Ads::Get().KeepLoadedAdsIn(m_dir.path());
         },
         1.0f / 60},
    };
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    engine::PlayerPrefs::Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        // Must come before the case's own set-up, which it would otherwise undo; it also keeps one
        // case's lack of advertisements from reaching the next.
        engine::PlatformServices::Reset();
        c.services();
        World::Get().LoadSceneImmediate(Consts::Scene::Init);
        auto* init = World::Get().FindObjectOfType<InitMgr>();
        ASSERT_NE(init, nullptr);
        int loads = 0;
        ZAL::Event::EventListener listener;
        // Listens before the first frame runs, so that no request for a scene goes uncounted.
        listener.ListenForEvent(ZAL::Event::EGameEventTypes::ON_LOAD_SCENE,
                                [&loads](const std::any&) -> std::optional<ZAL::Event::EventResult> {
                                    ++loads;
                                    return std::nullopt;
                                });
        // The veil going up is the visible sign that the main scene has been requested.
        auto veilUp = [] { return LoadingTransitionMgr::Instance()->m_uiRoot->activeInHierarchy(); };
        Seconds(1.0f / 60);
        ASSERT_TRUE(init->ReadyToLoad()) << "the data phase runs in the first frame";
        int frames = 0;
        // The longest expected wait is 120 frames; the limit of 200 ends the loop if the veil
        // never rises, and the time check below then fails.
        while (!veilUp() && frames < 200) {
            Seconds(1.0f / 60);
            ++frames;
        }
        // Allows one frame either way plus rounding: for 0.5 s, 29 to 31 frames pass and 28 or 32
        // fail.
        EXPECT_NEAR(frames / 60.0f, c.requestedAfter, 1.1f / 60);
        EXPECT_FLOAT_EQ(init->LoadingFill(), 1.0f) << "full at the request";
        EXPECT_FLOAT_EQ(init->m_loadingBar->fillAmount, 1.0f);
        // No longer ready once the request is made, or later frames could ask for the scene again.
        EXPECT_FALSE(init->ReadyToLoad());
        // 36 frames of fade and one more for the scene change.
        Seconds(0.6f + 1.0f / 60);
        EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame) << "after the 0.6 s fade";
        // Time for a second request to show up before the count is checked.
        Seconds(2.0f);
        EXPECT_EQ(loads, 1);
        // The callback holds a reference to `loads`, which ends with this pass of the loop.
        listener.Destroy();
    }
    // Leaves nothing of the last case's advertisement set-up to the tests that follow.
    engine::PlatformServices::Reset();
}

TEST_F(StartUpTest, TheBlackVeilHoldsTouchesWhileItDarkensAndLetsThemThroughWhileItClears) {
    // A returning player past the first lessons.
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    engine::PlayerPrefs::SetString("CURRENT_STATE_KEY", "map_3");
    engine::PlayerPrefs::Save();
    World::Get().LoadSceneImmediate(Consts::Scene::Init);
    auto* fade = LoadingTransitionMgr::Instance();
    ASSERT_NE(fade, nullptr);
    auto veilUp = [fade] { return fade->m_uiRoot->activeInHierarchy(); };
    // Takes the first hit as the object a touch would reach, or null where nothing is hit.
    auto topAt = [](engine::Vec2 p) -> engine::GameObject* {
        auto hits = engine::EventSystem::Get().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    };
    // Up to three seconds, which covers the two-second limit on the advertisement wait.
    for (int frame = 0; frame < 180 && !veilUp(); ++frame) Seconds(1.0f / 60);
    ASSERT_TRUE(veilUp()) << "the main scene is requested";
    // Half of the 0.6 s fade, so the veil is darkening and the old scene is still active.
    Seconds(0.3f);
    ASSERT_EQ(World::Get().activeSceneName(), Consts::Scene::Init);
    EXPECT_EQ(topAt({0, 0}), fade->m_uiRoot) << "the scene being left takes no touch";

    for (int frame = 0; frame < 60 && World::Get().activeSceneName() != Consts::Scene::MainGame; ++frame)
        Seconds(1.0f / 60);
    ASSERT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
    // Two frames let the new scene start while the veil has hardly begun to clear.
    Seconds(2.0f / 60);
    ASSERT_TRUE(veilUp());
    // Shows that the tap below lands under a veil still more than half opaque, not after it has
    // gone.
    EXPECT_GT(fade->m_bg->color.a, 0.5f);
    auto* board = World::Get().FindObjectOfType<MergeLayoutUI>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->m_buyItemBtn, nullptr);
    int clicks = 0;
    board->m_buyItemBtn->onClick.AddListener([&clicks] { ++clicks; });
    engine::TestInput::TapOn(*board->m_buyItemBtn->gameObject());
    EXPECT_EQ(clicks, 1) << "the new scene plays under the clearing veil";
    // Checked again after the tap, so the click can't be explained by the veil having left
    // meanwhile.
    EXPECT_TRUE(veilUp());
    Seconds(1);
    EXPECT_FALSE(veilUp());
}

namespace {

// The shipped tables as the six published sheets, by sheet name.
std::map<std::string, std::string> ShippedSheets() {
    std::map<std::string, std::string> sheets;
    for (const char* sheet : {"GameSetting", "Gear", "Map", "Monster", "PlayerLevel", "Spell"}) {
        // "Map" gives the table MapDatabase, read from MapDatabase.json; the short name stays the
        // key and later becomes the path /Map.csv.
        const std::string table = std::string(sheet) + "Database";
        std::ifstream in(std::filesystem::path(BRIM_ASSETS_DIR) / "data" / (table + ".json"));
        sheetcsv::Json rows = sheetcsv::Json::parse(in);
        // A mark the game shows only when it reads the downloaded sheets.
        if (table == "MapDatabase") rows["map_1"]["name"] = "Downloaded Meadow";
        sheets[sheet] = sheetcsv::ToCsv(rows, sheetcsv::ColumnTypes(table));
    }
    return sheets;
}

}  // namespace

TEST_F(StartUpTest, DownloadedSheetsAreUsedOnlyWhenTheyAllArriveAndPassTheCheck) {
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, std::string>&)> spoil;  // the served bodies by sheet
        std::function<std::string(const std::string& sheet, const std::string& url)> url;
        bool used;
        std::string reason;  // why the shipped tables are used instead
    };
    auto asServed = [](const std::string&, const std::string& url) { return url; };
    // Each failing case breaks one sheet and leaves five sound, so a partial success must not be
    // used. The Gear body has a quote that is never closed. The track is replaced with its commas
    // to match a whole cell, and std::string::replace would throw if that cell were absent.
    // "-moved" asks for a path the server was not given.
    const Case cases[] = {
        {"six sound sheets", nullptr, asServed, true, ""},
        {"a sheet that cannot be converted",
         [](auto& b) { b["Gear"] = "string/key,int/tier\n\"staff_1,1\n"; }, asServed, false, "the download failed"},
        {"sheets that fail the table check",
         [](auto& b) { b["PlayerLevel"] = "string/key,int/exp\n1,100\n"; }, asServed, false, "problem(s)"},
        {"a sheet naming a track the game cannot play",
         [](auto& b) {
             const std::string from = ",My Kingdom,";
             b["Map"].replace(b["Map"].find(from), from.size(), ",Unheard,");
         },
         asServed, false, "\"Unheard\" names no music track"},
        {"an HTTP error",
         nullptr, [](const std::string& s, const std::string& url) { return s == "Spell" ? url + "-moved" : url; },
         false, "the download failed"},
        {"no server",
         nullptr, [](const std::string& s, const std::string& url) { return s == "Map" ? testserver::ClosedPortUrl() : url; },
         false, "the download failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        // Wiping the privacy mark makes the popup open in every case, and the popup holds the data
        // phase back until the download is set up.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        std::map<std::string, std::string> sheets = ShippedSheets();
        if (c.spoil) c.spoil(sheets);
        std::map<std::string, std::string> bodies;
        for (const auto& [sheet, csv] : sheets) bodies["/" + sheet + ".csv"] = csv;
        testserver::SheetServer server(bodies);
        // A new capture for each case, so an error logged by one can't satisfy the checks of the
        // next.
        engine::LogCapture log;

        World::Get().LoadSceneImmediate(Consts::Scene::Init);
        Seconds(1);
        ASSERT_NE(Privacy(), nullptr);
        // A development set-up: the download is switched on in the start-up scene.
        auto* download = ZAL::Database::GoogleSpreadsheetDownloadHelper::Instance();
        ASSERT_NE(download, nullptr);
        // Set between the scene load, which brings the helper, and the accept, which lets the data
        // phase start; after the accept it could come too late.
        download->SetEnableDownload(true);
        for (const auto& [sheet, csv] : sheets)
            download->DownloadDataUrls.push_back({sheet, c.url(sheet, server.Url("/" + sheet + ".csv"))});
        engine::TestInput::TapOn(*Privacy()->transform().Find("Panel/AcceptBtn")->gameObject());
        // The server answers on its own thread while the frames run.
        for (int frame = 0; frame < 3000 && !(MainGameMgr::Instance() && MainGameMgr::Instance()->State() == GameState::Play);
             ++frame) {
            Seconds(1.0f / 60);
            // Frames run faster than real time, so the pause gives the server's thread time to
            // answer; the limit of 3000 frames is 50 game seconds but at least three real ones.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
        ASSERT_NE(MainGameMgr::Instance(), nullptr);
        EXPECT_EQ(MainGameMgr::Instance()->State(), GameState::Play);
        auto map = ZAL::Singleton<MapDataMgr>::Instance()->GetData("map_1");
        ASSERT_NE(map, nullptr);
        // The name tells which tables were loaded, since only the served Map sheet carries the
        // changed one.
        EXPECT_EQ(map->name, c.used ? "Downloaded Meadow" : "Training Grounds");
        // Checks both ways: a fallback must log the error, and six sound sheets must not.
        EXPECT_EQ(log.HasSubstring(engine::LogLevel::Error, "the shipped tables are used instead"), !c.used);
        if (!c.used) EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Error, c.reason));
    }
}
