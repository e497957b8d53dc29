/*
 * Adds the current session's engine time to the totals of earlier sessions, and time away on top.
 * EndSession has to run once per session, before the engine's time starts again, or that session
 * is lost or counted twice.
 */
#include "app/RunClock.h"

#include "engine/Time.h"

namespace {
int g_start = 0;
double g_away = 0.0;
// What the sessions before the current one ran.
double g_pastGame = 0.0;
long long g_pastFrames = 0;
}  // namespace

namespace RunClock {

void Start(int unixStart) {
    g_start = unixStart;
    g_away = 0.0;
    g_pastGame = 0.0;
    g_pastFrames = 0;
}

double Seconds() { return GameSeconds() + g_away; }

double GameSeconds() { return g_pastGame + engine::Time::timeAsDouble(); }

long long Frames() { return g_pastFrames + engine::Time::frameCount(); }

void EndSession() {
    g_pastGame += engine::Time::timeAsDouble();
    g_pastFrames += engine::Time::frameCount();
}

int Unix() { return g_start + static_cast<int>(Seconds()); }

void AddAway(double seconds) {
    if (seconds > 0) g_away += seconds;
}

double AwaySeconds() { return g_away; }

}  // namespace RunClock
