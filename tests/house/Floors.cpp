/*
 * Ranks source paths by folder prefix in two tables, the floors of the tree and the subsystems of
 * the game floor, and reports quoted includes that point from a lower rank to a higher one. Both
 * checks run through IncludesAbove, which takes the ranking function and the wording of the
 * message. Rank 0 means that no folder of the table holds the path.
 */
#include "Floors.h"

#include <functional>

namespace house {

namespace {

// Every quoted include of a ranked file whose header ranks above it.
std::vector<Finding> IncludesAbove(const std::vector<SourceFile>& files, int (*rankOf)(const std::string&),
                                   const std::function<std::string(int own, int target)>& says) {
    std::vector<Finding> out;
    for (const auto& f : files) {
        const int own = rankOf(f.path);
        // A file outside the table has no rank to break. An include outside it gets 0, which can't
        // exceed an own rank of 1 or more.
        if (own == 0) continue;
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const std::string inc = QuotedInclude(f.lines[i]);
            const int target = inc.empty() ? 0 : rankOf(inc);
            if (target > own)
                out.push_back({f.path, static_cast<int>(i) + 1, "includes \"" + inc + "\": " + says(own, target)});
        }
    }
    return out;
}

}  // namespace

const std::vector<Floor>& Floors() {
    static const std::vector<Floor> floors = {
        {1, "engine", {"engine/"}},
        {2, "framework", {"framework/"}},
        {3, "data", {"data/"}},
        {4, "game", {"game/", "tutorial/", "services/"}},
        {5, "assets", {"assets/"}},
        {6, "content", {"content/"}},
        {7, "app", {"app/"}},
    };
    return floors;
}

int FloorOf(const std::string& path) {
    // rfind at position 0 is a prefix test; the trailing '/' keeps "gameplay/X.h" from counting as
    // "game/".
    for (const auto& f : Floors())
        for (const auto& dir : f.folders)
            if (path.rfind(dir, 0) == 0) return f.level;
    return 0;
}

std::vector<Finding> UpwardIncludes(const std::vector<SourceFile>& files) {
    // Levels must run 1, 2, 3 in table order, since the name is looked up at level - 1: level 4
    // reads entry 3, game.
    auto name = [](int level) { return Floors()[level - 1].name; };
    return IncludesAbove(files, FloorOf, [&](int own, int target) {
        return "the " + name(own) + " floor reaches up to the " + name(target) + " floor";
    });
}

const std::vector<Subsystem>& GameSubsystems() {
    static const std::vector<Subsystem> subsystems = {
        {"services", {"services/"}},  // adverts, analytics, notifications: they know no game rule
        {"core", {"game/core/"}},     // the play state, the scene change, what the rules offer the ones below
        {"player", {"game/player/"}},
        {"merge", {"game/merge/"}},
        {"battle", {"game/battle/"}},
        {"spells", {"game/spells/"}},
        {"hud", {"game/hud/"}},
        {"screens", {"game/screens/"}},
        {"flow", {"game/flow/"}},
        {"tutorial", {"tutorial/"}},
        {"debug", {"game/debug/"}},
    };
    return subsystems;
}

int SubsystemOf(const std::string& path) {
    const auto& all = GameSubsystems();
    // The rank is the place in the table plus 1, so moving a row changes what is reported:
    // services is 1, flow 9, debug 11.
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto& dir : all[i].folders)
            if (path.rfind(dir, 0) == 0) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<Finding> IncludesAgainstTheGameDirection(const std::vector<SourceFile>& files) {
    auto name = [](int rank) { return GameSubsystems()[rank - 1].name; };
    return IncludesAbove(files, SubsystemOf, [&](int own, int target) {
        return name(own) + " is below " + name(target) + " in the game floor";
    });
}

}  // namespace house
