#pragma once
// iOS: a table of the feedback generators in use. The calls into the platform's generators have
// no effect outside an iOS build.
#include "framework/vibration/IVibrationBase.h"

namespace ZAL {

class VibrationIOSNative : public IVibrationBase {
public:
    static constexpr const char* kNotInstantiatedError =
        "You cannot trigger a feedback generator without instantiating it first";

    struct iOSFeedbackTypeSettings {
        bool SelectionChange = true;
        bool ImpactLight = true;
        bool ImpactMedium = true;
        bool ImpactHeavy = true;
        bool NotificationSuccess = true;
        bool NotificationWarning = true;
        bool NotificationFailure = true;
        bool Notifications() const { return NotificationSuccess || NotificationWarning || NotificationFailure; }
    };
    iOSFeedbackTypeSettings usedFeedbackTypes;

    // Whether generator id is enabled: 0 selection, 1–3 impacts, 4–6 notifications.
    bool FeedbackIdSet(int id) const;
    void Init() override;
    void Trigger(VibrationService::FeedbackType feedbackType);

    void InstantiateFeedbackGenerator(int id) {}
    void PrepareFeedbackGenerator(int id) {}
    void TriggerFeedbackGenerator(int id, bool advanced) {}
    void ReleaseFeedbackGenerator(int id) {}
    void PlayVibration(VibrationService::FeedbackType type) override {}
};

}  // namespace ZAL
