/*
 * Starts the desktop's launcher as a child process for an allowed address and reaps it later
 * without blocking the game. Open checks the address, spawns the launcher and records its process
 * id with the address; Update polls those records, logs failures and drops the finished ones.
 * Update has to keep being called, or ended launchers remain as zombies until the next Open.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/Log.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

// The desktop launcher: xdg-open, started without a shell, collected when it ends.
namespace engine {

bool UrlOpener::Open(std::string_view url) {
    // Collects finished launchers first, so even a run of refused addresses clears old children.
    Update();
    if (!IsAllowed(url)) {
        Log::Warn("[OpenUrl] - Refused to open {0}: only http:// and https:// addresses are opened.", Printable(url));
        return false;
    }
    // The argument vector needs writable, null-terminated text, which a string_view does not
    // promise. The copy later moves into the running record.
    std::string address(url);
    char* argv[] = {m_launcher.data(), address.data(), nullptr};

    // The launcher starts with default signal handling and nothing blocked, whatever the game set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, m_launcher.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself instead of setting errno, so rc goes straight
    // to strerror.
    if (rc != 0) {
        Log::Error("[OpenUrl] - Could not start {0} for {1}: {2}", m_launcher, Printable(url), std::strerror(rc));
        return false;
    }
    Log::Info("[OpenUrl] Opening {0}", Printable(url));
    m_running.push_back({pid, std::move(address)});
    return true;
}

void UrlOpener::Update() {
    for (auto it = m_running.begin(); it != m_running.end();) {
        int status = 0;
        pid_t r = ::waitpid(it->pid, &status, WNOHANG);
        // 0 means the child is still running, and EINTR says nothing about it; both keep the
        // record for the next poll.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // Only a real exit has a valid status to read. Other errors, such as ECHILD when something
        // else reaped the child, just drop the record.
        if (r == it->pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                Log::Warn("[OpenUrl] - {0} failed with exit status {1} for {2}.", m_launcher, WEXITSTATUS(status),
                          Printable(it->url));
            else if (WIFSIGNALED(status))
                Log::Warn("[OpenUrl] - {0} was stopped by signal {1} for {2}.", m_launcher, WTERMSIG(status),
                          Printable(it->url));
        }
        it = m_running.erase(it);  // ended, or already collected elsewhere
    }
}

void UrlOpener::SetLauncher(std::string program) { m_launcher = program.empty() ? kLauncher : std::move(program); }

}  // namespace engine
