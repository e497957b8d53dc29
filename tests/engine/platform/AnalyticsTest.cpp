/*
 * Sends events to the Analytics service and checks both places they end up: the list in memory and
 * the file analytics.jsonl, which holds one JSON object per line. The service is shared by the
 * tests, so the fixture clears it around each one and gives each a fresh folder. Tests read the
 * file back and parse it line by line, covering parameter types, refusal of nameless events,
 * session and game time, and rotation into numbered old files.
 */
#include "engine/platform/Analytics.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A missing file gives an empty list, so a size check also catches a file that was not written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Analytics::Get().Clear();
    }
    void TearDown() override {
        Analytics::Get().Clear();
        Log::SetConsole(true);
    }
    // The tests hand this folder to nobody, yet find analytics.jsonl in it: constructing it is
    // what directs the data there. As a member it exists before SetUp and outlasts TearDown.
    TempDataDir m_dir;
};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesAndStayInMemory) {
    Analytics& a = Analytics::Get();
    ASSERT_TRUE(a.CustomEvent("LevelStarted", {{"Level", "map_1"}, {"EquipGear", "{\"Robe\":\"robe_1\"}"}}));
    ASSERT_TRUE(a.CustomEvent("PlayerLevelCompleted", {{"Level", 3}, {"Level", 4}}));  // the last value wins
    // A raw line break would split the event over two lines of the file, so it must be written
    // escaped. The byte \xff is not valid UTF-8 and cannot go into JSON as it is.
    ASSERT_TRUE(a.CustomEvent("Odd", {{"text", "two\nlines \xff"}}));

    auto lines = Lines(m_dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "LevelStarted");
    EXPECT_EQ(first["params"]["Level"], "map_1");
    // A string that happens to contain JSON stays a string; it is not unfolded into an object.
    EXPECT_EQ(first["params"]["EquipGear"], "{\"Robe\":\"robe_1\"}");
    EXPECT_TRUE(first["time"].is_number_integer());
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_TRUE(second["params"]["Level"].is_number_integer());
    EXPECT_EQ(second["params"]["Level"], 4);
    // The repeated key replaced the earlier value 3 rather than adding a second entry.
    EXPECT_EQ(second["params"].size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which stands in for the
    // invalid byte.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["text"], "two\nlines \xEF\xBF\xBD");

    ASSERT_EQ(a.Events().size(), 3u);
    EXPECT_EQ(a.Events()[0].name, "LevelStarted");
    EXPECT_EQ(a.Events()[0].Param("Level"), AnalyticsValue{"map_1"});
    EXPECT_EQ(a.Events()[1].Param("Level"), AnalyticsValue{4});
    EXPECT_FALSE(a.Events()[1].Param("Missing"));
}

TEST_F(AnalyticsTest, EventWithoutANameIsRefused) {
    LogCapture log;
    EXPECT_FALSE(Analytics::Get().CustomEvent("", {{"Level", 1}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Analytics] - An event without a name was refused."));
    EXPECT_TRUE(Analytics::Get().Events().empty());
    // The refusal comes before any writing, so not even an empty file is left.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, LinesCarryTheSessionAndTheGameTime) {
    // Game time comes from the shared World, so it has to start from zero for the 1.5 s below to
    // hold.
    World::Get().Reset();
    for (int i = 0; i < 90; ++i) World::Get().Step(1.0f / 60);  // 1.5 s of play
    ASSERT_TRUE(Analytics::Get().CustomEvent("PlayerLevelCompleted", {{"Level", 2}}));
    auto lines = Lines(m_dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    auto line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["session"], Analytics::Get().SessionId());
    EXPECT_EQ(Analytics::Get().SessionId().size(), 16u);
    // 90 steps of 1/60 s add up in floating point, hence the small tolerance.
    EXPECT_NEAR(line["game_time"].get<double>(), 1.5, 1e-3);
    EXPECT_NEAR(Analytics::Get().Events().back().gameTime, 1.5, 1e-3);
    World::Get().Reset();
}

TEST_F(AnalyticsTest, TheFileIsRotatedKeepingTwoOldFiles) {
    Analytics& a = Analytics::Get();
    // At most 400 bytes per file and two old files. The padding makes each line longer than 100
    // bytes, so a file holds three lines at most, and 40 events need at least 14 files, far more
    // than the three that may stay.
    a.SetRotation(400, 2);
    const std::string padding(100, 'x');
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(a.CustomEvent("Pad", {{"n", i}, {"pad", padding}}));
    // The service is shared, so the small limits are taken back before other tests log events.
    a.SetRotation(Analytics::kDefaultMaxFileBytes, Analytics::kDefaultKeptOldFiles);

    const auto file = m_dir.path() / "analytics.jsonl";
    // The bare name is the file being written, .1 the one rotated out last and .2 the one before
    // it.
    for (const char* suffix : {"", ".1", ".2"}) {
        auto name = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(name)) << name;
        EXPECT_LE(std::filesystem::file_size(name), 400u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".3"));
    // Nothing lost between the files that remain: the newest lines follow each other.
    auto newest = Lines(file), older = Lines(file.string() + ".1");
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(nlohmann::json::parse(newest.back())["params"]["n"], 39);
    // The events are numbered, so the last number in .1 plus one must equal the first in the
    // current file; a line dropped at the moment of rotation would leave a gap.
    EXPECT_EQ(nlohmann::json::parse(older.back())["params"]["n"].get<int>() + 1,
              nlohmann::json::parse(newest.front())["params"]["n"].get<int>());
}

}  // namespace
}  // namespace engine
