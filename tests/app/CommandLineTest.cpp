// The command line under bad input: every refusal is a message on standard error and an exit
// status that is not 0; outputs that cannot be written fail the run instead of passing quietly.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/InstanceLock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"

#ifdef BRIM_BINARY
namespace {

namespace fs = std::filesystem;

// The code stays at -1 when the program could not be started through the pipe or was ended by a
// signal.
struct Outcome {
    int code = -1;
    std::string out;  // standard output and standard error together
};

Outcome RunProgram(const std::string& args) {
    Outcome r;
    const std::string cmd = std::string(BRIM_BINARY) + " " + args + " 2>&1";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // The output is read to its end before pclose waits for the program. Waiting first could hang,
    // as a program that fills the pipe blocks until someone reads.
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int rc = ::pclose(p);
    r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder, while the runs
// inside one test share a save.
class CommandLineTest : public ::testing::Test {
protected:
    // Starts with a space so that it can be appended to other arguments as it stands.
    std::string Save() const { return " --data-dir " + (m_dir.path() / "save").string(); }
    engine::TempDataDir m_dir;
};

// 4294967296 is 2^32, one more than an unsigned 32-bit seed can hold. The largest allowed value is
// used in the next test.
TEST_F(CommandLineTest, BadNumbersAreRefusedBeforeAnythingRuns) {
    const char* cases[][2] = {
        {"--run-seconds -5", "--run-seconds"}, {"--run-seconds 0", "--run-seconds"},
        {"--run-seconds inf", "--run-seconds"}, {"--run-seconds nan", "--run-seconds"},
        {"--run-seconds soon", "--run-seconds"}, {"--seed -1", "--seed"},
        {"--seed 4294967296", "--seed"},        {"--seed 1.5", "--seed"},
        {"--seed x", "--seed"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args);
        // The good --run-seconds comes first and the case's arguments after it, so a bad second
        // value must be refused even though a valid one was given.
        Outcome r = RunProgram(std::string("--headless --run-seconds 1 ") + args + Save());
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.out.find(named), std::string::npos) << r.out;
    }
}

TEST_F(CommandLineTest, TheSeedUsedIsInTheReportAlsoWhenNoneWasGiven) {
    const fs::path report = m_dir.path() / "r.json";
    ASSERT_EQ(RunProgram("--headless --run-seconds 1 --seed 4294967295 --report " + report.string() + Save()).code, 0);
    // Read as 64 bits, so the largest 32-bit seed cannot turn negative or be cut on the way.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(report))["seed"].get<uint64_t>(), 4294967295u);
    ASSERT_EQ(RunProgram("--headless --run-seconds 1 --report " + report.string() + Save()).code, 0);
    // Without --seed the value cannot be known beforehand, so only its presence as an unsigned
    // number is checked.
    EXPECT_TRUE(nlohmann::json::parse(std::ifstream(report))["seed"].is_number_unsigned());
}

// /dev/full opens normally but fails each write for lack of space, which tests the errors that
// come after opening. The missing folders and the folder given as a file fail at the path itself.
TEST_F(CommandLineTest, OutputsThatCannotBeWrittenFailTheRunWithAMessage) {
    const fs::path folder = m_dir.path() / "a_folder";
    fs::create_directories(folder);
    const std::string cases[][2] = {
        {"--report /dev/full", "could not be written to /dev/full"},
        // A full disk part way through a run: its timeline is cut short, so the run fails.
        {"--timeline /dev/full", "The timeline could not be written to /dev/full"},
        {"--timeline " + (m_dir.path() / "missing" / "t.jsonl").string(), "cannot be written"},
        {"--report " + (m_dir.path() / "missing" / "r.json").string(), "cannot be written"},
        {"--screenshot " + (m_dir.path() / "missing" / "s.png").string(), "cannot be written"},
        {"--report " + folder.string(), "it is a folder"},
        {"--data-dir /proc/brimwick/save", "cannot be used"},
    };
    for (const auto& [args, said] : cases) {
        SCOPED_TRACE(args);
        // The --data-dir case brings its own folder, so the usual one is left out there.
        Outcome r = RunProgram("--headless --run-seconds 1 " + args + (args.rfind("--data-dir", 0) == 0 ? "" : Save()));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    }
}

TEST_F(CommandLineTest, ASecondGameOnTheSameDataFolderIsRefused) {
    const fs::path save = m_dir.path() / "save";
    fs::create_directories(save);
    // This test process holds the lock itself, and the program started next meets it as a second
    // game would.
    ASSERT_EQ(engine::InstanceLock::Acquire(save), engine::InstanceLock::Result::Acquired);
    Outcome r = RunProgram("--headless --run-seconds 1" + Save());
    // Given back here so that the last run of the test can take the same folder and end with 0.
    engine::InstanceLock::Release();
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.out.find("Brimwick is already running with this data folder"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(save / engine::PlayerPrefs::kFileName)) << "the refused game touched nothing";
    EXPECT_EQ(RunProgram("--headless --run-seconds 1" + Save()).code, 0);
}

TEST_F(CommandLineTest, AReadOnlySaveLoadsAndTheExitStatusSaysNothingWasKept) {
    const fs::path save = m_dir.path() / "save";
    const fs::path report = m_dir.path() / "r.json";
    ASSERT_EQ(RunProgram("--headless --autoplay --seed 3 --run-seconds 300 --report " + report.string() + Save()).code,
              0);
    const int level = nlohmann::json::parse(std::ifstream(report))["level"].get<int>();
    // The level must have risen above 1, or the check further down could not tell loaded progress
    // from a fresh game.
    ASSERT_GT(level, 1);
    bool mounted = false;
    // Root is not stopped by permission bits, so for root the folder is bind-mounted onto itself
    // and then remounted read-only. It takes two calls because the first bind ignores the
    // read-only flag. Other users get mode 0500: reading and entering, but no writing.
    if (::geteuid() == 0)
        mounted = ::mount(save.c_str(), save.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                  ::mount(nullptr, save.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    else
        ::chmod(save.c_str(), 0500);
    // Mounting may be forbidden even to root, as in many containers. If only the remount failed,
    // the bind mount is still there and has to be taken off before skipping.
    if (::geteuid() == 0 && !mounted) {
        ::umount(save.c_str());
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    Outcome r = RunProgram("--headless --run-seconds 1 --report " + report.string() + Save());
    // Write access is restored before any check, so the folder can be emptied again whatever the
    // checks find. MNT_DETACH takes the mount off even while something still uses it.
    if (mounted) ::umount2(save.c_str(), MNT_DETACH);
    else ::chmod(save.c_str(), 0700);
    // Status 3 is for progress that could not be kept. The report lies outside the read-only
    // folder, so it is still written and can be read below.
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("could not be saved"), std::string::npos) << r.out;
    auto rep = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(rep["level"].get<int>(), level) << "the saved progress loaded, not a fresh game";
    EXPECT_TRUE(rep["store"]["read_only"].get<bool>());
}

TEST_F(CommandLineTest, HelpListsEverySubCommand) {
    Outcome r = RunProgram("--help");
    EXPECT_EQ(r.code, 0);
    // A plain text search: the names must appear somewhere in the help, in no particular place or
    // order.
    for (const char* sub : {"gallery", "data"}) EXPECT_NE(r.out.find(sub), std::string::npos) << sub;
    r = RunProgram("data --help");
    EXPECT_EQ(r.code, 0);
    for (const char* sub : {"import-csv", "check"}) EXPECT_NE(r.out.find(sub), std::string::npos) << sub;
}

}  // namespace
#endif
