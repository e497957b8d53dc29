#pragma once
// The balance report's pictures: maps won against game time (losses marked), level against
// time, seconds per map, the worn tier of each gear kind per map, losses per map. One colour per
// pace; the runs of a second set (--compare) are drawn dashed in the same plots.
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceSummary.h"

namespace balance {

// Writes the PNGs into dir; answers the files written, or the problem in error.
std::vector<std::string> WritePlots(const std::filesystem::path& dir, const std::vector<RunResult>& runs,
                                    const std::vector<RunResult>* compare, const std::string& compareName,
                                    std::string& error);

}  // namespace balance
