#pragma once
// The game's wall clock: UTC seconds since 1970 (idle time, spell cooldowns and unlocks).

namespace ZAL::Utils {

class TimeUtility {
public:
    // Whole seconds, truncated.
    static int GetUnixTime();
    // Milliseconds, with fractions.
    static double GetUnixMilliSec();
};

}  // namespace ZAL::Utils
