/*
 * Holds the developer switch, game speed and smoothed frame times as process-wide state, and
 * recognises the three-finger tap from finger events.
 */
#include "game/debug/DevMode.h"

#include <algorithm>

namespace DevMode {
namespace {
bool g_enabled = false;
int g_speed = 1;
FrameTimes g_times;
}  // namespace

bool Enabled() { return g_enabled; }

void SetEnabled(bool enabled) {
    g_enabled = enabled;
    // Without this reset, enabling again would bring back the earlier speed.
    if (!enabled) g_speed = 1;
}

int GameSpeed() { return g_enabled ? g_speed : 1; }

bool SetGameSpeed(int speed) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return false;
    g_speed = speed;
    return true;
}

void RecordFrame(float frameSeconds, float updateSeconds, float drawSeconds) {
    // A short average: readable numbers that still follow a stutter within half a second.
    constexpr float k = 0.1f;
    const float fps = frameSeconds > 0 ? 1.0f / frameSeconds : 0.0f;
    // An fps of 0 marks the first sample, which is taken whole so the average need not climb from
    // zero. Later, a 30 fps frame moves an average of 60 to 57.
    if (g_times.fps == 0) g_times = {fps, updateSeconds * 1000, drawSeconds * 1000};
    g_times.fps += (fps - g_times.fps) * k;
    g_times.updateMs += (updateSeconds * 1000 - g_times.updateMs) * k;
    g_times.drawMs += (drawSeconds * 1000 - g_times.drawMs) * k;
}

FrameTimes LastFrameTimes() { return g_times; }

}  // namespace DevMode

bool ThreeFingerTap::FingerDown(std::int64_t fingerId) {
    m_down.insert(fingerId);
    // m_fired stays set until the last finger lifts, so a fourth finger cannot fire again.
    if (m_fired || m_down.size() < 3) return false;
    m_fired = true;
    return true;
}

void ThreeFingerTap::FingerUp(std::int64_t fingerId) {
    m_down.erase(fingerId);
    if (m_down.empty()) m_fired = false;
}
