#pragma once
// The shield's look over the mage: fades in, one shine sweeps across it, fades out and goes.
// Lasts about 2.6 s whatever the shield's own duration.
#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class UIEffect;
}  // namespace engine

class SpellShieldEffect : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.6f;
    static constexpr float SHINE_SPEED = 0.8f;
    static constexpr float SHINE_END = 1.1f;

    // Not used: the look has its own length.
    float m_appearTime = 7.0f;
    // Set by the template.
    engine::UIEffect* m_shinyEffect = nullptr;
    engine::CanvasGroup* m_canvasGroup = nullptr;

    void PlayEffect();

    void OnEnable() override { PlayEffect(); }
    void Update() override;

    bool IsShining() const { return m_startShiny; }
    float ShinyValue() const { return m_shinyValue; }

private:
    float m_shinyValue = 0.0f;
    bool m_startShiny = false;
};
