#pragma once
// The engine's own order: each sub-folder of src/engine/ on a step, and the includes that run up
// (or sideways between folders on one step).
#include <string>
#include <vector>

#include "SourceScan.h"

namespace house {

struct EngineStep {
    int step;
    std::vector<std::string> folders;  // sub-folders of src/engine/; "" for the files at its root
};

// core < gfx, store, audio, net < platform < render < input < ui < anim < window.
const std::vector<EngineStep>& EngineSteps();

// The step of an engine path relative to src/ ("engine/ui/Image.h"), or -1 for a sub-folder the
// order does not place (and 0 for "engine/World.h", the core).
int EngineStepOf(const std::string& path);

// Every include from one engine sub-folder into another on the same step or above it, and every
// engine file in a sub-folder the order does not place.
std::vector<Finding> EngineUpwardIncludes(const std::vector<SourceFile>& files);

}  // namespace house
