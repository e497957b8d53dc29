// The platform back ends of the vibration service.
#include "engine/Log.h"
#include "engine/platform/Vibration.h"
#include "framework/vibration/VibrationAndroidNative.h"
#include "framework/vibration/VibrationDesktopRumble.h"
#include "framework/vibration/VibrationIOSNative.h"

namespace ZAL {

using FeedbackType = VibrationService::FeedbackType;

void VibrationAndroidNative::PlayVibration(FeedbackType) { engine::Vibration::Get().Vibrate(); }

// The ids are the numeric values of FeedbackType, so None (7) falls to the default and is not set.
// The three notification kinds share one answer: with only NotificationSuccess enabled, ids 4, 5
// and 6 all return true.
bool VibrationIOSNative::FeedbackIdSet(int id) const {
    switch (id) {
        case 0: return usedFeedbackTypes.SelectionChange;
        case 1: return usedFeedbackTypes.ImpactLight;
        case 2: return usedFeedbackTypes.ImpactMedium;
        case 3: return usedFeedbackTypes.ImpactHeavy;
        case 4:
        case 5:
        case 6: return usedFeedbackTypes.Notifications();
        default: return false;
    }
}

void VibrationIOSNative::Init() {
    // Stops at 4 because that id already answers for all three notification kinds; going on to 6
    // would instantiate for them three times.
    for (int id = 0; id <= 4; ++id)
        if (FeedbackIdSet(id)) InstantiateFeedbackGenerator(id);
}

// A kind that is switched off, or None, is logged as an error and goes no further.
void VibrationIOSNative::Trigger(FeedbackType feedbackType) {
    int id = static_cast<int>(feedbackType);
    if (!FeedbackIdSet(id)) {
        engine::Log::Error(kNotInstantiatedError);
        return;
    }
    TriggerFeedbackGenerator(id, false);
}

VibrationDesktopRumble::Rumble VibrationDesktopRumble::RumbleFor(FeedbackType type) {
    switch (type) {
        case FeedbackType::SelectionChange: return {0.10f, 0.20f, 30};
        case FeedbackType::ImpactLight: return {0.20f, 0.30f, 45};
        case FeedbackType::ImpactMedium: return {0.45f, 0.50f, 80};
        case FeedbackType::ImpactHeavy: return {0.85f, 0.90f, 160};
        case FeedbackType::Success: return {0.30f, 0.50f, 110};
        case FeedbackType::Warning: return {0.60f, 0.70f, 150};
        case FeedbackType::Failure: return {1.00f, 1.00f, 260};
        case FeedbackType::None: break;
    }
    return {};
}

void VibrationDesktopRumble::PlayVibration(FeedbackType type) {
    Rumble r = RumbleFor(type);
    // The zero duration of RumbleFor's empty result marks "no rumble", so None never reaches the
    // device, while ImpactMedium sends 0.45, 0.50 and 80 ms.
    if (r.milliseconds > 0) engine::Vibration::Get().Rumble(r.lowMotor, r.highMotor, r.milliseconds);
}

}  // namespace ZAL
