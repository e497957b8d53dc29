#include "Floors.h"

namespace house {

const std::vector<Floor>& Floors() {
    static const std::vector<Floor> floors = {
        {1, "engine", {"engine/"}},
        {2, "framework", {"framework/"}},
        {3, "data", {"data/"}},
        {4, "game", {"game/", "tutorial/", "services/"}},
        {5, "content", {"content/"}},
        {6, "app", {"app/"}},
    };
    return floors;
}

int FloorOf(const std::string& path) {
    for (const auto& f : Floors())
        for (const auto& dir : f.folders)
            if (path.rfind(dir, 0) == 0) return f.level;
    return 0;
}

std::vector<Finding> UpwardIncludes(const std::vector<SourceFile>& files) {
    auto name = [](int level) { return Floors()[level - 1].name; };
    std::vector<Finding> out;
    for (const auto& f : files) {
        const int own = FloorOf(f.path);
        if (own == 0) continue;
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const std::string inc = QuotedInclude(f.lines[i]);
            const int target = inc.empty() ? 0 : FloorOf(inc);
            if (target > own)
                out.push_back({f.path, static_cast<int>(i) + 1,
                               "includes \"" + inc + "\": the " + name(own) + " floor reaches up to the " +
                                   name(target) + " floor"});
        }
    }
    return out;
}

}  // namespace house
