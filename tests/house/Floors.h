#pragma once
// The floors of the house: each folder of src/ on its floor, and the includes that run up.
#include <string>
#include <vector>

#include "SourceScan.h"

namespace house {

struct Floor {
    int level;
    std::string name;                  // the library of the floor: brim_<name>
    std::vector<std::string> folders;  // relative to src/, with a trailing '/'
};

// engine < framework < data < game (with tutorial and services) < content < app.
const std::vector<Floor>& Floors();

// The floor of a path relative to src/ ("engine/World.h"), or 0 when no floor holds it.
int FloorOf(const std::string& path);

// Every include of a file on a floor of a header on a higher floor.
std::vector<Finding> UpwardIncludes(const std::vector<SourceFile>& files);

}  // namespace house
