/*
 * Runs the sheet downloader and the HTTP request under it against a local server, from the request
 * to the tables that read the result. The fixture puts a fresh helper in a reset world, counts the
 * event sent for each converted sheet and collects the final reports. Tests fill the URL list,
 * start the download, then step the world until a report arrives, because the download advances
 * with the frames. The HttpRequest tests need no world and poll the request themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "SheetServer.h"

#include "data/DatabaseManager.h"
#include "data/GameSettingDatabase.h"
#include "data/GearDatabase.h"
#include "data/GoogleSpreadsheetDownloadHelper.h"
#include "data/MapDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/HttpRequest.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"

using namespace ZAL::Database;
using engine::LogCapture;
using engine::LogLevel;
using testserver::ClosedPortUrl;
using testserver::SheetServer;

namespace {

// Header cells read type/name. The note column is absent from the JSON expected later, so
// conversion has to drop it, while 35 and 0.06 must come out as numbers and not as strings.
const std::string kSettingsCsv =
    "string/key,int/StaffDropRate,float/RandomItemDrop,note/why\ngameSetting,35,0.06,first draft\n";
const std::string kGearCsv = "string/key,int/tier,string/type\nstaff_1,1,Staff\nstaff_2,2,Staff\n";

class SpreadsheetDownload : public ::testing::Test {
protected:
    void SetUp() override {
        // Also called by hand inside a test loop, so it has to work on a used fixture: the reset
        // clears the old world, m_helper is pointed at a new component and emplace replaces the
        // old listener. It does not clear m_results or m_downloaded.
        engine::World::Get().Reset();
        m_helper = engine::GameObject::Create("GoogleSpreadsheetDownloadHelper")
                       ->AddComponent<GoogleSpreadsheetDownloadHelper>();
        m_helper->SetEnableDownload(true);
        m_listener.emplace();
        m_listener->ListenForEvent(ZAL::Event::EGameEventTypes::ON_CSV_DOWNLOADED, [this](const std::any&) {
            ++m_downloaded;
            return std::optional<ZAL::Event::EventResult>{};
        });
    }
    void TearDown() override {
        // The listener goes before the world is reset, so nothing that happens during the reset
        // can still be counted.
        m_listener.reset();
        engine::World::Get().Reset();
    }
    void Start() {
        // Reports are appended, not overwritten, so comparing with a one-element vector also
        // catches a helper that reports twice.
        m_helper->StartDownloading([this](bool ok) { m_results.push_back(ok); });
    }
    // Frames run until the helper reports; the server answers on its own thread meanwhile.
    void RunUntilReported() {
        // The 1 ms sleep gives the server thread time to answer; 5000 frames allow at least five
        // seconds before giving up.
        for (int frame = 0; frame < 5000 && m_results.empty(); ++frame) {
            engine::World::Get().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT returns from this function only, so after a timeout the calling test still runs
        // on and fails its own checks too.
        ASSERT_FALSE(m_results.empty()) << "the download never reported";
    }

    GoogleSpreadsheetDownloadHelper* m_helper = nullptr;
    std::optional<ZAL::Event::EventListener> m_listener;
    int m_downloaded = 0;
    std::vector<bool> m_results;
};

}  // namespace

TEST_F(SpreadsheetDownload, SheetsAreConvertedInListOrderAndFeedTheTables) {
    SheetServer server({{"/settings.csv", kSettingsCsv}, {"/gear.csv", kGearCsv}});
    // The names lack the "Database" suffix that the converted text is looked up by: "Gear" here
    // becomes "GearDatabase" there.
    m_helper->DownloadDataUrls = {{"GameSetting", server.Url("/settings.csv")}, {"Gear", server.Url("/gear.csv")}};
    EXPECT_EQ(m_helper->DownloadCount(), 2);
    LogCapture log;
    Start();
    EXPECT_TRUE(server.Requests().empty()) << "nothing is sent before the end of the frame";
    RunUntilReported();

    EXPECT_EQ(m_results, std::vector<bool>{true});
    // The server lists paths as they arrive, so this equality proves the order of the list as well
    // as the absence of repeated requests.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/settings.csv", "/gear.csv"}));
    EXPECT_EQ(m_downloaded, 2);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Start Loading GameSetting Sheet from : " + server.Url("/settings.csv")));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Download success"));
    // The start of a sheet and its size, not the whole text.
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "Data: string/key"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, " bytes)"));
    // The sheet is short, yet even so its full text must not appear in a log line.
    EXPECT_FALSE(log.HasSubstring(LogLevel::Info, kGearCsv));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Downloading Finish!!!!!"));
    auto settings = nlohmann::json::parse(*m_helper->GetConverterJsonString("GameSettingDatabase"));
    EXPECT_EQ(settings, nlohmann::json::parse(
                            R"({"gameSetting":{"key":"gameSetting","StaffDropRate":35,"RandomItemDrop":0.06}})"));
    EXPECT_FALSE(m_helper->GetConverterJsonString("MapDatabase").has_value());

    // With the download on, the tables read the converted sheets; a sheet not downloaded has no text.
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    // Has to follow the finished download, because the tables take their text from the converted
    // sheets held by the helper.
    db->Initialize();
    EXPECT_EQ(db->GetDatabase<GameSettingDatabase>()->GetData("gameSetting")->StaffDropRate, 35);
    EXPECT_EQ(db->GetDatabase<GearDatabase>()->GetAllData()->Keys(), (std::vector<std::string>{"staff_1", "staff_2"}));
    // A table without text yields a null data pointer and one recorded problem, while the two
    // tables that have sheets stay usable.
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->GetAllData(), nullptr);
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->LoadProblems(),
              std::vector<std::string>{"MapDatabase: no table text (converted sheet \"MapDatabase\" not found)"});
}

// Puts the failing sheet between two good ones: the first must be converted and announced, the
// last must never be requested. One case fails to connect, the other connects and gets a 404, and
// both must end the same way.
TEST_F(SpreadsheetDownload, ANetworkErrorStopsTheRestAndReportsFalse) {
    SheetServer server({{"/settings.csv", kSettingsCsv}, {"/gear.csv", kGearCsv}});
    struct Case {
        std::string mapUrl;
        std::string error;
        std::vector<std::string> asked;  // of the server, in order
    };
    // An error page is no sheet, whatever its body.
    const Case cases[] = {{ClosedPortUrl(), "Download Error: ", {"/settings.csv"}},
                          {server.Url("/missing.csv"), "Download Error: HTTP 404", {"/settings.csv", "/missing.csv"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapUrl);
        // The framework ran SetUp once for the whole test; running it again gives each case a
        // helper without the previous case's converted sheets. The two counters are then cleared
        // by hand.
        SetUp();
        m_results.clear();
        m_downloaded = 0;
        m_helper->DownloadDataUrls = {
            {"GameSetting", server.Url("/settings.csv")}, {"Map", c.mapUrl}, {"Gear", server.Url("/gear.csv")}};
        // The server outlives the cases and its list keeps growing. The first case leaves
        // "/settings.csv", so the second starts with before = 1 and compares only the entries from
        // index 1 on.
        const size_t before = server.Requests().size();
        LogCapture log;
        Start();
        RunUntilReported();
        EXPECT_EQ(m_results, std::vector<bool>{false});
        const auto requests = server.Requests();
        EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<long>(before), requests.end()), c.asked)
            << "the sheet after the failure is not asked for";
        EXPECT_EQ(m_downloaded, 1);
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.error));
        EXPECT_TRUE(log.Has(LogLevel::Error, "Was not able to download data or retrieve stale data."));
        EXPECT_TRUE(log.Has(LogLevel::Error, "Downloading Failed!!!!!"));
        EXPECT_FALSE(m_helper->GetConverterJsonString("GearDatabase").has_value());
        EXPECT_FALSE(m_helper->GetConverterJsonString("MapDatabase").has_value());
    }
}

TEST_F(SpreadsheetDownload, ADuplicateSheetNameKeepsTheFirstConversion) {
    // Both sheets hold the same row key with different values, 35 and 99, so the value read at the
    // end tells which conversion was kept.
    SheetServer server({{"/a.csv", kSettingsCsv}, {"/b.csv", "string/key,int/StaffDropRate\ngameSetting,99\n"}});
    m_helper->DownloadDataUrls = {{"GameSetting", server.Url("/a.csv")}, {"GameSetting", server.Url("/b.csv")}};
    LogCapture log;
    Start();
    RunUntilReported();
    EXPECT_EQ(m_results, std::vector<bool>{true});
    EXPECT_EQ(m_downloaded, 2) << "both conversions are announced";
    EXPECT_TRUE(log.Has(LogLevel::Error, "Duplicate sheet key : GameSettingDatabase"));
    auto kept = nlohmann::json::parse(*m_helper->GetConverterJsonString("GameSettingDatabase"));
    EXPECT_EQ(kept["gameSetting"]["StaffDropRate"], 35);
}

TEST_F(SpreadsheetDownload, AnEmptySheetListReportsTrueAtOnce) {
    Start();
    // No frame is stepped between Start and this check, so the report must come from within
    // StartDownloading itself.
    EXPECT_EQ(m_results, std::vector<bool>{true});
    EXPECT_EQ(m_downloaded, 0);
}

TEST_F(SpreadsheetDownload, ASheetThatCannotBeConvertedFailsTheDownload) {
    // The second header cell, "tier", has no type before a slash, which makes the sheet
    // unconvertible although it arrives with status 200. Cells are counted from 1 in the message,
    // hence "header cell 2".
    SheetServer server({{"/gear.csv", "string/key,tier\nstaff_1,1\n"}, {"/map.csv", "string/key\nmap_1\n"}});
    m_helper->DownloadDataUrls = {{"Gear", server.Url("/gear.csv")}, {"Map", server.Url("/map.csv")}};
    LogCapture log;
    Start();
    RunUntilReported();
    EXPECT_EQ(m_results, std::vector<bool>{false});
    EXPECT_EQ(m_downloaded, 0);
    // The map sheet is well formed and still not requested: a failed conversion stops the list
    // just as a failed transfer does.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/gear.csv"});
    EXPECT_TRUE(log.HasSubstring(
        LogLevel::Error, "Was not able to process data: sheet \"Gear\": header cell 2 (\"tier\") is not of the form"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Downloading Failed!!!!!"));
}

TEST(HttpRequest, ACompletedResponseIsNotAnErrorWhateverItsStatus) {
    // With no bodies at all, every path gets the 404 reply and its "not found" text.
    SheetServer server({});
    auto request = engine::HttpRequest::Get(server.Url("/missing"));
    // Poll is called until it returns true, with a limit of 5000 tries so that a stuck request
    // fails the test instead of hanging it.
    for (int i = 0; i < 5000 && !request->Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->isNetworkError()) << request->error();
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->text(), "not found");

    auto refused = engine::HttpRequest::Get("file:///etc/hostname");
    for (int i = 0; i < 5000 && !refused->Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(refused->isNetworkError()) << "only http and https are fetched";
    EXPECT_TRUE(refused->text().empty());
}

TEST(HttpRequest, ABodyAboveTheCapEndsAsAnErrorAndKeepsNothing) {
    const std::string big(300000, 'x');
    SheetServer server({{"/big.csv", big}});
    engine::HttpRequest::Options small;
    // The body of 300000 bytes is three times this cap, so the request must end early, and the
    // part already received must not be left in text().
    small.maxBodyBytes = 100000;
    auto request = engine::HttpRequest::Get(server.Url("/big.csv"), small);
    for (int i = 0; i < 5000 && !request->Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "the response is larger than 100000 bytes");
    EXPECT_TRUE(request->text().empty());
    // Within the cap it arrives whole.
    auto fits = engine::HttpRequest::Get(server.Url("/big.csv"));
    for (int i = 0; i < 5000 && !fits->Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(fits->isNetworkError()) << fits->error();
    EXPECT_EQ(fits->text().size(), big.size());
}

TEST_F(SpreadsheetDownload, ConvertedSheetsAreCheckedAsTheTablesTheGameWouldRead) {
    SheetServer server({{"/settings.csv", kSettingsCsv}, {"/gear.csv", kGearCsv}});
    m_helper->DownloadDataUrls = {{"GameSetting", server.Url("/settings.csv")}, {"Gear", server.Url("/gear.csv")}};
    Start();
    RunUntilReported();
    ASSERT_EQ(m_results, std::vector<bool>{true});
    // Two sheets of six: the four tables without a sheet have no text, so the set is refused.
    const auto problems = m_helper->CheckConvertedTables();
    // Matches from the start of a problem only (find gives 0), so a table named later in another
    // table's message does not count.
    auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(s) == 0; });
    };
    EXPECT_TRUE(has("MapDatabase: no table text"));
    EXPECT_TRUE(has("SpellDatabase: no table text"));
}
