#pragma once
// The two music fades, as stepped routines the AudioManager runs on its own object. Both step
// with the engine's scaled frame time, so they stand still while the time scale is 0.
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

namespace ZAL::Audio {

class AudioFadeScript {
public:
    AudioFadeScript() = delete;

    // Lowers the volume from where it stands to 0 over `fadeTime` seconds, then stops the player
    // and gives it back its volume.
    static engine::Coroutine FadeOut(engine::Ref<engine::AudioSource> source, float fadeTime);
    // Starts the player at volume 0 and raises it by 0.2 per `fadeTime` seconds up to 1 (so a
    // 0.5 s fade reaches full volume after 2.5 s).
    static engine::Coroutine FadeIn(engine::Ref<engine::AudioSource> source, float fadeTime);
};

}  // namespace ZAL::Audio
