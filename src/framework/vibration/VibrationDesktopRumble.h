#pragma once
// Desktop: a rumble on an attached game controller, short and soft for the light kinds, longer
// and stronger for the heavy and failure kinds; nothing when no controller is attached.
#include "framework/vibration/IVibrationBase.h"

namespace ZAL {

class VibrationDesktopRumble : public IVibrationBase {
public:
    struct Rumble {
        float lowMotor = 0;   // 0..1
        float highMotor = 0;  // 0..1
        int milliseconds = 0;
    };
    // The rumble of a kind; None (and an unknown kind) is no rumble at all.
    static Rumble RumbleFor(VibrationService::FeedbackType type);

    void Init() override {}
    void PlayVibration(VibrationService::FeedbackType type) override;
};

}  // namespace ZAL
