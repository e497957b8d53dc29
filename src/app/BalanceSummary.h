#pragma once
// What many balance runs say together: each run folder (report.json, timeline.jsonl, status.json)
// is read back, and per pace the medians and spreads over the seeds go to summary.json and
// summary.md. The same folders always give the same summary.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace balance {

using Json = nlohmann::ordered_json;

// The map milestones of the summary; 0 stands for the last map of the tables.
inline constexpr int kMilestones[] = {1, 2, 5, 10, 20, 0};

struct RunResult {
    std::string folder;  // the run folder's name, e.g. "casual-seed3"
    std::string pace;
    long long seed = 0;
    bool ok = false;
    std::string failure;  // why a failed run failed
    Json report;          // null for a failed run
    std::vector<Json> events;

    // Game second of the first win of map index (1-based), if any.
    std::optional<double> FirstWin(int index) const;
    // The first map_won event of that map.
    const Json* FirstWinEvent(int index) const;
};

// "casual-seed3"
std::string RunFolderName(const std::string& pace, long long seed);
// Reads one run folder; a folder without a sound report is a failed run.
RunResult LoadRun(const std::filesystem::path& folder);
// Every run below dir/runs, by pace (in the paces' own order) and seed.
std::vector<RunResult> LoadRuns(const std::filesystem::path& dir);

// Per pace: the numbers of summary.json.
Json Summarize(const std::vector<RunResult>& runs);
// The same for people; compare adds a column per number for a second set of runs.
std::string SummaryMarkdown(const Json& summary, const Json* compare = nullptr, const std::string& compareName = "");

// Statistics of one number over the runs that have it: n, median, p25, p75, min, max.
Json Spread(std::vector<double> values);

}  // namespace balance
