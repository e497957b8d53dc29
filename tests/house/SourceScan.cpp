/*
 * Reads a source tree into files with numbered lines and offers the small parsers and the report
 * format that the house rules share. ReadSources strips comments while it reads, so the include
 * parsers and the rules built on them don't react to commented-out code. Line i of a result is
 * still line i + 1 of the file.
 */
#include "SourceScan.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace house {

namespace fs = std::filesystem;

namespace {

// Drops comments but keeps string literals, so a "//" inside quotes stays.
std::vector<std::string> WithoutComments(std::istream& in) {
    std::vector<std::string> out;
    // A block comment runs on over line ends, so this state lives outside the loop; inString
    // starts afresh on each line.
    bool inBlock = false;
    std::string line;
    while (std::getline(in, line)) {
        std::string kept;
        bool inString = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (inBlock) {
                if (c == '*' && next == '/') inBlock = false, ++i;
                continue;
            }
            if (inString) {
                kept += c;
                // The character after a backslash is taken along with it, so an escaped quote
                // doesn't end the string.
                if (c == '\\' && next) kept += next, ++i;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '/' && next == '/') break;
            if (c == '/' && next == '*') {
                inBlock = true, ++i;
                continue;
            }
            if (c == '"') inString = true;
            kept += c;
        }
        // Pushed even when nothing is left, or later line numbers would shift.
        out.push_back(kept);
    }
    return out;
}

}  // namespace

std::vector<SourceFile> ReadSources(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const auto ext = e.path().extension().string();
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc") continue;
        std::ifstream in(e.path());
        files.push_back({fs::relative(e.path(), root).generic_string(), WithoutComments(in)});
    }
    // The directory iterator promises no order; sorting keeps reports the same between machines.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

std::string QuotedInclude(const std::string& line) {
    static const std::regex re(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::smatch m;
    return std::regex_search(line, m, re) ? m[1].str() : "";
}

std::string AngledInclude(const std::string& line) {
    static const std::regex re(R"(^\s*#\s*include\s*<([^>]+)>)");
    std::smatch m;
    return std::regex_search(line, m, re) ? m[1].str() : "";
}

std::string Describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const auto& f : findings) out += f.path + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    return out;
}

}  // namespace house
