#pragma once
// The black fade drawn over every scene change. Lives in the start-up scene and stays for the
// rest of the run.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "framework/core/SceneInstance.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class LoadingTransitionMgr : public engine::Component, public ZAL::SceneInstance<LoadingTransitionMgr> {
public:
    using Callback = std::function<void()>;

    engine::Image* m_bg = nullptr;
    engine::GameObject* m_uiRoot = nullptr;

    void PlayFadeIn(engine::Color color, float time, Callback finishCb);
    void PlayFadeOut(engine::Color color, float time, Callback finishCb);
    // Fade in: transparent to opaque, holding touches; fade out: opaque to transparent, letting
    // touches through to the scene beneath, then the overlay hides.
    void PlayEffect(engine::Color color, float time, Callback finishCb, bool isFadeIn);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Color m_color = engine::Color::Black();
};
