/*
 * Builds an ordered list of folders that may hold the assets and answers the first one containing
 * the probe file. A command line folder excludes all other places, and an environment folder
 * excludes all but that; only without both are the installed places and the developer tree listed.
 * The folders looked at are returned too, so a caller can report a failed search.
 */
#include "engine/platform/AssetSearch.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Normal(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal().string();
}

// equivalent() sees through symbolic links but fails when a folder does not exist; then the
// normalized texts are compared. Trailing slashes are trimmed because normalizing keeps them:
// /a/b/ and /a/b must match.
bool SameDir(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    auto trim = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return trim(Normal(a)) == trim(Normal(b));
}

std::vector<std::string> SplitPathList(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // Using <= lets the last part be handled before start moves past the end. "/a::rel:/b" gives
    // /a and /b, and an empty list gives nothing.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        // The XDG rules ignore relative entries.
        std::string part = list.substr(start, end - start);
        if (!part.empty() && fs::path(part).is_absolute()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

}  // namespace

AssetSearchResult SearchAssets(const AssetSearchInputs& in, const std::string& probe) {
    std::vector<std::string> candidates;
    if (!in.commandLine.empty()) {
        candidates.push_back(in.commandLine);
    } else if (!in.environment.empty()) {
        candidates.push_back(in.environment);
    } else {
        if (!in.programDir.empty()) candidates.push_back(Normal(fs::path(in.programDir) / ".." / "share" / "brimwick"));
        auto xdg = SplitPathList(in.xdgDataDirs);
        // The standard folders also apply when the variable is set but holds no absolute entry.
        if (xdg.empty()) xdg = {"/usr/local/share", "/usr/share"};
        for (const auto& d : xdg) candidates.push_back(Normal(fs::path(d) / "brimwick"));
        if (!in.sourceTree.empty() && SameDir(in.programDir, in.buildDir)) candidates.push_back(in.sourceTree);
    }

    AssetSearchResult r;
    for (const auto& dir : candidates) {
        bool seen = false;
        // The same folder can be listed twice: a program in /usr/bin yields /usr/share/brimwick,
        // and so does the standard list. It is probed and reported once.
        for (const auto& t : r.tried) seen = seen || t == dir;
        if (seen) continue;
        r.tried.push_back(dir);
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / probe, ec)) {
            r.found = dir;
            break;
        }
    }
    return r;
}

}  // namespace engine
