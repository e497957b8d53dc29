#pragma once
// Opens web pages in the system browser through xdg-open, started directly with an argument
// vector (no shell sees the address). Only http:// and https:// addresses are opened.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    static constexpr const char* kLauncher = "xdg-open";

    static UrlOpener& Get();

    // True when the launcher was started; a refusal or a failure is logged, never fatal.
    bool Open(std::string_view url);
    // http:// or https:// (any case) followed by an address without spaces or control characters.
    static bool IsAllowed(std::string_view url);
    // For log lines: an address from outside must not be able to forge lines of its own.
    static std::string Printable(std::string_view url);
    // Collects launchers that have ended and logs the ones that failed.
    void Update();
    size_t RunningCount() const { return m_running.size(); }
    // Tests replace the launcher with a program of their own; empty restores xdg-open.
    void SetLauncher(std::string program);

private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::string m_launcher = kLauncher;
    std::vector<Running> m_running;
};

inline bool OpenUrl(std::string_view url) { return UrlOpener::Get().Open(url); }

}  // namespace engine
