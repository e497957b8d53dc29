/*
 * Feeds FrameStats made-up frames, each with the scene it ended in and its game time, then reads
 * back the JSON that Write leaves in a temporary folder. Frame lengths come from the real clock
 * between FrameDone calls, so the tests compare them with each other or sleep to make them long.
 * The first frame is not listed among the slowest. Tracing is a switch for the whole process, so
 * the test that turns it on turns it off at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameStats.h"
#include "engine/store/TempDataDir.h"
#include "engine/Log.h"

using namespace std::chrono_literals;

// The first frame that ends in the main scene has merely loaded it; the next one is the first to
// draw it. Init, MainGame is therefore not yet a start, while Init, MainGame, MainGame is.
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
        // startUpMs stays negative until the start is reached, and the file then holds null in its
        // place.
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
    // Has to exist before Write is called, or the error message would not be captured.
    engine::LogCapture log;
    FrameStats stats("MainGame");
    stats.FrameDone("Init", 0);
    EXPECT_FALSE(stats.Write("/nonexistent-folder/frames.json"));
    EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Error, "The frame statistics could not be written to"));
}

TEST(FrameStatsTest, SlowFramesSayWhereTheirTimeWentAndTheTexturePeakIsTheFrameWithTheMost) {
    FrameStats stats("MainGame");
    // Phases: draw, of which textures, submit, present, art MB, text MB.
    stats.FrameDone("Init", 0, {1, 0, 0.5f, 2, 10, 1});
    // Art and text together make 22 MB here, against 11 and 16 in the other frames, so both peak
    // figures must come from this one.
    stats.FrameDone("MainGame", 0.1, {3, 2, 0.5f, 4, 20, 2});
    stats.FrameDone("MainGame", 0.2, {1, 0, 0.5f, 2, 15, 1});
    engine::TempDataDir dir;
    const auto path = dir.path() / "frames.json";
    ASSERT_TRUE(stats.Write(path.string()));
    const auto j = nlohmann::json::parse(std::ifstream(path));
    ASSERT_EQ(j["slowest"].size(), 2u);
    for (const auto& f : j["slowest"]) {
        // What is not drawing, handing to SDL or presenting is the game's own step (never below 0).
        const double drawing = f["draw_ms"].get<double>() + f["submit_ms"].get<double>() + f["present_ms"].get<double>();
        // The phases are invented while the frames take almost no real time, so the subtraction
        // usually falls below 0 and is held there: 3 + 0.5 + 4 is 7.5 ms of drawing in a far
        // shorter frame. Textures are part of draw and are not subtracted again. The 0.02 allows
        // for rounding in the file.
        EXPECT_NEAR(f["update_ms"].get<double>(), std::max(0.0, f["ms"].get<double>() - drawing), 0.02);
        const bool second = f["game_seconds"].get<double>() == 0.1;
        EXPECT_EQ(f["draw_ms"], second ? 3 : 1);
        EXPECT_EQ(f["texture_ms"], second ? 2 : 0);
        EXPECT_EQ(f["present_ms"], second ? 4 : 2);
    }
    EXPECT_EQ(j["texture_peak"]["art_mb"], 20);
    EXPECT_EQ(j["texture_peak"]["text_mb"], 2);
    EXPECT_DOUBLE_EQ(j["texture_peak"]["game_seconds"].get<double>(), 0.1);
    // The start lists every frame up to the second of the main scene.
    EXPECT_EQ(j["start"].size(), 3u);
}

TEST(FrameStatsTest, SlowFramesCarryTheirTraceAndTheCausesAddUp) {
    engine::FrameTrace::Enable(true);
    FrameStats stats("MainGame");
    // Gives the next frame a starting point and is itself left out of the slowest.
    stats.FrameDone("MainGame", 0);
    // Two slow frames that spent their time in the store (one of them syncing), a quick one.
    for (int i = 0; i < 2; ++i) {
        {
            // The first slow frame sleeps 5 ms in the store and 15 outside, at least 20 in all.
            // The second spends 5 + 16 in the store and 15 outside, at least 36. Both pass 17.5
            // ms, and in the second the store's 21 outweigh the 16 of the checkpoint inside it.
            engine::FrameTrace::Scope store("store");
            std::this_thread::sleep_for(5ms);
            if (i == 1) {
                engine::FrameTrace::Scope checkpoint("store checkpoint");
                std::this_thread::sleep_for(16ms);
            }
        }
        std::this_thread::sleep_for(15ms);
        stats.FrameDone("MainGame", 0.1 * (i + 1));
    }
    {
        engine::FrameTrace::Scope quick("store");  // far under the millisecond: not kept
    }
    stats.FrameDone("MainGame", 0.3);

    engine::TempDataDir dir;
    const auto path = dir.path() / "frames.json";
    ASSERT_TRUE(stats.Write(path.string()));
    const auto j = nlohmann::json::parse(std::ifstream(path));
    int traced = 0;
    for (const auto& f : j["slowest"]) {
        if (f["game_seconds"].get<double>() == 0.3) {
            EXPECT_TRUE(f["trace"].empty());  // nothing in it took a millisecond
            continue;
        }
        ++traced;
        ASSERT_FALSE(f["trace"].empty());
        EXPECT_EQ(f["trace"][0]["what"], "store");
        EXPECT_EQ(f["trace"][0]["depth"], 0);
        // Frames are told apart by game time. The exact comparison holds because 0.1 * 2 gives the
        // same double as 0.2.
        if (f["game_seconds"].get<double>() == 0.2) {
            // The store comes first although the checkpoint inside it ends earlier, so the pieces
            // are listed by their start, with depth telling which lies inside which.
            ASSERT_EQ(f["trace"].size(), 2u);
            EXPECT_EQ(f["trace"][1]["what"], "store checkpoint");
            EXPECT_EQ(f["trace"][1]["depth"], 1);
        }
        EXPECT_GE(f["cpu_ms"].get<double>(), 0.0);
        EXPECT_GE(f["waits"].get<int>(), 1);  // it slept
    }
    EXPECT_EQ(traced, 2);
    // Over 17.5 ms, each slow frame counts under its longest piece.
    int storeFrames = 0;
    for (const auto& c : j["causes_over_17ms"])
        if (c["what"] == "store") storeFrames = c["frames"];
    EXPECT_EQ(storeFrames, 2);
    // Without this, tracing would stay on for whatever test runs next in the same process.
    engine::FrameTrace::Enable(false);
}
