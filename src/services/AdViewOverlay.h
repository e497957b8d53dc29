#pragma once
// The full-screen cover of a rewarded advertisement view on the local advertisement service:
// it shows while a view plays, counts down to its end and hides when the service reports it
// finished (or skipped, or failed). Its skip button closes the view early (no reward).
#include <string>

#include "engine/Component.h"
#include "engine/platform/Ads.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AdViewOverlay : public engine::Component, public engine::IAdsListener {
public:
    // Set on the scene object.
    engine::GameObject* m_root = nullptr;
    engine::Text* m_countdownTxt = nullptr;
    engine::Image* m_progressBar = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnClickSkip();

    bool IsShowing() const;

    void OnAdReady(const std::string&) override {}
    void OnAdError(const std::string&) override {}
    void OnAdStarted(const std::string& placementId) override;
    void OnAdFinished(const std::string& placementId, engine::AdShowResult result) override;

private:
    void Refresh();
    float m_viewLeft = 0.0f;
    float m_viewSeconds = 0.0f;
};
