/*
 * Passes the per-frame tick and the test reset on to the platform singletons, each fetched through
 * its Get(); only the ads take the frame time.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"

namespace engine {

void PlatformServices::Update(float dt) {
    Ads::Get().Update(dt);
    SocialSdk::Get().Update();
    UrlOpener::Get().Update();
    LocalNotifications::Get().Update();
}

void PlatformServices::Reset() {
    Ads::Get().Reset();
    LocalNotifications::Get().Reset();
    SocialSdk::Get().Reset();
    Analytics::Get().Clear();
    Vibration::Get().Clear();
    // An empty name restores the default launcher; launchers already running stay on the opener's
    // list.
    UrlOpener::Get().SetLauncher({});
}

}  // namespace engine
