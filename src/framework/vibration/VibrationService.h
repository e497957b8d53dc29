#pragma once
// The one entry point for haptic feedback: callers name a kind of feedback and the service hands
// it to the platform's back end. No screen of the game asks for feedback yet; the service is
// created at start-up and ready.
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace ZAL {

class IVibrationBase;

class VibrationService : public engine::Component {
public:
    enum class FeedbackType {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        Success = 4,
        Warning = 5,
        Failure = 6,
        None = 7,
    };

    VibrationService();
    ~VibrationService() override;

    // Creates the platform's back end and initialises it; one that throws leaves the service
    // without a back end (logged).
    void Awake() override;
    // Does nothing without a back end.
    void PlayVibration(FeedbackType type);
    bool HasBackEnd() const { return m_vibration != nullptr; }
    IVibrationBase* BackEnd() const { return m_vibration.get(); }

    // Which back end a new service creates; empty restores the platform's own.
    using BackEndFactory = std::function<std::unique_ptr<IVibrationBase>()>;
    static void SetBackEndFactory(BackEndFactory factory);
    static std::unique_ptr<IVibrationBase> CreatePlatformBackEnd();

private:
    std::unique_ptr<IVibrationBase> m_vibration;
};

}  // namespace ZAL
