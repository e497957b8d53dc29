/*
 * Lets the vibration service start a back end, then play feedback through one interface.
 */
#pragma once
#include "framework/vibration/VibrationService.h"

namespace ZAL {

// A platform's haptics.
class IVibrationBase {
public:
    virtual ~IVibrationBase() = default;
    virtual void Init() = 0;
    virtual void PlayVibration(VibrationService::FeedbackType type) = 0;
};

}  // namespace ZAL
