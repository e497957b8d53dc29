/*
 * Fades a source's volume in or out by one step a frame, as coroutines that check after each wait
 * whether the source still exists.
 */
#include "framework/audio/AudioFadeScript.h"

#include "engine/Time.h"

namespace ZAL::Audio {

engine::Coroutine AudioFadeScript::FadeOut(engine::Ref<engine::AudioSource> source, float fadeTime) {
    if (!source) co_return;
    // Scales the steps: from 0.8 over 2 seconds, a frame of 0.5 seconds takes off 0.2.
    const float startVolume = source->volume();
    while (source && source->volume() > 0.0f) {
        // A fade of no length drops the volume in one step.
        float step = fadeTime > 0.0f ? startVolume * engine::Time::deltaTime() / fadeTime : startVolume;
        source->SetVolume(source->volume() - step);
        co_await engine::NextFrame{};
    }
    if (!source) co_return;
    source->Stop();
    // Restored after Stop, so it is not heard; otherwise the next Play would be silent.
    source->SetVolume(startVolume);
}

engine::Coroutine AudioFadeScript::FadeIn(engine::Ref<engine::AudioSource> source, float fadeTime) {
    if (!source) co_return;
    source->SetVolume(0.0f);
    source->Play();
    while (source && source->volume() < 1.0f) {
        float step = fadeTime > 0.0f ? 0.2f * engine::Time::deltaTime() / fadeTime : 1.0f;
        source->SetVolume(source->volume() + step);
        co_await engine::NextFrame{};
    }
    if (source) source->SetVolume(1.0f);
}

}  // namespace ZAL::Audio
