/*
 * Keeps each source's play state and clock in plain members and makes an OpenAL source follow them
 * when there is a device. Play sets the state, reports to the live captures, then gets a source
 * through EnsureSource and either attaches the clip's whole buffer or queues a stream. Update
 * moves the clock, feeds the stream and ends or wraps the clip. An OpenAL id counts only while the
 * device is open and the generation it was made under is current, so calls on a kept id check both
 * first.
 */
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
// Pointers to the captures now alive, not owned: each AudioCapture adds itself when made and
// removes itself when destroyed.
std::vector<AudioCapture*>& Captures() {
    static std::vector<AudioCapture*> c;
    return c;
}
bool g_sourceWarned = false;
}  // namespace

AudioSource::~AudioSource() { ReleaseSource(); }

void AudioSource::SetVolume(float volume) {
    // std::clamp would let a NaN through, since its comparisons are all false, so NaN is caught
    // first and becomes silence.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcef(m_source, AL_GAIN, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    // NaN falls back to normal speed here, as a pitch of 0 would stop the clock in Update.
    m_pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 4.0f);
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcef(m_source, AL_PITCH, m_pitch);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    // A stream loops by queuing its start again; a looping queue would never hand a buffer back.
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcei(m_source, AL_LOOPING, m_loop && !streaming() ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == m_clip) return;
    Stop();
    // Stop has to come first, because OpenAL refuses a buffer change on a playing or paused
    // source. Buffer 0 also empties a stream's queue, so nothing of the old clip is left on the
    // source.
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        alSourcei(m_source, AL_BUFFER, 0);
    m_clip = std::move(clip);
}

bool AudioSource::EnsureSource() {
    if (!AudioDevice::Open()) return false;
    // An id from an older generation went with its context, so it is not deleted but simply
    // replaced below.
    if (m_source && m_sourceGeneration == AudioDevice::Generation()) return true;
    // OpenAL keeps an error until it is read; clearing it makes the check below speak of
    // alGenSources alone.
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
    // Stream buffers of the closed device are gone as well; zeros make StartStream create new
    // ones.
    std::fill(std::begin(m_streamBuffers), std::end(m_streamBuffers), 0u);
    // Clips play as they were mixed, not placed in space.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Position zero relative to the listener, with no rolloff, keeps distance from changing the
    // gain.
    alSource3f(m_source, AL_POSITION, 0, 0, 0);
    alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
    return true;
}

void AudioSource::ReleaseSource() {
    // Ids from an older generation are only forgotten, since the same number may now name another
    // source. The order matters: OpenAL does not delete a buffer that is still attached, so the
    // source is stopped, emptied and deleted before its buffers.
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen()) {
        ALuint s = m_source;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
        for (unsigned& b : m_streamBuffers)
            if (b) {
                ALuint id = b;
                alDeleteBuffers(1, &id);
                b = 0;
            }
        alGetError();
    }
    m_source = 0;
}

void AudioSource::PushParams() {
    alSourcef(m_source, AL_GAIN, m_volume);
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcei(m_source, AL_LOOPING, m_loop && !streaming() ? AL_TRUE : AL_FALSE);
}

// Copies the next half second of the clip into one buffer and moves m_streamNext on; false means
// there is nothing to queue. At 44100 Hz a buffer takes 22050 frames, so a clip of 50000 frames
// gives 22050, 22050 and 5900. The call after that starts again at frame 0 when looping and
// returns false otherwise.
bool AudioSource::FillStreamBuffer(unsigned buffer) {
    const size_t total = m_clip->frames();
    if (m_streamNext >= total) {
        if (!m_loop || total == 0) return false;
        m_streamNext = 0;
    }
    // At least one frame, so that each fill makes progress even at a tiny sample rate.
    const size_t per = std::max<size_t>(1, static_cast<size_t>(m_clip->sampleRate() * kStreamBufferSeconds));
    const size_t n = std::min(per, total - m_streamNext);
    const size_t ch = static_cast<size_t>(m_clip->channels());
    m_streamChunk.resize(n * ch);
    // A read that fails plays as silence rather than stopping the music's clock.
    m_clip->ReadFrames(m_streamNext, n, m_streamChunk.data());
    m_streamNext += n;
    alBufferData(buffer, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_streamChunk.data(),
                 static_cast<ALsizei>(m_streamChunk.size() * sizeof(int16_t)), m_clip->sampleRate());
    return alGetError() == AL_NO_ERROR;
}

// Rebuilds the queue from the start of the clip. Stopping and detaching come first because buffers
// still queued cannot be refilled. Starting the source is left to Play, after the parameters are
// pushed.
void AudioSource::StartStream() {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alGetError();
    if (!m_streamBuffers[0]) {
        ALuint ids[kStreamBuffers] = {};
        alGenBuffers(kStreamBuffers, ids);
        // The ids stay zero here, which is how Play knows not to start the source.
        if (alGetError() != AL_NO_ERROR) return;
        std::copy(std::begin(ids), std::end(ids), m_streamBuffers);
    }
    m_streamNext = 0;
    for (unsigned b : m_streamBuffers) {
        // A short clip that does not loop uses fewer buffers: 0.8 seconds fills one whole buffer
        // and part of a second.
        if (!FillStreamBuffer(b)) break;
        ALuint id = b;
        alSourceQueueBuffers(m_source, 1, &id);
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<int16_t>().swap(m_streamChunk);
}

// Takes back the buffers that have been heard, refills them and queues them again. Update calls it
// each frame while playing, and the four half-second buffers leave about two seconds at normal
// pitch before the queue runs dry, less at a higher one.
void AudioSource::FeedStream() {
    ALint done = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0; --done) {
        ALuint id = 0;
        alSourceUnqueueBuffers(m_source, 1, &id);
        if (alGetError() != AL_NO_ERROR) break;
        // At the end of a clip that does not loop the buffer is left out, so the queue drains and
        // the source stops by itself.
        if (FillStreamBuffer(id)) alSourceQueueBuffers(m_source, 1, &id);
    }
    std::vector<int16_t>().swap(m_streamChunk);
    // A long frame let the queue run dry: the music picks up where the queue left it.
    ALint state = 0, queued = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // With nothing queued the clip has ended, and the source must stay stopped.
    if (state == AL_STOPPED && queued > 0 && !m_appPaused) alSourcePlay(m_source);
    alGetError();
}

void AudioSource::Play() {
    if (!m_clip) return;
    m_state = State::Playing;
    m_time = 0.0f;
    m_playFrame = Time::frameCount();
    // Recorded before a device is looked for, so silent runs capture the same starts.
    for (AudioCapture* c : Captures())
        c->m_entries.push_back({m_clip->name(), gameObject() ? gameObject()->name() : std::string(), m_pitch,
                                m_volume, m_loop});
    // The state is already Playing, so without a source the clock still runs and the clip still
    // ends on time.
    if (!EnsureSource()) return;
    if (streaming()) {
        StartStream();
        PushParams();
        if (m_streamBuffers[0] && !m_appPaused) alSourcePlay(m_source);
        alGetError();
        return;
    }
    // A playing or paused source would refuse the new buffer; stopping also makes a repeated Play
    // start from the beginning.
    alSourceStop(m_source);
    ALuint buffer = m_clip->BufferId();
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
    PushParams();
    // With no buffer the source is not started, but the play state stays Playing.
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
    // While the application is paused only the state changes; OnApplicationPause(false) then
    // starts the source.
    if (m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen() && !m_appPaused)
        alSourcePlay(m_source);
}

void AudioSource::Update() {
    if (m_state != State::Playing || !m_clip) return;
    // The frame that started the clip has not heard any of it yet.
    if (m_playFrame == Time::frameCount()) return;
    if (streaming() && m_source && m_sourceGeneration == AudioDevice::Generation() && AudioDevice::IsOpen())
        FeedStream();
    // Unscaled time keeps the clock independent of the game's time scale, and pitch turns real
    // seconds into clip seconds: half a second at pitch 2 moves it by one.
    m_time += Time::unscaledDeltaTime() * m_pitch;
    float len = m_clip->length();
    if (m_time < len) return;
    // The overshoot is kept, so a clip of 2 seconds at 2.1 goes on from 0.1. The length check
    // keeps fmod from dividing by zero and sends an empty looping clip to Stop.
    if (m_loop && len > 0.0f) {
        m_time = std::fmod(m_time, len);
    } else {
        Stop();
    }
}

void AudioSource::OnDisable() { Stop(); }

// Leaves m_state alone, so on return only sources that are Playing resume and those paused by
// Pause stay paused. The flag is stored before the device check because Play, UnPause and
// FeedStream consult it later.
void AudioSource::OnApplicationPause(bool paused) {
    m_appPaused = paused;
    if (!m_source || m_sourceGeneration != AudioDevice::Generation() || !AudioDevice::IsOpen()) return;
    if (paused && m_state == State::Playing) alSourcePause(m_source);
    if (!paused && m_state == State::Playing) alSourcePlay(m_source);
}

AudioCapture::AudioCapture() { Captures().push_back(this); }

AudioCapture::~AudioCapture() {
    auto& c = Captures();
    // Searches by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int AudioCapture::Count(const std::string& clip) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const Entry& e) { return e.clip == clip; }));
}

}  // namespace engine
