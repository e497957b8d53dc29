#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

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

namespace {

// Serves fixed bodies by path on 127.0.0.1 at an ephemeral port, and records the paths asked for.
class SheetServer {
public:
    explicit SheetServer(std::map<std::string, std::string> bodies) : m_bodies(std::move(bodies)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 8) != 0)
            throw std::runtime_error("the test server could not listen");
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~SheetServer() {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            std::string path = request.substr(4, request.find(' ', 4) - 4);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(path);
            }
            auto it = m_bodies.find(path);
            std::string body = it == m_bodies.end() ? "not found" : it->second;
            std::string status = it == m_bodies.end() ? "404 Not Found" : "200 OK";
            std::string response = "HTTP/1.1 " + status +
                                   "\r\nContent-Type: text/csv\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::map<std::string, std::string> m_bodies;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A port on which nothing listens: the connection is refused, a network error.
std::string ClosedPortUrl() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/sheet";
}

const std::string kSettingsCsv =
    "string/key,int/StaffDropRate,float/RandomItemDrop,note/why\ngameSetting,35,0.06,first draft\n";
const std::string kGearCsv = "string/key,int/tier,string/type\nstaff_1,1,Staff\nstaff_2,2,Staff\n";

class SpreadsheetDownload : public ::testing::Test {
protected:
    void SetUp() override {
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
        m_listener.reset();
        engine::World::Get().Reset();
    }
    void Start() {
        m_helper->StartDownloading([this](bool ok) { m_results.push_back(ok); });
    }
    // Frames run until the helper reports; the server answers on its own thread meanwhile.
    void RunUntilReported() {
        for (int frame = 0; frame < 5000 && m_results.empty(); ++frame) {
            engine::World::Get().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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
    m_helper->DownloadDataUrls = {{"GameSetting", server.Url("/settings.csv")}, {"Gear", server.Url("/gear.csv")}};
    EXPECT_EQ(m_helper->DownloadCount(), 2);
    LogCapture log;
    Start();
    EXPECT_TRUE(server.Requests().empty()) << "nothing is sent before the end of the frame";
    RunUntilReported();

    EXPECT_EQ(m_results, std::vector<bool>{true});
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/settings.csv", "/gear.csv"}));
    EXPECT_EQ(m_downloaded, 2);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Start Loading GameSetting Sheet from : " + server.Url("/settings.csv")));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Download success"));
    // The start of a sheet and its size, not the whole text.
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, "Data: string/key"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Info, " bytes)"));
    EXPECT_FALSE(log.HasSubstring(LogLevel::Info, kGearCsv));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Downloading Finish!!!!!"));
    auto settings = nlohmann::json::parse(*m_helper->GetConverterJsonString("GameSettingDatabase"));
    EXPECT_EQ(settings, nlohmann::json::parse(
                            R"({"gameSetting":{"key":"gameSetting","StaffDropRate":35,"RandomItemDrop":0.06}})"));
    EXPECT_FALSE(m_helper->GetConverterJsonString("MapDatabase").has_value());

    // With the download on, the tables read the converted sheets; a sheet not downloaded has no text.
    auto* db = ZAL::Singleton<DatabaseManager>::Instance();
    db->Initialize();
    EXPECT_EQ(db->GetDatabase<GameSettingDatabase>()->GetData("gameSetting")->StaffDropRate, 35);
    EXPECT_EQ(db->GetDatabase<GearDatabase>()->GetAllData()->Keys(), (std::vector<std::string>{"staff_1", "staff_2"}));
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->GetAllData(), nullptr);
    EXPECT_EQ(db->GetDatabase<MapDatabase>()->LoadProblems(),
              std::vector<std::string>{"MapDatabase: no table text (converted sheet \"MapDatabase\" not found)"});
}

TEST_F(SpreadsheetDownload, ANetworkErrorStopsTheRestAndReportsFalse) {
    SheetServer server({{"/settings.csv", kSettingsCsv}, {"/gear.csv", kGearCsv}});
    m_helper->DownloadDataUrls = {
        {"GameSetting", server.Url("/settings.csv")}, {"Map", ClosedPortUrl()}, {"Gear", server.Url("/gear.csv")}};
    LogCapture log;
    Start();
    RunUntilReported();
    EXPECT_EQ(m_results, std::vector<bool>{false});
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/settings.csv"})
        << "the sheet after the failure is not asked for";
    EXPECT_EQ(m_downloaded, 1);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Download Error: "));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Was not able to download data or retrieve stale data."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Downloading Failed!!!!!"));
    EXPECT_FALSE(m_helper->GetConverterJsonString("GearDatabase").has_value());
}

TEST_F(SpreadsheetDownload, ADuplicateSheetNameKeepsTheFirstConversion) {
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
    EXPECT_EQ(m_results, std::vector<bool>{true});
    EXPECT_EQ(m_downloaded, 0);
}

TEST_F(SpreadsheetDownload, ASheetThatCannotBeConvertedFailsTheDownload) {
    SheetServer server({{"/gear.csv", "string/key,tier\nstaff_1,1\n"}, {"/map.csv", "string/key\nmap_1\n"}});
    m_helper->DownloadDataUrls = {{"Gear", server.Url("/gear.csv")}, {"Map", server.Url("/map.csv")}};
    LogCapture log;
    Start();
    RunUntilReported();
    EXPECT_EQ(m_results, std::vector<bool>{false});
    EXPECT_EQ(m_downloaded, 0);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/gear.csv"});
    EXPECT_TRUE(log.HasSubstring(
        LogLevel::Error, "Was not able to process data: sheet \"Gear\": header cell 2 (\"tier\") is not of the form"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Downloading Failed!!!!!"));
}

TEST(HttpRequest, ACompletedResponseIsNotAnErrorWhateverItsStatus) {
    SheetServer server({});
    auto request = engine::HttpRequest::Get(server.Url("/missing"));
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
    auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(s) == 0; });
    };
    EXPECT_TRUE(has("MapDatabase: no table text"));
    EXPECT_TRUE(has("SpellDatabase: no table text"));
}
