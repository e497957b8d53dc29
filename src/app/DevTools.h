#pragma once
// The developer's keys and frame measures around the frame loop: F12 writes a screenshot into the
// data folder (in every start); with --dev, F1 or a three-finger tap opens the developer panel,
// the panel's game speed runs several world steps per frame, and each frame's update and draw
// times are measured for it.
#include <functional>
#include <string>

namespace engine {
class Display;
}

// Hooks the keys and the draw timing onto the display.
void InstallDevTools(engine::Display& display, bool dev);
// One frame: step(dt) once, or as many times as the game speed asks (drawing only the last).
void RunFrame(engine::Display& display, float dt, const std::function<void(float)>& step);
// <data folder>/screenshots/brimwick-<UTC date and time>.png; false when it was not written.
bool SaveScreenshot(engine::Display& display, std::string* writtenPath = nullptr);
