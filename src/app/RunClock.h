#pragma once
// The wall clock of a headless run. Such a run goes faster than real time, and a bot that closes
// the game jumps over its time away: the clock is the run's start, plus the game time, plus the
// time spent away. Spell cooldowns, the offline reward and the timeline read it.
namespace RunClock {

void Start(int unixStart);
// Seconds since the start, time away included.
double Seconds();
// Unix seconds now.
int Unix();
void AddAway(double seconds);
double AwaySeconds();
// The game closes and its world (with its game time) goes; the clock keeps what it ran.
void EndSession();
// Game seconds and frames of every session of the run.
double GameSeconds();
long long Frames();

}  // namespace RunClock
