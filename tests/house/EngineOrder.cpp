/*
 * Finds includes inside the engine that run against its layering. A path is reduced to its
 * sub-folder, the folder is looked up in the step table, and an include passes only if it stays in
 * its folder or goes to a lower step. Findings come in the order of the files and lines given.
 */
#include "EngineOrder.h"

namespace house {

namespace {

// The trailing slash keeps a folder that merely begins with "engine" from matching.
const std::string kEngine = "engine/";

// "ui" of "engine/ui/Image.h", "" of "engine/World.h", "?" outside the engine.
std::string SubFolder(const std::string& path) {
    if (path.rfind(kEngine, 0) != 0) return "?";
    const std::string rest = path.substr(kEngine.size());
    const size_t slash = rest.find('/');
    // Only the first folder counts: "engine/ui/a/B.h" gives "ui".
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

std::string Named(const std::string& folder) { return folder.empty() ? "the engine's core" : "engine/" + folder; }

}  // namespace

const std::vector<EngineStep>& EngineSteps() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<EngineStep> steps = {
        {0, {""}},
        {1, {"gfx", "store", "audio", "net"}},
        {2, {"platform"}},
        {3, {"render"}},
        {4, {"input"}},
        {5, {"ui"}},
        {6, {"anim"}},
        {7, {"window"}},
    };
    return steps;
}

int EngineStepOf(const std::string& path) {
    const std::string folder = SubFolder(path);
    for (const auto& s : EngineSteps())
        for (const auto& f : s.folders)
            if (f == folder) return s.step;
    // Paths outside the engine end here too, as their "?" matches no folder in the table.
    return -1;
}

std::vector<Finding> EngineUpwardIncludes(const std::vector<SourceFile>& files) {
    std::vector<Finding> out;
    for (const auto& f : files) {
        if (f.path.rfind(kEngine, 0) != 0) continue;
        const std::string own = SubFolder(f.path);
        const int step = EngineStepOf(f.path);
        if (step < 0) {
            out.push_back({f.path, 1, Named(own) + " has no step in the engine's order (tests/house/EngineOrder.cpp)"});
            // Without a step there is nothing to compare with, so the file gets this one finding
            // and its includes are not examined.
            continue;
        }
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const std::string inc = QuotedInclude(f.lines[i]);
            if (inc.rfind(kEngine, 0) != 0) continue;
            const std::string target = SubFolder(inc);
            // Compares folders, not steps: two files in gfx may include each other, but gfx and
            // store, both on step 1, may not.
            if (target == own) continue;
            const int to = EngineStepOf(inc);
            // A target folder without a step gives -1, fails this test and is reported as "up to".
            if (to >= 0 && to < step) continue;
            const char* how = to == step ? " sideways to " : " up to ";
            out.push_back({f.path, static_cast<int>(i) + 1,
                           "includes \"" + inc + "\": " + Named(own) + " reaches" + how + Named(target)});
        }
    }
    return out;
}

}  // namespace house
