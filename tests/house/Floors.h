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

// The game floor's own subsystems, bottom first: each includes only those below it.
struct Subsystem {
    std::string name;
    std::vector<std::string> folders;  // relative to src/, with a trailing '/'
};
const std::vector<Subsystem>& GameSubsystems();

// The rank of a path's subsystem (1 for the bottom one), or 0 when it is in none.
int SubsystemOf(const std::string& path);

// Every include of a game subsystem's file of a header of a subsystem above it.
std::vector<Finding> IncludesAgainstTheGameDirection(const std::vector<SourceFile>& files);

}  // namespace house
