#pragma once
// What a developer start (--dev) switches on: the developer panel, the game speed it sets and
// the frame times it shows. A normal start never opens the panel.
#include <cstdint>
#include <set>

namespace DevMode {

bool Enabled();
void SetEnabled(bool enabled);

// World steps per frame: 1, 2, 5 or 10 (always 1 without --dev).
int GameSpeed();
// Anything but the four speeds is refused (false).
bool SetGameSpeed(int speed);
inline constexpr int kSpeeds[] = {1, 2, 5, 10};

struct FrameTimes {
    float fps = 0;       // frames per second of the real clock, smoothed
    float updateMs = 0;  // the game's own work of a frame
    float drawMs = 0;    // drawing it
};
// The frame loop reports each frame: its real length and the time spent updating and drawing.
void RecordFrame(float frameSeconds, float updateSeconds, float drawSeconds);
FrameTimes LastFrameTimes();

}  // namespace DevMode

// Three fingers on the screen at once, once per touch: a new tap needs every finger lifted.
class ThreeFingerTap {
public:
    // True when this finger is the third one down.
    bool FingerDown(std::int64_t fingerId);
    void FingerUp(std::int64_t fingerId);

private:
    std::set<std::int64_t> m_down;
    bool m_fired = false;
};
