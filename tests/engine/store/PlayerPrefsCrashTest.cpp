/*
 * Kills a writing process at random moments and checks that the store left behind is exactly the
 * state after one whole save. A forked child writes numbered rounds and acknowledges each finished
 * save through a pipe; the parent kills it, drains the pipe and reopens the same folder. A round's
 * content follows from its number alone, so the ROUND value read back fixes what the other checked
 * keys must hold. Each child carries on from the stored round.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/Log.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

namespace engine {
namespace {

constexpr int kInts = 6;
constexpr int kStrings = 6;
// Both the number of rounds between wipes and the number of X_ keys, so a key X_j is written at
// most once between two wipes.
constexpr int kResetEvery = 7;

// Length and letter depend on both arguments, so a value left from another round is noticed. Round
// 1 with k 2 gives "r1k2:" and then 100 + 2085 times the letter d.
std::string Text(int round, int k) {
    std::string s = "r" + std::to_string(round) + "k" + std::to_string(k) + ":";
    s.append(static_cast<size_t>(100 + (round * 131 + k * 977) % 3000), static_cast<char>('a' + (round + k) % 26));
    return s;
}

// One save of the writer: every key written for this round, or, every seventh round, the whole
// store wiped first and rebuilt in the same save.
void WriteRound(int round) {
    if (round % kResetEvery == 0) PlayerPrefs::DeleteAll();
    for (int k = 0; k < kInts; ++k) PlayerPrefs::SetInt("I_" + std::to_string(k), round);
    for (int k = 0; k < kStrings; ++k) PlayerPrefs::SetString("S_" + std::to_string(k), Text(round, k));
    // D comes and goes with even and odd rounds, so a lost deletion shows as well as a lost write.
    if (round % 2 == 0) PlayerPrefs::SetInt("D", round);
    else PlayerPrefs::DeleteKey("D");
    PlayerPrefs::SetInt("X_" + std::to_string(round % kResetEvery), round);
    PlayerPrefs::SetInt("ROUND", round);
}

[[noreturn]] void Writer(const std::filesystem::path& dir, int ackFd) {
    Log::SetConsole(false);
    // Leaves through _exit, so the exit handlers and buffered output inherited from the parent do
    // not run a second time in the child. The distinct codes tell the parent which step failed.
    if (!PlayerPrefs::Open(dir)) ::_exit(3);
    for (int round = PlayerPrefs::GetInt("ROUND", 0) + 1;; ++round) {
        WriteRound(round);
        if (!PlayerPrefs::Save()) ::_exit(4);
        // Sent only after Save has succeeded, so an acknowledged round is a promise. Four bytes go
        // into a pipe in one piece, so a kill cannot leave half a number.
        std::int32_t ack = round;
        if (::write(ackFd, &ack, sizeof ack) != sizeof ack) ::_exit(5);
    }
}

// Everything the store holds must be exactly the state after save `round`.
void ExpectStateOfRound(int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The child may die before its first save lands, which leaves an empty store.
    if (round == 0) {
        EXPECT_FALSE(PlayerPrefs::HasKey("I_0"));
        EXPECT_FALSE(PlayerPrefs::HasKey("S_0"));
        return;
    }
    for (int k = 0; k < kInts; ++k) EXPECT_EQ(PlayerPrefs::GetInt("I_" + std::to_string(k), -1), round) << k;
    for (int k = 0; k < kStrings; ++k) EXPECT_EQ(PlayerPrefs::GetString("S_" + std::to_string(k)), Text(round, k)) << k;
    EXPECT_EQ(PlayerPrefs::HasKey("D"), round % 2 == 0);
    if (round % 2 == 0) {
        EXPECT_EQ(PlayerPrefs::GetInt("D"), round);
    }
    // X_j holds the last round with round % 7 == j since the last wipe.
    int lastReset = round - round % kResetEvery;
    // For round 16 the last wipe was at 14, so X_0 to X_2 hold 14 to 16 and X_3 to X_6 are absent.
    // Before the first wipe lastReset is 0, and as there is no round 0, X_0 must be absent too.
    for (int j = 0; j < kResetEvery; ++j) {
        int written = lastReset + j;
        bool present = written <= round && written >= 1;
        EXPECT_EQ(PlayerPrefs::HasKey("X_" + std::to_string(j)), present) << j;
        if (present) {
            EXPECT_EQ(PlayerPrefs::GetInt("X_" + std::to_string(j)), written) << j;
        }
    }
}

TEST(PlayerPrefsCrashTest, KilledWriterNeverLosesASaveNorTearsOne) {
    Log::SetConsole(false);
    TempDataDir dir;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pause(0, 15000);  // microseconds; short ones hit the open
    int lastRound = 0;
    LogCapture log;

    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        PlayerPrefs::Close();  // a connection must never cross a fork
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Never returns, so the child cannot run on into the parent's checks.
            Writer(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own with " << WEXITSTATUS(status);

        // Starts from the previous round, because a child killed early acknowledges nothing. The
        // read loop ends since the parent has closed its own write end and the child is dead.
        int acked = lastRound;
        std::int32_t ack = 0;
        while (::read(fds[0], &ack, sizeof ack) == sizeof ack) acked = ack;
        ::close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
        int round = PlayerPrefs::GetInt("ROUND", 0);
        // Every acknowledged save is there; the one in flight may have landed before the kill.
        EXPECT_GE(round, acked);
        // The child acknowledges a save before it begins the next, so at most one can be ahead.
        EXPECT_LE(round, acked + 1);
        ExpectStateOfRound(round);
        lastRound = round;
    }
    EXPECT_GT(lastRound, 10) << "the writer barely ran; the kills proved little";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
    PlayerPrefs::Close();
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
