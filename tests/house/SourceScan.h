#pragma once
// Reading the source tree for the house rules: every source file with its lines, comments removed.
#include <filesystem>
#include <string>
#include <vector>

namespace house {

struct SourceFile {
    std::string path;                // relative to the scanned root, with '/' separators: "engine/World.cpp"
    std::vector<std::string> lines;  // as written, minus // and /* */ comments
};

// Every .h, .hpp, .cpp and .cc file under root, sorted by path.
std::vector<SourceFile> ReadSources(const std::filesystem::path& root);

// The quoted include of a line ("engine/World.h" of #include "engine/World.h"), or empty.
std::string QuotedInclude(const std::string& line);
// The angled include of a line (SDL.h of #include <SDL.h>), or empty.
std::string AngledInclude(const std::string& line);

// "file:line: message" lines of one rule's findings.
struct Finding {
    std::string path;
    int line = 0;
    std::string message;
};
std::string Describe(const std::vector<Finding>& findings);

}  // namespace house
