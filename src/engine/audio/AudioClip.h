#pragma once
// A sound in memory: 16-bit PCM, mono or stereo (interleaved), at its own sample rate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null (and an error logged) for channels other than 1 or 2, a rate outside 1..384000 Hz, or
    // a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<int16_t> samples);
    // Reads `count` frames from `first` into `out` (interleaved); false when it cannot.
    using FrameReader = std::function<bool(size_t first, size_t count, int16_t* out)>;
    // A long clip that holds no samples: sources play it by reading a little ahead (music).
    static std::shared_ptr<AudioClip> CreateStreamed(std::string name, int channels, int sampleRate, size_t frames,
                                                     FrameReader read);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    size_t frames() const { return m_frames; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / m_sampleRate); }
    // Empty while the samples live only in the sound device (see SetRefill).
    const std::vector<int16_t>& samples() const { return m_samples; }
    // A clip that can make its samples again (read them from the disk cache, synthesize them) keeps
    // them only until the device has its own copy; a new device gets them from `refill`.
    void SetRefill(std::function<std::vector<int16_t>()> refill) { m_refill = std::move(refill); }

    // The OpenAL buffer holding the samples, made on first use; 0 while there is no device.
    unsigned BufferId() const;

    bool streamed() const { return static_cast<bool>(m_read); }
    // Frames first.. first + count - 1 of a streamed clip; false (silence written) past its end
    // or when its reader fails.
    bool ReadFrames(size_t first, size_t count, int16_t* out) const;

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    std::string m_name;
    int m_channels;
    int m_sampleRate;
    mutable std::vector<int16_t> m_samples;
    size_t m_frames = 0;
    std::function<std::vector<int16_t>()> m_refill;
    FrameReader m_read;
    mutable unsigned m_buffer = 0;
    mutable unsigned m_bufferGeneration = 0;
};

}  // namespace engine
