#pragma once
// The UI's shader-effect component: grayscale or shine on the graphic of its object while
// enabled. Play() sweeps the shine band across the graphic (duration), rests (interval) and
// repeats when looping; Stop() leaves the factor where code puts it (effectFactor is public,
// so a script may also drive the band itself).
#include "engine/Component.h"

namespace engine {

enum class UIEffectMode { Grayscale, Shine };

class UIEffect : public Component {
public:
    UIEffectMode mode = UIEffectMode::Shine;
    // Grayscale: how grey, 0..1 (1 by default). Shine: the band's position 0..1.
    float effectFactor = 0.0f;
    float duration = 1.0f;
    float interval = 1.5f;
    bool loop = true;
    bool playOnEnable = false;

    UIEffect() = default;
    explicit UIEffect(UIEffectMode m) : mode(m), effectFactor(m == UIEffectMode::Grayscale ? 1.0f : 0.0f) {}

    void Play(bool fromStart = true);
    void Stop();
    bool isPlaying() const { return m_playing; }

    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Update() override;

private:
    bool m_playing = false;
    float m_time = 0;
};

}  // namespace engine
