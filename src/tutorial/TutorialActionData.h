#pragma once
// The parameters of one tutorial step as its script writes them; unused ones are empty.
#include <string>

struct TutorialActionData {
    std::string Param1{};
    std::string Param2{};
    std::string Param3{};
    std::string Param4{};
    std::string Param5{};
    std::string Param6{};
    std::string Param7{};
    std::string Param8{};
    std::string Param9{};
};
