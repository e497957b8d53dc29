/*
 * Searches source lines outside the platform back ends for desktop-only headers, calls and texts.
 * A line gives at most one finding, tried in that order. Comments are expected to be gone already,
 * while string literals must still be there, because some patterns look for quoted paths.
 */
#include "Portability.h"

#include <regex>

namespace house {

namespace {

bool IsBackEnd(const std::string& path) {
    for (const auto& dir : kPlatformBackEnds)
        if (path.rfind(dir, 0) == 0) return true;
    return false;
}

bool DesktopHeader(const std::string& h) {
    static const std::regex re(
        R"(^(pwd\.h|grp\.h|spawn\.h|sys/wait\.h|fontconfig/.*|gio/.*|glib.*|X11/.*|wayland-.*|dbus/.*|gtk/.*|libnotify/.*)$)");
    return std::regex_match(h, re);
}

}  // namespace

std::vector<Finding> DesktopOnlyCalls(const std::vector<SourceFile>& files) {
    // The word boundary in front and the bracket behind keep fork_count( from matching fork, while
    // std::system( still matches.
    static const std::regex calls(
        R"(\b(fork|vfork|execl|execlp|execle|execv|execvp|execvpe|posix_spawnp?|popen|system|getpwuid(_r)?|getpwnam(_r)?|waitpid)\s*\()");
    // The delimiter re is needed because the pattern itself contains )", which would end a plain
    // raw string.
    static const std::regex texts(R"re("/proc/|"/sys/|xdg-open|notify-send|getenv\s*\(\s*"(XDG_\w+|HOME)")re");
    std::vector<Finding> out;
    for (const auto& f : files) {
        if (IsBackEnd(f.path)) continue;
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const std::string& line = f.lines[i];
            const int n = static_cast<int>(i) + 1;
            std::smatch m;
            if (auto h = AngledInclude(line); !h.empty() && DesktopHeader(h))
                out.push_back({f.path, n, "includes the desktop-only <" + h + ">"});
            else if (std::regex_search(line, m, calls))
                out.push_back({f.path, n, "calls " + m[1].str() + "(), a desktop-only facility"});
            else if (std::regex_search(line, m, texts))
                out.push_back({f.path, n, "uses " + m[0].str() + ", desktop-only"});
        }
    }
    return out;
}

}  // namespace house
