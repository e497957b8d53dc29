#pragma once
// Turns the button on its object into one that plays a rewarded advertisement and tells the
// screen that owns it whether the advertisement was watched to the end.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/platform/Ads.h"

namespace engine {
class Button;
}

class RewardedAdsButton : public engine::Component, public engine::IAdsListener {
public:
    static constexpr const char* kNotFinishedWarning = "The ad did not finish due to an error.";

    engine::Button* myButton = nullptr;
    std::string mySurfacingId = engine::Ads::kDefaultPlacement;
    // Set by the screen while it shows the button; true when the advertisement was watched to the end.
    std::function<void(bool)> OnAdFinishCb;

    void Start() override;
    void OnDestroy() override;
    void ShowRewardedVideo();

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& message) override {}
    void OnAdStarted(const std::string& placementId) override {}
    void OnAdFinished(const std::string& placementId, engine::AdShowResult result) override;

private:
    bool m_listening = false;
};
