// The program as a player or a designer starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/TempDataDir.h"

#ifdef BRIM_BINARY
namespace {
// Standard output and error go to `out`.
int RunProgram(const std::string& args, const std::string& out = "/dev/null") {
    std::string cmd = std::string(BRIM_BINARY) + " " + args + " >" + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(Program, HeadlessRunForFiveGameSecondsExitsCleanlyWithAReport) {
    engine::TempDataDir dir;
    const auto report = dir.path() / "r.json";
    const auto shot = dir.path() / "s.png";
    ASSERT_EQ(RunProgram("--headless --seed 1 --run-seconds 5 --data-dir " + (dir.path() / "save").string() +
                  " --report " + report.string() + " --screenshot " + shot.string()),
              0);
    std::ifstream in(report);
    auto r = nlohmann::json::parse(in);
    EXPECT_EQ(r["frames"].get<int>(), 300);
    EXPECT_EQ(r["log_errors"].get<int>(), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "a drawn frame, not an empty picture";
}

TEST(Program, MemoryStatsSampleEachGameMinuteAndAtTheEnd) {
    engine::TempDataDir dir;
    const auto stats = dir.path() / "memory.jsonl";
    ASSERT_EQ(RunProgram("--headless --autoplay --seed 1 --run-seconds 150 --data-dir " + (dir.path() / "save").string() +
                         " --memory-stats " + stats.string()),
              0);
    std::ifstream in(stats);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u) << "minutes 0, 1 and 2, and the end";
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& s = lines[i];
        SCOPED_TRACE(s.dump());
        EXPECT_EQ(s["game_seconds"].get<int>(), i < 3 ? static_cast<int>(i) * 60 : 150);
        EXPECT_GT(s["rss_kb"].get<long long>(), 1000);
        EXPECT_GE(s["peak_kb"].get<long long>(), s["rss_kb"].get<long long>());
        EXPECT_GT(s["heap_in_use_kb"].get<long long>(), 0);
        EXPECT_LE(s["heap_in_use_kb"].get<long long>(), s["heap_kb"].get<long long>());
        EXPECT_TRUE(s.contains("art_kb") && s.contains("quad_copies_kb") && s.contains("text_kb"));
        // The peak's rises since the line before, in order, each within this line's peak.
        const double since = i == 0 ? 0 : lines[i - 1]["game_seconds"].get<double>();
        double at = since;
        for (const nlohmann::json& rise : s["peak_rises"]) {
            EXPECT_GE(rise["game_seconds"].get<double>(), at);
            EXPECT_LE(rise["game_seconds"].get<double>(), s["game_seconds"].get<double>());
            at = rise["game_seconds"].get<double>() + 1.0;  // rises a second apart are one
            EXPECT_LT(rise["from_kb"].get<long long>(), rise["to_kb"].get<long long>());
            EXPECT_LE(rise["to_kb"].get<long long>(), s["peak_kb"].get<long long>());
            EXPECT_TRUE(rise.contains("scene") && rise.contains("heap_in_use_kb")) << "what held it";
        }
    }
    // The last rise reached the run's peak: the rises account for where it was made.
    long long lastRise = 0;
    for (const nlohmann::json& s : lines)
        for (const nlohmann::json& rise : s["peak_rises"]) lastRise = rise["to_kb"].get<long long>();
    EXPECT_GT(lastRise, 0);
    EXPECT_LT(lines.back()["peak_kb"].get<long long>() - lastRise, 1024);
    // A file that cannot be written is refused before the run.
    EXPECT_EQ(RunProgram("--headless --run-seconds 1 --data-dir " + (dir.path() / "save").string() +
                         " --memory-stats /nonexistent-folder/memory.jsonl"),
              1);
}

TEST(Program, DataCheckPassesOnTheShippedTablesAndFailsOnABrokenCopy) {
    EXPECT_EQ(RunProgram("data check"), 0);
    engine::TempDataDir dir;
    std::filesystem::copy(std::string(BRIM_TEST_DIR) + "/../assets/data", dir.path() / "data");
    std::ofstream(dir.path() / "data" / "MapDatabase.json") << "{ not json";
    EXPECT_NE(RunProgram("data check --dir " + (dir.path() / "data").string()), 0);
}

TEST(Program, ANameTheContentCannotBuildIsRefusedByTheToolAndAtStartUp) {
    engine::TempDataDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::copy(std::string(BRIM_TEST_DIR) + "/../assets/data", data);
    const auto maps = data / "MapDatabase.json";
    std::string text;
    {
        std::ifstream in(maps);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string from = "\"music\": \"My Kingdom\"";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"music\": \"Unheard\"");
    std::ofstream(maps) << text;
    const auto out = dir.path() / "out.txt";
    EXPECT_EQ(RunProgram("data check --dir " + data.string(), out.string()), 1);
    std::ifstream said(out);
    const std::string printed((std::istreambuf_iterator<char>(said)), {});
    EXPECT_NE(printed.find("\"Unheard\" names no music track"), std::string::npos) << printed;
    EXPECT_NE(RunProgram("--headless --run-seconds 1 --tables " + data.string() + " --data-dir " +
                         (dir.path() / "save").string()),
              0);
}
#endif

#ifdef BRIM_BINARY
// Half an hour of play by the bot: maps are won, spells bought and fired, nothing goes wrong.
TEST(Program, TheBotPlaysHalfAnHourWithoutErrors) {
    engine::TempDataDir dir;
    const auto report = dir.path() / "r.json";
    ASSERT_EQ(RunProgram("--headless --autoplay --seed 1 --run-seconds 1800 --data-dir " +
                         (dir.path() / "save").string() + " --report " + report.string()),
              0);
    std::ifstream in(report);
    auto r = nlohmann::json::parse(in);
    EXPECT_GE(r["maps_won"].get<int>(), 3);
    EXPECT_GE(r["spells_unlocked"].get<int>(), 2);
    EXPECT_GE(r["spells_fired"].get<int>(), 5);
    EXPECT_GT(r["merges"].get<int>(), 0);
    EXPECT_EQ(r["log_errors"].get<int>(), 0);
    // A fresh save: the bot was taught every lesson (the first-death one only if it died), by
    // pointer alone.
    const auto groups = r["tutorial_groups_done"].get<std::vector<std::string>>();
    for (const char* g : {"TutorialFirstMergeGroup", "TutorialEquipStaffGroup", "TutorialStartBattleGroup",
                          "TUTORIAL_SPELL_GET_SCROLL", "TUTORIAL_SPELL_TREE"})
        EXPECT_NE(std::find(groups.begin(), groups.end(), g), groups.end()) << g;
    EXPECT_GE(r["tutorial_steps_done"].get<int>(), 36);
}

// A player who closes the game now and then: each return starts the game as a fresh launch does,
// so nothing of the closed game (its pools, managers, listeners) is set up a second time, and
// the run's clock and frame count go on over every session.
TEST(Program, AGameClosedAndOpenedAgainStartsCleanEachTime) {
    engine::TempDataDir dir;
    const auto report = dir.path() / "r.json";
    const auto log = dir.path() / "log.txt";
    ASSERT_EQ(RunProgram("--headless --autoplay --pace idle --seed 1 --run-seconds 1500 --data-dir " +
                             (dir.path() / "save").string() + " --report " + report.string(),
                         log.string()),
              0);
    std::ifstream in(report);
    auto r = nlohmann::json::parse(in);
    ASSERT_GE(r["bot"]["visits"].get<int>(), 3) << "the game was opened again at least twice";
    EXPECT_EQ(r["log_warnings"].get<int>(), 0);
    EXPECT_EQ(r["log_errors"].get<int>(), 0);
    EXPECT_EQ(r["scene"].get<std::string>(), "MainGame");
    EXPECT_GT(r["maps_won"].get<int>(), 0);
    const double game = r["game_seconds"].get<double>();
    EXPECT_NEAR(game + r["away_seconds"].get<double>(), 1500.0, 1.0);
    EXPECT_NEAR(r["frames"].get<double>(), game * 60.0, 2.0) << "frames of every session";
}
#endif
