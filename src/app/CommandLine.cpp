/*
 * Checks option values and the paths a run will write, and writes text files whole. The two
 * validators judge the option's text alone, while CheckRunPaths asks the file system. Its helpers
 * return a reason, empty when the path is usable, and each reason becomes one message. A write can
 * still fail later, so WriteWholeFile reports its own result.
 */
#include "app/CommandLine.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/GameApp.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"

namespace fs = std::filesystem;

CLI::Validator PositiveFiniteSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            // Infinity is not caught by v <= 0, nor is NaN, so isfinite turns both away: 0.5
            // passes, while 0, -1 and inf are refused.
            if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v <= 0)
                return fmt::format("must be a positive number of seconds, not {0}", text);
            return {};
        },
        "SECONDS>0");
}

CLI::Validator SeedRange() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long v = -1;
            // The wide type holds numbers past the range, so 4294967296 is compared and refused
            // instead of wrapping to 0. RunGame takes a negative seed to mean that none was given.
            if (!CLI::detail::lexical_cast(text, v) || v < 0 || v > 4294967295LL)
                return fmt::format("must be a whole number from 0 to 4294967295, not {0}", text);
            return {};
        },
        "0..4294967295");
}

namespace {

// Can a new file be made in dir? An empty reason means yes.
std::string FolderRefusal(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    // access() sees a read-only mount even for root, who passes every permission check.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

std::string OutputFileRefusal(const std::string& path) {
    const fs::path p(path);
    struct stat st {};
    // An existing file needs only its own write permission, so its folder is not checked.
    if (::stat(p.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (::access(p.c_str(), W_OK) != 0) return std::strerror(errno);
        return {};
    }
    // A bare name such as report.json has an empty parent, which stat would refuse, so the current
    // folder stands in.
    const fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    std::string why = FolderRefusal(parent);
    return why.empty() ? why : fmt::format("its folder {0} cannot be used: {1}", parent.string(), why);
}

std::string DataDirRefusal(const std::string& dir) {
    const fs::path p(dir);
    if (!engine::DataDir::Ensure(p)) return "it cannot be created";
    std::string why = FolderRefusal(p);
    if (why.empty()) {
        // Permissions can pass while the file system still refuses: try for real.
        const std::string probe = (p / ".brimwick-write-test-XXXXXX").string();
        // mkstemp writes the name it picks over the X's, so it needs a writable, zero-ended copy.
        std::vector<char> name(probe.begin(), probe.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        if (fd >= 0) {
            ::close(fd);
            ::unlink(name.data());
            return {};
        }
        why = std::strerror(errno);
    }
    // A save that can still be read loads read-only; only an empty unwritable folder is useless.
    struct stat st {};
    if (::stat((p / engine::PlayerPrefs::kFileName).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return {};
    return fmt::format("it cannot be written: {0}", why);
}

}  // namespace

// The data folder goes first, so an output file inside it is judged after Ensure has run.
std::vector<std::string> CheckRunPaths(const GameOptions& o) {
    std::vector<std::string> out;
    if (!o.dataDir.empty())
        if (std::string why = DataDirRefusal(o.dataDir); !why.empty())
            out.push_back(fmt::format("The data folder {0} cannot be used: {1}", o.dataDir, why));
    for (const auto& [flag, path] : {std::pair{"--screenshot", &o.screenshot}, std::pair{"--report", &o.report},
                                std::pair{"--frame-stats", &o.frameStats}, std::pair{"--memory-stats", &o.memoryStats},
                                std::pair{"--timeline", &o.timeline}})
        if (!path->empty())
            if (std::string why = OutputFileRefusal(*path); !why.empty())
                out.push_back(fmt::format("{0} {1} cannot be written: {2}", flag, *path, why));
    return out;
}

bool WriteWholeFile(const fs::path& path, const std::string& text, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // A short text may still sit in the stream's buffer after fwrite; fflush makes a full device
    // show.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // fclose can change errno, so the reason of a failed write is kept before it.
    const int writeErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    why = std::strerror(written ? errno : writeErr);
    return false;
}
