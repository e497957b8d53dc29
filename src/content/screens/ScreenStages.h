#pragma once
// The screens of the gallery: each stages one state of the game through the real code, in a
// fresh world, and answers false with a reason when it could not.
#include <functional>
#include <string>
#include <vector>

namespace content::screens {

struct Stage {
    std::string name;
    std::function<bool(std::string& failure)> run;
};

const std::vector<Stage>& Stages();

}  // namespace content::screens
