// Where the nodes of the spell tree stand.
#include <algorithm>
#include <cmath>
#include <map>

#include "content/spells/SpellTemplates.h"

namespace content::spells {

namespace {

constexpr float kColumnWidth = 300.0f;
constexpr float kRowHeight = 225.0f;
constexpr float kTopMargin = 128.0f;
constexpr int kColumns = 3;

// The shipped tree: three paths out of the storm, the shield path splitting at the milestone.
struct Place {
    const char* key;
    int row;
    int column;  // -1, 0, 1
};
constexpr Place kPlaces[] = {
    {"LightningStorm", 0, 0}, {"Munite Caster", 1, -1}, {"HealingLight", 1, 0}, {"AcidSpray", 1, 1},
    {"Haste", 2, -1},         {"ArcaneShield", 2, 0},   {"FrostNova", 2, 1},    {"GoldenTouch", 3, -1},
    {"ScholarsPath", 3, 0},   {"LuckyChest", 4, -1},    {"StoneSkin", 4, 0},    {"Vitality", 4, 1},
};

}  // namespace

std::vector<TreeSlot> LayoutSpellTree(const std::vector<std::pair<std::string, std::vector<std::string>>>& spells) {
    std::map<std::string, std::pair<int, int>> placed;  // key → row, column
    std::map<std::pair<int, int>, bool> taken;
    for (const auto& [key, prerequisites] : spells) {
        for (const auto& p : kPlaces) {
            if (key == p.key) {
                placed[key] = {p.row, p.column};
                taken[{p.row, p.column}] = true;
            }
        }
    }
    // Any other spell goes one row below its deepest prerequisite, as close to the first one's
    // column as a free place allows; rows grow downwards as needed.
    for (const auto& [key, prerequisites] : spells) {
        if (placed.count(key)) continue;
        int row = 0;
        int column = 0;
        bool hasParent = false;
        for (const auto& pre : prerequisites) {
            auto it = placed.find(pre);
            if (it == placed.end()) continue;
            row = std::max(row, it->second.first + 1);
            if (!hasParent) column = it->second.second;
            hasParent = true;
        }
        for (;; ++row) {
            bool found = false;
            for (int d : {0, 1, -1, 2, -2}) {
                int c = column + d;
                if (c < -(kColumns / 2) || c > kColumns / 2 || taken[{row, c}]) continue;
                column = c;
                found = true;
                break;
            }
            if (found) break;
        }
        placed[key] = {row, column};
        taken[{row, column}] = true;
    }
    std::vector<TreeSlot> out;
    for (const auto& [key, prerequisites] : spells) {
        auto [row, column] = placed[key];
        out.push_back({key, {static_cast<float>(column) * kColumnWidth, kTopMargin + static_cast<float>(row) * kRowHeight}});
    }
    return out;
}

}  // namespace content::spells
