#include "app/RunClock.h"

#include "engine/Time.h"

namespace {
int g_start = 0;
double g_away = 0.0;
}  // namespace

namespace RunClock {

void Start(int unixStart) {
    g_start = unixStart;
    g_away = 0.0;
}

double Seconds() { return engine::Time::timeAsDouble() + g_away; }

int Unix() { return g_start + static_cast<int>(Seconds()); }

void AddAway(double seconds) {
    if (seconds > 0) g_away += seconds;
}

double AwaySeconds() { return g_away; }

}  // namespace RunClock
