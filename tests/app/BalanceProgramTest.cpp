// The designers' balance tools as they start them: the bot's paces over ten game minutes, the
// timeline of a real run, and `brimwick balance` with its bad input, failed runs, job list and
// collection.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BotPace.h"
#include "engine/store/TempDataDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

// Fifty think gaps come from three clocks of the same pace. Two share seed 3 and must agree to the
// last bit, while the third runs on seed 4.
TEST(BotPace, GapsAreFloorsAndTheRhythmRepeatsForTheSameSeed) {
    for (const BotPace& pace : BotPace::All()) {
        PaceClock a(pace, 3), b(pace, 3), c(pace, 4);
        std::vector<float> ta, tb, tc;
        for (int i = 0; i < 50; ++i)
            ta.push_back(a.NextThink()), tb.push_back(b.NextThink()), tc.push_back(c.NextThink());
        EXPECT_EQ(ta, tb) << pace.name;
        // Without jitter the range check below pins each gap to thinkSeconds whatever the seed, so
        // two seeds can differ only where jitter is above 0.
        if (pace.jitter > 0) {
            EXPECT_NE(ta, tc) << pace.name << ": another seed, another rhythm";
        }
        for (float t : ta) {
            // A gap lies within thinkSeconds * (1 - jitter) and thinkSeconds * (1 + jitter), and
            // 1e-4 takes up float rounding. A thinkSeconds of 1.0 with a jitter of 0.2 would allow
            // 0.8 to 1.2 s.
            EXPECT_GE(t, pace.thinkSeconds * (1 - pace.jitter) - 1e-4f) << pace.name;
            EXPECT_LE(t, pace.thinkSeconds * (1 + pace.jitter) + 1e-4f) << pace.name;
        }
        // The drag gap is tried from both sides. At 0.99 of minDragGap a second drag is still
        // refused, unless the pace has no gap at all. The second Advance then adds the longest
        // jittered gap by itself, so a drag must be free whatever length was drawn.
        a.OnDrag();
        a.Advance(pace.minDragGap * 0.99f);
        if (pace.minDragGap > 0) {
            EXPECT_FALSE(a.CanDrag()) << pace.name;
        }
        a.Advance(pace.minDragGap * (1 + pace.jitter) + 0.01f);
        EXPECT_TRUE(a.CanDrag()) << pace.name;
    }
    // An unknown name gives a result that tests false, so a name from outside has to be checked
    // before it is dereferenced.
    EXPECT_FALSE(BotPace::ByName("sloth"));
    EXPECT_EQ(BotPace::ByName("casual")->thinkSeconds, 1.0f);
}

// Plays one hour of the idle pace in steps of 1/60 s, then looks at the two edges of a session:
// running past its end, and a run that stops during a time away.
TEST(BotPace, TheIdlePlayerClosesTheGameAndComesBack) {
    PaceClock idle(*BotPace::ByName("idle"), 1);
    ASSERT_TRUE(idle.Pace().closesGame);
    double played = 0, away = 0;
    // Played and away time both count towards the hour. Leave adds its whole length at once, so
    // the total may pass 3600 by up to one time away.
    while (played + away < 3600) {
        idle.Advance(1.0f / 60);
        played += 1.0 / 60;
        EXPECT_FALSE(idle.Away()) << "a closed game does not run";
        // Leave answers how many seconds the player stays away and starts the next visit, which is
        // why LeaveDue must be false again straight after it.
        if (idle.LeaveDue()) {
            const double gone = idle.Leave();
            EXPECT_GE(gone, idle.Pace().awayMinSeconds);
            EXPECT_LE(gone, idle.Pace().awayMaxSeconds);
            away += gone;
            EXPECT_FALSE(idle.LeaveDue());
        }
    }
    // The loop ends with no leave due, so this call must give 0. The AwaySeconds check below would
    // also show if it had added time.
    EXPECT_EQ(idle.Leave(), 0.0) << "nothing to leave mid-session";
    EXPECT_GE(idle.Visits(), 5) << "an hour: several visits";
    EXPECT_NEAR(idle.AwaySeconds(), away, 1e-6);
    // Between 20 and 50 minutes of the hour are spent away.
    EXPECT_GT(away, 1200.0);
    EXPECT_LT(away, 3000.0);
    // A session that runs on counts how far it went past its end.
    PaceClock late(*BotPace::ByName("idle"), 2);
    while (!late.LeaveDue()) late.Advance(0.5f);
    // The half-second steps may already have passed the session's end a little, so Overdue is at
    // least 30 and not exactly 30.
    late.Advance(30.0f);
    EXPECT_GE(late.Overdue(), 30.0f);
    // The run ends 40 s into a time away: only those count, and no visit follows.
    const double before = late.AwaySeconds();
    // Read before Leave, so that the comparison after EndAwayAt shows that no new visit is left
    // counted.
    const int visits = late.Visits();
    // The time away has to be longer than 40 s, or cutting it to 40 would prove nothing.
    ASSERT_GT(late.Leave(), 40.0);
    late.EndAwayAt(40.0);
    EXPECT_NEAR(late.AwaySeconds(), before + 40.0, 1e-6);
    EXPECT_EQ(late.Visits(), visits);
    late.EndAwayAt(10.0);
    EXPECT_NEAR(late.AwaySeconds(), before + 40.0, 1e-6) << "once per time away";
    PaceClock casual(*BotPace::ByName("casual"), 1);
    // 3600 steps of 1/60 s make one minute of play.
    for (int i = 0; i < 60 * 60; ++i) casual.Advance(1.0f / 60);
    EXPECT_EQ(casual.AwaySeconds(), 0.0);
    EXPECT_FALSE(casual.LeaveDue());
}

#ifdef BRIM_BINARY
namespace {

// Runs the program; answers its exit code and what it printed.
int Brimwick(const std::string& args, std::string* output = nullptr) {
    // Standard error is folded into the same pipe, so a test can search for refusals and normal
    // output in one string. The shell splits args at spaces, so the paths put into it must hold
    // none.
    const std::string cmd = std::string(BRIM_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int rc = pclose(pipe);
    if (output) *output = out;
    // A program ended by a signal gives -1, the same as a pipe that did not open. No exit status
    // can be -1, so neither is mistaken for an answer of the program.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// json::parse throws on a missing, empty or malformed file, which fails the calling test.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Keeps the line ends, so two summaries can be compared character for character. A file that
// cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each line is parsed as a JSON document of its own, so a line cut short throws.
std::vector<json> ReadLines(const fs::path& p) {
    std::vector<json> lines;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) lines.push_back(json::parse(line));
    return lines;
}

// Bounds per game minute, both ends included. The suite's values below fill them by position, so
// the order of the fields matters.
struct Band {
    const char* pace;
    double tapsLo, tapsHi, dragsLo, dragsHi, chestLo, chestHi;
};

// GoogleTest finds this through Band's namespace and prints the pace's name for a parameter.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const Band& b, std::ostream* os) { *os << b.pace; }

// Holds no state of its own: each Band becomes one test, named after its pace by the lambda given
// to the suite.
class PaceRhythm : public ::testing::TestWithParam<Band> {};

}  // namespace

// Ten game minutes per pace: taps, drags and chest taps per minute stay in the pace's band.
TEST_P(PaceRhythm, TenGameMinutesStayInTheBand) {
    const Band band = GetParam();
    engine::TempDataDir dir;
    const fs::path report = dir.path() / "r.json";
    ASSERT_EQ(Brimwick(std::string("--headless --autoplay --seed 2 --run-seconds 600 --pace ") + band.pace +
                       " --data-dir " + (dir.path() / "save").string() + " --report " + report.string()),
              0);
    const json r = ReadJson(report);
    EXPECT_EQ(r["pace"], band.pace);
    EXPECT_EQ(r["log_errors"], 0);
    const json& bot = r["bot"];
    // The report holds totals for the 600 s, so dividing by 10 gives a rate per minute: 450 taps
    // become 45, inside brisk's 20 to 100.
    const double taps = bot["taps"].get<double>() / 10, drags = bot["drags"].get<double>() / 10,
                 chest = bot["chest_taps"].get<double>() / 10;
    EXPECT_GE(taps, band.tapsLo);
    EXPECT_LE(taps, band.tapsHi);
    EXPECT_GE(drags, band.dragsLo);
    EXPECT_LE(drags, band.dragsHi);
    EXPECT_GE(chest, band.chestLo);
    EXPECT_LE(chest, band.chestHi);
    EXPECT_GE(r["maps_won"].get<int>(), 1) << "every pace gets somewhere in ten minutes";
    // Idle is the pace that closes the game. Its time away is part of the 600 s, so with more than
    // 100 s away fewer than 500 s can have been played. The other paces must report no time away.
    if (std::string(band.pace) == "idle") {
        EXPECT_GT(bot["away_seconds"].get<double>(), 100.0);
        EXPECT_NEAR(r["away_seconds"].get<double>(), bot["away_seconds"].get<double>(), 0.01)
            << "the run's clock jumped over the time away";
        EXPECT_LT(r["game_seconds"].get<double>(), 600.0 - 100.0) << "a closed game does not run";
    } else {
        EXPECT_EQ(bot["away_seconds"].get<double>(), 0.0);
    }
}

// Per minute: taps (all), drags (merges, wearing, selling), taps on the chest countdown.
INSTANTIATE_TEST_SUITE_P(Paces, PaceRhythm,
                         ::testing::Values(Band{"bot", 60, 200, 3, 60, 30, 200}, Band{"brisk", 20, 100, 2, 20, 8, 40},
                                           Band{"casual", 12, 60, 1.5, 12, 4, 20}, Band{"idle", 2, 40, 0.3, 10, 0, 8}),
                         [](const auto& info) { return std::string(info.param.pace); });

// A single run of 600 s is checked for rising times, for one example of each listed event with its
// fields, and then against a shorter run with the same seed.
TEST(BalanceProgram, TheTimelineOfABotRunHasItsEventsInGameTimeOrderWithTheirFields) {
    engine::TempDataDir dir;
    const fs::path timeline = dir.path() / "t.jsonl";
    ASSERT_EQ(Brimwick("--headless --autoplay --seed 1 --run-seconds 600 --pace brisk --data-dir " +
                       (dir.path() / "save").string() + " --timeline " + timeline.string()),
              0);
    const auto lines = ReadLines(timeline);
    ASSERT_GT(lines.size(), 100u);
    double last = 0;
    std::map<std::string, json> firstOf;
    for (const json& l : lines) {
        const double t = l["t"].get<double>();
        EXPECT_GE(t, last) << l.dump();
        last = t;
        // emplace keeps an entry that is already there, so firstOf holds the earliest line of each
        // event. The checks on the first win and first merge below depend on that.
        firstOf.emplace(l["event"].get<std::string>(), l);
    }
    EXPECT_NEAR(last, 600.0, 0.01);
    // The fields each event must carry. Only their presence is checked, so an event may hold more,
    // and an event missing from this list passes unnoticed.
    const std::map<std::string, std::vector<std::string>> fields = {
        {"run", {"pace", "seed"}},
        {"map_started", {"map", "index", "attempt", "coins", "scrolls", "level", "worn"}},
        {"map_won",
         {"map", "index", "seconds", "kills", "min_hp", "max_hp", "coins_before", "coins_after", "level", "worn",
          "first"}},
        {"boss_spawned", {"map", "index", "seconds"}},
        {"level_up", {"level", "coins", "scrolls", "board"}},
        {"tier_owned", {"kind", "tier", "key"}},
        {"tier_worn", {"kind", "tier", "key"}},
        {"chest_dropped", {"kind", "key"}},
        {"chest_opened", {"kind"}},
        {"merge", {"kind", "tier", "key"}},
        {"buy", {"kind", "tier", "key", "price"}},
        {"spell_unlocked", {"spell"}},
        {"spell_fired", {"spell"}},
        {"tutorial_step", {"group", "key"}},
        {"tutorial_group", {"group"}},
        {"sample", {"map", "coins", "scrolls", "level", "hp", "board_used", "board_cells", "worn"}},
        {"run_end", {"seconds"}},
    };
    for (const auto& [event, names] : fields) {
        // Asserted before the lookup, because operator[] on a missing event would insert a null
        // and then report each field as absent.
        ASSERT_TRUE(firstOf.count(event)) << "no " << event << " in ten minutes of play";
        for (const std::string& name : names)
            EXPECT_TRUE(firstOf[event].contains(name)) << event << " without " << name;
    }
    EXPECT_EQ(firstOf["run"]["pace"], "brisk");
    EXPECT_EQ(firstOf["map_won"]["index"], 1);
    EXPECT_TRUE(firstOf["map_won"]["first"].get<bool>());
    EXPECT_GE(firstOf["merge"]["tier"].get<int>(), 2);
    // The same seed plays the same game.
    const fs::path again = dir.path() / "t2.jsonl";
    // A save folder of its own makes this run start from nothing, as the first one did. Its 120 s
    // are then compared with the beginning of the 600 s run.
    ASSERT_EQ(Brimwick("--headless --autoplay --seed 1 --run-seconds 120 --pace brisk --data-dir " +
                       (dir.path() / "save2").string() + " --timeline " + again.string()),
              0);
    const auto replay = ReadLines(again);
    // The last line is left out: it belongs to the end of the 120 s run, a point the longer run
    // plays through. Writing i + 1 < size() also avoids the wrap-around that size() - 1 would have
    // on an empty list.
    for (size_t i = 0; i + 1 < replay.size(); ++i) EXPECT_EQ(replay[i], lines[i]) << i;
}

// The fourth map is the first wall. The quickest pace starts it before its first level-up (armour
// drops from level 2), so it loses the first try even on seeds whose merges come early; a steady
// player, who reaches the wall long before its level 2, gets through within three losses.
TEST(BalanceProgram, TheFirstWallStopsTheQuickestPlayerOnceAndASteadyOneNotForLong) {
    // Both bounds are included: the bot seeds must lose the fourth map exactly once, the casual
    // seeds one to three times.
    struct Case {
        const char* pace;
        int seed;
        int minLosses, maxLosses;
    } cases[] = {{"bot", 7, 1, 1}, {"bot", 12, 1, 1}, {"casual", 2, 1, 3}, {"casual", 33, 1, 3}};
    for (const Case& c : cases) {
        engine::TempDataDir dir;
        const fs::path report = dir.path() / "r.json";
        ASSERT_EQ(Brimwick(std::string("--headless --autoplay --run-seconds 480 --pace ") + c.pace + " --seed " +
                           std::to_string(c.seed) + " --data-dir " + (dir.path() / "save").string() + " --report " +
                           report.string()),
                  0);
        const json r = ReadJson(report);
        // Keys are map numbers written as text. value gives 0 for a map without losses, where
        // operator[] on a const object needs the key to exist.
        const int losses = r["losses_by_map"].value("4", 0);
        EXPECT_GE(losses, c.minLosses) << c.pace << " seed " << c.seed;
        EXPECT_LE(losses, c.maxLosses) << c.pace << " seed " << c.seed;
        // The list starts at 0, so entry 3 is the fourth map, and it stays null until that map is
        // won.
        EXPECT_FALSE(r["first_win_seconds"][3].is_null()) << c.pace << " seed " << c.seed << " got past the wall";
        for (const auto& [map, lost] : r["losses_by_map"].items())
            EXPECT_EQ(map, "4") << c.pace << " seed " << c.seed << ": the first region's other maps are won at once";
    }
}

// Another set of tables is what the game plays, in one run and in many.
TEST(BalanceProgram, AnotherSetOfTablesIsPlayed) {
    engine::TempDataDir dir;
    const fs::path tables = dir.path() / "tables";
    fs::copy(std::string(BRIM_TEST_DIR) + "/../assets/data", tables);
    json maps = ReadJson(tables / "MapDatabase.json");
    // The change is made in the copied tables. The coins gained by the win must later equal this
    // number, which shows that the run read this folder and not the usual one.
    maps["map_1"]["level_complete_soft_curency"] = 777;
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before the program starts.
    std::ofstream(tables / "MapDatabase.json") << maps.dump(2);
    const fs::path out = dir.path() / "out";
    std::string printed;
    ASSERT_EQ(
        Brimwick("balance --seeds 1 --paces bot --minutes 1 --tables " + tables.string() + " --out " + out.string(),
                 &printed),
        0)
        << printed;
    // Every run has a folder named after its pace and seed, here bot-seed1, with its timeline and
    // report inside.
    for (const json& e : ReadLines(out / "runs" / "bot-seed1" / "timeline.jsonl"))
        if (e["event"] == "map_won" && e["index"] == 1)
            EXPECT_EQ(e["coins_after"].get<int>() - e["coins_before"].get<int>(), 777);
    const json report = ReadJson(out / "runs" / "bot-seed1" / "report.json");
    // The loop above checks nothing when no win of map 1 is in the timeline, so the win itself is
    // asserted here.
    ASSERT_TRUE(report["first_win_seconds"][0].is_number()) << "map 1 is won within the minute";
}

// Each case pairs arguments with a piece of the message they must bring. All have to end with
// status 1 and leave no runs folder behind.
TEST(BalanceProgram, BadInputIsRefusedBeforeAnythingRuns) {
    engine::TempDataDir dir;
    const fs::path broken = dir.path() / "tables";
    fs::copy(std::string(BRIM_TEST_DIR) + "/../assets/data", broken);
    // The JSON stops in the middle of an object, so this copy of the tables cannot be parsed.
    std::ofstream(broken / "GearDatabase.json") << "{ \"staff_1\": ";
    const std::string out = (dir.path() / "out").string();
    // The folder under /proc stands for an output that cannot be written: that file system takes
    // no new folders, not even from root.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--paces bot,sloth --out " + out, "sloth"},
        {"--paces bot,bot --out " + out, "twice"},
        {"--seeds 0 --out " + out, "--seeds"},
        {"--seeds -3 --out " + out, "--seeds"},
        {"--minutes 0 --out " + out, "--minutes"},
        {"--minutes -5 --out " + out, "--minutes"},
        {"--jobs 0 --out " + out, "--jobs"},
        {"--jobs -1 --out " + out, "--jobs"},
        {"--seeds 1", "--out"},
        {"--out /proc/brimwick-balance", "cannot write"},
        {"--tables " + broken.string() + " --out " + out, "fail the check"},
        {"--collect " + (dir.path() / "nothing").string(), "no runs"},
        {"--seeds 1 --out " + out + " --compare " + (dir.path() / "nothing").string(), "--compare"},
    };
    for (const auto& [args, says] : cases) {
        std::string printed;
        EXPECT_EQ(Brimwick("balance " + args, &printed), 1) << args;
        EXPECT_NE(printed.find(says), std::string::npos) << args << "\n" << printed;
        // All cases share one output folder, so a run started by an earlier case would show up
        // here as well.
        EXPECT_FALSE(fs::exists(fs::path(out) / "runs")) << args << ": nothing ran";
    }
    std::string printed;
    // The game itself must refuse an unknown pace too, not just the balance command. Here any
    // status but 0 will do.
    EXPECT_NE(Brimwick("--headless --autoplay --pace sloth --run-seconds 1", &printed), 0);
    EXPECT_NE(printed.find("sloth"), std::string::npos) << printed;
}

// Two seeds for each of two paces make four runs, and four jobs let them all go at once. Their
// summary must be the same when it is rebuilt later from the run folders.
TEST(BalanceProgram, RunsInParallelAndCollectRebuildsTheSameSummary) {
    engine::TempDataDir dir;
    const fs::path out = dir.path() / "out";
    std::string printed;
    ASSERT_EQ(Brimwick("balance --seeds 2 --paces bot,casual --minutes 1.5 --jobs 4 --out " + out.string(), &printed),
              0)
        << printed;
    const json summary = ReadJson(out / "summary.json");
    const std::string md = ReadText(out / "summary.md");
    EXPECT_EQ(summary["paces"]["bot"]["runs"], 2);
    EXPECT_EQ(summary["paces"]["casual"]["ok"], 2);
    EXPECT_TRUE(summary["failed"].empty());
    EXPECT_GE(summary["paces"]["bot"]["time_to_map"]["1"]["n"].get<int>(), 1);
    EXPECT_NE(md.find("## casual"), std::string::npos);
    // Only images above 10000 bytes count, so an empty or stub file is not taken for a plot.
    int plots = 0;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".png" && fs::file_size(e.path()) > 10000) ++plots;
    EXPECT_GE(plots, 4);
    for (const char* run : {"bot-seed1", "bot-seed2", "casual-seed1", "casual-seed2"}) {
        EXPECT_TRUE(fs::exists(out / "runs" / run / "report.json")) << run;
        EXPECT_TRUE(fs::exists(out / "runs" / run / "timeline.jsonl")) << run;
    }

    // With both files gone, what is compared below can only have been written by --collect.
    fs::remove(out / "summary.json");
    fs::remove(out / "summary.md");
    ASSERT_EQ(Brimwick("balance --collect " + out.string()), 0);
    EXPECT_EQ(ReadJson(out / "summary.json"), summary);
    EXPECT_EQ(ReadText(out / "summary.md"), md);

    // A run that left no report (a crash) is named with its pace and seed; the rest still count.
    fs::create_directories(out / "runs" / "casual-seed9");
    // The second line breaks off inside an event and there is no report. Neither line names a pace
    // or a seed, so both must come from the folder's name, casual-seed9.
    std::ofstream(out / "runs" / "casual-seed9" / "timeline.jsonl") << "{\"t\":0.0,\"event\":\"run\"}\n{\"t\":1.5,\"ev";
    // Status 2 means that the summary was written but some runs failed, unlike the 1 of a refused
    // command.
    EXPECT_EQ(Brimwick("balance --collect " + out.string()), 2);
    const json withCrash = ReadJson(out / "summary.json");
    ASSERT_EQ(withCrash["failed"].size(), 1u);
    EXPECT_EQ(withCrash["failed"][0]["pace"], "casual");
    EXPECT_EQ(withCrash["failed"][0]["seed"], 9);
    EXPECT_EQ(withCrash["paces"]["casual"]["ok"], 2);
    // Failed runs count here too: two that went well and the broken one make 3, while ok stays at
    // 2.
    EXPECT_EQ(withCrash["paces"]["casual"]["runs"], 3);
    EXPECT_NE(ReadText(out / "summary.md").find("Failed runs"), std::string::npos);

    // Against itself: the plots take the second set, dashed.
    EXPECT_EQ(Brimwick("balance --collect " + out.string() + " --compare " + out.string()), 2);
}

// Thirty game minutes do not fit into so short a limit, so both runs are killed. The summary must
// still be written, and the status is 2.
TEST(BalanceProgram, ARunOverItsTimeLimitIsKilledAndReportedFailed) {
    engine::TempDataDir dir;
    const fs::path out = dir.path() / "out";
    std::string printed;
    EXPECT_EQ(Brimwick("balance --seeds 2 --paces idle --minutes 30 --time-limit 0.2 --out " + out.string(), &printed),
              2)
        << printed;
    const json summary = ReadJson(out / "summary.json");
    ASSERT_EQ(summary["failed"].size(), 2u);
    // Gathered in a set, so the order in which the failed runs are listed does not matter.
    std::set<long long> seeds;
    for (const json& f : summary["failed"]) {
        EXPECT_EQ(f["pace"], "idle");
        EXPECT_NE(f["reason"].get<std::string>().find("time limit"), std::string::npos) << f.dump();
        seeds.insert(f["seed"].get<long long>());
    }
    EXPECT_EQ(seeds, (std::set<long long>{1, 2}));
    EXPECT_NE(printed.find("idle seed 1 failed"), std::string::npos) << printed;
}

// Listing prints one shell command per run and starts none of them, so the runs can be done
// elsewhere and collected later.
TEST(BalanceProgram, TheJobListRunsAnywhereAndIsCollectedAfterwards) {
    engine::TempDataDir dir;
    const fs::path out = dir.path() / "out";
    std::string printed;
    ASSERT_EQ(Brimwick("balance --list-jobs --seeds 3 --paces casual,idle --minutes 1 --out " + out.string(), &printed),
              0);
    std::vector<std::string> lines;
    std::stringstream in(printed);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two paces with three seeds give six lines, with the seeds counting up inside each pace: the
    // first is casual seed 1, the last idle seed 3. The space after the number in the searched
    // text keeps seed 1 from matching a seed 10.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find("--pace casual --seed 1 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[5].find("--pace idle --seed 3 "), std::string::npos) << lines[5];
    EXPECT_NE(lines[5].find("--run-seconds 60"), std::string::npos) << lines[5];
    EXPECT_FALSE(fs::exists(out / "runs")) << "listing runs nothing";
    // One job, run by a shell as a batch queue would.
    ASSERT_EQ(std::system((lines[0] + " >/dev/null 2>&1").c_str()), 0);
    // One of the six listed runs was done, yet the status is 0: a run that was not started leaves
    // no folder and is not counted as failed.
    ASSERT_EQ(Brimwick("balance --collect " + out.string()), 0);
    const json summary = ReadJson(out / "summary.json");
    EXPECT_EQ(summary["paces"]["casual"]["ok"], 1);
}
#endif
