#pragma once
// One call per frame drives the platform services that move on their own (ad loading and
// views, the social SDK's completion, collecting finished browser launchers, notifications
// that have come due).
namespace engine {

class PlatformServices {
public:
    // dt: game time of the frame, in seconds.
    static void Update(float dt);
    // Fresh services for a test: ads, social SDK, analytics memory, vibration record, launcher.
    static void Reset();
};

}  // namespace engine
