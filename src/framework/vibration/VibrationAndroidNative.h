#pragma once
// Android: the device's standard vibration for every kind of feedback.
#include "framework/vibration/IVibrationBase.h"

namespace ZAL {

class VibrationAndroidNative : public IVibrationBase {
public:
    void Init() override {}
    void PlayVibration(VibrationService::FeedbackType type) override;
};

}  // namespace ZAL
