/*
 * Starts programs with fork and exec, and follows them by process id. A started child stays with
 * the caller until Poll reports its end or Kill collects it; after that the id is free for the
 * system to reuse and must not be passed in again.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace engine {

long ChildProcess::Start(const std::vector<std::string>& args, const std::string& logFile) {
    if (args.empty()) return -1;
    // Built before the fork, so the child needs no allocation, which could hang if another thread
    // held the heap lock. The pointers borrow from args.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            // Both streams share one open file and thus one offset, so they do not overwrite each
            // other. If the log cannot be opened, the child keeps the parent's streams.
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails, which Poll then reports as exit code 127. _exit skips the
        // parent's exit handlers and its copied, unflushed stdio buffers.
        _exit(127);
    }
    return pid;
}

ChildStatus ChildProcess::Poll(long pid) {
    ChildStatus s;
    int status = 0;
    if (waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != pid) return s;
    if (WIFSIGNALED(status)) {
        s.state = ChildStatus::State::Crashed;
        s.signal = strsignal(WTERMSIG(status));
    } else {
        s.state = ChildStatus::State::Exited;
        s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return s;
}

void ChildProcess::Kill(long pid) {
    int status = 0;
    kill(static_cast<pid_t>(pid), SIGKILL);
    waitpid(static_cast<pid_t>(pid), &status, 0);
}

std::string ChildProcess::ProgramPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool ChildProcess::ErrorsGoToATerminal() { return isatty(STDERR_FILENO); }

}  // namespace engine
