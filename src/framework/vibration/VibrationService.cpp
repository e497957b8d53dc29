/*
 * Owns the one haptics back end and forwards feedback requests to it. Awake takes the back end
 * from the injected factory or, when that is empty, from the compile-time platform choice, and
 * PlayVibration uses the result.
 */
#include "framework/vibration/VibrationService.h"

#include <exception>

#include "engine/Log.h"
#include "framework/vibration/IVibrationBase.h"
#include "framework/vibration/VibrationAndroidNative.h"
#include "framework/vibration/VibrationDesktopRumble.h"

namespace ZAL {
namespace {
// A function-local static is built on first use, so a factory can be set during static
// initialisation too.
VibrationService::BackEndFactory& Factory() {
    static VibrationService::BackEndFactory factory;
    return factory;
}
}  // namespace

VibrationService::VibrationService() = default;
// Defined here because deleting the back end needs the full IVibrationBase, which the header only
// declares.
VibrationService::~VibrationService() = default;

// Read only in Awake, so a back end already running is not replaced.
void VibrationService::SetBackEndFactory(BackEndFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IVibrationBase> VibrationService::CreatePlatformBackEnd() {
#if defined(__ANDROID__)
    return std::make_unique<VibrationAndroidNative>();
#else
    return std::make_unique<VibrationDesktopRumble>();
#endif
}

void VibrationService::Awake() {
    try {
        m_vibration = Factory() ? Factory()() : CreatePlatformBackEnd();
        if (m_vibration) m_vibration->Init();
    } catch (const std::exception& ex) {
        engine::Log::Error("[VibrationService] - {0}", ex.what());
        m_vibration.reset();
    } catch (...) {
        engine::Log::Error("[VibrationService] - The vibration back end failed to start.");
        m_vibration.reset();
    }
}

void VibrationService::PlayVibration(FeedbackType type) {
    if (m_vibration) m_vibration->PlayVibration(type);
}

}  // namespace ZAL
