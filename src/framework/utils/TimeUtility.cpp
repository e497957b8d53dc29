/*
 * Reads the system clock, which can be adjusted while the game runs, so a later reading may be the
 * smaller one.
 */
#include "framework/utils/TimeUtility.h"

#include <chrono>

namespace ZAL::Utils {

int TimeUtility::GetUnixTime() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

double TimeUtility::GetUnixMilliSec() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // A duration counted in double keeps the part below a millisecond.
    return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace ZAL::Utils
