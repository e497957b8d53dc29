#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "engine/store/TempDataDir.h"
#include "engine/Log.h"

TEST(FrameStatsTest, StartUpIsTheEndOfTheFirstFrameThatDrewTheMainScene) {
    struct Case {
        std::string name;
        std::vector<std::string> scenes;  // the scene each frame ended in
        bool startedUp;
    };
    const std::vector<Case> cases{
        {"never reached", {"Init", "Init", "Init"}, false},
        {"loaded but not yet drawn", {"Init", "MainGame"}, false},
        {"drawn", {"Init", "MainGame", "MainGame"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStats stats("MainGame");
        for (size_t i = 0; i < c.scenes.size(); ++i) stats.FrameDone(c.scenes[i], static_cast<double>(i) / 60);
        EXPECT_EQ(stats.startUpMs() >= 0, c.startedUp);
        engine::TempDataDir dir;
        const auto path = dir.path() / "frames.json";
        ASSERT_TRUE(stats.Write(path.string()));
        const auto j = nlohmann::json::parse(std::ifstream(path));
        EXPECT_EQ(j["frames"], c.scenes.size());
        EXPECT_EQ(j["start_to_main_scene_ms"].is_null(), !c.startedUp);
        // The slowest frames come after the first, longest first.
        EXPECT_EQ(j["slowest"].size(), c.scenes.size() - 1);
        for (size_t i = 1; i < j["slowest"].size(); ++i)
            EXPECT_GE(j["slowest"][i - 1]["ms"].get<double>(), j["slowest"][i]["ms"].get<double>());
    }
}

TEST(FrameStatsTest, AFileThatCannotBeWrittenIsSaid) {
    engine::LogCapture log;
    FrameStats stats("MainGame");
    stats.FrameDone("Init", 0);
    EXPECT_FALSE(stats.Write("/nonexistent-folder/frames.json"));
    EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Error, "The frame statistics could not be written to"));
}
