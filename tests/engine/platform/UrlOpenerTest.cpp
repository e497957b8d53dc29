/*
 * Tests how web addresses are handed to an outside launcher program: which addresses pass, what
 * the launcher receives, and what is logged when an address is refused or a launcher fails. The
 * opener is a singleton, so the fixture puts back its launcher and the console log after each
 * test. Open only starts the launcher, so tests that start one call Collect before they look at
 * what it did.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/Log.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override {
        opener.SetLauncher({});
        Log::SetConsole(true);
    }
    // Waits (bounded) until every launcher has ended and been collected.
    void Collect() {
        // At most 500 rounds of 10 ms, about five seconds, so a launcher that hangs fails the
        // check below and does not block the run.
        for (int i = 0; i < 500 && opener.RunningCount() > 0; ++i) {
            opener.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(opener.RunningCount(), 0u);
    }
    TempDataDir m_dir;
    UrlOpener& opener = UrlOpener::Get();
};

TEST_F(UrlOpenerTest, OnlyWebAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://brimwick.example/privacy", true},
        {"http://brimwick.example/terms?x=1&y=2", true},
        {"HTTPS://brimwick.example", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://brimwick.example", false},
        {" https://brimwick.example", false},
        {"https://brimwick.example/a b", false},
        {"https://brimwick.example/\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, RefusedAddressIsLoggedAndNothingStarts) {
    opener.SetLauncher("/nonexistent/launcher");  // would log an error if it were tried
    LogCapture log;
    // The newline has to come out as '?' in the log, or the rest of the address would stand there
    // as a line of its own.
    EXPECT_FALSE(opener.Open("file:///etc/passwd\nforged line"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[OpenUrl] - Refused to open file:///etc/passwd?forged line: only http:// and https:// "
                        "addresses are opened."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(opener.RunningCount(), 0u);
}

TEST_F(UrlOpenerTest, AddressReachesTheLauncherAsOneUninterpretedArgument) {
    std::filesystem::path script = m_dir.path() / "launcher";
    std::filesystem::path out = m_dir.path() / "args";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    opener.SetLauncher(script.string());
    // A shell would expand ${IFS} to white space and create the file "pwned"; the address itself
    // holds no space, which IsAllowed would refuse.
    const std::string url =
        "https://brimwick.example/?q=$(touch${IFS}" + (m_dir.path() / "pwned").string() + ")&a=`id`;b|c";
    ASSERT_TRUE(opener.Open(url));
    Collect();
    std::ifstream in(out);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "pwned"));
}

TEST_F(UrlOpenerTest, LauncherFailuresAreLoggedNotFatal) {
    LogCapture log;
    opener.SetLauncher("/nonexistent/launcher");
    EXPECT_FALSE(opener.Open("https://brimwick.example"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "[OpenUrl] - Could not start /nonexistent/launcher for https://brimwick.example: No such file "
                        "or directory"));

    opener.SetLauncher("false");  // found on PATH, exits 1
    // True because the program did start; its exit status is known only after Collect.
    EXPECT_TRUE(opener.Open("https://brimwick.example"));
    Collect();
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "[OpenUrl] - false failed with exit status 1 for https://brimwick.example."));
}

}  // namespace
}  // namespace engine
