/*
 * Checks PCM data, wraps it in a shared clip and uploads it to OpenAL lazily. The first BufferId
 * call makes the buffer, and later calls return the same id until the device closes or its
 * generation changes. A streamed clip holds no samples and answers ReadFrames through its reader
 * instead.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                             std::vector<int16_t> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("[AudioClip] \"{0}\" has {1} channels; only mono and stereo are played", name, channels);
        return nullptr;
    }
    if (sampleRate < 1 || sampleRate > 384000) {
        Log::Error("[AudioClip] \"{0}\" has an unusable sample rate {1}", name, sampleRate);
        return nullptr;
    }
    // The channel check above must come first, since it rules out a modulo by zero. Seven samples
    // in stereo leave 7 % 2 = 1 and are refused.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("[AudioClip] \"{0}\" ends in the middle of a frame", name);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, int channels, int sampleRate, size_t frames,
                                                     FrameReader read) {
    // Empty samples pass the whole-frame check, so this reuses the channel and rate checks; the
    // frame count of 0 it sets is replaced below.
    auto clip = Create(std::move(name), channels, sampleRate, {});
    if (!clip || !read) return nullptr;
    clip->m_frames = frames;
    clip->m_read = std::move(read);
    return clip;
}

bool AudioClip::ReadFrames(size_t first, size_t count, int16_t* out) const {
    const size_t ch = static_cast<size_t>(m_channels);
    // Testing `first` before subtracting keeps the unsigned difference from wrapping. With 1000
    // frames, first 900 and count 200, 200 > 100 fails and the whole request becomes silence, not
    // only its tail.
    if (m_read && first <= m_frames && count <= m_frames - first && m_read(first, count, out)) return true;
    std::fill(out, out + count * ch, int16_t{0});
    return false;
}

// The frame count reads m_samples because the parameter has been moved from by then, so m_samples
// must stay declared before m_frames.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_channels(channels),
      m_sampleRate(sampleRate),
      m_samples(std::move(samples)),
      m_frames(m_samples.size() / static_cast<size_t>(channels)) {}

AudioClip::~AudioClip() {
    // An id from an earlier device generation is left alone, as the current device may use the
    // same number for another buffer.
    if (m_buffer && AudioDevice::IsOpen() && m_bufferGeneration == AudioDevice::Generation()) {
        ALuint b = m_buffer;
        alDeleteBuffers(1, &b);
        alGetError();
    }
}

unsigned AudioClip::BufferId() const {
    if (!AudioDevice::IsOpen()) return 0;
    if (m_buffer && m_bufferGeneration == AudioDevice::Generation()) return m_buffer;
    // Samples dropped after an earlier upload are made again for a new device; a result of a
    // different length is ignored.
    if (m_samples.empty() && m_frames > 0 && m_refill) {
        std::vector<int16_t> again = m_refill();
        if (again.size() == m_frames * static_cast<size_t>(m_channels)) m_samples = std::move(again);
    }
    // Clears any older error so that the next check sees only alGenBuffers.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    // An empty clip still gets a (one-frame, silent) buffer so that playing it is harmless.
    static const int16_t kSilence[2] = {0, 0};
    const void* data = m_samples.empty() ? static_cast<const void*>(kSilence) : m_samples.data();
    ALsizei bytes = m_samples.empty() ? static_cast<ALsizei>(m_channels * sizeof(int16_t))
                                      : static_cast<ALsizei>(m_samples.size() * sizeof(int16_t));
    alBufferData(b, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data, bytes, m_sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        alGetError();
        return 0;
    }
    m_buffer = b;
    m_bufferGeneration = AudioDevice::Generation();
    // Swapping with an empty vector releases the memory, which clear() would not promise.
    if (m_refill) std::vector<int16_t>().swap(m_samples);  // the device holds them now
    return m_buffer;
}

}  // namespace engine
