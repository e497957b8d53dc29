#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {
std::vector<AudioCapture*>& Captures() {
    static std::vector<AudioCapture*> c;
    return c;
}
bool g_sourceWarned = false;
}  // namespace

AudioSource::~AudioSource() { ReleaseSource(); }

void AudioSource::SetVolume(float volume) {
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcef(m_source, AL_GAIN, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 4.0f);
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcef(m_source, AL_PITCH, m_pitch);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    Stop();
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcei(m_source, AL_BUFFER, 0);
    m_clip = std::move(clip);
}

bool AudioSource::EnsureSource() {
    if (!AudioDevice::Open()) return false;
    if (m_source && m_sourceGeneration == AudioDevice::Generation()) return true;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        // Out of hardware voices: this source stays silent but keeps its play state.
        if (!g_sourceWarned) Log::Warn("[Audio] no more OpenAL sources; some sounds are not heard");
        g_sourceWarned = true;
        m_source = 0;
        return false;
    }
    m_source = s;
    m_sourceGeneration = AudioDevice::Generation();
    // Clips play as they were mixed, not placed in space.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0, 0, 0);
    alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
    return true;
}

void AudioSource::ReleaseSource() {
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen()) {
        ALuint s = m_source;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
        alGetError();
    }
    m_source = 0;
}

void AudioSource::PushParams() {
    alSourcef(m_source, AL_GAIN, m_volume);
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!m_clip) return;
    m_state = State::Playing;
    m_time = 0.0f;
    m_playFrame = Time::frameCount();
    for (AudioCapture* c : Captures())
        c->m_entries.push_back({m_clip->name(), gameObject() ? gameObject()->name() : std::string(), m_pitch,
                                m_volume, m_loop});
    if (!EnsureSource()) return;
    alSourceStop(m_source);
    ALuint buffer = m_clip->BufferId();
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
    PushParams();
    if (buffer && !m_appPaused) alSourcePlay(m_source);
    alGetError();
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_time = 0.0f;
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen()) {
        alSourceStop(m_source);
        alGetError();
    }
}

void AudioSource::Pause() {
    if (m_state != State::Playing) return;
    m_state = State::Paused;
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen()) alSourcePause(m_source);
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen() && !m_appPaused)
        alSourcePlay(m_source);
}

void AudioSource::Update() {
    if (m_state != State::Playing || !m_clip) return;
    // The frame that started the clip has not heard any of it yet.
    if (m_playFrame == Time::frameCount()) return;
    m_time += Time::unscaledDeltaTime() * m_pitch;
    float len = m_clip->length();
    if (m_time < len) return;
    if (m_loop && len > 0.0f) {
        m_time = std::fmod(m_time, len);
    } else {
        Stop();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
    m_appPaused = paused;
    if (!m_source || m_sourceGeneration != AudioDevice::Generation() || !AudioDevice::IsOpen()) return;
    if (paused && m_state == State::Playing) alSourcePause(m_source);
    if (!paused && m_state == State::Playing) alSourcePlay(m_source);
}

AudioCapture::AudioCapture() { Captures().push_back(this); }

AudioCapture::~AudioCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int AudioCapture::Count(const std::string& clip) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const Entry& e) { return e.clip == clip; }));
}

}  // namespace engine
