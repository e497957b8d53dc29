#pragma once
// The pulsing frame every board cell shows during a boss fight: fades in, shines, fades out and
// starts again every 2.3 s for as long as it exists.
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {
class CanvasGroup;
class UIEffect;
}  // namespace engine

class MergeBossFrame : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.6f;

    void Play();
    void OnDisable() override;
    void OnDestroy() override;

    // Set by the template.
    engine::UIEffect* m_shinyEffect = nullptr;
    engine::CanvasGroup* m_bg = nullptr;

private:
    engine::Coroutine Pulse();

    engine::CoroutineHandle m_handle;
};
