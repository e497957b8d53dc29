/*
 * Describes the machine's graphics devices as text, and runs a second copy of this program to
 * collect its answer from standard output. The copy writes into a pipe that the parent reads under
 * a deadline; it is then killed if late, and collected either way. Its output counts only after a
 * clean exit. Outside Linux both functions answer that nothing is known.
 */
#include "engine/platform/GraphicsProbe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace engine::GraphicsProbe {

#ifdef __linux__

// One line per fact, so equal facts give equal text; a card0 node with device number 57856 becomes
// "dri card0:57856". A missing /dev/dri or boot id just leaves its lines out.
std::string MachineFingerprint() {
    std::ostringstream f;
    std::error_code ec;
    std::vector<std::string> nodes;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        struct stat st{};
        if (::stat(e.path().c_str(), &st) == 0)
            nodes.push_back(e.path().filename().string() + ':' + std::to_string(st.st_rdev));
    }
    // Directory order is not specified, so without sorting the same machine could give different
    // texts.
    std::sort(nodes.begin(), nodes.end());
    for (const auto& n : nodes) f << "dri " << n << '\n';
    if (std::filesystem::exists("/dev/nvidia0", ec)) f << "nvidia\n";
    std::ifstream boot("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (std::getline(boot, id)) f << "boot " << id << '\n';
    return f.str();
}

std::optional<std::string> AskCopyOfProgram(std::string_view arg, int timeoutMs, bool& started) {
    started = false;
    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) return std::nullopt;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: the pipe must become standard output before the step
    // that closes the higher descriptors. The duplicate does not inherit close-on-exec, so it
    // survives into the copy.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The data folder's lock and the store stay the game's alone.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // Writable, null-terminated copies: args needs char*, and a string_view need not end in a
    // null.
    std::string program = exe, argument(arg);
    char* args[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, args, environ);
    // The write end beside this must be closed in the parent too, or read() would never see the
    // end of the output and every run would last until the timeout.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    started = true;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    bool timedOut = false;
    for (;;) {
        // The remaining time is worked out anew each round, so interruptions and small reads
        // cannot extend the deadline. It rounds down to whole milliseconds, and a timeout of 0 or
        // less kills the copy at once.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready <= 0) continue;  // interrupted, or the time is up (checked above)
        char buf[512];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the copy closed its output: it is ending
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    // Also needed after a kill, or the copy would stay behind as a zombie. A signal may interrupt
    // the wait, hence the loop.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

#else

std::string MachineFingerprint() { return {}; }

std::optional<std::string> AskCopyOfProgram(std::string_view, int, bool& started) {
    // Tells the caller that no copy ran, as opposed to one that ran and failed.
    started = false;
    return std::nullopt;
}

#endif

}  // namespace engine::GraphicsProbe
